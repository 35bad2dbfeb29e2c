// A host handle table whose misbehaviour a test chooses: failing allocations or locks, sizes
// reported wrongly, handles larger than asked. It counts live handles and open locks, so a test
// sees what a helper leaves behind. One instance at a time serves the table.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "shell/handle_services.h"

class ScriptedHost {
  public:
    ScriptedHost();
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    const HandleServices* Table() const { return &table_; }

    bool failNew = false;
    bool failLock = false;
    bool failSetSize = false;
    int32_t extraBytes = 0;                  // handed out beyond every size asked
    std::map<HostHandle, int32_t> reported;  // get size reports these instead of the truth
    std::vector<uint8_t> lockFlags;          // the moveHigh flag of every lock asked, in order

    // A handle of this host holding bytes.
    HostHandle Holding(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> Bytes(HostHandle handle) const;
    int Live() const { return static_cast<int>(blocks_.size()); }
    int OpenLocks() const;
    int SetSizeCalls() const { return setSizeCalls_; }

  private:
    struct Block {
        void* data;  // first, so one dereference of the handle reaches the data
        std::vector<uint8_t> bytes;
        int locks = 0;
    };
    static ScriptedHost* current_;
    static HostHandle New(int32_t size);
    static void Dispose(HostHandle handle);
    static int32_t GetSize(HostHandle handle);
    static int16_t SetSize(HostHandle handle, int32_t size);
    static void* Lock(HostHandle handle, uint8_t moveHigh);
    static void Unlock(HostHandle handle);

    Block& Of(HostHandle handle) const;

    HandleServices table_;
    std::map<HostHandle, std::unique_ptr<Block>> blocks_;
    int setSizeCalls_ = 0;
};
