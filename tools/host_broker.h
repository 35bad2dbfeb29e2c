// The host's suite broker, offering the two suites the module acquires: channel ports
// (version 3) and buffer (version 2). Tests can refuse a suite by name.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace host {

extern const char kChannelPortsSuite[];
extern const char kBufferSuite[];

class HostBroker {
  public:
    HostBroker();

    const uint8_t* Table() const { return table; }

    void Refuse(const std::string& name) { refused.insert(name); }
    void Offer(const std::string& name) { refused.erase(name); }

    int32_t Acquire(const char* name, int32_t version, const void** suite);
    int32_t Release(const char* name, int32_t version);
    void DisposeBuffer(void** bufferId);

    // "name/version" of every call, in order.
    const std::vector<std::string>& Acquired() const { return acquired; }
    const std::vector<std::string>& Released() const { return released; }
    int32_t BufferDisposals() const { return bufferDisposals; }

  private:
    alignas(8) uint8_t table[16] = {};
    alignas(8) uint8_t channelPorts[64] = {};
    alignas(8) uint8_t buffers[64] = {};
    std::set<std::string> refused;
    std::vector<std::string> acquired;
    std::vector<std::string> released;
    int32_t bufferDisposals = 0;
};

}  // namespace host
