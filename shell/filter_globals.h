// The module's state between entry-point calls, kept in a host handle whose value lives in the
// host's data slot, and the selector handlers that work on it.
#pragma once

#include <cstdint>

#include "shell/handle_services.h"
#include "shell/host_record.h"
#include "shell/parameter_block.h"
#include "shell/suite_tables.h"

struct FilterGlobals {
    int16_t* resultSlot;         // the result of the call in progress
    HostCallRecord* hostRecord;  // the record of the call in progress
    void* documentInformation;   // copied from the record, never read
    const ChannelPortsSuite3* channelPortsSuite;
    const BufferSuite2* bufferSuite;
    void* bufferIds[4];  // buffers to give back to the buffer suite

    // Once, when the globals are created: acquires the two suites, creates the parameters.
    void InitGlobals();
    // Creates the parameter block with its defaults when the host has none.
    void EnsureParameters();

    void DoParameters();
    void DoPrepare();
    void DoStart();
    void DoFinish();
    void ReleaseBuffers();

    // Copies the keys of the host's descriptor into the block; may set the call's result.
    int16_t ReadScriptParams();
    // Writes the block's eight settings into a new descriptor for the host.
    int16_t WriteScriptParams();

  private:
    // The suite the record's broker delivers; null, and the result -30900, when it refuses.
    const void* AcquireSuite(const char* name, int32_t version);
    ParameterBlock* Parameters() const;
    const HandleServices* Handles() const { return hostRecord->handleServices; }
    void RunEngine();
};

using GlobalsInit = void (FilterGlobals::*)();

// The locked globals: the data slot's handle, or a new one stored there after `init` ran on it.
// Null when the handle cannot be created or locked.
FilterGlobals* OpenFilterGlobals(int16_t* result, HostCallRecord* record,
                                 const HandleServices* services, int32_t size, intptr_t* data,
                                 GlobalsInit init);

// Ends the host's advance loop: the module needs no further data.
void DoContinue();
