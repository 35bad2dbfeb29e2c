// Little-endian reads over resource and file bytes for the tests' parsers. Reading past the end
// throws, which fails the test doing the parsing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class ByteReader {
  public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Size() const { return bytes_.size(); }
    void Seek(std::size_t offset) { offset_ = offset; }
    void Align(std::size_t multiple) { offset_ = (offset_ + multiple - 1) / multiple * multiple; }

    std::uint32_t Read(std::size_t width) {
        Need(width);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= std::uint32_t{bytes_[offset_ + i]} << (8 * i);
        offset_ += width;
        return value;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Read(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Read(2)); }
    std::int16_t I16() { return static_cast<std::int16_t>(Read(2)); }
    std::uint32_t U32() { return Read(4); }

    std::vector<std::uint8_t> Bytes(std::size_t count) {
        Need(count);
        std::vector<std::uint8_t> out(bytes_.begin() + offset_, bytes_.begin() + offset_ + count);
        offset_ += count;
        return out;
    }

    // A four-character code from its stored 32-bit number: first character most significant.
    std::string Code() {
        std::uint32_t code = U32();
        return {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    }

    // A length byte and that many characters.
    std::string PascalText() {
        std::vector<std::uint8_t> text = Bytes(U8());
        return std::string(text.begin(), text.end());
    }

    // Characters up to a zero byte, which is read too.
    std::string CText() {
        std::string text;
        for (char c = char(U8()); c != '\0'; c = char(U8()))
            text += c;
        return text;
    }

    // UTF-16 units up to a zero unit, which is read too.
    std::u16string WideText() {
        std::u16string text;
        for (char16_t c = U16(); c != 0; c = U16())
            text += c;
        return text;
    }

  private:
    void Need(std::size_t count) const {
        if (count > bytes_.size() || offset_ > bytes_.size() - count) {
            throw std::out_of_range("read of " + std::to_string(count) + " bytes at " +
                                    std::to_string(offset_) + " passes the end at " +
                                    std::to_string(bytes_.size()));
        }
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t offset_ = 0;
};
