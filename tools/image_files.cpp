// Choosing the format of a file, converting to what it holds, and what every format shares.
#include "tools/image_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "tools/files/file_formats.h"
#include "tools/files/replaced_file.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace host {
namespace {

namespace fs = std::filesystem;

// Lower-case text after the last dot, but only when that dot is in the file name itself:
// "scan.TIF" gives "tif", while "v1.2/scan" gives nothing, as its dot belongs to the folder.
std::string Extension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char outside ASCII can have.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// The size was measured earlier, so the vector is cut to what was really read: a file that has
// shrunk since then gives fewer bytes, not a tail of zeros. Bytes beyond the measured size are not
// read.
std::vector<uint8_t> ReadWholeFile(const std::string& path, uint64_t size) {
    const File file(files::OpenToRead(path), std::fclose);
    std::vector<uint8_t> bytes(size);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return bytes;
}

// The zeros stand for bytes a shorter file does not have, so the signature tests can look at all
// four.
struct Head {
    unsigned char bytes[4] = {};
};

Head ReadHead(const std::string& path) {
    const File file(files::OpenToRead(path), std::fclose);
    Head head;
    // A short count alone is no error, since the file may have fewer than four bytes; only a
    // stream error is reported here. An empty file goes on with four zeros and is refused later as
    // no known format.
    if (std::fread(head.bytes, 1, sizeof(head.bytes), file.get()) < sizeof(head.bytes) &&
        std::ferror(file.get()))
        files::Fail(path, std::string("cannot read: ") + std::strerror(errno));
    return head;
}

// The plain (text) forms of PBM, PGM and PPM.
bool IsPlainPnm(const Head& h) {
    return h.bytes[0] == 'P' && h.bytes[1] >= '1' && h.bytes[1] <= '3';
}

// Reading goes by these first bytes and never by the extension, so a PNG named .jpg is read as a
// PNG. Writing does the opposite and goes by FormatOfName.
FileFormat FormatOfContent(const Head& h) {
    const unsigned char* head = h.bytes;
    if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
        return FileFormat::Png;
    // The two byte orders of TIFF: "II" puts the low byte of 42 first, "MM" the high byte.
    if ((head[0] == 'I' && head[1] == 'I' && head[2] == 42 && head[3] == 0) ||
        (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && head[3] == 42))
        return FileFormat::Tiff;
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return FileFormat::Jpeg;
    if (head[0] == 'P' && (head[1] == '5' || head[1] == '6')) return FileFormat::Pnm;
    if (head[0] == 'P' && (head[1] == 'F' || head[1] == 'f')) return FileFormat::Pfm;
    return FileFormat::Unknown;
}

// WriteProblem uses this to refuse an image with alpha instead of dropping the plane silently.
bool HoldsAlpha(FileFormat format) {
    return format == FileFormat::Png || format == FileFormat::Tiff;
}

// Planes are grey or RGB, plus one: 2 is grey with alpha and 4 is RGB with alpha. The alpha is the
// last plane in both.
bool HasAlpha(const HostImage& image) {
    return image.planes == 2 || image.planes == 4;
}

// The samples of one plane as an image of its own, or back into a plane.
HostImage Plane(const HostImage& image, int32_t plane) {
    HostImage one = HostImage::Blank(image.width, image.height, 1, image.depth);
    const size_t sample = image.SampleBytes();
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    // Rows have no padding, so one index runs over all pixels. In a 16-bit RGBA image, plane 3 of
    // pixel 2 is at byte 2 * 8 + 3 * 2 = 22 and goes to byte 4 of the single plane.
    for (size_t i = 0; i < pixels; ++i)
        std::memcpy(&one.samples[i * sample],
                    &image.samples[i * image.PixelBytes() + plane * sample], sample);
    return one;
}

// Both images must have the same size and depth; nothing is tested here, so call AlphaFits first.
void SetPlane(HostImage* image, int32_t plane, const HostImage& one) {
    const size_t sample = image->SampleBytes();
    const size_t pixels = static_cast<size_t>(image->width) * image->height;
    for (size_t i = 0; i < pixels; ++i)
        std::memcpy(&image->samples[i * image->PixelBytes() + plane * sample],
                    &one.samples[i * sample], sample);
}

// A stored alpha fits a file image of its size and depth that has an alpha plane.
bool AlphaFits(const HostImage& file, const HostImage& alpha) {
    // The empty image that ReadImageFile leaves for a file without alpha has 0 planes and fails
    // here. So does an alpha whose depth differs from the one being written, such as a 16-bit
    // alpha for an 8-bit file.
    return HasAlpha(file) && alpha.planes == 1 && alpha.depth == file.depth &&
           alpha.width == file.width && alpha.height == file.height;
}

// The sample depth a format stores an image of `depth` bits in.
int32_t FileDepth(FileFormat format, int32_t depth) {
    // PFM holds floats only and TIFF takes all three depths. The others have no float form, so 32
    // bits become 16, the deepest they hold.
    switch (format) {
        case FileFormat::Pfm:
            return 32;
        case FileFormat::Tiff:
            return depth;
        default:
            return depth == 32 ? 16 : depth;
    }
}

// The image at another depth, mapped between the host's ranges; floats beyond 0..1 (and NaN, as
// 0) saturate in integer samples.
HostImage AtDepth(const HostImage& image, int32_t depth) {
    if (image.depth == depth) return image;
    HostImage converted = HostImage::Blank(image.width, image.height, image.planes, depth);
    // From 16 to 8 bits the factor is 255 / 32768, so the host's 32768 becomes 255; from float to
    // 16 bits it is 32768, so 0.5 becomes 16384.
    const double scale = HostRangeMax(depth) / HostRangeMax(image.depth);
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            for (int32_t p = 0; p < image.planes; ++p) {
                const double v = image.Sample(x, y, p) * scale;
                // NaN has to be replaced before SetSample, because it has no integer value to
                // round or saturate to.
                converted.SetSample(x, y, p, depth == 32 ? v : std::isnan(v) ? 0.0 : v);
            }
    return converted;
}

void WriteFormat(FileFormat format, const std::string& path, const std::string& file,
                 const HostImage& image) {
    switch (format) {
        case FileFormat::Png:
            return files::WritePng(path, file, image);
        case FileFormat::Tiff:
            return files::WriteTiff(path, file, image);
        case FileFormat::Pfm:
            return files::WritePfm(path, file, image);
        // Only PNM gets here: WriteProblem has already turned away JPEG and unknown names.
        default:
            return files::WritePnm(path, file, image);
    }
}

}  // namespace

namespace files {

// Reports by exception, so code after a call to it relies on not being reached.
void Fail(const std::string& path, const std::string& why) {
    throw std::runtime_error(path + ": " + why);
}

void CheckDeclaredSize(const std::string& path, uint64_t fileBytes, int64_t width, int64_t height,
                       uint64_t decodedBytes, uint64_t maxRatio) {
    // Dividing the decoded size avoids a product of file size and ratio that could overflow. The
    // division rounds down, so a file just under the limit still passes; maxRatio must not be 0.
    if (decodedBytes / maxRatio <= fileBytes) return;
    Fail(path, "declares " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels, more than its " + std::to_string(fileBytes) + " bytes can hold");
}

// Works in place on samples in the machine's byte order, copying each through a local since the
// buffer is one of bytes. An empty buffer is left alone, and so is an odd last byte.
void Map16(std::vector<uint8_t>* samples, uint16_t (*map)(uint16_t)) {
    for (size_t i = 0; i + 1 < samples->size(); i += 2) {
        uint16_t v;
        std::memcpy(&v, samples->data() + i, 2);
        v = map(v);
        std::memcpy(samples->data() + i, &v, 2);
    }
}

// Never returns null, so callers can hand the result straight to a closing wrapper; they own the
// stream.
FILE* OpenToRead(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) Fail(path, std::string("cannot open: ") + std::strerror(errno));
    return file;
}

// Opens `name` but reports failures under `path`. A file already there is emptied, which suits the
// empty one ReplacedFile has created. The caller owns the stream.
FILE* OpenToWrite(const std::string& path, const std::string& name) {
#if defined(_WIN32)
    // The C library's files cannot be deleted while open; one of our own making can.
    const HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        Fail(path, "cannot create: error " + std::to_string(GetLastError()));
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    FILE* file = fd < 0 ? nullptr : _fdopen(fd, "wb");
    // Ownership moves with each step: once _open_osfhandle succeeds, the descriptor owns the
    // handle and closing it closes both. Closing the handle as well would close it twice.
    if (file == nullptr) {
        if (fd < 0)
            CloseHandle(handle);
        else
            _close(fd);
        Fail(path, std::string("cannot create: ") + std::strerror(errno));
    }
    return file;
#else
    FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) Fail(path, std::string("cannot create: ") + std::strerror(errno));
    return file;
#endif
}

// A full disk may show only at a later flush, because the stream buffers; CloseWritten catches
// that.
void WriteBytes(const std::string& path, FILE* file, const void* data, size_t size) {
    if (std::fwrite(data, 1, size, file) != size)
        Fail(path, std::string("cannot write: ") + std::strerror(errno));
}

// Flushes first and keeps that errno, since fclose may change it. fclose stands first in the
// condition so that the stream is released even when the flush failed; the message then gives the
// flush's reason, otherwise that of fclose.
void CloseWritten(const std::string& path, FILE* file) {
    const bool flushed = std::fflush(file) == 0;
    const int error = errno;
    if (std::fclose(file) != 0 || !flushed)
        Fail(path, std::string("cannot write: ") + std::strerror(flushed ? errno : error));
}

}  // namespace files

// The answer depends on the build: PNM and PFM need no library, the others count only when theirs
// is compiled in.
bool Readable(FileFormat format) {
    switch (format) {
        case FileFormat::Pnm:
        case FileFormat::Pfm:
            return true;
#if defined(VEXA_HAVE_PNG)
        case FileFormat::Png:
            return true;
#endif
#if defined(VEXA_HAVE_TIFF)
        case FileFormat::Tiff:
            return true;
#endif
#if defined(VEXA_HAVE_JPEG)
        case FileFormat::Jpeg:
            return true;
#endif
        default:
            return false;
    }
}

bool Writable(FileFormat format) {
    return format != FileFormat::Jpeg && Readable(format);
}

// Extension has lowered the case, so "A.TIFF" is a TIFF. The three PNM names give the same format;
// WriteProblem tells pgm apart when the image is in colour.
FileFormat FormatOfName(const std::string& path) {
    const std::string ext = Extension(path);
    if (ext == "png") return FileFormat::Png;
    if (ext == "tif" || ext == "tiff") return FileFormat::Tiff;
    if (ext == "jpg" || ext == "jpeg") return FileFormat::Jpeg;
    if (ext == "ppm" || ext == "pgm" || ext == "pnm") return FileFormat::Pnm;
    if (ext == "pfm") return FileFormat::Pfm;
    return FileFormat::Unknown;
}

// Each optional entry brings its own comma, and the formats that need no library come last, so the
// list ends properly in every build.
std::string ReadableFormats() {
    std::string list;
    if (Readable(FileFormat::Tiff)) list += "TIFF (8, 16, 32-bit float), ";
    if (Readable(FileFormat::Png)) list += "PNG (8, 16), ";
    if (Readable(FileFormat::Jpeg)) list += "JPEG, ";
    return list + "binary PPM/PGM (8, 16), PFM";
}

std::string WritableFormats() {
    std::string list;
    if (Writable(FileFormat::Tiff)) list += ".tif, ";
    if (Writable(FileFormat::Png)) list += ".png, ";
    return list + ".ppm/.pgm, .pfm";
}

namespace {

// The image with its samples as the file stores them.
HostImage ReadStored(const std::string& path) {
    // Reading the head also proves that the file opens, so a missing file is reported with the
    // system's reason before its size is asked for.
    const Head head = ReadHead(path);
    std::error_code error;
    const uint64_t size = fs::file_size(path, error);
    if (error) files::Fail(path, "cannot open: " + error.message());
    // Tested before the formats to give this reason; otherwise these files would fall through to
    // the general refusal at the end.
    if (IsPlainPnm(head))
        files::Fail(path,
                    "a plain (text) PBM/PGM/PPM file; only the binary PGM and PPM forms "
                    "(P5, P6) are read");
    switch (FormatOfContent(head)) {
        case FileFormat::Png:
            return files::ReadPng(path, size);
        case FileFormat::Tiff:
            return files::ReadTiff(path, size);
        case FileFormat::Jpeg:
            return files::ReadJpeg(path, size);
        case FileFormat::Pnm:
            // PNM and PFM are parsed from memory, so the file is loaded whole; the library formats
            // open the path themselves.
            return files::ReadPnm(path, ReadWholeFile(path, size));
        case FileFormat::Pfm:
            return files::ReadPfm(path, ReadWholeFile(path, size));
        default:
            files::Fail(path, "not an image file this program reads (" + ReadableFormats() + ")");
    }
}

}  // namespace

// The alpha is copied before the samples are mapped to the host's range, because that mapping
// merges values: file samples 1 and 2 both become 1, which is written back as 2. The copy lets
// WriteImageFile restore the alpha exactly. Without an alpha, the caller's image is reset to an
// empty one.
HostImage ReadImageFile(const std::string& path, HostImage* storedAlpha) {
    HostImage image = ReadStored(path);
    if (storedAlpha != nullptr)
        *storedAlpha = HasAlpha(image) ? Plane(image, image.planes - 1) : HostImage();
    if (image.depth == 16) files::Map16(&image.samples, FileToHost16);
    return image;
}

// Returns the first reason the write cannot work, or an empty string. It only looks at the name,
// the plane count and the file system, so it can be asked before any work is done.
std::string WriteProblem(const std::string& path, int32_t planes) {
    std::error_code error;
    // The error code keeps the call from throwing; a path that does not exist yet simply counts as
    // no folder.
    if (fs::is_directory(path, error)) return path + ": is a folder";
    const FileFormat format = FormatOfName(path);
    // Said only where JPEG can be read; in a build without it the name falls to the general
    // message below.
    if (format == FileFormat::Jpeg && Readable(format))
        return path + ": JPEG files are read only; write " + WritableFormats();
    if (!Writable(format))
        return path + ": unknown or unsupported extension; write " + WritableFormats();
    if ((planes == 2 || planes == 4) && !HoldsAlpha(format))
        return path + ": the image has an alpha channel, which " + Extension(path) +
               " files cannot hold; write .png or .tif";
    if (planes == 3 && Extension(path) == "pgm")
        return path + ": the image is in colour, which pgm files (grey) cannot hold; write .ppm";
    // A bare file name has no parent path and means the current folder, which needs no test.
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, error))
        return path + ": the folder " + folder.string() + " does not exist";
    return "";
}

// The test comes before the ReplacedFile, so a refused write does not even create a temporary
// file. If anything later throws, the destructor of `file` removes the new file.
void WriteImageFile(const std::string& path, const HostImage& image, const HostImage* storedAlpha) {
    const std::string problem = WriteProblem(path, image.planes);
    if (!problem.empty()) throw std::runtime_error(problem);
    files::ReplacedFile file(path);
    WriteImageFile(&file, image, storedAlpha);
}

void WriteImageFile(files::ReplacedFile* file, const HostImage& image,
                    const HostImage* storedAlpha) {
    const std::string& path = file->Target();
    // Tested here too, since callers may come directly with a file of their own whose target was
    // changed by Retarget.
    const std::string problem = WriteProblem(path, image.planes);
    if (!problem.empty()) throw std::runtime_error(problem);
    const FileFormat format = FormatOfName(path);
    HostImage stored = AtDepth(image, FileDepth(format, image.depth));
    if (stored.depth == 16) files::Map16(&stored.samples, HostToFile16);
    // Must follow Map16: the stored alpha is already in the file's range, and mapping it again
    // would turn a half, 32768, into 65535. When it fits, it takes the place of the image's own
    // alpha plane.
    if (storedAlpha != nullptr && AlphaFits(stored, *storedAlpha))
        SetPlane(&stored, stored.planes - 1, *storedAlpha);
    WriteFormat(format, path, file->Name(), stored);
    // Comes last, so an exception from any step above leaves the old target as it was.
    file->Commit();
}

uint16_t FileToHost16(uint16_t file) {
    // Adding 32767, half the divisor, rounds to nearest: 65535 gives 32768 and 32768 gives 16384.
    // The largest product still fits 32 bits.
    return static_cast<uint16_t>((uint32_t{file} * 32768 + 32767) / 65535);
}

uint16_t HostToFile16(uint16_t host) {
    // Rounds to nearest as well: 16384 gives 32768. Samples above the host's 32768 are possible in
    // 16 bits and go past the range: 40000 gives 79999, which the cast below would wrap to 14463
    // without the limit.
    const uint32_t file = (uint32_t{host} * 65535 + 16384) / 32768;
    return static_cast<uint16_t>(std::min<uint32_t>(file, 65535));
}

}  // namespace host
