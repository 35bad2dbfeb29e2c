/*
 * Turns the argument list into an Options record and builds the help text. ParseOptions walks the
 * arguments once from left to right and sorts each into an input name, an option without a value,
 * a setting or an option with a value. Settings are appended to the descriptor in the order given,
 * while the rest fill single fields, where a later value replaces an earlier one. Trouble is
 * reported by throwing UsageError, so the caller gets a complete record or none. Help is only
 * noted as a flag: parsing goes on, and a mistake further along still throws.
 */
#include "tools/cli/options.h"

#include <optional>
#include <sstream>

#include "tools/cli/settings.h"
#include "tools/cli/usage_error.h"
#include "tools/image_files.h"

namespace host {
namespace cli {
namespace {

// The built-in image's side: beyond it the picture is bigger than any test needs.
constexpr int64_t kMaxTestSide = 30000;

// A lone "-" is not an option and becomes the input name. An empty argument is not one either, so
// it reaches TakeInput, which refuses it.
bool IsOption(const std::string& a) {
    return a.size() > 1 && a[0] == '-';
}

// This list and the branches of TakeValue must change together: the last branch there takes
// whatever is left as the depth, so a name added only here would be read as one.
bool TakesValue(const std::string& option) {
    for (const char* o :
         {"-o", "--output", "--save-input", "--module", "--width", "--height", "--depth"})
        if (option == o) return true;
    return false;
}

// An empty name in Options means "use the default", so an explicit "--output=" is refused here
// instead of silently choosing that default.
std::string FileName(const std::string& option, const std::string& value) {
    if (value.empty()) throw UsageError(option + " needs a file name, not an empty one");
    return value;
}

// Stores the value of an option that takes one, other than a setting.
void TakeValue(const std::string& option, const std::string& value, Options* o) {
    if (option == "-o" || option == "--output") {
        o->output = FileName(option, value);
    } else if (option == "--save-input") {
        o->inputCopy = FileName(option, value);
    } else if (option == "--module") {
        o->module = FileName(option, value);
    } else if (option == "--width") {
        o->width = static_cast<int32_t>(WholeNumber(option, value, 1, kMaxTestSide));
    } else if (option == "--height") {
        o->height = static_cast<int32_t>(WholeNumber(option, value, 1, kMaxTestSide));
    } else {
        o->depth = static_cast<int32_t>(WholeNumber(option, value, 8, 32));
        // The range check lets values such as 24 through, so the three depths are compared one by
        // one.
        if (o->depth != 8 && o->depth != 16 && o->depth != 32)
            throw UsageError("--depth is 8, 16 or 32, not " + value);
    }
}

// Returns false with the options untouched when the name is not one of these, which lets
// ParseOptions go on to the settings.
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

// An option as given: "--radius" with the next argument as its value, or "--radius=20".
struct Given {
    std::string option;
    std::optional<std::string> value;
};

// Only the first equals sign splits: "--output=a=b.png" gives "--output" and "a=b.png".
// "--radius=" gives an empty value, which differs from no value at all. A single-dash "-o=x" stays
// whole, so it is then looked up under that full name.
Given Split(const std::string& a) {
    const size_t equals = a.find('=');
    if (a.rfind("--", 0) != 0 || equals == std::string::npos) return Given{a, std::nullopt};
    return Given{a.substr(0, equals), a.substr(equals + 1)};
}

void TakeInput(const std::string& a, Options* o) {
    if (a.empty()) throw UsageError("the input needs a file name, not an empty one");
    // A non-empty input doubles as the mark that one was already given, which works because empty
    // names are refused first.
    if (!o->input.empty()) throw UsageError("one input file only: " + o->input + ", " + a);
    o->input = a;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!IsOption(args[i])) {
            TakeInput(args[i], &o);
            continue;
        }
        Given g = Split(args[i]);
        // The flags come first since they must not consume the next argument. A value can only
        // have come from an equals sign here, as in "--gray=1".
        if (TakesNoValue(g.option, &o)) {
            if (g.value) throw UsageError(g.option + " takes no value");
            continue;
        }
        const SettingOption* setting = FindSetting(g.option);
        if (setting == nullptr && !TakesValue(g.option))
            throw UsageError("unknown option " + g.option);
        if (!g.value) {
            if (i + 1 >= args.size()) throw UsageError(g.option + " needs a value");
            // The next argument is taken whatever it looks like, so "--radius -5" passes "-5" on
            // as the value. Advancing i keeps the loop from reading it again as an input or
            // option.
            g.value = args[++i];
        }
        if (setting != nullptr)
            o.settings.push_back(SettingValue(*setting, *g.value));
        else
            TakeValue(g.option, *g.value, &o);
    }
    return o;
}

namespace {

// What the build's files hold, for the help text: without PNG and TIFF no file has alpha.
const char* AlphaText() {
    return Writable(FileFormat::Png)
               ? "An alpha channel is passed to the module as the host's last plane and written\n"
                 "back exactly as read (.png and .tif hold it). "
               : "";
}

const char* DefaultOutputText() {
    return Writable(FileFormat::Png) ? "default vexa_out.png, vexa_out.tif for float input"
                                     : "default vexa_out.ppm, vexa_out.pfm for float input";
}

const char* ExampleText() {
    return Writable(FileFormat::Tiff) ? "photo.tif -o photo_vexa.tif"
                                      : "photo.ppm -o photo_vexa.ppm";
}

}  // namespace

std::string UsageText() {
    std::ostringstream t;
    t << "usage: vexa_host [options] [INPUT]\n"
         "\n"
         "Runs the module's filter once over INPUT, as the image editor would, and writes the\n"
         "result. Without INPUT a built-in synthetic test image is used: a drawn scene of sky,\n"
         "hills, a sun and a building, with fine grain.\n"
         "\n"
         "Reads:  "
      << ReadableFormats()
      << ".\n"
         "Writes: "
      << WritableFormats() << ", by the output's extension.\n"
      << AlphaText()
      << "A float result written to an 8 or 16-bit\n"
         "file saturates at black and white.\n"
         "\n"
         "Settings (a setting not given keeps the module's default):\n";
    for (const SettingOption& s : SettingOptions()) {
        std::string head =
            std::string("  ") + s.option + " " + (s.type == ScriptType::Float ? "F" : "N");
        // Pads to the 18 columns that the "default" line below is indented by: "  --intensity"
        // with its letter takes 15, so three spaces follow. A 14-character option name would leave
        // no gap, and resize would cut a longer one.
        head.resize(18, ' ');
        t << head << s.key << ": " << s.meaning << "\n"
          << "                  default " << s.byDefault << "; normal " << s.normal << "\n";
    }
    t << "\n"
         "Other options:\n"
         "  -o, --output FILE the result ("
      << DefaultOutputText()
      << ")\n"
         "  --save-input FILE also write the input image, for comparison\n"
         "  --module FILE     the module to run (default: VEXAPL.qzf beside this program, or\n"
         "                    in the build folder above it); a bare name is looked up in the\n"
         "                    current folder\n"
         "  --width N --height N --depth 8|16|32 --gray\n"
         "                    the built-in image: 1024 x 768 (up to 30000 x 30000), 8 bits,\n"
         "                    colour\n"
         "  -h, --help        this text\n"
         "An option's value may also follow an equals sign: --radius=20.\n"
         "\n"
         "Exit status: 0 done, 1 the input, the module or the output failed, 2 a bad command\n"
         "line or an output that cannot be created (nothing was run).\n"
         "\n"
         "example: vexa_host --radius 20 --intensity 60 "
      << ExampleText() << "\n";
    return t.str();
}

}  // namespace cli
}  // namespace host
