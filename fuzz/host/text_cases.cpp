// C strings, pattern search, marker substitution and byte values.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz/fuzz_require.h"
#include "fuzz/host/host_cases.h"
#include "fuzz/host/host_input.h"
#include "shell/strings/byte_values.h"
#include "shell/strings/c_string.h"
#include "shell/strings/markers.h"
#include "shell/strings/text_search.h"

namespace fuzz {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// A search result is -1 or a position before `end` (where the scan stopped) at which the text
// matches the pattern's start for as far as both go.
void RequireMatch(int16_t found, const char* text, int end, const char* pattern, bool ignoreCase,
                  const char* what) {
    if (found == -1) return;
    Require(found >= 0 && found < end, what);
    const int n = static_cast<int>(std::strlen(pattern));
    for (int i = 0; i < n && found + i < end; ++i) {
        const char a = text[found + i], b = pattern[i];
        Require(a == b || (ignoreCase && Lower(a) == Lower(b)), what);
    }
}

// s with ^0, ^1 and ^2 replaced in one left-to-right pass over its own characters; `fits`
// tells whether the text stayed within 254 characters after every replacement (each one is cut
// there, so past it the plain substitution no longer describes the result).
std::string Substituted(const std::string& s, const PString* const (&r)[3], bool& fits) {
    std::string out;
    bool pending = false;
    bool replaced = false, over = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (pending && c >= '0' && c <= '2') {
            out.pop_back();
            if (r[c - '0'] != nullptr) out += Chars(*r[c - '0']);
            replaced = true;
            over = over || out.size() + (s.size() - i - 1) > kPStringMaxLength;
            pending = false;
            continue;
        }
        out += c;
        pending = c == '^';
    }
    fits = replaced ? !over : s.size() <= kPStringMaxLength;
    return out;
}

}  // namespace

// The buffer may hold no zero, or one anywhere; nothing past the copied text and its zero
// changes.
void CheckCStringAppendBounded(FuzzBytes& in) {
    const size_t size = (in.Byte() | in.Byte() << 8) % 300;
    auto dst = TakeBlock(in, size);
    auto src = TakeCString(in);
    char* text = reinterpret_cast<char*>(dst.get());
    const std::string before(text, size);
    const size_t length = std::strlen(src.get());
    const size_t d = std::min(before.find('\0'), size);
    const size_t result = CStringAppendBounded(text, src.get(), size);
    Require(result == d + length, "CStringAppendBounded: result");
    if (d == size) {
        Require(before == std::string(text, size),
                "CStringAppendBounded: wrote into a full buffer");
        return;
    }
    const size_t n = std::min(length, size - d - 1);
    std::string expected = before;
    expected.replace(d, n + 1, std::string(src.get(), n) + '\0');
    Require(expected == std::string(text, size), "CStringAppendBounded: text");
}

void CheckAppendText(FuzzBytes& in) {
    auto head = TakeCString(in);
    auto tail = TakeCString(in);
    const std::string expected = std::string(head.get()) + tail.get();
    std::unique_ptr<char[]> dst(new char[expected.size() + 1]);
    std::strcpy(dst.get(), head.get());
    const int16_t length = AppendText(dst.get(), tail.get());
    Require(length == static_cast<int16_t>(expected.size()) && expected == dst.get(),
            "AppendText: text");
}

// Texts of up to 65535 characters; the count stops at 32767.
void CheckCStringLength(FuzzBytes& in) {
    const size_t n = in.Byte() | in.Byte() << 8;
    auto text = TakeBlock(in, n + 1);
    for (size_t i = 0; i < n; ++i)
        text[i] = text[i] == 0 ? 1 : text[i];
    text[n] = 0;
    Require(CStringLength(reinterpret_cast<char*>(text.get())) ==
                static_cast<int16_t>(std::min<size_t>(n, kCStringMaxLength)),
            "CStringLength: count");
}

// A string (limit 255 or less, any limit below, negative ones included) must not be read past
// its zero; a block (limit above 255) not past its limit.
void CheckFindText(FuzzBytes& in) {
    const bool block = in.Byte() % 2 != 0;
    const bool ignoreCase = in.Byte() % 2 != 0;
    auto pattern = TakeCString(in);
    const int16_t raw = static_cast<int16_t>(in.Byte() | in.Byte() << 8);
    if (!block) {
        auto text = TakeCString(in);
        const int16_t limit = raw > 255 ? static_cast<int16_t>(raw % 256) : raw;
        const int end = std::min<int>(limit, static_cast<int>(std::strlen(text.get())));
        const int16_t found = FindText(text.get(), pattern.get(), ignoreCase, limit);
        RequireMatch(found, text.get(), end, pattern.get(), ignoreCase, "FindText: string match");
        return;
    }
    const int16_t limit = static_cast<int16_t>(256 + (raw & 0x7FFF) % (kCStringMaxLength - 255));
    const size_t size = limit + (in.Byte() % 4 == 0 ? in.Byte() : 0);
    auto bytes = TakeBlock(in, size);
    const char* text = reinterpret_cast<const char*>(bytes.get());
    const int16_t found = FindText(text, pattern.get(), ignoreCase, limit);
    RequireMatch(found, text, limit, pattern.get(), ignoreCase, "FindText: block match");
}

void CheckPStringFind(FuzzBytes& in) {
    auto s = TakePString(in);
    auto pattern = TakeCString(in);
    const bool caseless = in.Byte() % 2 != 0;
    const std::string chars = Cut(Chars(*s));
    const int16_t found = PStringFind(s.get(), pattern.get(), caseless);
    RequireText(*s, chars, "PStringFind: string not cut and terminated");
    RequireMatch(found, chars.data(), static_cast<int>(std::min(chars.size(), chars.find('\0'))),
                 pattern.get(), caseless, "PStringFind: match");
}

// Markers anywhere, also in the replacements (which stay as they are); any replacement may be
// missing. While the result fits in 254 characters it is the plain substitution.
void CheckSubstituteMarkers(FuzzBytes& in) {
    auto s = TakePString(in);
    const uint8_t missing = in.Byte();
    std::unique_ptr<PString> given[3] = {TakePString(in), TakePString(in), TakePString(in)};
    const PString* const r[3] = {missing & 1 ? nullptr : given[0].get(),
                                 missing & 2 ? nullptr : given[1].get(),
                                 missing & 4 ? nullptr : given[2].get()};
    bool fits = true;
    const std::string expected = Substituted(Chars(*s), r, fits);
    const uint8_t length = SubstituteMarkers(s.get(), r[0], r[1], r[2]);
    Require(length == s->length, "SubstituteMarkers: result is not the length");
    if (fits)
        RequireText(*s, expected, "SubstituteMarkers: text");
    else
        RequireText(*s, Chars(*s), "SubstituteMarkers: not cut and terminated");
}

void CheckByteValues(FuzzBytes& in) {
    const uint8_t p[4] = {in.Byte(), in.Byte(), in.Byte(), in.Byte()};
    const uint32_t expected = uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | p[2] << 8 | p[3];
    Require(ReadBigEndian32(p) == expected, "ReadBigEndian32: value");
    Require(InRange10To12(p[0]) == (p[0] >= 10 && p[0] <= 12), "InRange10To12: value");
    Require(InRange1To3(p[0]) == (p[0] >= 1 && p[0] <= 3), "InRange1To3: value");
    Require(NormalizeFlag(static_cast<int32_t>(expected)) == (expected != 0 ? 1 : 0),
            "NormalizeFlag: value");
    const char c = static_cast<char>(p[1]);
    Require(LowerAscii(c) == Lower(c), "LowerAscii: value");
}

}  // namespace fuzz
