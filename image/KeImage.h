// KeImage: a planar image of 32-bit float samples, one separately allocated plane per channel.
// An image owns its planes or views another image's (channel, strip, inset, rectangle), or wraps
// a planar buffer it does not own. The operations live in files named after their family.
#pragma once

#include <cstdint>
#include <cstdio>

#include "image/KeImageOp.h"
#include "image/blend_requests.h"
#include "image/lab_colour.h"
#include "image/no_memory_error.h"
#include "kit/size.h"

struct HostImageDesc;
struct Kernel1D;

class KeImage {
  public:
    // Ownership kinds: what the destructor releases.
    enum Ownership : int32_t {
        kOwner = 0,        // every plane, then both arrays
        kChannelView = 1,  // nothing
        kStripView = 2,    // its own plane array (strips and insets)
        kRoiView = 3,      // its own plane array
        kExternal = 4,     // both arrays, not the buffer
    };

    // ---- construction and allocation (image/KeImage.cpp) ----
    KeImage();
    KeImage(int32_t width, int32_t height, int32_t planeCount);
    KeImage(KeSize size, int32_t planeCount);
    explicit KeImage(KeSize size);  // one plane
    KeImage(const KeImageOp& op);   // NOLINT: an expression converts to its result
    KeImage(float* buffer, KeSize size, int32_t planeCount);
    explicit KeImage(KeImage* other);  // starts empty, then adopts
    virtual ~KeImage();

    KeImage(const KeImage&) = delete;
    KeImage& operator=(const KeImage&) = delete;

    void Allocate(int32_t width, int32_t height, int32_t planeCount);
    void Allocate(KeSize size, int32_t planeCount);
    void AllocateLike(const KeImage& other);
    static void AllocatePlanes(float** planes, int32_t* steps, int32_t count, KeSize size);
    void AllocatePlanes();
    void GrowPlanes(const KeImage& other);
    void AllocateOutputsLike(const KeImage& src, KeImage& second);
    void Adopt(KeImage* other);

    // ---- views (image/views.cpp) ----
    KeImage Channel(int32_t c) const;
    void Strip(const KeImage& parent, KeSize stripSize, int32_t index, int32_t count,
               int32_t overlap);
    KeImage Inset(int32_t dx, int32_t dy) const;
    KeImage Inset(int32_t d) const { return Inset(d, d); }
    KeImage Roi(int32_t x, int32_t y, int32_t w, int32_t h) const;

    // ---- pixels and accessors ----
    void CopyFrom(const KeImage& src);
    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    int32_t PlaneCount() const { return planeCount; }
    KeSize Size() const { return KeSize{width, height}; }
    float* Plane0() const { return planes[0]; }
    float* Plane(int32_t c) const { return planes[c]; }
    int32_t Step(int32_t c) const { return steps[c]; }
    int32_t RowFloats() const { return steps[0] / 4; }
    float& Pixel(int32_t c, int32_t x, int32_t y) const {
        return planes[c][static_cast<int64_t>(y) * RowFloats() + x];
    }
    int32_t OwnershipKind() const { return ownership; }
    float* const* PlaneArray() const { return planes; }
    const int32_t* StepArray() const { return steps; }

    // ---- expression records and per-plane arithmetic (image/arithmetic.cpp) ----
    KeImageOp operator+(const KeImage& b) const;
    KeImageOp operator-(const KeImage& b) const;
    KeImageOp operator*(const KeImage& b) const;
    KeImageOp operator/(const KeImage& b) const;
    KeImageOp operator+(float c) const;
    KeImageOp operator-(float c) const;
    KeImageOp operator*(float c) const;
    KeImageOp operator/(float c) const;
    KeImageOp operator-() const;
    void Assign(const KeImageOp& op);
    KeImage& operator=(const KeImageOp& op) {
        Assign(op);
        return *this;
    }

    void AddC(float c);
    void SubC(float c);
    void MulC(float c);
    void DivC(float c);
    void Clamp(float c);
    void Threshold(float tLT, float vLT, float tGT, float vGT);
    void Ln();
    void Exp();
    void Abs();
    void Sqrt();
    void LnOf(const KeImage& src);
    void AbsOf(const KeImage& src);
    void SqrtOf(const KeImage& src);
    void MinOf(const KeImage& src, float t);
    void MaxOf(const KeImage& src, float t);
    void ThresholdOf(const KeImage& src, float tLT, float vLT, float tGT, float vGT);
    void Add(const KeImage& src);
    void Sub(const KeImage& src);
    void Div(const KeImage& src);
    void Mul(const KeImage& src);
    void ColorTwist(const KeImage& src, const float m[3][4]);
    void ColorTwist(const float m[3][4]);
    float MinValue() const;
    float MaxValue() const;
    void NormalizeRange(float min, float max);
    void Normalize();
    void LutCubicOf(const KeImage& src, const float* levels, const float* values, int32_t n);
    void TableLookup(const float* table, int32_t n);

    // ---- Gaussian blur and resize (image/gauss.cpp, image/resize.cpp) ----
    void GaussBlur(const KeImage& src, float sigma, int32_t factor, uint8_t border);
    void FastGaussBlur(const KeImage& src, float sigma, int32_t factor);
    void Resize(const KeImage& src, KeSize size);

    // ---- morphology and rank filters (image/morphology.cpp) ----
    void Erode(const KeImage& src, const uint8_t* mask, int32_t n, uint8_t borderForm);
    void Dilate(const KeImage& src, const uint8_t* mask, int32_t n, uint8_t borderForm);
    void MinFilter(const KeImage& src, int32_t r);
    void MaxFilter(const KeImage& src, int32_t r);

    // ---- convolution filters (image/separable.cpp, image/border.cpp, image/box.cpp,
    //      image/guided.cpp, image/recursive_gauss.cpp, image/transpose.cpp) ----
    void SeparableFilter(const KeImage& src, const Kernel1D& kernel);
    void SeparablePass(const KeImage& src, const Kernel1D& kernel, int32_t d);
    void CopyReplicateBorder(const KeImage& src, int32_t b);
    void ReplicateBorder(int32_t d);
    void BoxFilter(const KeImage& src, int32_t r, int32_t borderCode, float borderValue,
                   uint8_t divide);
    void BoxBlur(const KeImage& src, int32_t r);
    void GaussByBoxes(const KeImage& src, float sigma, int32_t n);
    void GuidedFilter(const KeImage& src, int32_t r, float epsilon);
    void RecursiveGauss(const KeImage& src, double sigma);
    void RecursiveGaussRows(const double M[3][3], const double backward[8],
                            const double forward[8]);
    void Transpose(const KeImage& src);

    // ---- colour spaces (image/colour_space.cpp, image/colour_difference.cpp) ----
    // Planes 0, 1 and 2 are R, G, B or L, a, b; the source needs at least three planes, and a
    // non-empty target the source's size (image/colour_operands.h), else kit::kSizeError.
    void RgbToLab(const KeImage* source);
    void RgbToLab();
    void LabToRgb(const KeImage* source);
    void LabToRgb();
    void ColourDifference94(const KeImage* source, const LabColour* reference,
                            const Cie94Weights* weights);
    void ColourDifference94(const LabColour* reference, const Cie94Weights* weights);

    // ---- tone curves, sharpening and blends (image/tone_curves.cpp, image/unsharp_mask.cpp,
    // image/blends.cpp) ----
    void Sigmoid(const KeImage& src, float gain, float midpoint);
    void Sigmoid(float gain, float midpoint);
    void SigmoidalContrast(const KeImage& src, float strength);
    void SigmoidalContrast(float strength);
    void UnsharpMask(const KeImage& src, float amount, float sigma, float threshold);
    LinearLightRequest RequestLinearLight(const KeImage& other, float opacity) const;
    void LinearLight(const LinearLightRequest& request);
    OverlayRequest RequestOverlay(const KeImage& other) const;
    void OverlayOf(const OverlayRequest& request);
    BlendRequest RequestBlend(const KeImage& other, int32_t parameter) const;

    // ---- diagnostics (image/diagnostics.cpp) ----
    void DrawTestPattern(int32_t lineWidth);
    void CopyToPacked(float* destination) const;
    // The text dump of plane 0; false when a write fails. The stream stays open.
    bool DumpText(std::FILE* stream) const;
    bool DumpText(const char* path) const;

    // ---- the engine's operations (engine/): local contrast, tonal weighting, host export ----
    void LocalContrast(const KeImage& source, int32_t radius, bool halo);
    void HighPass(const KeImage& source, float sigma, int32_t factor);
    void Overlay(const KeImage& base, const KeImage& blend);
    void LocalContrastPadded(const KeImage& source, int32_t radius, bool halo);
    void HighPassHalf(const KeImage& source, float sigma);
    void OverlayPlanes(const KeImage& base, const KeImage& blend);
    void TonalMask(const KeImage& source, const KeImage& enhanced, float s, float m, float h);
    void ExportHostImage(const HostImageDesc* desc) const;

  private:
    KeImage(int32_t planeCount, float** planes, int32_t* steps, int32_t width, int32_t height,
            int32_t ownership);
    void ReleasePlanes();

    int32_t planeCount = 0;
    float** planes = nullptr;
    int32_t* steps = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t ownership = kOwner;
};
