// The readers and writers of each file format, and what they share. Readers give and writers
// take the samples as the file stores them (16-bit ones 0..65535, in machine order); mapping
// them to the host's range is done in one place, around them. Readers get the file's length to
// check declared sizes against; writers get a file of their own to fill and must report every
// failed write.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/host_image.h"

namespace host {
namespace files {

[[noreturn]] void Fail(const std::string& path, const std::string& why);

// Refuses a file of `fileBytes` bytes that declares more data than it can hold: `decodedBytes`
// may exceed the file by `maxRatio` at most (1 for raw samples, the compression's best ratio
// otherwise).
void CheckDeclaredSize(const std::string& path, uint64_t fileBytes, int64_t width, int64_t height,
                       uint64_t decodedBytes, uint64_t maxRatio);

// Maps every 16-bit sample (machine order) through `map`.
void Map16(std::vector<uint8_t>* samples, uint16_t (*map)(uint16_t));

// Opens a file to read, failing with the system's reason.
FILE* OpenToRead(const std::string& path);
// Opens the new file `name` to write, failing with the system's reason under `path`. On Windows
// it may be deleted while open, as the console's interrupt handler does.
FILE* OpenToWrite(const std::string& path, const std::string& name);

// Writes `size` bytes or fails with the reason.
void WriteBytes(const std::string& path, FILE* file, const void* data, size_t size);
// Closes the file, failing when buffered data could not be written.
void CloseWritten(const std::string& path, FILE* file);

HostImage ReadPnm(const std::string& path, const std::vector<uint8_t>& bytes);
HostImage ReadPfm(const std::string& path, const std::vector<uint8_t>& bytes);
HostImage ReadPng(const std::string& path, uint64_t fileBytes);
HostImage ReadTiff(const std::string& path, uint64_t fileBytes);
HostImage ReadJpeg(const std::string& path, uint64_t fileBytes);

// `file` names the file to write; errors name `path`, the file the user asked for.
void WritePnm(const std::string& path, const std::string& file, const HostImage& image);
void WritePfm(const std::string& path, const std::string& file, const HostImage& image);
void WritePng(const std::string& path, const std::string& file, const HostImage& image);
void WriteTiff(const std::string& path, const std::string& file, const HostImage& image);

}  // namespace files
}  // namespace host
