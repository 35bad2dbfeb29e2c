/*
 * Imports the host rows into the target strip by strip on the calling thread, handing each strip
 * the colour target too when the twist is 1.
 */
#include "engine/pre_serial.h"

#include <new>
#include <stdexcept>

#include "engine/host_depth.h"
#include "engine/strip_geometry.h"
#include "engine/strip_import.h"

namespace {

// The twist reads planes 0 to 2 of the target and writes planes 0 to 2 of the same rows of
// the colour target.
void CheckTwist(const KeImage& colourTarget, const KeImage& target) {
    if (target.PlaneCount() != 3 || colourTarget.PlaneCount() != 3 ||
        colourTarget.Width() != target.Width() || colourTarget.Height() != target.Height()) {
        throw std::invalid_argument("serial import: the YCbCr copy needs two three-plane images");
    }
}

}  // namespace

void PreSerial(KeImage* colourTarget, KeImage* target, uint8_t twist, const HostImageDesc* desc) {
    // The plane count checked is the target's, not the record's.
    CheckExchange(target->PlaneCount(), desc->depthCode);
    // For any other twist the colour target is never dereferenced, so it may be null.
    if (twist == 1) CheckTwist(*colourTarget, *target);
    KeImage* ycbcr = twist == 1 ? colourTarget : nullptr;
    const StripGeometry geometry = StripsOf(target->Height());
    try {
        // Strips finished before a failure stay written in the target.
        for (int32_t s = 0; s < geometry.strips; ++s) {
            ImportStrip(*target, ycbcr, *desc, geometry, s);
        }
    } catch (const std::bad_alloc&) {
        throw NO_MEMORY_ERROR();
    }
}
