// The usability test of the host's scripting services and the closing of readers and writers.
#include "shell/script_services.h"

#include "shell/host_services/proc_tables.h"

namespace {

// Null, or of a version other than 0 (a later one sets *newer): not a table to work with.
bool VersionUsable(int16_t version, bool* newer) {
    if (version > 0 && newer != nullptr) *newer = true;
    return version == 0;
}

}  // namespace

bool ScriptServicesUsable(const ScriptServices* services, bool* newer) {
    if (services == nullptr || !VersionUsable(services->version, newer)) return false;
    const ScriptReaderProcs* reader = services->reader;
    const ScriptWriterProcs* writer = services->writer;
    if (reader == nullptr || writer == nullptr) return false;
    if (!VersionUsable(reader->version, newer) || reader->count < kReaderOperations) return false;
    if (!VersionUsable(writer->version, newer) || writer->count < kWriterOperations) return false;
    return ProcSlotsPresent(reader, kReaderOperations) &&
           ProcSlotsPresent(writer, kWriterOperations);
}

bool ScriptWantsDialog(const ScriptServices* services) {
    return services->playMode == 1;
}

int16_t EndScriptRead(ScriptServices* services, const HandleServices* handles, ScriptToken* token) {
    const int16_t status = services->reader->close(*token);
    HandleDispose(handles, services->descriptor);
    services->descriptor = nullptr;
    *token = nullptr;
    return status;
}

int16_t EndScriptWrite(ScriptServices* services, const HandleServices* handles,
                       ScriptToken* token) {
    if (services->descriptor != nullptr) HandleDispose(handles, services->descriptor);
    HostHandle written = nullptr;
    services->writer->close(*token, &written);
    services->descriptor = written;
    services->recordMode = 0;
    *token = nullptr;
    return 0;
}
