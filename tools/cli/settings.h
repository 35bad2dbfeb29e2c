// The module's eight settings as command-line options: each value is checked against the type the
// descriptor carries for its key and passed on unchanged when it fits, odd values included, so
// the host can also try what a script might send.
#pragma once

#include <string>
#include <vector>

#include "tools/host_scripting.h"

namespace host {
namespace cli {

struct SettingOption {
    const char* option;  // "--radius"
    const char* key;     // "RADI"
    ScriptType type;
    const char* meaning;
    const char* byDefault;  // the module's default
    const char* normal;     // the values that give a normal result
};

const std::vector<SettingOption>& SettingOptions();
// The setting an option stands for; null when it is none.
const SettingOption* FindSetting(const std::string& option);
// The descriptor value for `text`; throws UsageError when it does not fit the key's type.
ScriptValue SettingValue(const SettingOption& setting, const std::string& text);

// Whole numbers and numbers of the command line; throw UsageError naming the option.
int64_t WholeNumber(const std::string& option, const std::string& text, int64_t low, int64_t high);
double RealNumber(const std::string& option, const std::string& text);

}  // namespace cli
}  // namespace host
