#include "shell/host_identity/host_tables.h"

#include "shell/parameter_block.h"
#include "shell/strings/text_search.h"

namespace {

constexpr int32_t Code(const char (&code)[5]) {
    return static_cast<int32_t>(FourCharCode(code));
}

// Other makers' editors, the maker's other products, then the host itself.
constexpr int32_t kLumetta = Code("LMTA");
constexpr int32_t kLumettaPro = Code("LMTP");
constexpr int32_t kPixelForge = Code("PXFG");
constexpr int32_t kRasterix = Code("RSTX");
constexpr int32_t kTessera = Code("TSRA");
constexpr int32_t kMirador = Code("MRDR");
constexpr int32_t kQuillpoint = Code("QLPT");
constexpr int32_t kSketchbook = Code("OSKB");
constexpr int32_t kVellum = Code("OVLM");
constexpr int32_t kVellumLite = Code("OVLL");
constexpr int32_t kCanvionElements = Code("9QZE");
constexpr int32_t kCanvionServer = Code("9QZS");
constexpr int32_t kCanvionPreview = Code("9QZP");
constexpr int32_t kCanvion = Code("9QZK");

}  // namespace

const int32_t kHostSignature = kCanvion;

const HostNameRow HostNameTable[kHostNameRows] = {
    {"Lumetta", kLumetta},
    {"LumettaPro", kLumettaPro},
    {"PixelForge", kPixelForge},
    {"Rasterix", kRasterix},
    {"Tessera", kTessera},
    {"Mirador", kMirador},
    {"Sketchbook", kSketchbook},
    {"Vellum", kVellum},
    // A name that is a prefix of a later one comes first, or the shorter name would match it.
    {"Canvion", kCanvion},
    {"CanvionElements", kCanvionElements},
    {"CanvionServer", kCanvionServer},
};

const int32_t HostFamilyTable[kHostFamilyEntries] = {
    // The Lumetta line.
    kLumetta,
    kLumettaPro,
    kQuillpoint,
    kMirador,
    0,
    // The host's siblings.
    kCanvionElements,
    kCanvionServer,
    kCanvionPreview,
    0,
    // Single products: other makers', the maker's, the host.
    kPixelForge,
    0,
    kRasterix,
    0,
    kTessera,
    0,
    kSketchbook,
    0,
    kVellum,
    0,
    kVellumLite,
    0,
    kCanvion,
    0,
};

int32_t HostCodeFromInternalName(const char* internalName) {
    constexpr int16_t kStringLimit = 255;
    for (const HostNameRow& row : HostNameTable) {
        if (FindText(internalName, row.internalName, true, kStringLimit) == 0) return row.signature;
    }
    return 0;
}
