/*
 * Turns input bytes into operands and judges the strings that come back. The Take functions
 * consume the input and hand the caller heap memory to own. Chars and Cut build the expected text,
 * and RequireText prints both texts before it fails.
 */
#include "fuzz/host/host_input.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_require.h"

namespace fuzz {

std::unique_ptr<PString> TakePString(FuzzBytes& in) {
    auto s = std::make_unique<PString>();
    std::memset(s.get(), kFill, sizeof(PString));
    s->length = in.Byte();
    for (int i = 0; i < s->length; ++i)
        s->text[i] = static_cast<char>(in.Byte());
    return s;
}

std::unique_ptr<char[]> TakeCString(FuzzBytes& in) {
    char text[256];
    size_t n = 0;
    // A zero ends the text early and is itself consumed; n then excludes it.
    for (const size_t most = in.Byte(); n < most; ++n) {
        text[n] = static_cast<char>(in.Byte());
        if (text[n] == 0) break;
    }
    std::unique_ptr<char[]> exact(new char[n + 1]);
    std::memcpy(exact.get(), text, n);
    exact[n] = 0;
    return exact;
}

std::unique_ptr<uint8_t[]> TakeBlock(FuzzBytes& in, size_t size) {
    std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
    const size_t taken = std::min<size_t>(size, in.Byte() | in.Byte() << 8);
    for (size_t i = 0; i < taken; ++i)
        block[i] = in.Byte();
    // With size 5 and taken 2, bytes a b become a b a b a; taken 0 must not reach the modulo.
    for (size_t i = taken; i < size; ++i)
        block[i] = taken == 0 ? kFill : block[i % taken];
    return block;
}

std::string Chars(const PString& s) {
    return std::string(s.text, s.length);
}

std::string Cut(std::string text) {
    if (text.size() > kPStringMaxLength) text.resize(kPStringMaxLength);
    return text;
}

void RequireText(const PString& s, const std::string& expected, const char* what) {
    // The length test comes first because a length of 255 would index past the end of text.
    const bool terminated = s.length <= kPStringMaxLength && s.text[s.length] == 0;
    if (terminated && Chars(s) == expected) return;
    std::fprintf(stderr, "length %d, %s, text \"%s\", expected \"%s\"\n", s.length,
                 terminated ? "terminated" : "no zero after it", Chars(s).c_str(),
                 expected.c_str());
    Require(false, what);
}

}  // namespace fuzz
