// Reads a fuzz input front to back; past its end every read gives 0, so any input decodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class FuzzBytes {
  public:
    FuzzBytes(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool Empty() const { return at >= size; }

    uint8_t Byte() { return at < size ? data[at++] : 0; }

    template <class T>
    T Raw() {
        uint8_t bytes[sizeof(T)] = {};
        for (uint8_t& b : bytes)
            b = Byte();
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

  private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

}  // namespace fuzz
