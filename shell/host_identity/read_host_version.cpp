// Reading the host's identity and version from its executable's version resource.
#include <cstdio>

#include "platform/version_info.h"
#include "shell/host_identity/host_tables.h"
#include "shell/host_identity/host_version.h"
#include "shell/host_identity/version_data.h"
#include "shell/host_identity/version_text.h"
#include "shell/host_result.h"
#include "shell/strings/c_string.h"
#include "shell/strings/text_search.h"

namespace {

constexpr uint32_t kPathBytes = 256;  // 255 characters and the zero
constexpr int16_t kLongestScan = 32767;

// "\StringFileInfo\" and the key as all its eight hexadecimal digits: the string table of a
// language-neutral translation (0x000004B0) is "000004b0".
void StringTablePrefix(uint32_t key, char (&prefix)[kPathBytes]) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(key));
    prefix[0] = '\0';
    AppendText(prefix, "\\StringFileInfo\\");
    AppendText(prefix, digits);
    AppendText(prefix, "\\");
}

const char* StringValue(VersionData& data, const char* prefix, const char* name) {
    char query[kPathBytes];
    query[0] = '\0';
    AppendText(query, prefix);
    AppendText(query, name);
    return data.Text(query);
}

// A version resource without the string table of its translation: the values are found by
// their keys in the raw bytes. The scan reaches no further than a search can count.
const char* ScannedValue(const VersionData& data, const char* key, int32_t offset) {
    const int16_t limit = static_cast<int16_t>(
        data.Size() < uint32_t{kLongestScan} ? data.Size() : uint32_t{kLongestScan});
    const int16_t position = FindText(data.Bytes(), key, true, limit);
    return position < 0 ? nullptr : data.TextAfterKey(position, offset);
}

void ReadStrings(VersionData& data, HostVersionInfo& info) {
    char prefix[kPathBytes];
    StringTablePrefix(data.TranslationKey(), prefix);
    if (const char* internalName = StringValue(data, prefix, "InternalName")) {
        info.hostCode = HostCodeFromInternalName(internalName);
        if (const char* version = StringValue(data, prefix, "FileVersion"))
            ReadVersionText(version, kStringTableSplit, info);
        return;
    }
    if (const char* internalName = ScannedValue(data, "InternalName", 14))
        info.hostCode = HostCodeFromInternalName(internalName);
    if (const char* version = ScannedValue(data, "FileVersion", 12))
        ReadVersionText(version, kRawScanSplit, info);
}

}  // namespace

int16_t ReadHostVersionInfo(HostVersionInfo& info) {
    ClearHostVersionInfo(info);
    char path[kPathBytes];
    const uint32_t pathLength = platform::ExecutablePath(path, kPathBytes);
    // A path cut to fit would name another file.
    if (pathLength == 0 || pathLength >= kPathBytes) return 0;
    const uint32_t size = platform::VersionDataSize(path);
    if (size == 0 || size > VersionData::kMaxSize) return 0;
    VersionData data(size);
    if (!data.Allocated()) return kResultNoMemory;
    if (!data.Read(path)) return 0;
    if (const FixedFileInfo* fixed = data.FixedInfo()) {
        info.buildStage = BuildStageFromFlags(static_cast<int32_t>(fixed->flagsMask),
                                              static_cast<int32_t>(fixed->flags));
        info.platformCode = PlatformFromFileOS(static_cast<int32_t>(fixed->fileOS));
    }
    ReadStrings(data, info);
    return 0;
}
