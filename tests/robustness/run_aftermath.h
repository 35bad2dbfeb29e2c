// What every run of the module must leave behind, whatever its input: the globals unlocked as
// often as locked, every descriptor reader and writer closed, no disposal of a handle that was not
// live, nothing written into the padding of the output rows, no kit allocation beyond those alive
// before, and no host handle but the globals, the parameter block and the host's own descriptor
// (when the host serves the module's handles).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/test_host.h"

namespace robust {

// The rules the run broke; empty when it left everything as it must.
std::vector<std::string> Breaches(host::TestHost& host, int64_t kitAllocationsBefore);

}  // namespace robust
