// Decimal text of integers and of numbers with decimals.
#include "shell/strings/number_format.h"

#include <algorithm>
#include <cmath>

namespace {

// 2^63: every double below it converts to int64_t.
constexpr double kInt64Bound = 9223372036854775808.0;

// Appends the decimal digits of value without leading zeros.
void AppendDigits(PString* dst, uint64_t value) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        PStringAppendChar(dst, digits[--count]);
}

// |x| × 10^decimals rounded half up, saturated to the int64_t range.
uint64_t ScaledMagnitude(double x, int decimals) {
    double t = std::fabs(x) * IntPower(10, static_cast<uint16_t>(decimals));
    if (std::isnan(t)) return 0;
    if (!(t < kInt64Bound)) return INT64_MAX;
    uint64_t n = static_cast<uint64_t>(t);
    if ((t - static_cast<double>(n)) * 10 >= 5) ++n;
    return n;
}

}  // namespace

double IntPower(uint32_t base, uint16_t count) {
    double result = 1.0;
    for (uint16_t i = 0; i < count; ++i)
        result *= static_cast<double>(base);
    return result;
}

void FormatInteger(int32_t value, PString* dst) {
    PStringClear(dst);
    if (value < 0) PStringAppendChar(dst, '-');
    // Widened before negating: the smallest int32 has no positive counterpart.
    AppendDigits(dst, static_cast<uint64_t>(std::abs(static_cast<int64_t>(value))));
}

void FormatDecimal(PString* dst, double x, int16_t decimals) {
    const int n = std::clamp<int>(decimals, 0, kMaxDecimals);
    const uint64_t scale = static_cast<uint64_t>(IntPower(10, static_cast<uint16_t>(n)));
    const uint64_t scaled = ScaledMagnitude(x, n);
    PStringClear(dst);
    if (x < 0) PStringAppendChar(dst, '-');
    AppendDigits(dst, scaled / scale);
    PStringAppendChar(dst, '.');
    // The n decimals with their leading zeros, up to the last non-zero one; at least one digit.
    char fraction[kMaxDecimals + 1] = {'0'};
    uint64_t remainder = scaled % scale;
    int last = 0;
    for (int i = n - 1; i >= 0; --i, remainder /= 10) {
        fraction[i] = static_cast<char>('0' + remainder % 10);
        if (fraction[i] != '0') last = std::max(last, i);
    }
    for (int i = 0; i <= last; ++i)
        PStringAppendChar(dst, fraction[i]);
}
