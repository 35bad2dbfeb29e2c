// One-pass pattern search.
#include "shell/strings/text_search.h"

#include "shell/strings/c_string.h"

namespace {

constexpr int16_t kStringLimit = 255;

bool SameChar(char a, char b, bool ignoreCase) {
    return a == b || (ignoreCase && LowerAscii(a) == LowerAscii(b));
}

}  // namespace

int16_t FindText(const void* text, const char* pattern, bool ignoreCase, int16_t limit) {
    const char* bytes = static_cast<const char*>(text);
    const int16_t n = CStringLength(pattern);
    int16_t start = -1;  // the open match's position, -1 when none is open
    int16_t m = 0;       // characters of the pattern the open match holds
    for (int16_t j = 0; j < limit; ++j) {
        if (bytes[j] == 0 && (m >= n || limit <= kStringLimit)) return start;
        if (SameChar(bytes[j], pattern[m], ignoreCase)) {
            if (start < 0) start = j;
            ++m;
        } else {
            start = -1;
            m = 0;
        }
    }
    return start;
}

int16_t PStringFind(PString* s, const char* pattern, bool caseless) {
    PStringTerminate(s);
    return FindText(s->text, pattern, caseless, s->length);
}
