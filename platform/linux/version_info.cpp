// Version data of the emulated executable, read and queried as the platform does it. Version
// data is a tree of nodes: a 16-bit length, a 16-bit value length, in the 32-bit form a 16-bit
// type (1 text, 0 binary) and a UTF-16 key, in the 16-bit form a narrow key; then, each aligned
// to 4 bytes, the value and the child nodes. The data read holds room after the resource for the
// narrow copies of 32-bit texts, which the query writes there on demand.
#include "platform/version_info.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "platform/linux/ansi_code_page.h"
#include "platform/linux/executable_file.h"

namespace platform {

namespace {

struct EmulatedExecutable {
    std::string path = "/usr/local/bin/canvion";
    std::vector<uint8_t> version;
    std::optional<uint32_t> sizeOverride;
    std::map<const void*, uint32_t> readBuffers;  // data read by ReadVersionData, by size
};

EmulatedExecutable& Executable() {
    static EmulatedExecutable file;
    return file;
}

constexpr uint32_t Align4(uint32_t offset) {
    return (offset + 3) & ~uint32_t{3};
}

struct Node {
    uint32_t start = 0;
    uint32_t end = 0;  // start + its length
    uint32_t valueLength = 0;
    bool text = false;
    std::string key;
    uint32_t value = 0;
    uint32_t children = 0;
};

// The node tree of the installed resource. Like the platform, the query trusts the lengths the
// data states, not the size the caller read: a value may lie beyond what the caller holds.
class VersionTree {
  public:
    explicit VersionTree(const std::vector<uint8_t>& resource)
        : data_(resource.data()), size_(static_cast<uint32_t>(resource.size())) {
        wide_ = size_ > 4 && data_[4] < ' ';
    }

    bool Read(uint32_t start, uint32_t end, Node* node) const {
        if (start > end || end - start < 6) return false;
        node->start = start;
        node->end = start + U16(start);
        node->valueLength = U16(start + 2);
        if (node->end > end || node->end - start < 6) return false;
        const uint32_t unitBytes = wide_ ? 2 : 1;
        uint32_t at = start + (wide_ ? 6 : 4);
        node->text = wide_ && U16(start + 4) == 1;
        node->key.clear();
        for (;; at += unitBytes) {
            if (at + unitBytes > node->end) return false;
            const uint32_t unit = wide_ ? U16(at) : data_[at];
            if (unit == 0) break;
            node->key += static_cast<char>(std::tolower(unit < 0x80 ? unit : '?'));
        }
        node->value = Align4(at + unitBytes);
        const uint32_t valueBytes = node->valueLength * (node->text ? 2 : 1);
        if (node->value > node->end || node->end - node->value < valueBytes) return false;
        node->children = Align4(node->value + valueBytes);
        return true;
    }

    bool Find(const char* path, Node* node) const {
        if (!Read(0, size_, node)) return false;
        std::string part;
        for (const char* c = path;; ++c) {
            if (*c != '\\' && *c != '\0') {
                part += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
                continue;
            }
            if (!part.empty() && !Child(part, node)) return false;
            part.clear();
            if (*c == '\0') return true;
        }
    }

    // The value of a found node in the caller's data of `held` bytes: 32-bit texts as a narrow
    // copy in the spare room after the resource, which must be there.
    bool Value(const Node& node, uint8_t* data, uint32_t held, const void** value,
               uint32_t* length) const {
        *length = node.valueLength;
        if (!node.text) {
            *value = data + node.value;
            return true;
        }
        const uint32_t copy = size_ + node.value / 2;
        if (copy > held || held - copy < node.valueLength) return false;
        for (uint32_t i = 0; i < node.valueLength; ++i)
            data[copy + i] = static_cast<uint8_t>(AnsiFromUtf16(U16(node.value + 2 * i)));
        *value = data + copy;
        return true;
    }

  private:
    uint32_t U16(uint32_t at) const { return data_[at] | (data_[at + 1] << 8); }

    bool Child(const std::string& key, Node* node) const {
        Node child;
        for (uint32_t at = node->children; at < node->end; at = Align4(child.end)) {
            if (!Read(at, node->end, &child)) return false;
            if (child.key == key) {
                *node = child;
                return true;
            }
        }
        return false;
    }

    const uint8_t* data_;
    uint32_t size_;
    bool wide_ = false;
};

// The 32-bit form keeps room for a narrow copy of every text after the resource.
uint32_t NeededSize(const std::vector<uint8_t>& resource) {
    if (resource.size() < 6) return 0;
    const bool wide = resource[4] < ' ';
    return static_cast<uint32_t>(resource.size()) * (wide ? 2 : 1);
}

}  // namespace

void SetEmulatedExecutable(const std::string& path, const std::vector<uint8_t>& versionResource) {
    Executable().path = path;
    Executable().version = versionResource;
}

void OverrideVersionDataSize(std::optional<uint32_t> size) {
    Executable().sizeOverride = size;
}

uint32_t ExecutablePath(char* buffer, uint32_t size) {
    if (size == 0) return 0;
    const std::string& path = Executable().path;
    const uint32_t copied = std::min(static_cast<uint32_t>(path.size()), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return path.size() >= size ? size : copied;
}

uint32_t VersionDataSize(const char* path) {
    const EmulatedExecutable& file = Executable();
    if (file.path != path) return 0;
    return file.sizeOverride ? *file.sizeOverride : NeededSize(file.version);
}

bool ReadVersionData(const char* path, uint32_t size, void* data) {
    EmulatedExecutable& file = Executable();
    if (file.path != path || file.version.empty() || size == 0) return false;
    std::memcpy(data, file.version.data(), std::min<size_t>(size, file.version.size()));
    file.readBuffers[data] = size;
    return true;
}

bool QueryVersionValue(void* data, const char* path, const void** value, uint32_t* length) {
    const EmulatedExecutable& file = Executable();
    auto read = file.readBuffers.find(data);
    if (read == file.readBuffers.end()) return false;
    const VersionTree tree(file.version);
    Node node;
    return tree.Find(path, &node) &&
           tree.Value(node, static_cast<uint8_t*>(data), read->second, value, length);
}

}  // namespace platform
