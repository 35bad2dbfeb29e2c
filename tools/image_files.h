// Image files for the command-line host: binary PPM/PGM of 8 and 16 bits and PFM float on every
// platform; PNG (8 and 16 bits), TIFF (8 and 16 bits, 32-bit float) and reading JPEG where the
// libraries are available. Grey or colour, with or without an alpha channel, which stays the
// last plane. 16-bit files (0..65535) map to the host's range 0..32768 and back; as that range
// holds only 32769 of the 65536 file values, a file's alpha can be kept as stored and written
// back from there. Failures throw std::runtime_error with the file and the reason.
#pragma once

#include <cstdint>
#include <string>

#include "tools/files/replaced_file.h"
#include "tools/host_image.h"

namespace host {

enum class FileFormat { Unknown, Pnm, Pfm, Png, Tiff, Jpeg };

// What the build can read and write.
bool Readable(FileFormat format);
bool Writable(FileFormat format);
// The format the name's extension stands for.
FileFormat FormatOfName(const std::string& path);
// The formats this build reads and writes, in words, for help texts.
std::string ReadableFormats();
std::string WritableFormats();

// Reads an image of 1 to 4 planes; the format comes from the file's content. The size the file
// declares is checked against the file's length before anything is allocated. `storedAlpha`,
// when given, receives the alpha plane as the file stores it (one plane; no planes when the
// image has no alpha).
HostImage ReadImageFile(const std::string& path, HostImage* storedAlpha = nullptr);

// Why an image of `planes` planes cannot be written to `path` (its extension, its folder); empty
// when it can. WriteImageFile makes the same checks.
std::string WriteProblem(const std::string& path, int32_t planes);

// Writes by the name's extension, into a new file in the target folder that replaces `path` only
// once it is complete: a failed write leaves no file behind. PNG and PNM files take 8 or 16 bits
// (a float image is written as 16 bits), PFM 32-bit float, TIFF the image's own depth; samples
// beyond a file's range saturate. A `storedAlpha` read from a file replaces the image's alpha
// when the file stores it at the same depth and size.
void WriteImageFile(const std::string& path, const HostImage& image,
                    const HostImage* storedAlpha = nullptr);
// The same into a file created beforehand, which takes its target's name once written.
void WriteImageFile(files::ReplacedFile* file, const HostImage& image,
                    const HostImage* storedAlpha);

// 16-bit sample conversions between files and the host, rounded to the nearest.
uint16_t FileToHost16(uint16_t file);
uint16_t HostToFile16(uint16_t host);

}  // namespace host
