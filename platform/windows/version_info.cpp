// The executable's version resource through version.dll.
#include "platform/version_info.h"

#include <windows.h>

namespace platform {

uint32_t ExecutablePath(char* buffer, uint32_t size) {
    // The null module selects the process's executable, even when this code runs inside a DLL.
    return GetModuleFileNameA(nullptr, buffer, size);
}

uint32_t VersionDataSize(const char* path) {
    DWORD ignored = 0;
    return GetFileVersionInfoSizeA(path, &ignored);
}

bool ReadVersionData(const char* path, uint32_t size, void* data) {
    return GetFileVersionInfoA(path, 0, size, data) != 0;
}

// The value found points into `data`, so it is usable only while that buffer lives; on failure
// both outputs stay as they were.
bool QueryVersionValue(void* data, const char* path, const void** value, uint32_t* length) {
    void* found = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueA(data, path, &found, &bytes)) return false;
    *value = found;
    *length = bytes;
    return true;
}

}  // namespace platform
