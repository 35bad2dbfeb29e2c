// The command-line host as people run it: what each bad command line says and its exit status,
// with nothing written; and runs through the module's entry point.
#include "tools/cli/host_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/scratch_folder.h"
#include "tools/image_files.h"
#include "tools/test_image.h"

namespace {

using host::cli::kExitBadUsage;
using host::cli::kExitDone;
using host::cli::kExitFailed;
using hosttest::ScratchFolder;

// What one run of the host leaves behind apart from its files: the exit status and the text of
// both streams, kept apart so that a test can tell a report from a complaint.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs a command line with `{}` in an argument standing for the scratch folder; the module is
// the one of this build unless the command line names one.
Outcome RunHost(const ScratchFolder& folder, std::vector<std::string> args,
                bool withModule = true) {
    // The loop replaces the first `{}` of an argument and leaves a second one as it is. Path("")
    // has to end in a separator for this to work: `{}a.ppm` becomes the file a.ppm inside the
    // folder, and a lone `{}` the folder itself.
    for (std::string& a : args) {
        const size_t at = a.find("{}");
        if (at != std::string::npos) a.replace(at, 2, folder.Path(""));
    }
    // The build's module goes in front of the test's own arguments, so a `--module` given by the
    // test comes later on the line and has to win. The ModuleNotThere case depends on that order.
    if (withModule) args.insert(args.begin(), {"--module", VEXA_MODULE_PATH});
    std::ostringstream out, err;
    // HostMain is called in this process, with string streams in place of the console. The current
    // folder and other process-wide state are therefore shared between the test and the host.
    const int status = host::cli::HostMain("vexa_host", args, out, err);
    return Outcome{status, out.str(), err.str()};
}

// One command line and how it must fail. The arguments may use `{}` as RunHost explains, and the
// name becomes the test's name, so it has to be unique and made of letters and digits.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    // kExitBadUsage where the command line itself is refused, kExitFailed where it is accepted but
    // reading the input, loading the module or running it fails.
    int status;
    const char* message;  // part of what goes to the error stream
};

// GoogleTest finds this overload by the argument's type and shows the short name for a case
// instead of a dump of its bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCommandLine : public ::testing::TestWithParam<CommandCase> {};

// Each case runs in a fresh folder that already holds two unusable input files. Both are written
// for every case, whether it names them or not, so the list of files expected at the end is the
// same throughout.
TEST_P(BadCommandLine, SaysWhatIsWrongAndWritesNothing) {
    const CommandCase& c = GetParam();
    ScratchFolder folder;
    // The header promises 20000 x 20000 one-byte pixels, 400,000,000 bytes, but 1000 follow. The
    // host has to compare the two and refuse, and its message quotes both figures.
    std::ofstream(folder.Path("huge.pgm"), std::ios::binary) << "P5\n20000 20000\n255\n"
                                                             << std::string(1000, 'x');
    // A well-formed picture in the text form of PGM (P2), so what gets it refused is the form and
    // not damaged content.
    std::ofstream(folder.Path("plain.pgm"), std::ios::binary) << "P2\n1 1\n255\n7\n";
    const Outcome o = RunHost(folder, c.args);
    EXPECT_EQ(o.status, c.status);
    // A part of the message is enough, so wording around it may change. The whole error text is
    // printed when the part is absent.
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    // Cases that fail late matter most here: with radius 0 the line is accepted and the module
    // itself reports -1, yet no a.ppm may remain. The parentheses around the set keep the macro
    // from taking the comma between the names as one between its own arguments.
    EXPECT_EQ(folder.Files(), (std::set<std::string>{"huge.pgm", "plain.pgm"}));
}

// With no input file named, the host makes a synthetic picture of this size, small enough for the
// many cases to run quickly.
const std::string kSmall[] = {"--width", "24", "--height", "16"};

// The size goes in front, so a case's own options follow it: in BadValueAfterEquals the later
// `--width=0` must still be refused although a good width of 24 came before. The copy taken by
// value leaves the caller's list alone.
std::vector<std::string> Small(std::vector<std::string> more) {
    more.insert(more.begin(), std::begin(kSmall), std::end(kSmall));
    return more;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLine, ::testing::Values(
    CommandCase{"IntensityBeyondInt32", Small({"--intensity", "2147483648", "-o", "{}a.ppm"}),
        kExitBadUsage, "--intensity (INTS) takes a whole number from -2147483648 to 2147483647"},
    CommandCase{"IntensityFarBeyond", Small({"--intensity", "99999999999999999999", "-o", "{}a.ppm"}),
        kExitBadUsage, "not 99999999999999999999"},
    CommandCase{"RadiusNotANumber", Small({"--radius", "ten", "-o", "{}a.ppm"}),
        kExitBadUsage, "--radius (RADI) takes a whole number"},
    CommandCase{"RadiusWithFraction", Small({"--radius", "2.5", "-o", "{}a.ppm"}),
        kExitBadUsage, "not \"2.5\""},
    CommandCase{"ShadowsBeyondDouble", Small({"--shadows", "1e400", "-o", "{}a.ppm"}),
        kExitBadUsage, "--shadows (SHAD) takes a number that fits a 64-bit float"},
    CommandCase{"MidtonesText", Small({"--midtones", "half", "-o", "{}a.ppm"}),
        kExitBadUsage, "--midtones (MIDT) takes a number"},
    CommandCase{"HaloBeyondAByte", Small({"--halo", "256", "-o", "{}a.ppm"}),
        kExitBadUsage, "--halo (HALO) takes a whole number from 0 to 255"},
    CommandCase{"UnknownOption", Small({"--strength", "5"}), kExitBadUsage, "unknown option --strength"},
    CommandCase{"UnknownOptionWithValue", Small({"--strength=5"}), kExitBadUsage, "unknown option --strength\n"},
    CommandCase{"FlagWithValue", Small({"--gray=1", "-o", "{}a.ppm"}), kExitBadUsage, "--gray takes no value"},
    CommandCase{"EmptyValueAfterEquals", Small({"--radius=", "-o", "{}a.ppm"}), kExitBadUsage,
        "--radius (RADI) takes a whole number"},
    CommandCase{"BadValueAfterEquals", Small({"--width=0", "-o", "{}a.ppm"}), kExitBadUsage,
        "--width takes a whole number from 1 to 30000"},
    CommandCase{"EmptyOutputName", Small({"-o", ""}), kExitBadUsage, "-o needs a file name"},
    CommandCase{"EmptyOutputNameAfterEquals", Small({"--output="}), kExitBadUsage, "--output needs a file name"},
    CommandCase{"EmptyInputCopyName", Small({"-o", "{}a.ppm", "--save-input", ""}), kExitBadUsage,
        "--save-input needs a file name"},
    CommandCase{"EmptyInputName", Small({"", "-o", "{}a.ppm"}), kExitBadUsage, "the input needs a file name"},
    CommandCase{"InputCopyIsTheOutput", Small({"-o", "{}a.ppm", "--save-input", "{}a.ppm"}), kExitBadUsage,
        "--save-input and the output name the same file"},
    CommandCase{"InputCopyIsTheOutputSpeltOtherwise", Small({"-o", "{}a.ppm", "--save-input", "{}./a.ppm"}),
        kExitBadUsage, "--save-input and the output name the same file"},
    CommandCase{"ColourIntoPgm", Small({"-o", "{}a.pgm"}), kExitBadUsage, "pgm files (grey) cannot hold"},
    CommandCase{"MissingValue", Small({"-o", "{}a.ppm", "--radius"}), kExitBadUsage, "--radius needs a value"},
    CommandCase{"TwoInputs", Small({"{}x.ppm", "{}y.ppm"}), kExitBadUsage, "one input file only"},
    CommandCase{"WidthZero", {"--width", "0", "-o", "{}a.ppm"}, kExitBadUsage, "--width takes a whole number from 1 to 30000"},
    CommandCase{"DepthTwelve", Small({"--depth", "12", "-o", "{}a.ppm"}), kExitBadUsage, "--depth is 8, 16 or 32"},
    CommandCase{"UnknownExtension", Small({"-o", "{}a.bmp"}), kExitBadUsage, "unknown or unsupported extension"},
    CommandCase{"MissingFolder", Small({"-o", "{}none/a.ppm"}), kExitBadUsage, "does not exist"},
    CommandCase{"OutputIsAFolder", Small({"-o", "{}"}), kExitBadUsage, "is a folder"},
    CommandCase{"InputCopyUnknownExtension", Small({"-o", "{}a.ppm", "--save-input", "{}in.gif"}),
        kExitBadUsage, "in.gif: unknown or unsupported extension"},
    CommandCase{"MissingInput", Small({"{}missing.ppm", "-o", "{}a.ppm"}), kExitFailed,
        "missing.ppm: cannot open: No such file or directory"},
    CommandCase{"PlainPgmInput", {"{}plain.pgm", "-o", "{}a.pgm"}, kExitFailed,
        "only the binary PGM and PPM forms (P5, P6) are read"},
    CommandCase{"DeclaredSizeBeyondTheFile", {"{}huge.pgm", "-o", "{}a.pgm"}, kExitFailed,
        "huge.pgm: declares 20000 x 20000 pixels, more than its 1000 bytes can hold"},
    CommandCase{"RadiusZero", Small({"--radius", "0", "-o", "{}a.ppm"}), kExitFailed,
        "the module reported -1: the filter could not run these settings (radius 0"},
    CommandCase{"ModuleNotThere", Small({"--module", "{}VEXAPL.qzf", "-o", "{}a.ppm"}), kExitFailed,
        "VEXAPL.qzf not found"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(CommandLine, HelpShowsEverySettingWithItsDefaultAndNormalRange) {
    ScratchFolder folder;
    const Outcome o = RunHost(folder, {"--help"});
    EXPECT_EQ(o.status, kExitDone);
    // Fragments rather than the whole text, so the help may be reworded around them. Option names,
    // keys, defaults and normal ranges have to stay.
    for (const char* part : {"--radius N", "RADI", "default 1; normal 1 and more", "--intensity N",
                             "default 75", "--shadows F", "default 0; normal 0 to 100", "--halo N",
                             "--limit N", "Exit status", "synthetic", "--radius=20"})
        EXPECT_NE(o.out.find(part), std::string::npos) << part;
    EXPECT_EQ(o.out.find("photographic"), std::string::npos);
    EXPECT_TRUE(folder.Files().empty());
}

// The Windows build has no PNG or TIFF files, and its help names none.
TEST(CommandLine, HelpNamesOnlyTheFormatsOfTheBuild) {
    ScratchFolder folder;
    const std::string help = RunHost(folder, {"--help"}).out;
    // The search tells upper case from lower, so the four spellings are separate checks. Each must
    // appear in the help exactly when the build can read files of that extension, so a build
    // without PNG passes by naming neither `PNG` nor `png`.
    for (const char* format : {"PNG", "png", "TIFF", "tif"})
        EXPECT_EQ(help.find(format) != std::string::npos,
                  host::Readable(host::FormatOfName(std::string("x.") + format)))
            << format;
}

// Every option that takes a value takes it after an equals sign too.
TEST(CommandLine, ValuesMayFollowAnEqualsSign) {
    ScratchFolder folder;
    // The values differ from the defaults where the help states one, for example radius 3 against
    // 1 and intensity 40 against 75, so an option that was parsed but dropped shows up in the
    // report.
    const Outcome o = RunHost(
        folder, {"--width=24", "--height=16", "--depth=16", "--radius=3", "--intensity=40",
                 "--shadows=12.5", "--halo=0", "--output={}a.ppm", "--save-input={}in.ppm"});
    ASSERT_EQ(o.status, kExitDone) << o.err;
    EXPECT_NE(o.out.find("24 x 16, 3 plane(s), 16 bits"), std::string::npos) << o.out;
    // MIDT, HIGH and CHAN were not on the command line and appear with their defaults 0, 0 and 1.
    // 12.5 has an exact binary form, so it prints back without rounding digits.
    EXPECT_NE(o.out.find("SHAD 12.5 MIDT 0 HIGH 0 CHAN 1 RADI 3 INTS 40 HALO 0"), std::string::npos)
        << o.out;
    EXPECT_EQ(folder.Files(), (std::set<std::string>{"a.ppm", "in.ppm"}));
}

// Values that fit their type reach the module unchanged, odd ones included; the module records
// what it ran with.
TEST(CommandLine, FittingValuesArePassedOnUnchanged) {
    ScratchFolder folder;
    // -2147483648 is the lowest 32-bit integer and must be accepted, while 2147483648, one past
    // the highest, is refused in the cases above. `nan` counts as a number that fits a double.
    const Outcome o = RunHost(folder, Small({"--intensity", "-2147483648", "--radius", "3",
                                             "--shadows", "nan", "--halo", "7", "-o", "{}a.ppm"}));
    EXPECT_EQ(o.status, kExitDone) << o.err;
    EXPECT_NE(o.out.find("SHAD nan"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("CHAN 1 RADI 3 INTS -2147483648"), std::string::npos) << o.out;
    EXPECT_EQ(folder.Files(), std::set<std::string>{"a.ppm"});
}

// A bare module name is looked up in the current folder, not on the library search path.
TEST(CommandLine, BareModuleNameIsLookedUpInTheCurrentFolder) {
    ScratchFolder folder;
    // The copy has a name of its own, so finding it proves that the name on the command line was
    // used and not the path of the build's module.
    std::filesystem::copy_file(VEXA_MODULE_PATH, folder.Path("Copy.qzf"));
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process. It is put back before the checks and before
    // the scratch folder goes out of scope, so later tests do not start in a folder of this one.
    std::filesystem::current_path(folder.Path(""));
    // The last argument keeps RunHost from adding the build's module, which leaves the bare name
    // as the one module on the line.
    const Outcome found = RunHost(folder, Small({"--module", "Copy.qzf", "-o", "a.ppm"}), false);
    const Outcome missing = RunHost(folder, Small({"--module", "None.qzf", "-o", "b.ppm"}), false);
    std::filesystem::current_path(before);
    EXPECT_EQ(found.status, kExitDone) << found.err;
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_NE(missing.err.find("None.qzf not found"), std::string::npos) << missing.err;
    // b.ppm must be absent: a run whose module is not found leaves no output file behind.
    EXPECT_EQ(folder.Files(), (std::set<std::string>{"Copy.qzf", "a.ppm"}));
}

// A name relative to the current folder and a full one of the same file.
TEST(CommandLine, InputCopyIsTheOutputThroughARelativeName) {
    ScratchFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path(""));
    // One name stays relative and the other becomes a full path through `{}`. Neither file exists
    // yet, so the host has to recognise them as the same from the names alone.
    const Outcome o = RunHost(folder, Small({"-o", "a.ppm", "--save-input", "{}a.ppm"}));
    std::filesystem::current_path(before);
    EXPECT_EQ(o.status, kExitBadUsage);
    EXPECT_NE(o.err.find("--save-input and the output name the same file"), std::string::npos)
        << o.err;
    EXPECT_TRUE(folder.Files().empty());
}

// The input written beside the output, both named in the report.
TEST(CommandLine, InputCopyIsWrittenBesideTheResult) {
    ScratchFolder folder;
    const Outcome o = RunHost(folder, Small({"--depth", "16", "--radius", "4", "-o", "{}out.ppm",
                                             "--save-input", "{}in.ppm"}));
    ASSERT_EQ(o.status, kExitDone) << o.err;
    EXPECT_NE(o.out.find("wrote the input to " + folder.Path("in.ppm")), std::string::npos);
    EXPECT_NE(o.out.find("wrote " + folder.Path("out.ppm")), std::string::npos);
    const host::HostImage input = host::ReadImageFile(folder.Path("in.ppm"));
    // The copy must equal the generator's own 24 x 16 picture sample for sample, which shows both
    // that this is what the host feeds the module and that a 16-bit PPM file keeps it exactly.
    EXPECT_EQ(input.samples, host::MakeTestImage(24, 16, 3, 16).samples);
    // Without this check, a run that merely copied the input to the output would pass.
    EXPECT_NE(host::ReadImageFile(folder.Path("out.ppm")).samples, input.samples);
}

// Before anything is read, every output's folder is checked and its new file created: a folder
// that is missing and one that cannot be written are refused alike, the input never opened.
TEST(CommandLine, OutputsThatCannotBeCreatedAreRefusedBeforeTheInputIsRead) {
    ScratchFolder folder;
    // In the lines that also name an input copy, the first output is fine and the second is not.
    // The refusal then has to take back the a.ppm already created, or the folder would not be
    // empty at the end.
    const std::vector<std::vector<std::string>> outputs = {
        {"-o", "{}none/a.ppm"},
        {"-o", "{}a.ppm", "--save-input", "{}none/in.ppm"},
#if !defined(_WIN32)
        // Not even the superuser creates files in /sys.
        {"-o", "/sys/vexa_a.ppm"},
        {"-o", "{}a.ppm", "--save-input", "/sys/vexa_in.ppm"},
#endif
    };
    for (std::vector<std::string> args : outputs) {
        // The input does not exist either. Had it been opened first, the run would end with
        // kExitFailed and an error naming missing.ppm, as in the MissingInput case, so the status
        // and the error text together prove the order.
        args.push_back("{}missing.ppm");
        const Outcome o = RunHost(folder, args);
        EXPECT_EQ(o.status, kExitBadUsage) << args[1] << ": " << o.err;
        EXPECT_EQ(o.err.find("missing.ppm"), std::string::npos) << o.err;
    }
    EXPECT_TRUE(folder.Files().empty());
}

// A file format with the number of planes and bits to store in it. The planes include the alpha as
// the last one: 4 is colour with alpha, 2 is grey with alpha.
struct AlphaCase {
    const char* name;
    const char* extension;
    int32_t planes;
    int32_t depth;
};

void PrintTo(const AlphaCase& c, std::ostream* os) {
    *os << c.name;
}

class AlphaPass : public ::testing::TestWithParam<AlphaCase> {};

// 256 x 256 pixels make 65536, exactly the number of values 16 bits can hold.
constexpr int32_t kAlphaSide = 256;

// An alpha plane, as the file stores it, that holds every 8 or 16-bit value once (a ramp at 8
// bits), or 65536 distinct floats.
host::HostImage EveryAlphaValue(int32_t depth) {
    host::HostImage alpha = host::HostImage::Blank(kAlphaSide, kAlphaSide, 1, depth);
    for (int32_t y = 0; y < kAlphaSide; ++y)
        for (int32_t x = 0; x < kAlphaSide; ++x) {
            // Runs from 0 to 65535 in reading order. At x = 3, y = 2 it is 515, stored as 515 &
            // 255 = 3 at 8 bits, as 515 at 16 bits and as 515 / 65535, about 0.00786, as a float.
            // Neighbouring float values lie about 0.000015 apart, far more than a float's
            // rounding, so they stay distinct.
            const int32_t v = y * kAlphaSide + x;
            alpha.SetSample(x, y, 0, depth == 8 ? (v & 255) : depth == 16 ? v : v / 65535.0);
        }
    return alpha;
}

// The file's alpha goes to the module as the host's last plane and comes back in the result and
// in the input's copy exactly as the file held it, at every depth (16-bit files hold twice the
// values of the host's range); the colour planes are enhanced.
TEST_P(AlphaPass, AlphaComesBackExactlyAsRead) {
    const AlphaCase& c = GetParam();
    // Asked before any file is written, so a build without the format reports the case as skipped
    // instead of failed.
    if (!host::Writable(host::FormatOfName(std::string("x.") + c.extension)))
        GTEST_SKIP() << c.extension << " is not in this build";
    ScratchFolder folder;
    const std::string in = folder.Path(std::string("in.") + c.extension);
    const std::string out = folder.Path(std::string("out.") + c.extension);
    const std::string copy = folder.Path(std::string("copy.") + c.extension);
    const host::HostImage image = host::MakeTestImage(kAlphaSide, kAlphaSide, c.planes, c.depth);
    const host::HostImage alpha = EveryAlphaValue(c.depth);
    // The alpha travels separately from the picture because it is in the file's own values: at 16
    // bits the host's range could not hold all 65536 of them.
    host::WriteImageFile(in, image, &alpha);
    const Outcome o = RunHost(folder, {in, "--radius", "5", "-o", out, "--save-input", copy});
    ASSERT_EQ(o.status, kExitDone) << o.err;
    EXPECT_NE(o.out.find(std::to_string(c.planes) + " plane(s)"), std::string::npos) << o.out;
    // The input file is read back as well. If it fails too, the fault lies in writing or reading
    // the format; if it alone passes, the alpha was altered on its way through the host.
    for (const std::string& written : {in, out, copy}) {
        host::HostImage storedAlpha;
        host::ReadImageFile(written, &storedAlpha);
        EXPECT_EQ(storedAlpha.samples, alpha.samples) << written;
    }
    const host::HostImage result = host::ReadImageFile(out);
    // Has to stop the test on a mismatch, since the loop below reads the result with the plane
    // numbers of the case.
    ASSERT_EQ(result.planes, c.planes);
    // Counts samples and not pixels, leaving out the last plane, the alpha. More than 65536 / 4 =
    // 16384 must differ, out of 196608 colour samples with 4 planes or 65536 with 2, so a few
    // rounding differences could not pass for an enhanced picture.
    int32_t colourChanged = 0;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            for (int32_t p = 0; p + 1 < c.planes; ++p)
                colourChanged += result.Sample(x, y, p) != image.Sample(x, y, p);
    EXPECT_GT(colourChanged, image.width * image.height / 4);
}

INSTANTIATE_TEST_SUITE_P(Files, AlphaPass,
                         ::testing::Values(AlphaCase{"PngRgba8", "png", 4, 8},
                                           AlphaCase{"PngRgba16", "png", 4, 16},
                                           AlphaCase{"PngGreyAlpha16", "png", 2, 16},
                                           AlphaCase{"TiffRgba16", "tif", 4, 16},
                                           AlphaCase{"TiffRgbaFloat", "tif", 4, 32},
                                           AlphaCase{"TiffGreyAlpha8", "tif", 2, 8}),
                         [](const ::testing::TestParamInfo<AlphaCase>& info) {
                             return info.param.name;
                         });

}  // namespace
