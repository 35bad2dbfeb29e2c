// The settings block's keys and defaults.
#include "shell/parameter_block.h"

// The 0 after the eight keys ends the list for the reader; a new key goes before it, and the
// declared size must grow with it.
const uint32_t ScriptKeys[9] = {kKeyChannelMode, kKeyRadius,   kKeyIntensity,
                                kKeyShadows,     kKeyMidtones, kKeyHighlights,
                                kKeyHalo,        kKeyLimit,    0};

void WriteDefaultParameters(ParameterBlock* block) {
    block->channelMode = 1;
    block->radius = 1;
    block->intensity = 75;
    block->shadows = 0.0;
    block->midtones = 0.0;
    block->highlights = 0.0;
    block->halo = 1;
    block->limit = 0;
}
