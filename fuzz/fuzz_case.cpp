// Decoding a fuzz input. Values come from small classes that make the interesting cases cheap to
// reach (the edges of each setting), with a raw escape so that any value can occur.
#include "fuzz/fuzz_case.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "fuzz/fuzz_bytes.h"
#include "tools/host_layout.h"
#include "tools/test_image.h"

namespace fuzz {
namespace {

using host::FourCc;
using host::ScriptType;

constexpr uint8_t kSpecial = 0xF0;

// Bytes below kSpecial give -16..223; the others the edges of int32 and of the mask size.
int32_t Integer(FuzzBytes& in) {
    static constexpr int32_t kEdges[15] = {
        INT32_MIN, INT32_MAX, -1,     -100,  100,           200,  1000, 5000,
        23169,  // the largest radius whose mask size fits int32
        23170,     46340,     -23170, 65536, INT32_MIN + 1, 32768};
    const uint8_t c = in.Byte();
    if (c < kSpecial) return c - 16;
    if (c == 0xFF) return in.Raw<int32_t>();
    return kEdges[c - kSpecial];
}

// Bytes below kSpecial give -100..497.5 in steps of 2.5; the others non-finite, extreme and
// near-boundary values.
double Real(FuzzBytes& in) {
    static const double kEdges[15] = {std::numeric_limits<double>::quiet_NaN(),
                                      HUGE_VAL,
                                      -HUGE_VAL,
                                      -0.0,
                                      DBL_MAX,
                                      -DBL_MAX,
                                      std::numeric_limits<double>::denorm_min(),
                                      0.1,
                                      99.99,
                                      100.01,
                                      1e9,
                                      -1e9,
                                      1e39,  // beyond float: becomes infinite
                                      1e-40,
                                      -0.1};
    const uint8_t c = in.Byte();
    if (c < kSpecial) return (c - 40) * 2.5;
    if (c == 0xFF) return in.Raw<double>();
    return kEdges[c - kSpecial];
}

struct Key {
    uint32_t code;
    ScriptType type;
};

constexpr Key kKeys[8] = {
    {FourCc("CHAN"), ScriptType::Integer}, {FourCc("RADI"), ScriptType::Integer},
    {FourCc("INTS"), ScriptType::Integer}, {FourCc("SHAD"), ScriptType::Float},
    {FourCc("MIDT"), ScriptType::Float},   {FourCc("HIGH"), ScriptType::Float},
    {FourCc("HALO"), ScriptType::Boolean}, {FourCc("LIMT"), ScriptType::Boolean},
};

host::ScriptValue Value(FuzzBytes& in, uint32_t key, ScriptType type) {
    switch (type) {
        case ScriptType::Integer:
            return host::IntegerValue(key, Integer(in));
        case ScriptType::Float:
            return host::FloatValue(key, Real(in));
        default:
            return host::BooleanValue(key, in.Byte());
    }
}

// A type other than the key's own.
ScriptType WrongType(ScriptType type) {
    return type == ScriptType::Integer ? ScriptType::Float : ScriptType::Integer;
}

host::Descriptor DecodeSettings(FuzzBytes& in) {
    host::Descriptor descriptor;
    for (const Key& key : kKeys) {
        const uint8_t presence = in.Byte() % 4;
        if (presence == 0) continue;
        descriptor.push_back(Value(in, key.code, presence == 3 ? WrongType(key.type) : key.type));
    }
    return descriptor;
}

// The radius the run will use: the descriptor's, else the default block's.
int64_t Radius(const host::Descriptor& descriptor) {
    for (const host::ScriptValue& v : descriptor)
        if (v.key == FourCc("RADI") && v.type == ScriptType::Integer) return v.integer;
    return 1;
}

// The blur's cost grows with the radius times the pixels: keep every run cheap by giving large
// radii small documents.
void LimitCost(int64_t radius, int32_t* width, int32_t* height) {
    constexpr int64_t kBudget = int64_t{1} << 20;
    const int64_t r = std::clamp<int64_t>(radius, 1, 23169);
    const int64_t pixels = std::max<int64_t>(16, kBudget / r);
    if (int64_t{*width} * *height <= pixels) return;
    *width = static_cast<int32_t>(std::min<int64_t>(*width, pixels));
    *height = static_cast<int32_t>(std::max<int64_t>(1, pixels / std::max(*width, 1)));
}

// Samples byte: s % 4: the test image (seed from the next byte), one constant sample value (the
// next byte, in host units of the 8-bit scale), the test image with out-of-range samples at
// every k-th position (k from the next byte), all zeros.
void FillSamples(FuzzBytes& in, host::HostImage* image) {
    const uint8_t mode = in.Byte() % 4;
    const uint8_t arg = in.Byte();
    if (mode == 0 || mode == 2)
        *image = host::MakeTestImage(image->width, image->height, image->planes, image->depth,
                                     host::kTestImageSeed + arg);
    if (mode == 1) {
        const double value = arg / 255.0 * host::HostRangeMax(image->depth);
        for (int32_t y = 0; y < image->height; ++y)
            for (int32_t x = 0; x < image->width; ++x)
                for (int32_t p = 0; p < image->planes; ++p)
                    image->SetSample(x, y, p, value);
    }
    if (mode != 2) return;
    static const double kFloatEdges[6] = {std::nan(""), HUGE_VAL, -HUGE_VAL, -1.0, 1e30, 2.0};
    const size_t every = 1 + arg % 7;
    size_t i = 0;
    for (int32_t y = 0; y < image->height; ++y)
        for (int32_t x = 0; x < image->width; ++x)
            for (int32_t p = 0; p < image->planes; ++p, ++i) {
                if (i % every != 0) continue;
                if (image->depth == 32)
                    image->SetSample(x, y, p, kFloatEdges[i % 6]);
                else
                    image->SetSample(x, y, p, image->depth == 16 ? 65535.0 : 255.0);
            }
}

int32_t DocumentDepth(FuzzBytes& in, host::HostFaults* faults) {
    static constexpr int32_t kDepths[3] = {8, 16, 32};
    const uint8_t d = in.Byte() % 4;
    if (d < 3) return kDepths[d];
    const int32_t stated = Integer(in);
    // A host whose record states a depth it does not deliver is not what is tested here.
    for (int32_t depth : kDepths)
        if (stated == depth) return depth;
    faults->depth = stated;
    return 8;
}

host::HostImage DecodeDocument(FuzzBytes& in, const host::Descriptor& settings,
                               host::HostFaults* faults) {
    const int32_t depth = DocumentDepth(in, faults);
    const uint8_t p = in.Byte();
    const int32_t planes = 1 + p % 4;
    if (p & 4) faults->planes = static_cast<int16_t>((p >> 3) % 6);
    int32_t width = in.Raw<uint16_t>() % (kMaxSide + 1);
    int32_t height = in.Raw<uint16_t>() % (kMaxSide + 1);
    LimitCost(Radius(settings), &width, &height);
    host::HostImage image = host::HostImage::Blank(width, height, planes, depth);
    FillSamples(in, &image);
    return image;
}

host::Area DecodeArea(FuzzBytes& in, uint8_t mode, const host::HostImage& image) {
    if (mode == 2) {
        host::Area a;
        a.top = in.Raw<int16_t>();
        a.left = in.Raw<int16_t>();
        a.bottom = in.Raw<int16_t>();
        a.right = in.Raw<int16_t>();
        return a;
    }
    host::Area a;
    a.top = in.Byte() % (image.height + 1);
    a.left = in.Byte() % (image.width + 1);
    a.bottom = a.top + in.Byte() % (image.height - a.top + 1);
    a.right = a.left + in.Byte() % (image.width - a.left + 1);
    return a;
}

void DecodeFaults(FuzzBytes& in, robust::Situation* s) {
    const uint8_t f = in.Byte();
    s->faults.withholdInput = f & 1;
    s->faults.withholdOutput = f & 2;
    s->faults.withoutScripting = f & 4;
    s->refuseChannelPorts = f & 8;
    s->refuseBuffer = f & 16;
    if (f & 32) {
        static constexpr int16_t kVersions[4] = {1, 0, 2, -1};
        static constexpr int16_t kCounts[4] = {8, 7, 0, 100};
        const uint8_t t = in.Byte();
        s->faults.handleTableVersion = kVersions[t % 4];
        s->faults.handleTableCount = kCounts[(t >> 2) % 4];
    }
    if (f & 64) s->faults.advanceStatus = in.Raw<int16_t>();
    if (f & 128) {
        static constexpr int16_t kCloseStatuses[8] = {0, -1715, -50, -1, -108, 1, -1700, 0};
        const uint8_t r = in.Byte();
        s->readerFaults.closeStatus = kCloseStatuses[r % 8];
        s->readerFaults.openGivesNothing = r & 8;
        s->readerFaults.getFloatStatus = (r & 16) ? -1700 : 0;
    }
    s->failHandlesFrom = in.Byte() % 8;
}

// A pass (or a start inside it) is the one expensive call: at most kMaxStarts of them.
constexpr size_t kMaxCalls = 24;
constexpr int32_t kMaxStarts = 3;

void DecodeSelectors(FuzzBytes& in, FuzzCase* c) {
    static constexpr int16_t kSelectors[16] = {kWholePass, 2, 3, 4, 5, 1, 0, 9,
                                               -1,         3, 4, 2, 5, 6, 7, 32767};
    int32_t starts = 0;
    while (!in.Empty() && c->selectors.size() < kMaxCalls) {
        const int16_t selector = kSelectors[in.Byte() % 16];
        if (selector == kWholePass || selector == 3) {
            if (starts == kMaxStarts) continue;
            ++starts;
        }
        c->selectors.push_back(selector);
    }
    if (c->selectors.empty()) c->selectors.push_back(kWholePass);
}

}  // namespace

FuzzCase DecodeFuzzCase(const uint8_t* data, size_t size) {
    FuzzBytes in(data, size);
    FuzzCase c;
    robust::Situation& s = c.situation;
    s.descriptor = DecodeSettings(in);
    s.document = DecodeDocument(in, s.descriptor, &s.faults);
    s.rowPadding = in.Byte() % 9 * s.document.SampleBytes();
    const uint8_t g = in.Byte();
    s.wide = static_cast<host::WideGeometry>(g % 3);
    const uint8_t areaMode = (g >> 2) % 4;
    if (areaMode == 1 || areaMode == 2) s.filterArea = DecodeArea(in, areaMode, s.document);
    DecodeFaults(in, &s);
    c.failKitAllocation = in.Byte();
    DecodeSelectors(in, &c);
    return c;
}

}  // namespace fuzz
