// Building length-prefixed strings; every result is cut at 254 characters and zero-terminated.
#include "shell/strings/pstring.h"

#include <algorithm>
#include <cstring>

#include "shell/strings/c_string.h"

namespace {

constexpr int16_t kReportedStringStatus = -30904;

}  // namespace

void PStringTerminate(PString* s) {
    if (s->length > kPStringMaxLength) s->length = kPStringMaxLength;
    s->text[s->length] = 0;
}

void PStringClear(PString* s) {
    if (s == nullptr) return;
    s->length = 0;
    s->text[0] = 0;
}

uint8_t PStringAppendChar(PString* s, char c) {
    if (s->length < kPStringMaxLength) s->text[s->length++] = c;
    PStringTerminate(s);
    return s->length;
}

uint8_t PStringAppendRange(PString* dst, const uint8_t* src, int16_t start, int16_t count) {
    int room = kPStringMaxLength - std::min<int>(dst->length, kPStringMaxLength);
    int n = std::min<int>(count, room);
    // Byte by byte: a string may append a part of itself that ends before its own end.
    for (int i = 0; i < n; ++i)
        dst->text[dst->length++] = static_cast<char>(src[start + i]);
    PStringTerminate(dst);
    return dst->length;
}

void PStringAppend(const PString* src, PString* dst) {
    PStringAppendRange(dst, PStringBytes(src), 1, src->length);
}

void PStringPrepend(const PString* src, PString* dst) {
    // Built aside, so src and dst may be the same string.
    PString joined;
    PStringClear(&joined);
    PStringAppend(src, &joined);
    PStringAppend(dst, &joined);
    std::memcpy(dst, &joined, joined.length + 2);
}

void PStringToCString(const PString* src, char* dst) {
    std::memcpy(dst, src->text, src->length);
    dst[src->length] = 0;
}

void CStringToPString(const char* src, PString* dst) {
    PStringClear(dst);
    PStringAppendRange(dst, reinterpret_cast<const uint8_t*>(src), 0, CStringLength(src));
}

int16_t ReportString(PString* dst, const PString* src) {
    if (dst != nullptr) {
        PStringClear(dst);
        PStringAppend(src, dst);
    }
    return kReportedStringStatus;
}
