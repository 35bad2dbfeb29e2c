// Building length-prefixed strings: every result holds what was asked, cut at 254 characters,
// with a zero after it, and nothing is written outside the 256 bytes.
#include <cstring>

#include "fuzz/fuzz_require.h"
#include "fuzz/host/host_cases.h"
#include "fuzz/host/host_input.h"
#include "shell/strings/pstring.h"

namespace fuzz {

void CheckPStringClear(FuzzBytes& in) {
    auto s = TakePString(in);
    const PString before = *s;
    PStringClear(s.get());
    // A null string must be accepted without a crash.
    PStringClear(nullptr);
    RequireText(*s, "", "PStringClear: not empty");
    // Only text[0] may change, since the zero goes there; the remaining bytes must keep their old
    // values.
    Require(std::memcmp(s->text + 1, before.text + 1, sizeof(s->text) - 1) == 0,
            "PStringClear: wrote past its zero");
}

void CheckPStringAppendChar(FuzzBytes& in) {
    auto s = TakePString(in);
    const char c = static_cast<char>(in.Byte());
    std::string expected = Chars(*s);
    // A full string takes no further character: 253 characters grow to 254, 254 stay as they are,
    // and a starting length of 255 is cut to 254 by the Cut below.
    if (expected.size() < kPStringMaxLength) expected += c;
    const uint8_t length = PStringAppendChar(s.get(), c);
    RequireText(*s, Cut(expected), "PStringAppendChar: text");
    Require(length == s->length, "PStringAppendChar: result is not the length");
}

// The source is another string (from position 1), a block (from any position) or the string
// itself, a part of its characters.
void CheckPStringAppendRange(FuzzBytes& in) {
    auto dst = TakePString(in);
    const uint8_t kind = in.Byte() % 3;
    auto other = TakePString(in);
    const size_t blockSize = (in.Byte() | in.Byte() << 8) % 32768;  // positions are int16
    auto block = TakeBlock(in, blockSize);
    // Positions count from the start of the bytes, so in a string the characters begin at 1, while
    // a block may be read from 0.
    const uint8_t* src = kind == 0   ? PStringBytes(other.get())
                         : kind == 1 ? block.get()
                                     : PStringBytes(dst.get());
    const int size = kind == 0 ? other->length + 1 : kind == 1 ? int(blockSize) : dst->length + 1;
    const int first = kind == 1 ? 0 : 1;
    // The start may equal size, which leaves nothing to copy. For a string of 5 characters, size
    // is 6 and start runs from 1 to 6.
    const int start = first + (in.Byte() | in.Byte() << 8) % (size - first + 1);
    // The count runs from -4 to exactly what is left after start, so the range never leaves the
    // source. With size 6 and start 4 the modulus is 7, giving -4 to 2; zero and negative counts
    // must append nothing.
    const int count = (in.Byte() | in.Byte() << 8) % (size - start + 5) - 4;
    // Built before the call, because src may point into dst and the append changes it.
    const std::string expected =
        Cut(Chars(*dst) +
            std::string(reinterpret_cast<const char*>(src) + start, count > 0 ? count : 0));
    const uint8_t length = PStringAppendRange(dst.get(), src, static_cast<int16_t>(start),
                                              static_cast<int16_t>(count));
    RequireText(*dst, expected, "PStringAppendRange: text");
    Require(length == dst->length, "PStringAppendRange: result is not the length");
}

namespace {

// PStringAppend and PStringPrepend, with a source that may be the destination itself.
void CheckJoin(FuzzBytes& in, void (*join)(const PString*, PString*), bool sourceFirst,
               const char* what) {
    auto dst = TakePString(in);
    auto other = TakePString(in);
    const PString* src = in.Byte() % 2 == 0 ? other.get() : dst.get();
    // Taken before the join, since src may be dst. A string of 200 characters joined to itself
    // gives 400, cut to 254.
    const std::string expected =
        Cut(sourceFirst ? Chars(*src) + Chars(*dst) : Chars(*dst) + Chars(*src));
    join(src, dst.get());
    RequireText(*dst, expected, what);
}

}  // namespace

void CheckPStringAppend(FuzzBytes& in) {
    CheckJoin(in, PStringAppend, false, "PStringAppend: text");
}

void CheckPStringPrepend(FuzzBytes& in) {
    CheckJoin(in, PStringPrepend, true, "PStringPrepend: text");
}

// The destination holds exactly the characters and the zero.
void CheckPStringToCString(FuzzBytes& in) {
    auto src = TakePString(in);
    // No cut applies here: a length of 255 needs all 256 bytes. The comparison goes by length
    // because the characters may include zeros.
    std::unique_ptr<char[]> dst(new char[src->length + 1]);
    PStringToCString(src.get(), dst.get());
    Require(std::memcmp(dst.get(), src->text, src->length) == 0 && dst[src->length] == 0,
            "PStringToCString: text");
}

void CheckCStringToPString(FuzzBytes& in) {
    auto src = TakeCString(in);
    auto dst = TakePString(in);
    CStringToPString(src.get(), dst.get());
    RequireText(*dst, Cut(src.get()), "CStringToPString: text");
}

void CheckReportString(FuzzBytes& in) {
    auto src = TakePString(in);
    auto dst = TakePString(in);
    // The result must be the same with no destination as with one; only the second call has a text
    // to check.
    Require(ReportString(nullptr, src.get()) == -30904, "ReportString: result");
    Require(ReportString(dst.get(), src.get()) == -30904, "ReportString: result");
    RequireText(*dst, Cut(Chars(*src)), "ReportString: text");
}

}  // namespace fuzz
