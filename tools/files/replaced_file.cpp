// Fresh names are taken with exclusive creation, so two writers never share one.
#include "tools/files/replaced_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "tools/files/file_formats.h"
#include "tools/files/partial_files.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace host {
namespace files {
namespace {

constexpr int kNameAttempts = 100;

// Keeps the trailing separator so that a name can be appended directly: "out/a.png" gives "out/".
// A bare name gives an empty text, which means the current folder.
std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates the file when no file of that name exists; false when one does.
bool CreateExclusive(const std::string& target, const std::string& name) {
#if defined(_WIN32)
    const int fd = _open(name.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, 0666);
    // Only the name is being reserved: the empty file stays behind, to be opened again by name for
    // writing.
    if (fd >= 0) _close(fd);
#else
    const int fd = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0666);
    if (fd >= 0) close(fd);
#endif
    if (fd >= 0) return true;
    // Only a taken name is worth another attempt; a missing folder or a lack of rights would fail
    // the same way each time.
    if (errno != EEXIST)
        Fail(target, std::string("cannot create a file there: ") + std::strerror(errno));
    return false;
}

// Why `from` could not take the name `to`; empty when it did.
std::string RenameProblem(const std::string& from, const std::string& to) {
#if defined(_WIN32)
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return "";
    return "error " + std::to_string(GetLastError());
#else
    if (std::rename(from.c_str(), to.c_str()) == 0) return "";
    return std::strerror(errno);
#endif
}

}  // namespace

ReplacedFile::ReplacedFile(const std::string& target) : target(target) {
    std::random_device entropy;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string candidate =
            Folder(target) + "." + BaseName(target) + ".part" + std::to_string(entropy() % 1000000);
        if (CreateExclusive(target, candidate)) {
            name = candidate;
            interruptSlot = RememberPartialFile(name);
            return;
        }
    }
    Fail(target, "cannot find a free name for the new file in its folder");
}

// The name is forgotten only once the file is gone or renamed: an interruption in between
// removes a name that no longer exists, which does no harm.
ReplacedFile::~ReplacedFile() {
    if (!committed) std::remove(name.c_str());
    ForgetPartialFile(interruptSlot);
}

void ReplacedFile::Commit() {
    const std::string problem = RenameProblem(name, target);
    if (!problem.empty()) Fail(target, "cannot replace: " + problem);
    committed = true;
    ForgetPartialFile(interruptSlot);
    interruptSlot = -1;
}

}  // namespace files
}  // namespace host
