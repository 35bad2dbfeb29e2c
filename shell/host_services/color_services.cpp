// Requests to the host's colour services procedure.
#include "shell/host_services/color_services.h"

#include "shell/host_result.h"
#include "shell/host_services/proc_tables.h"

// Gives both request functions the same starting state; they then overwrite the fields in which
// their requests differ.
int16_t InitColorServiceBlock(ColorServiceBlock* block) {
    if (block == nullptr) return kResultMissingArgument;
    block->size = sizeof(ColorServiceBlock);
    block->selector = 1;
    block->sourceSpace = 0;
    block->resultSpace = -1;
    block->reserved16 = nullptr;
    block->reserved24 = nullptr;
    block->color = HostColor{};
    block->reserved40 = nullptr;
    block->parameter = nullptr;
    return kResultOk;
}

int16_t ConvertColor(ColorServicesProc procedure, int16_t sourceSpace, int16_t resultSpace,
                     HostColor* color) {
    // The procedure is tested before the arguments, so -30900 wins when both are missing.
    if (!ProcAvailable(procedure)) return kResultSuiteMissing;
    if (color == nullptr) return kResultMissingArgument;
    ColorServiceBlock block{};  // the host sees no stale bytes in the reserved fields
    // Must run before the fields below are filled, because it resets the colour and both spaces.
    // Its selector 1 is already the one for a conversion.
    InitColorServiceBlock(&block);
    block.color = *color;
    block.sourceSpace = sourceSpace;
    block.resultSpace = resultSpace;
    const int16_t status = procedure(&block);
    // The host works on the block's own copy, so whatever it leaves there after a failure never
    // reaches the caller.
    if (status == kResultOk) *color = block.color;
    return status;
}

int16_t RequestColor(ColorServicesProc procedure, void* parameter, int16_t* space,
                     HostColor* color) {
    if (!ProcAvailable(procedure)) return kResultSuiteMissing;
    if (color == nullptr || space == nullptr) return kResultMissingArgument;
    ColorServiceBlock block{};
    InitColorServiceBlock(&block);
    // Replaces the conversion selector that the initialisation has just set. The result space
    // stays at -1, so the request names no wanted space.
    block.selector = 0;
    block.parameter = parameter;
    block.sourceSpace = *space;
    block.color = *color;
    const int16_t status = procedure(&block);
    // Colour and space are taken over together, so the caller's components always match the space
    // stored beside them.
    if (status == kResultOk) {
        *color = block.color;
        *space = block.resultSpace;
    }
    return status;
}
