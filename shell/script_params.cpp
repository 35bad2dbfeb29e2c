// Moving the eight settings between the parameter block and the host's descriptors.
#include "shell/filter_globals.h"
#include "shell/host_result.h"
#include "shell/script_services.h"

namespace {

// Reads one float setting; stored, rounded to single precision, only when the host delivered.
void ReadFloat(const ScriptReaderProcs* reader, ScriptToken token, double* field) {
    // The host writes into a local variable, so a failed read leaves the setting at its earlier
    // value.
    double value = 0.0;
    // The detour through float changes values that single precision cannot hold: 0.1 is stored as
    // about 0.100000001, while 12.5 stays exact.
    if (reader->getFloat(token, &value) == 0) *field = static_cast<float>(value);
}

// Must be called while `token` stands on the key that nextKey has just returned, since the getters
// receive the token but no key. Integers and booleans go straight into the block.
void ReadKey(const ScriptReaderProcs* reader, ScriptToken token, uint32_t key,
             ParameterBlock* block) {
    switch (key) {
        case kKeyChannelMode:
            reader->getInteger(token, &block->channelMode);
            break;
        case kKeyRadius:
            reader->getInteger(token, &block->radius);
            break;
        case kKeyIntensity:
            reader->getInteger(token, &block->intensity);
            break;
        case kKeyShadows:
            ReadFloat(reader, token, &block->shadows);
            break;
        case kKeyMidtones:
            ReadFloat(reader, token, &block->midtones);
            break;
        case kKeyHighlights:
            ReadFloat(reader, token, &block->highlights);
            break;
        case kKeyHalo:
            reader->getBoolean(token, &block->halo);
            break;
        case kKeyLimit:
            reader->getBoolean(token, &block->limit);
            break;
        default:
            break;  // not one of ours: nothing is read for it
    }
}

}  // namespace

// Lays the descriptor's values over the current settings: keys may come in any order, and a
// setting whose key does not appear keeps its value.
int16_t FilterGlobals::ReadScriptParams() {
    ScriptServices* services = hostRecord->scriptServices;
    ParameterBlock* block = Parameters();
    // Without a block or usable services nothing is changed, not even dialogFlag, and the result
    // is 0.
    if (block == nullptr || !ScriptServicesUsable(services, nullptr)) return 0;
    const ScriptReaderProcs* reader = services->reader;
    int16_t status = 0;
    ScriptToken token = reader->open(services->descriptor, ScriptKeys);
    // A null token means there is nothing to read; the settings stay, the status stays 0, and the
    // dialog flag below is still updated.
    if (token != nullptr) {
        uint32_t key = 0;
        uint32_t type = 0;
        int32_t flags = 0;
        while (reader->nextKey(token, &key, &type, &flags) != 0)
            ReadKey(reader, token, key, block);
        // Ends the read begun by open, and its status becomes the result of the whole function.
        status = EndScriptRead(services, Handles(), &token);
        // A status of -1715 is returned to the caller but kept out of the result slot, so it does
        // not show up there as a failure of the step. Other nonzero statuses go to both.
        if (status != kResultOk && status != kResultMissingArgument) *resultSlot = status;
    }
    // Runs after a failed read as well, so the flag reflects this call and not an earlier one.
    block->dialogFlag = ScriptWantsDialog(services) ? 1 : 0;
    return status;
}

// Writes all eight settings under the same keys that ReadKey understands, so a later read can
// restore them. A key added here needs a case there and an entry in ScriptKeys.
int16_t FilterGlobals::WriteScriptParams() {
    ScriptServices* services = hostRecord->scriptServices;
    const ParameterBlock* block = Parameters();
    if (block == nullptr || !ScriptServicesUsable(services, nullptr)) return 0;
    const ScriptWriterProcs* writer = services->writer;
    ScriptToken token = writer->open();
    // No descriptor was opened, so there is nothing to end, and the result is 0 as on the other
    // paths.
    if (token == nullptr) return 0;
    // Floats are passed by address, integers and booleans by value. The stored doubles go out
    // unrounded; rounding to single precision happens on reading.
    writer->putFloat(token, kKeyShadows, &block->shadows);
    writer->putFloat(token, kKeyMidtones, &block->midtones);
    writer->putFloat(token, kKeyHighlights, &block->highlights);
    writer->putInteger(token, kKeyChannelMode, block->channelMode);
    writer->putInteger(token, kKeyRadius, block->radius);
    writer->putInteger(token, kKeyIntensity, block->intensity);
    writer->putBoolean(token, kKeyHalo, block->halo);
    writer->putBoolean(token, kKeyLimit, block->limit);
    // Has to follow the last put, since it closes the token that all of them write to.
    EndScriptWrite(services, Handles(), &token);
    return 0;
}
