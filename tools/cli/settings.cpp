// Integer settings are 32-bit, float settings 64-bit and boolean settings one byte in the
// descriptor: a value beyond its type would reach the module wrapped, so it is refused here.
#include "tools/cli/settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "tools/cli/usage_error.h"

namespace host {
namespace cli {

// Built on the first call and never changed afterwards, so pointers into it stay valid for later
// callers. The order here is the order of the help text. The last two texts of an entry are only
// printed: no value is checked against them.
const std::vector<SettingOption>& SettingOptions() {
    static const std::vector<SettingOption> kOptions = {
        {"--chan", "CHAN", ScriptType::Integer,
         "1 luminance, 2 pass-through (no change), 3 per channel", "1", "1 to 3"},
        {"--radius", "RADI", ScriptType::Integer, "radius of the local window, in pixels", "1",
         "1 and more (0 fails); 5 to 50 suit most photos"},
        {"--intensity", "INTS", ScriptType::Integer, "strength of the effect, in percent", "75",
         "0 to 100"},
        {"--shadows", "SHAD", ScriptType::Float, "how much the shadows keep, in percent", "0",
         "0 to 100"},
        {"--midtones", "MIDT", ScriptType::Float, "how much the midtones keep, in percent", "0",
         "0 to 100"},
        {"--highlights", "HIGH", ScriptType::Float, "how much the highlights keep, in percent", "0",
         "0 to 100"},
        {"--halo", "HALO", ScriptType::Boolean, "the halo variant", "1", "0 or 1"},
        {"--limit", "LIMT", ScriptType::Boolean, "stored and recorded, changes nothing", "0",
         "0 or 1"},
    };
    return kOptions;
}

// The match is exact, with no abbreviations and no "--radius=20" form. The result points into the
// shared table and is not the caller's to free.
const SettingOption* FindSetting(const std::string& option) {
    for (const SettingOption& s : SettingOptions())
        if (option == s.option) return &s;
    return nullptr;
}

int64_t WholeNumber(const std::string& option, const std::string& text, int64_t low, int64_t high) {
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // strtoll stops at the first character it cannot use, so "12x" leaves `end` on the x. Empty
    // text needs its own test, because there `end` already stands on the terminator and the value
    // would pass as 0.
    if (text.empty() || *end != '\0')
        throw UsageError(option + " takes a whole number (" + range + "), not \"" + text + "\"");
    // A number too long for 64 bits comes back clamped to the type's limit, so ERANGE is what
    // tells it from a real value when `low` or `high` is that limit.
    if (errno == ERANGE || v < low || v > high)
        throw UsageError(option + " takes a whole number from " + range + ", not " + text);
    return v;
}

double RealNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        throw UsageError(option + " takes a number, not \"" + text + "\"");
    // ERANGE is also set for results too small to represent, which may pass: 1e999 is refused,
    // 1e-400 goes on as zero or nearly so. A typed "inf" sets no error and passes too.
    if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL))
        throw UsageError(option + " takes a number that fits a 64-bit float, not " + text);
    return v;
}

// Only the type's range is enforced. A boolean may be any byte, so "2" is passed on as 2 while
// "256" is refused. Messages name both forms, as in "--radius (RADI)".
ScriptValue SettingValue(const SettingOption& s, const std::string& text) {
    // Reads four characters of the key, so no key in the table may be shorter.
    const uint32_t key = FourCc({s.key[0], s.key[1], s.key[2], s.key[3], '\0'});
    const std::string what = std::string(s.option) + " (" + s.key + ")";
    switch (s.type) {
        case ScriptType::Integer:
            return IntegerValue(key, static_cast<int32_t>(WholeNumber(
                                         what, text, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max())));
        case ScriptType::Float:
            return FloatValue(key, RealNumber(what, text));
        default:
            return BooleanValue(key, static_cast<uint8_t>(WholeNumber(what, text, 0, 255)));
    }
}

}  // namespace cli
}  // namespace host
