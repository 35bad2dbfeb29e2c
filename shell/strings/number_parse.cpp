// Parsing integers and decimal numbers.
#include "shell/strings/number_parse.h"

#include "shell/strings/number_format.h"

namespace {

// Turns length-prefixed text into numbers, rewriting the text on the way. ParseDecimal splits its
// string at the last separator and hands both halves to ParseInteger, which compacts each to its
// digits; the fraction's remaining length then gives the divisor.
constexpr int kSaturatingDigits = 10;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of the first count digits of text, saturated at 10 digits.
int32_t DigitsValue(const char* text, int count) {
    // Nine digits reach at most 999999999, so the loop cannot overflow int32_t; ten could.
    if (count >= kSaturatingDigits) return INT32_MAX;
    int32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

int32_t ParseInteger(PString* s, int32_t& value) {
    enum class Stage { Leading, Digits, Trailing } stage = Stage::Leading;
    bool negative = false;
    bool invalid = false;
    int digits = 0;
    for (int i = 0; i < s->length && !invalid; ++i) {
        char c = s->text[i];
        if (IsDigit(c) && stage != Stage::Trailing) {
            // digits never exceeds i, so compacting in place overwrites only characters already
            // read: "-12" becomes "12".
            s->text[digits++] = c;
            stage = Stage::Digits;
        } else if (c == ' ') {
            if (stage == Stage::Digits) stage = Stage::Trailing;
        } else if (c == '-' && stage == Stage::Leading && !negative) {
            negative = true;
        } else {
            invalid = true;
        }
    }
    if (digits == 0 && !negative) return kNotANumber;
    // 255 digits are cut to 254, so the zero stays inside the buffer; the value saturates anyway.
    s->length = static_cast<uint8_t>(digits);
    PStringTerminate(s);
    if (invalid) return kNotANumber;
    const int32_t magnitude = DigitsValue(s->text, digits);
    value = negative ? -magnitude : magnitude;
    return negative ? kNegativeNumberRead : kNumberRead;
}

void SplitAtLastSeparator(PString* s, PString* tail) {
    for (int position = s->length; position >= 1; --position) {
        char c = s->text[position - 1];
        if (c != '.' && c != ',') continue;
        // Copied before s->length is cut, since the count depends on it: in "12.5" the separator
        // is at position 3, so one byte from position 4 moves.
        PStringAppendRange(tail, PStringBytes(s), static_cast<int16_t>(position + 1),
                           static_cast<int16_t>(s->length - position));
        s->length = static_cast<uint8_t>(position - 1);
        s->text[position - 1] = 0;
        return;
    }
}

int16_t ParseDecimal(PString* s, double* value) {
    PString fraction;
    PStringClear(&fraction);
    SplitAtLastSeparator(s, &fraction);
    int32_t whole = 0;
    int32_t part = 0;
    const int32_t a = ParseInteger(s, whole);
    const int32_t b = ParseInteger(&fraction, part);
    // One readable half is enough: "7" has an empty fraction, leaving part 0 and scale 1.
    if (a == kNotANumber && b == kNotANumber) return kNotANumber;
    // fraction now holds the digits read, so its length scales the fractional part.
    const double scale = IntPower(10, fraction.length);
    // The result code keeps the sign that a zero whole part loses: "-0.5" gives whole 0, part 5
    // and scale 10, hence 0 - 5 / 10.
    if (whole < 0 || a == kNegativeNumberRead || b == kNegativeNumberRead) {
        *value = whole - part / scale;
        return kNegativeNumberRead;
    }
    *value = whole + part / scale;
    return kNumberRead;
}
