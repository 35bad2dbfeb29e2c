/*
 * Runs the program from its arguments to an exit code: an image is read or generated, passed
 * through the module once and written. Run fixes the order: output names are checked and the
 * output files created before the input is read, then the names are checked again once the real
 * depth and plane count are known. Failures travel as exceptions to HostMain, which tells bad
 * usage from a failed run; an error code from the module instead comes back from Filtered as an
 * empty result.
 */
#include "tools/cli/host_main.h"

#include <filesystem>
#include <memory>
#include <new>
#include <optional>

#include "tools/cli/options.h"
#include "tools/cli/result_text.h"
#include "tools/cli/usage_error.h"
#include "tools/image_files.h"
#include "tools/test_host.h"
#include "tools/test_image.h"

namespace host {
namespace cli {
namespace {

namespace fs = std::filesystem;

// A bare name gives "."; a program at the root gives an empty string, to which ModulePath adds the
// slash.
std::string ProgramFolder(const std::string& program) {
    const size_t slash = program.find_last_of("/\\");
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

// VEXAPL.qzf beside the program, else in the build folder above build/<preset>/tools/. A bare
// name is taken from the current folder, not from the library search path.
std::string ModulePath(const Options& o, const std::string& program) {
    if (o.module.empty()) {
        const std::string beside = ProgramFolder(program) + "/VEXAPL.qzf";
        // The fallback is not looked for here; Filtered reports it when it is missing.
        return fs::exists(beside) ? beside : ProgramFolder(program) + "/../VEXAPL.qzf";
    }
#if defined(_WIN32)
    const char* here = ".\\";  // LoadLibrary takes backslashes only
#else
    const char* here = "./";
#endif
    if (o.module.find_first_of("/\\") == std::string::npos) return here + o.module;
    return o.module;
}

// The default name depends on the depth, so Run asks again once the image is read. With TIFF and
// PNG both writable, 32 bits gives vexa_out.tif and 16 bits vexa_out.png.
std::string OutputPath(const Options& o, int32_t depth) {
    if (!o.output.empty()) return o.output;
    if (depth == 32 && Writable(FileFormat::Tiff)) return "vexa_out.tif";
    if (Writable(FileFormat::Png)) return "vexa_out.png";
    return depth == 32 ? "vexa_out.pfm" : "vexa_out.ppm";
}

// Two names of one file: the same path once normalised, or the same file on disk (links).
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code errorA, errorB;
    // Resolves the part of the path that exists, so names of files not yet made can be compared
    // too.
    const fs::path pathA = fs::weakly_canonical(fs::absolute(a), errorA);
    const fs::path pathB = fs::weakly_canonical(fs::absolute(b), errorB);
    if (!errorA && !errorB && pathA == pathB) return true;
    // Finds hard links, which differ as paths. A missing file makes this report an error, which
    // counts as not the same.
    return fs::equivalent(a, b, errorA) && !errorA;
}

// The output names, checked before anything is read or run.
void CheckOutputs(const Options& o, int32_t depth, int32_t planes) {
    const std::string output = OutputPath(o, depth);
    for (const std::string& path : {output, o.inputCopy}) {
        if (path.empty()) continue;
        const std::string problem = WriteProblem(path, planes);
        if (!problem.empty()) throw UsageError(problem);
    }
    if (!o.inputCopy.empty() && SameFile(output, o.inputCopy))
        throw UsageError("--save-input and the output name the same file, " + output);
}

// The new file for an output, created before the input is read: a folder that cannot take it is
// refused at once, like a missing one.
std::unique_ptr<files::ReplacedFile> NewFile(const std::string& path) {
    try {
        return std::make_unique<files::ReplacedFile>(path);
    } catch (const std::runtime_error& e) {
        throw UsageError(e.what());
    }
}

void PrintSettings(const std::optional<Descriptor>& recorded, std::ostream& out) {
    // Nothing recorded differs from an empty list, which prints the heading alone.
    if (!recorded) {
        out << "the module recorded no settings\n";
        return;
    }
    out << "recorded settings:";
    for (const ScriptValue& v : *recorded) {
        // The key packs four characters, the first in the top byte: 0x41424344 prints as ABCD.
        const char k[5] = {static_cast<char>(v.key >> 24), static_cast<char>(v.key >> 16),
                           static_cast<char>(v.key >> 8), static_cast<char>(v.key), '\0'};
        out << " " << k << " ";
        if (v.type == ScriptType::Integer)
            out << v.integer;
        else if (v.type == ScriptType::Float)
            out << v.real;
        else
            out << int{v.boolean};
    }
    out << "\n";
}

HostImage Input(const Options& o, HostImage* storedAlpha) {
    return o.input.empty() ? MakeTestImage(o.width, o.height, o.planes, o.depth)
                           : ReadImageFile(o.input, storedAlpha);
}

// The document after one pass; throws ImageTooLarge when the host's buffers cannot be had.
std::optional<HostImage> Filtered(const Options& o, const std::string& program, HostImage image,
                                  std::ostream& out, std::ostream& err) {
    // Made here because it needs the sizes of the image, which is moved away below.
    const ImageTooLarge tooLarge(image.width, image.height, image.planes);
    const std::string module = ModulePath(o, program);
    if (!fs::exists(module)) throw std::runtime_error("module " + module + " not found");
    try {
        TestHost h(module);
        h.SetImage(std::move(image));
        // The settings and the record mode must be in place before RunPass; what was recorded is
        // read after it.
        h.Scripting().Offer(o.settings);
        h.Scripting().SetRecordMode(1);
        const int16_t result = h.RunPass();
        if (result != 0) {
            err << "vexa_host: the module reported " << ResultText(result) << "\n";
            return std::nullopt;
        }
        PrintSettings(h.Scripting().Current(), out);
        return h.Image();
    } catch (const std::bad_alloc&) {
        throw tooLarge;
    }
}

int Run(const Options& o, const std::string& program, std::ostream& out, std::ostream& err) {
    // The depth and planes are not known yet, so 8 bits and 1 plane stand in for them and a bad
    // name fails early. A pgm name passes here and is refused below if the image has 3 planes.
    CheckOutputs(o, 8, 1);
    const std::unique_ptr<files::ReplacedFile> output = NewFile(OutputPath(o, 8));
    const std::unique_ptr<files::ReplacedFile> copy =
        o.inputCopy.empty() ? nullptr : NewFile(o.inputCopy);
    HostImage alpha;
    HostImage image = Input(o, &alpha);
    CheckOutputs(o, image.depth, image.planes);
    // A default name can change with the depth, for example from vexa_out.png to vexa_out.tif, so
    // the file made above is pointed at its final name.
    output->Retarget(OutputPath(o, image.depth));
    out << (o.input.empty() ? "built-in test image" : o.input) << ": " << image.width << " x "
        << image.height << ", " << image.planes << " plane(s), " << image.depth << " bits\n";
    if (copy) {
        // Must come before the call of Filtered, which takes the image by move.
        WriteImageFile(copy.get(), image, &alpha);
        out << "wrote the input to " << o.inputCopy << "\n";
    }
    std::optional<HostImage> result = Filtered(o, program, std::move(image), out, err);
    if (!result) return kExitFailed;
    WriteImageFile(output.get(), *result, &alpha);
    out << "wrote " << output->Target() << "\n";
    return kExitDone;
}

}  // namespace

int HostMain(const std::string& program, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    try {
        const Options o = ParseOptions(args);
        if (o.help) {
            out << UsageText();
            return kExitDone;
        }
        return Run(o, program, out, err);
    } catch (const UsageError& e) {
        // Caught ahead of std::exception to keep its own exit code and the hint about --help.
        err << "vexa_host: " << e.what() << "\n(run vexa_host --help for the options)\n";
        return kExitBadUsage;
    } catch (const std::exception& e) {
        err << "vexa_host: " << e.what() << "\n";
        return kExitFailed;
    }
}

}  // namespace cli
}  // namespace host
