/*
 * Supplies the version resources the host identification tests run against, together with the
 * result expected from each. Variants() lists the expectations, and UseVariant() installs one
 * variant and resets the global record so that the next query reads again. Outside Windows the
 * resource is cut out of an embedded resource image and handed to the emulated executable. On
 * Windows it is part of the test program, so UseVariant() can only tell whether the requested
 * variant is the one built in.
 */
#include "tests/host_version/version_variants.h"

#include <cstring>

#include "shell/parameter_block.h"

#if !defined(_WIN32)
#include "platform/linux/executable_file.h"
#include "platform/linux/resource_table.h"

// These stay outside the namespace to name global symbols, and the explicit extern is needed
// because a const object would otherwise have internal linkage. The sizes come separately since
// the array bounds are unknown here.
extern const unsigned char kVersionImage_main_path[];
extern const std::size_t kVersionImage_main_pathSize;
extern const unsigned char kVersionImage_raw_scan[];
extern const std::size_t kVersionImage_raw_scanSize;
extern const unsigned char kVersionImage_no_fixed_info[];
extern const std::size_t kVersionImage_no_fixed_infoSize;
extern const unsigned char kVersionImage_no_translation[];
extern const std::size_t kVersionImage_no_translationSize;
extern const unsigned char kVersionImage_language_neutral[];
extern const std::size_t kVersionImage_language_neutralSize;
#endif

namespace versiontest {

// The parameter type accepts exactly four characters and the terminator; a literal of another
// length does not compile.
int32_t Code(const char (&code)[5]) {
    return static_cast<int32_t>(FourCharCode(code));
}

// Tests keep references into this list and pick main_path and raw_scan by position, so those two
// have to remain first and second. The packed values follow from the fields: 6, 0, 10 on NT gives
// 06, 0, A and a closing A.
const std::vector<Variant>& Variants() {
    static const std::vector<Variant> variants = {
        // Release for Windows NT of the host itself, "6.10": the string table gives fix 10.
        {"main_path",
         {Code("9QZK"), 6, 0, 10, kPreReleaseBuild, kPlatformNt},
         Code("9QZK"),
         0x060A000A},
        // Debug build for 16-bit Windows of the server edition, "6.10" scanned: minor 1.
        {"raw_scan",
         {Code("9QZS"), 6, 1, 0, kDebugBuild, kPlatformWindows16},
         Code("9QZS"),
         0x0610000B},
        // No fixed file information: no platform, so no query answers.
        {"no_fixed_info", {Code("9QZK"), 5, 5, 2, 0, 0}, Code("9QZK"), 0},
        // No translation: the default table 04090000; a release for 32-bit Windows NT, "5.5".
        {"no_translation",
         {Code("LMTA"), 5, 5, 0, kReleaseBuild, kPlatformOther},
         Code("LMTA"),
         0x0550000C},
        // The language-neutral table 000004b0; a debug pre-release, "6.01".
        {"language_neutral",
         {Code("PXFG"), 6, 0, 1, kDebugBuild, kPlatformNt},
         Code("PXFG"),
         0x0601000A},
    };
    return variants;
}

#if defined(_WIN32)

bool UseVariant(const Variant& variant) {
    // The reset happens even when the answer is false.
    hostVersionTried = false;
    ClearHostVersionInfo(HostVersion);
    return std::strcmp(variant.name, VEXA_VERSION_VARIANT) == 0;
}

#else

namespace {

struct Image {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};

// The names have to match those in Variants(), because VariantResource() looks images up by them.
const Image kImages[] = {
    {"main_path", kVersionImage_main_path, kVersionImage_main_pathSize},
    {"raw_scan", kVersionImage_raw_scan, kVersionImage_raw_scanSize},
    {"no_fixed_info", kVersionImage_no_fixed_info, kVersionImage_no_fixed_infoSize},
    {"no_translation", kVersionImage_no_translation, kVersionImage_no_translationSize},
    {"language_neutral", kVersionImage_language_neutral, kVersionImage_language_neutralSize},
};

}  // namespace

std::vector<uint8_t> VariantResource(const std::string& name) {
    constexpr int kVersionType = 16;
    for (const Image& image : kImages) {
        if (name != image.name) continue;
        for (const platform::ResourceEntry& entry :
             platform::ParseResourceImage(image.bytes, image.size)) {
            // A resource type is either a text or a number, so the number counts only when the
            // text is empty. 16 is the Windows type RT_VERSION.
            if (entry.type.text.empty() && entry.type.number == kVersionType)
                return std::vector<uint8_t>(entry.data.bytes, entry.data.bytes + entry.data.size);
        }
    }
    // An unknown name or an image without a version entry ends here, and the executable then
    // appears to have no version resource.
    return {};
}

bool UseVariant(const Variant& variant) {
    hostVersionTried = false;
    ClearHostVersionInfo(HostVersion);
    // Drops a size set by an earlier test, which would otherwise apply to this variant too.
    platform::OverrideVersionDataSize(std::nullopt);
    platform::SetEmulatedExecutable("/opt/canvion/canvion", VariantResource(variant.name));
    return true;
}

#endif

}  // namespace versiontest
