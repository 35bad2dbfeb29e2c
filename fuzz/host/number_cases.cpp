// Integers and decimal numbers written as text and read from it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/fuzz_require.h"
#include "fuzz/host/host_cases.h"
#include "fuzz/host/host_input.h"
#include "shell/strings/number_format.h"
#include "shell/strings/number_parse.h"

namespace fuzz {
namespace {

constexpr int32_t kUntouched = 0x5A5A5A5A;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

double PowerOfTen(int n) {
    double p = 1.0;
    for (int i = 0; i < n; ++i)
        p *= 10.0;
    return p;
}

// x as text with `decimals` decimals, rounded half up, the decimals up to the last non-zero one
// and at least one; empty when x is outside the range the routine serves: decimals of 0 or
// more, |x| x 10^decimals below 2^31, a text of at most 254 characters.
std::string DecimalText(double x, int decimals) {
    const double t = std::fabs(x) * PowerOfTen(decimals);
    if (decimals < 0 || !(t < 2147483648.0)) return "";
    int64_t n = static_cast<int64_t>(t);
    if ((t - static_cast<double>(n)) * 10 >= 5) ++n;
    std::string digits = std::to_string(n);
    if (digits.size() < size_t(decimals) + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string fraction = digits.substr(digits.size() - decimals);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    const std::string text = std::string(x < 0 ? "-" : "") +
                             digits.substr(0, digits.size() - decimals) + "." +
                             (fraction.empty() ? "0" : fraction);
    return text.size() <= kPStringMaxLength ? text : "";
}

// A sign, digits, a point and at least one digit.
bool DecimalForm(const std::string& text) {
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t point = text.find('.');
    if (point == std::string::npos || point == i || point + 1 == text.size()) return false;
    for (; i < text.size(); ++i)
        if (i != point && !IsDigit(text[i])) return false;
    return true;
}

// Plain decimal texts ("-12", "3,25", "0.5") and their values; false for any other text.
bool PlainDecimal(const std::string& text, double& value, bool& negative) {
    negative = !text.empty() && text[0] == '-';
    const std::string body = text.substr(negative ? 1 : 0);
    const size_t point = body.find_first_of(".,");
    const std::string whole = body.substr(0, point);
    const std::string part = point == std::string::npos ? "" : body.substr(point + 1);
    if (whole.empty() || whole.size() > 9 || part.size() > 9) return false;
    if (point != std::string::npos && part.empty()) return false;
    for (char c : whole + part)
        if (!IsDigit(c)) return false;
    value = std::stod(whole) + (part.empty() ? 0.0 : std::stod(part) / PowerOfTen(part.size()));
    if (negative) value = -value;
    return true;
}

double TakeDouble(FuzzBytes& in) {
    if (in.Byte() % 2 == 0) return in.Raw<double>();
    return static_cast<double>(in.Raw<int32_t>()) / PowerOfTen(in.Byte() % 12);
}

}  // namespace

void CheckFormatInteger(FuzzBytes& in) {
    const int32_t value = in.Raw<int32_t>();
    auto s = TakePString(in);
    FormatInteger(value, s.get());
    RequireText(*s, std::to_string(value), "FormatInteger: text");
}

// Any value (NaN and infinities included) and any count of decimals gives a decimal text; within
// the routine's range it is the value rounded half up at the last of at most kMaxDecimals.
void CheckFormatDecimal(FuzzBytes& in) {
    const double x = TakeDouble(in);
    const int16_t decimals = in.Byte() % 2 == 0 ? in.Byte() % 24 : in.Raw<int16_t>();
    auto s = TakePString(in);
    FormatDecimal(s.get(), x, decimals);
    RequireText(*s, Chars(*s), "FormatDecimal: not terminated");
    Require(DecimalForm(Chars(*s)), "FormatDecimal: not a decimal text");
    const std::string expected = DecimalText(x, decimals).empty()
                                     ? std::string()
                                     : DecimalText(x, std::min<int>(decimals, kMaxDecimals));
    if (!expected.empty()) RequireText(*s, expected, "FormatDecimal: text");
}

// The value is stored only with a result, inside the range of its sign; the string is rewritten
// to the digits read unless it held neither a digit nor a sign.
void CheckParseInteger(FuzzBytes& in) {
    auto s = TakePString(in);
    const PString before = *s;
    int32_t value = kUntouched;
    const int32_t result = ParseInteger(s.get(), value);
    Require(result >= kNotANumber && result <= kNegativeNumberRead, "ParseInteger: result");
    const bool rewritten = std::memcmp(&before, s.get(), sizeof(PString)) != 0;
    if (rewritten || result != kNotANumber) {
        RequireText(*s, Chars(*s), "ParseInteger: digits not terminated");
        for (char c : Chars(*s))
            Require(IsDigit(c), "ParseInteger: kept more than digits");
    }
    if (result == kNotANumber) {
        Require(value == kUntouched, "ParseInteger: value stored without a number");
        return;
    }
    for (char c : Chars(before))
        Require(IsDigit(c) || c == ' ' || c == '-', "ParseInteger: read an invalid character");
    const int32_t magnitude = s->length >= 10 ? INT32_MAX : s->length == 0 ? 0 : std::stoi(s->text);
    Require(value == (result == kNegativeNumberRead ? -magnitude : magnitude),
            "ParseInteger: value");
}

void CheckSplitAtLastSeparator(FuzzBytes& in) {
    auto s = TakePString(in);
    auto tail = TakePString(in);
    const PString before = *s, tailBefore = *tail;
    const std::string chars = Chars(*s);
    const size_t at = chars.find_last_of(".,");
    SplitAtLastSeparator(s.get(), tail.get());
    if (at == std::string::npos) {
        Require(std::memcmp(&before, s.get(), sizeof(PString)) == 0 &&
                    std::memcmp(&tailBefore, tail.get(), sizeof(PString)) == 0,
                "SplitAtLastSeparator: changed a text without separator");
        return;
    }
    RequireText(*s, chars.substr(0, at), "SplitAtLastSeparator: head");
    RequireText(*tail, Cut(Chars(tailBefore) + chars.substr(at + 1)), "SplitAtLastSeparator: tail");
}

// Any text; plain decimal texts read as their value, with result 2 when written with a minus.
void CheckParseDecimal(FuzzBytes& in) {
    auto s = TakePString(in);
    const std::string chars = Chars(*s);
    double value = kUntouched;
    const int16_t result = ParseDecimal(s.get(), &value);
    Require(result >= kNotANumber && result <= kNegativeNumberRead, "ParseDecimal: result");
    if (result == kNotANumber) {
        Require(value == kUntouched, "ParseDecimal: value stored without a number");
        return;
    }
    Require(std::isfinite(value), "ParseDecimal: value not finite");
    if (result == kNumberRead) Require(value >= 0, "ParseDecimal: positive result, negative value");
    double plain = 0;
    bool negative = false;
    if (!PlainDecimal(chars, plain, negative)) return;
    Require(result == (negative ? kNegativeNumberRead : kNumberRead), "ParseDecimal: sign");
    Require(std::fabs(value - plain) <= 1e-9 * std::fmax(1.0, std::fabs(plain)),
            "ParseDecimal: value");
}

// Exact while the power fits in 53 bits.
void CheckIntPower(FuzzBytes& in) {
    const uint32_t base = in.Raw<uint32_t>();
    const uint16_t count = in.Raw<uint16_t>() % 4096;
    const double power = IntPower(base, count);
    unsigned __int128 exact = 1;
    for (uint16_t i = 0; i < count && exact < (uint64_t{1} << 53); ++i)
        exact *= base;
    if (exact < (uint64_t{1} << 53))
        Require(power == static_cast<double>(exact), "IntPower: value");
    else
        Require(power >= static_cast<double>(uint64_t{1} << 53), "IntPower: value");
}

}  // namespace fuzz
