// The version resource of the process's executable file, read and queried as the platform's
// version-information functions do it (narrow-character forms).
#pragma once

#include <cstdint>

namespace platform {

// Copies the path of the process's executable and a zero into buffer; returns the path's
// length, `size` when the path was cut to fit, 0 when it cannot be had.
uint32_t ExecutablePath(char* buffer, uint32_t size);

// Bytes needed to read the file's version data; 0 when it has none.
uint32_t VersionDataSize(const char* path);
// Reads at most `size` bytes of the file's version data into `data`.
bool ReadVersionData(const char* path, uint32_t size, void* data);

// Finds a value of version data read by ReadVersionData: "\" the fixed file information,
// "\VarFileInfo\Translation", "\StringFileInfo\<key>\<name>" a string (in the ANSI code page).
// `length` is in bytes for binary values and in characters for strings. The value may lie in
// the spare part of `data` that VersionDataSize asked for.
bool QueryVersionValue(void* data, const char* path, const void** value, uint32_t* length);

}  // namespace platform
