// The handles of one fuzz run: the fuzz target's own table (handle_table.h), or the platform
// fallback that the handle layer turns to when the table is missing or of a later version.
#pragma once

#include <cstdint>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/host/handle_table.h"

namespace fuzz {

class FuzzHandles {
  public:
    // The table's faults and the kind of handles come from the input's next bytes.
    explicit FuzzHandles(FuzzBytes& in);

    const HandleServices* Services() const;
    bool Fallback() const { return kind_ >= 6; }

    // A handle holding bytes from the input, its size reported as the input says (the fallback
    // reports the truth); null when the input asks for none and mayBeNull.
    HostHandle Take(FuzzBytes& in, bool mayBeNull = true);
    std::vector<uint8_t> Bytes(HostHandle handle) const;
    int LocksRefused() const { return Fallback() ? 0 : table_.LocksRefused(); }
    size_t LiveCount() const { return table_.LiveCount(); }

    // Disposes the handle; null is ignored.
    void Dispose(HostHandle handle);
    // Every lock taken has been released; once the run disposed its handles, none is left.
    void RequireUnlocked(const char* what) const;
    void RequireReleased(const char* what) const;

  private:
    HandleTable table_;
    uint8_t kind_;  // 0 to 5 the table, 6 no table, 7 a table of a later version
    HandleServices later_;
};

}  // namespace fuzz
