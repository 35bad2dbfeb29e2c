// Marker substitution in message texts.
#include "shell/strings/markers.h"

#include <cstring>

uint8_t SubstituteMarkers(PString* s, const PString* r0, const PString* r1, const PString* r2) {
    const PString* replacements[3] = {r0, r1, r2};
    const uint8_t* bytes = PStringBytes(s);
    bool pending = false;  // the previous character was a '^'
    int position = 1;      // byte position in s
    while (position <= s->length) {
        const char c = s->text[position - 1];
        if (!pending || c < '0' || c > '2') {
            pending = c == '^';
            ++position;
            continue;
        }
        // Before the '^', the replacement, then after the digit: built aside, then copied back.
        PString work;
        PStringClear(&work);
        PStringAppendRange(&work, bytes, 1, static_cast<int16_t>(position - 2));
        const PString* r = replacements[c - '0'];
        if (r != nullptr) PStringAppend(r, &work);
        const int resume = work.length + 1;
        PStringAppendRange(&work, bytes, static_cast<int16_t>(position + 1),
                           static_cast<int16_t>(s->length - position));
        std::memcpy(s, &work, work.length + 2);
        pending = false;
        position = resume;
    }
    return s->length;
}
