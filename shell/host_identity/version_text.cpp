/*
 * Splits a version text at its last separator and turns the two parts into the major, minor and
 * fix bytes; a part that is not a number counts as 0.
 */
#include "shell/host_identity/version_text.h"

#include "shell/strings/c_string.h"
#include "shell/strings/number_parse.h"
#include "shell/strings/pstring.h"

void ReadVersionText(const char* text, int32_t splitAbove, HostVersionInfo& info) {
    PString head{};
    PString tail{};
    PStringAppendRange(&head, reinterpret_cast<const uint8_t*>(text), 0, CStringLength(text));
    SplitAtLastSeparator(&head, &tail);
    int32_t major = 0;
    if (ParseInteger(&head, major) == kNotANumber) major = 0;
    info.major = static_cast<uint8_t>(major);
    int32_t v = 0;
    if (ParseInteger(&tail, v) == kNotANumber) v = 0;
    const int32_t digits = tail.length;
    // With a limit of 10, tail "21" gives minor 2 and fix 1, "10" gives minor 0 and fix 10, and
    // "5" gives minor 5; with 9, "10" gives minor 1 and fix 0.
    if (v > splitAbove) {
        info.minor = static_cast<uint8_t>(v / 10);
        info.fix = static_cast<uint8_t>(v % 10);
    } else if (digits > 1) {
        info.minor = 0;
        info.fix = static_cast<uint8_t>(v);
    } else {
        info.minor = static_cast<uint8_t>(v);
        info.fix = 0;
    }
}
