// The engine's entry: import the host samples into one float image, enhance it in place by the
// selected mode, export it into the host's output buffer.
#include "engine/process_image.h"

#include <algorithm>

#include "engine/contrast_pipeline.h"
#include "engine/exchange.h"
#include "image/KeImage.h"
#include "kit/alloc.h"
#include "kit/dispatch.h"
#include "kit/parallel.h"

namespace {

// CHAN 1, 2 and 3; any other value selects no processing and the image stays as imported.
ContrastMode ModeForChannel(int32_t channelMode) {
    switch (channelMode) {
        case 1:
            return ContrastMode::Luminance;
        case 3:
            return ContrastMode::PerChannel;
        default:
            return ContrastMode::PassThrough;
    }
}

// The host keeps the module loaded between runs. The kit keeps freed work planes for reuse within
// a run, and the OpenMP workers wait for the next region, where the runtime spins for
// milliseconds before they sleep: when the run ends, failed or not, that memory goes back to the
// platform and spinning workers end, so that nothing of the run is left using the host's memory
// or processors.
struct RunResourcesRelease {
    ~RunResourcesRelease() {
        kit::ReleaseCachedMemory();
        kit::ReleaseThreads();
    }
};

}  // namespace

void ProcessImage(const HostImageDesc& desc, const EnhanceParams& params) {
    const RunResourcesRelease release;  // declared first: runs after the image is freed
    kit::Init();
    KeImage image(desc.width, desc.height, std::min(desc.planeCount, 3));
    Pre(&image, 0, &desc);

    ContrastPipeline pipeline{};
    pipeline.image = &image;
    pipeline.mode = ModeForChannel(params.channelMode);
    pipeline.radius = params.radius;
    pipeline.intensity = params.intensity;
    pipeline.shadows = params.shadows;
    pipeline.midtones = params.midtones;
    pipeline.highlights = params.highlights;
    pipeline.amount = static_cast<float>(params.intensity) * 0.01f;
    pipeline.halo = params.halo != 0;
    pipeline.Run();

    Post(&image, &image, 0.0f, 0, &desc, 0);
}
