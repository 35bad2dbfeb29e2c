// Construction, allocation, growth and release of KeImage.
#include "image/KeImage.h"

#include "kit/alloc.h"

KeImage::KeImage() = default;

KeImage::KeImage(int32_t width, int32_t height, int32_t planeCount) {
    Allocate(width, height, planeCount);
}

KeImage::KeImage(KeSize size, int32_t planeCount) {
    Allocate(size, planeCount);
}

KeImage::KeImage(KeSize size) {
    Allocate(size, 1);
}

KeImage::KeImage(float* buffer, KeSize size, int32_t planeCount)
    : planeCount(planeCount), width(size.width), height(size.height), ownership(kExternal) {
    planes = new float*[planeCount];
    steps = new int32_t[planeCount];
    const int64_t planeFloats = static_cast<int64_t>(size.width) * size.height;
    for (int32_t i = 0; i < planeCount; ++i) {
        planes[i] = buffer + i * planeFloats;
        steps[i] = size.width * 4;
    }
}

KeImage::KeImage(KeImage* other) {
    Adopt(other);
}

KeImage::KeImage(int32_t planeCount, float** planes, int32_t* steps, int32_t width, int32_t height,
                 int32_t ownership)
    : planeCount(planeCount),
      planes(planes),
      steps(steps),
      width(width),
      height(height),
      ownership(ownership) {}

KeImage::~KeImage() {
    ReleasePlanes();
}

// Releases what this image's ownership kind owns and leaves the image empty.
void KeImage::ReleasePlanes() {
    switch (ownership) {
        case kOwner:
            for (int32_t i = 0; i < planeCount; ++i)
                kit::Free(planes[i]);
            delete[] planes;
            delete[] steps;
            break;
        case kStripView:
        case kRoiView:
            delete[] planes;
            break;
        case kExternal:
            delete[] planes;
            delete[] steps;
            break;
        default:  // a channel view owns nothing
            break;
    }
    planeCount = 0;
    planes = nullptr;
    steps = nullptr;
}

void KeImage::Allocate(int32_t width, int32_t height, int32_t planeCount) {
    Allocate(KeSize{width, height}, planeCount);
}

// A failed plane leaves the image empty again: the planes already obtained are released here,
// so neither the destructor nor a retry sees a half-allocated image.
void KeImage::Allocate(KeSize size, int32_t count) {
    if (count < 1) return;
    planes = new float*[count]();
    try {
        steps = new int32_t[count]();
    } catch (...) {
        delete[] planes;
        planes = nullptr;
        throw;
    }
    planeCount = count;
    width = size.width;
    height = size.height;
    try {
        AllocatePlanes();
    } catch (...) {
        ReleasePlanes();
        throw;
    }
}

void KeImage::AllocateLike(const KeImage& other) {
    Allocate(other.Size(), other.planeCount);
}

// Only the empty ones are allocated; nothing is computed.
void KeImage::AllocateOutputsLike(const KeImage& src, KeImage& second) {
    if (planeCount == 0) AllocateLike(src);
    if (second.planeCount == 0) second.AllocateLike(src);
}

// On failure every plane obtained so far is freed and its entry cleared, so that each plane is
// released exactly once whoever cleans up the arrays.
void KeImage::AllocatePlanes(float** planes, int32_t* steps, int32_t count, KeSize size) {
    for (int32_t i = 0; i < count; ++i) {
        planes[i] = kit::AllocF32(size.width, size.height, &steps[i]);
        if (planes[i] == nullptr) {
            for (int32_t k = 0; k < i; ++k) {
                kit::Free(planes[k]);
                planes[k] = nullptr;
            }
            throw NO_MEMORY_ERROR();
        }
    }
}

void KeImage::AllocatePlanes() {
    AllocatePlanes(planes, steps, planeCount, Size());
}

void KeImage::GrowPlanes(const KeImage& other) {
    const int32_t count = other.planeCount;
    if (count <= planeCount) return;
    float** newPlanes = new float*[count]();
    int32_t* newSteps = nullptr;
    try {
        newSteps = new int32_t[count]();
        AllocatePlanes(newPlanes + planeCount, newSteps + planeCount, count - planeCount, Size());
    } catch (...) {
        delete[] newPlanes;
        delete[] newSteps;
        throw;
    }
    for (int32_t i = 0; i < planeCount; ++i) {
        newPlanes[i] = planes[i];
        newSteps[i] = steps[i];
    }
    delete[] planes;
    delete[] steps;
    planes = newPlanes;
    steps = newSteps;
    planeCount = count;
}

// Adopting moves the other image's planes, arrays and ownership kind into this one, after this
// image has released what it held; the other is left empty, so every plane keeps exactly one
// owner and nothing is released twice.
void KeImage::Adopt(KeImage* other) {
    if (other == this) return;
    ReleasePlanes();
    planeCount = other->planeCount;
    planes = other->planes;
    steps = other->steps;
    width = other->width;
    height = other->height;
    ownership = other->ownership;
    other->planeCount = 0;
    other->planes = nullptr;
    other->steps = nullptr;
    other->ownership = kOwner;
}
