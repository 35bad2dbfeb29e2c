// vexa_host: runs one filter pass of the module over an image file, or over the built-in test
// image, and writes the result. Run with --help for the options.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <string>

#include "tools/image_files.h"
#include "tools/test_host.h"
#include "tools/test_image.h"

namespace {

const char kUsage[] =
    "usage: vexa_host [options] [INPUT]\n"
    "\n"
    "Runs one filter pass of the module over INPUT and writes the result. Without INPUT the\n"
    "built-in photographic test image is used.\n"
    "\n"
    "Files: binary PPM/PGM (8 or 16 bits), PFM (float)%s. 16-bit files map to\n"
    "the host range 0..32768 and back.\n"
    "\n"
    "options:\n"
    "  -o, --output FILE   where to write the result (default vexa_out.ppm, or .pfm for float)\n"
    "  --module FILE       the module to run (default: VEXAPL.qzf beside this program, or in\n"
    "                      the build directory above it)\n"
    "  --chan N            CHAN: 1 luminance, 2 pass-through, 3 per channel\n"
    "  --radius N          RADI: radius of the local-contrast core\n"
    "  --intensity N       INTS: blend amount in percent\n"
    "  --shadows F         SHAD: shadow amount in percent\n"
    "  --midtones F        MIDT: midtone amount in percent\n"
    "  --highlights F      HIGH: highlight amount in percent\n"
    "  --halo 0|1          HALO: the halo variant\n"
    "  --limit 0|1         LIMT: stored and exchanged only\n"
    "  Settings not given keep the module's defaults.\n"
    "  --width N --height N --depth 8|16|32 --gray\n"
    "                      size, depth and planes of the built-in image (1024 x 768, 8, colour)\n"
    "  -h, --help          this text\n"
    "\n"
    "example: build/native/tools/vexa_host --depth 16 --radius 10 -o out/demo.ppm\n";

struct Options {
    std::string input;
    std::string output;
    std::string module;
    host::Descriptor settings;
    int32_t width = 1024;
    int32_t height = 768;
    int32_t depth = 8;
    int32_t planes = 3;
};

[[noreturn]] void Usage(const char* problem) {
    std::fprintf(stderr, "vexa_host: %s\n(run vexa_host --help for the options)\n", problem);
    std::exit(2);
}

int32_t IntegerArgument(const std::string& option, const char* text) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0') Usage((option + " takes a whole number").c_str());
    return static_cast<int32_t>(v);
}

double FloatArgument(const std::string& option, const char* text) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (*text == '\0' || *end != '\0') Usage((option + " takes a number").c_str());
    return v;
}

std::string ProgramDirectory(const char* argv0) {
    const std::string path(argv0);
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool FileExists(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file != nullptr) std::fclose(file);
    return file != nullptr;
}

// VEXAPL.qzf beside the program, else in the build directory above build/<preset>/tools/.
std::string DefaultModule(const char* argv0) {
    const std::string beside = ProgramDirectory(argv0) + "/VEXAPL.qzf";
    return FileExists(beside) ? beside : ProgramDirectory(argv0) + "/../VEXAPL.qzf";
}

struct Setting {
    const char* key;
    host::ScriptType type;
};

// The setting an option stands for; null when it is not one.
const Setting* SettingOf(const std::string& option) {
    static const std::map<std::string, Setting> kSettings = {
        {"--chan", {"CHAN", host::ScriptType::Integer}},
        {"--radius", {"RADI", host::ScriptType::Integer}},
        {"--intensity", {"INTS", host::ScriptType::Integer}},
        {"--shadows", {"SHAD", host::ScriptType::Float}},
        {"--midtones", {"MIDT", host::ScriptType::Float}},
        {"--highlights", {"HIGH", host::ScriptType::Float}},
        {"--halo", {"HALO", host::ScriptType::Boolean}},
        {"--limit", {"LIMT", host::ScriptType::Boolean}},
    };
    auto found = kSettings.find(option);
    return found == kSettings.end() ? nullptr : &found->second;
}

host::ScriptValue SettingValue(const std::string& option, const Setting& s, const char* value) {
    const uint32_t key = host::FourCc({s.key[0], s.key[1], s.key[2], s.key[3], '\0'});
    switch (s.type) {
        case host::ScriptType::Integer:
            return host::IntegerValue(key, IntegerArgument(option, value));
        case host::ScriptType::Float:
            return host::FloatValue(key, FloatArgument(option, value));
        default:
            return host::BooleanValue(key, IntegerArgument(option, value) != 0);
    }
}

bool TakesValue(const std::string& option) {
    return SettingOf(option) != nullptr || option == "-o" || option == "--output" ||
           option == "--module" || option == "--width" || option == "--height" ||
           option == "--depth";
}

Options Parse(int argc, char** argv) {
    Options o;
    o.module = DefaultModule(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::printf(kUsage, host::PngSupported() ? " and PNG (8 or 16 bits)" : "");
            std::exit(0);
        }
        if (a == "--gray") {
            o.planes = 1;
            continue;
        }
        if (a.size() > 1 && a[0] == '-') {
            if (!TakesValue(a)) Usage(("unknown option " + a).c_str());
            if (i + 1 >= argc) Usage((a + " needs a value").c_str());
            const char* value = argv[++i];
            if (const Setting* setting = SettingOf(a))
                o.settings.push_back(SettingValue(a, *setting, value));
            else if (a == "-o" || a == "--output")
                o.output = value;
            else if (a == "--module")
                o.module = value;
            else if (a == "--width")
                o.width = IntegerArgument(a, value);
            else if (a == "--height")
                o.height = IntegerArgument(a, value);
            else
                o.depth = IntegerArgument(a, value);
            continue;
        }
        if (!o.input.empty()) Usage("only one input file");
        o.input = a;
    }
    if (o.input.empty()) {
        if (o.depth != 8 && o.depth != 16 && o.depth != 32) Usage("--depth is 8, 16 or 32");
        if (o.width < 1 || o.height < 1 || o.width > 30000 || o.height > 30000)
            Usage("--width and --height are 1 to 30000");
    }
    return o;
}

void PrintSettings(const std::optional<host::Descriptor>& recorded) {
    if (!recorded) {
        std::printf("the module recorded no settings\n");
        return;
    }
    std::printf("recorded settings:");
    for (const host::ScriptValue& v : *recorded) {
        const char k[5] = {static_cast<char>(v.key >> 24), static_cast<char>(v.key >> 16),
                           static_cast<char>(v.key >> 8), static_cast<char>(v.key), '\0'};
        switch (v.type) {
            case host::ScriptType::Integer:
                std::printf(" %s %d", k, v.integer);
                break;
            case host::ScriptType::Float:
                std::printf(" %s %g", k, v.real);
                break;
            case host::ScriptType::Boolean:
                std::printf(" %s %d", k, v.boolean);
                break;
        }
    }
    std::printf("\n");
}

int Run(const Options& o) {
    host::HostImage image = o.input.empty()
                                ? host::MakeTestImage(o.width, o.height, o.planes, o.depth)
                                : host::ReadImageFile(o.input);
    const std::string output = !o.output.empty()   ? o.output
                               : image.depth == 32 ? "vexa_out.pfm"
                                                   : "vexa_out.ppm";
    std::printf("%s: %d x %d, %d plane(s), %d bits\n",
                o.input.empty() ? "built-in test image" : o.input.c_str(), image.width,
                image.height, image.planes, image.depth);

    host::TestHost h(o.module);
    h.SetImage(std::move(image));
    h.Scripting().Offer(o.settings);
    h.Scripting().SetRecordMode(1);
    const int16_t result = h.RunPass();
    if (result != 0) {
        std::fprintf(stderr, "vexa_host: the module reported %d\n", result);
        return 1;
    }
    PrintSettings(h.Scripting().Current());
    host::WriteImageFile(output, h.Image());
    std::printf("wrote %s\n", output.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(Parse(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexa_host: %s\n", e.what());
        return 1;
    }
}
