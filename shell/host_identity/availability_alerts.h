// Tests of host services before the module relies on them: each runs its service's usability
// test and, when the service is missing or too old, tells the user which host version the
// module needs (or that this host is newer than it supports). Non-zero when the service can be
// used.
#pragma once

#include <cstdint>

#include "shell/handle_services.h"
#include "shell/host_services/color_services.h"
#include "shell/host_services/proc_tables.h"
#include "shell/script_services.h"

uint8_t RequireScriptServices(const ScriptServices* services);
uint8_t RequireThreeProcTable(const ProcTableHead* table);
uint8_t RequireTwoProcTable(const ProcTableHead* table);
uint8_t RequireHandleServices(const HandleServices* services);
uint8_t RequireResourceProcs(const ResourceProcTable* table);
uint8_t RequireBufferProcs(const BufferProcTable* table);
// Single procedures have no version: their alerts always name the version they need.
uint8_t RequireColorServices(ColorServicesProc procedure);
uint8_t RequireServiceProc30(const void* procedure);
uint8_t RequireServiceProc252(const void* procedure);
