// The eight settings as the host keeps them between runs, and their scripting keys.
#pragma once

#include <cstddef>
#include <cstdint>

struct ParameterBlock {
    uint8_t dialogFlag;
    uint8_t reserved1[7];
    double shadows;       // SHAD, percent
    double midtones;      // MIDT, percent
    double highlights;    // HIGH, percent
    int32_t channelMode;  // CHAN: 1 luminance, 2 pass-through, 3 per channel
    int32_t radius;       // RADI
    int32_t intensity;    // INTS, percent
    uint8_t halo;         // HALO
    uint8_t limit;        // LIMT: stored and exchanged only
    uint8_t reserved46[2];
};
static_assert(sizeof(ParameterBlock) == 48);
static_assert(offsetof(ParameterBlock, shadows) == 8);
static_assert(offsetof(ParameterBlock, midtones) == 16);
static_assert(offsetof(ParameterBlock, highlights) == 24);
static_assert(offsetof(ParameterBlock, channelMode) == 32);
static_assert(offsetof(ParameterBlock, radius) == 36);
static_assert(offsetof(ParameterBlock, intensity) == 40);
static_assert(offsetof(ParameterBlock, halo) == 44);
static_assert(offsetof(ParameterBlock, limit) == 45);

// Four-character codes, the first character in the most significant byte.
constexpr uint32_t FourCharCode(const char (&code)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}

constexpr uint32_t kKeyChannelMode = FourCharCode("CHAN");
constexpr uint32_t kKeyRadius = FourCharCode("RADI");
constexpr uint32_t kKeyIntensity = FourCharCode("INTS");
constexpr uint32_t kKeyShadows = FourCharCode("SHAD");
constexpr uint32_t kKeyMidtones = FourCharCode("MIDT");
constexpr uint32_t kKeyHighlights = FourCharCode("HIGH");
constexpr uint32_t kKeyHalo = FourCharCode("HALO");
constexpr uint32_t kKeyLimit = FourCharCode("LIMT");
static_assert(kKeyChannelMode == 0x4348414E);

// The keys handed to the host's descriptor reader, zero-terminated.
extern const uint32_t ScriptKeys[9];

// Writes the defaults of a fresh block; dialogFlag stays as the block's memory was.
void WriteDefaultParameters(ParameterBlock* block);
