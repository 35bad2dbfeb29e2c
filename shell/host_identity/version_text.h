// The host's file-version text read into major, minor and fix: "major.tail", where the tail's
// digits give the minor version and the fix level.
#pragma once

#include <cstdint>

#include "shell/host_identity/host_version.h"

// A tail above `splitAbove` is split into its tens (minor) and units (fix); below it a tail of
// several digits is the fix alone, a single digit the minor. The version resource's string
// table is read with 10, its raw bytes with 9.
constexpr int32_t kStringTableSplit = 10;
constexpr int32_t kRawScanSplit = 9;

// Texts of more than one separator give major 0.
void ReadVersionText(const char* text, int32_t splitAbove, HostVersionInfo& info);
