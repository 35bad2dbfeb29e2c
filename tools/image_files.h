// Image files for the command-line host: binary PPM/PGM of 8 and 16 bits and PFM float on every
// platform, 8-bit and 16-bit PNG where libpng is available. 16-bit files (0..65535) map to the
// host's range 0..32768 and back. Failures throw std::runtime_error with the reason.
#pragma once

#include <cstdint>
#include <string>

#include "tools/host_image.h"

namespace host {

bool PngSupported();

// Reads a gray (1 plane) or colour (3 planes) image; the format comes from the file's content.
HostImage ReadImageFile(const std::string& path);

// Writes by the file name's extension: .png, .ppm/.pgm (by plane count, 8 or 16 bits) or .pfm
// (32-bit float).
void WriteImageFile(const std::string& path, const HostImage& image);

// 16-bit sample conversions between files and the host, rounded to the nearest.
uint16_t FileToHost16(uint16_t file);
uint16_t HostToFile16(uint16_t host);

}  // namespace host
