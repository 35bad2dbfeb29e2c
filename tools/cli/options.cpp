/*
 * Turns the argument list into an Options value in one pass from left to right, and builds the
 * help text. The table behind SettingOptions() drives both halves, so a setting added there is
 * parsed and listed without a change here. The other options are spelled out in TakesValue,
 * TakeValue, TakesNoValue and the help text, which have to be kept in step by hand. Parsing opens
 * no file; what it refuses ends in a UsageError.
 */
#include "tools/cli/options.h"

#include <sstream>

#include "tools/cli/settings.h"
#include "tools/cli/usage_error.h"
#include "tools/image_files.h"

namespace host {
namespace cli {
namespace {

// The built-in image's side: beyond it the picture is bigger than any test needs.
constexpr int64_t kMaxTestSide = 30000;

// A lone "-" is no option, so ParseOptions takes it as the input's name.
bool IsOption(const std::string& a) {
    return a.size() > 1 && a[0] == '-';
}

// Every name listed here needs its own branch in TakeValue, whose last branch treats whatever is
// left as --depth.
bool TakesValue(const std::string& option) {
    for (const char* o :
         {"-o", "--output", "--save-input", "--module", "--width", "--height", "--depth"})
        if (option == o) return true;
    return false;
}

// Stores the value of an option that takes one, other than a setting.
void TakeValue(const std::string& option, const std::string& value, Options* o) {
    if (option == "-o" || option == "--output") {
        o->output = value;
    } else if (option == "--save-input") {
        o->inputCopy = value;
    } else if (option == "--module") {
        o->module = value;
    } else if (option == "--width") {
        o->width = static_cast<int32_t>(WholeNumber(option, value, 1, kMaxTestSide));
    } else if (option == "--height") {
        o->height = static_cast<int32_t>(WholeNumber(option, value, 1, kMaxTestSide));
    } else {
        o->depth = static_cast<int32_t>(WholeNumber(option, value, 8, 32));
        // The range check alone would let 12 or 24 through; 64 has already failed it.
        if (o->depth != 8 && o->depth != 16 && o->depth != 32)
            throw UsageError("--depth is 8, 16 or 32, not " + value);
    }
}

// Returns whether the option was dealt with here; false leaves `o` untouched and sends
// ParseOptions on to the options with a value.
bool TakesNoValue(const std::string& option, Options* o) {
    if (option == "-h" || option == "--help") {
        o->help = true;
    } else if (option == "--gray" || option == "--grey") {
        o->planes = 1;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// A repeated plain option overwrites the earlier value, while repeated settings are all appended
// in order. --help does not stop the pass, so a mistake after it still throws.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!IsOption(a)) {
            if (!o.input.empty()) throw UsageError("one input file only: " + o.input + ", " + a);
            o.input = a;
            continue;
        }
        if (TakesNoValue(a, &o)) continue;
        const SettingOption* setting = FindSetting(a);
        // Tested before the missing value, so a mistyped last option is reported as unknown and
        // not as lacking a value.
        if (setting == nullptr && !TakesValue(a)) throw UsageError("unknown option " + a);
        if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
        // Steps over the value whatever it looks like: in "--shadows -5" the "-5" is the number,
        // not another option.
        const std::string& value = args[++i];
        if (setting != nullptr)
            o.settings.push_back(SettingValue(*setting, value));
        else
            TakeValue(a, value, &o);
    }
    return o;
}

std::string UsageText() {
    std::ostringstream t;
    t << "usage: vexa_host [options] [INPUT]\n"
         "\n"
         "Runs the module's filter once over INPUT, as the image editor would, and writes the\n"
         "result. Without INPUT the built-in photographic test image is used.\n"
         "\n"
         "Reads:  "
      << ReadableFormats()
      << ".\n"
         "Writes: "
      << WritableFormats()
      << ", by the output's extension.\n"
         "An alpha channel is passed to the module as the host's last plane and written back\n"
         "unchanged (.png and .tif hold it). A float result written to an 8 or 16-bit file\n"
         "saturates at black and white.\n"
         "\n"
         "Settings (a setting not given keeps the module's default):\n";
    for (const SettingOption& s : SettingOptions()) {
        std::string head =
            std::string("  ") + s.option + " " + (s.type == ScriptType::Float ? "F" : "N");
        // Pads to the column where the second line's text starts; the longest head, "
        // --highlights F", has 16 characters and so still keeps a gap of two.
        head.resize(18, ' ');
        t << head << s.key << ": " << s.meaning << "\n"
          << "                  default " << s.byDefault << "; normal " << s.normal << "\n";
    }
    t << "\n"
         "Other options:\n"
         "  -o, --output FILE the result (default vexa_out.png, vexa_out.tif for float input,\n"
         "                    or .ppm/.pfm where PNG and TIFF are not built in)\n"
         "  --save-input FILE also write the input image, for comparison\n"
         "  --module FILE     the module to run (default: VEXAPL.qzf beside this program, or\n"
         "                    in the build folder above it); a bare name is looked up in the\n"
         "                    current folder\n"
         "  --width N --height N --depth 8|16|32 --gray\n"
         "                    the built-in image: 1024 x 768 (up to 30000 x 30000), 8 bits,\n"
         "                    colour\n"
         "  -h, --help        this text\n"
         "\n"
         "Exit status: 0 done, 1 the input, the module or the output failed, 2 a bad command\n"
         "line.\n"
         "\n"
         "example: vexa_host --radius 20 --intensity 60 photo.tif -o photo_vexa.tif\n";
    return t.str();
}

}  // namespace cli
}  // namespace host
