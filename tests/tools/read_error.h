// What reading an image file reports when it fails, for the tests of bad files.
#pragma once

#include <stdexcept>
#include <string>

#include "tools/image_files.h"

namespace hosttest {

// The message of the error reading `path` gives; empty when it reads.
inline std::string ReadError(const std::string& path) {
    try {
        host::ReadImageFile(path);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace hosttest
