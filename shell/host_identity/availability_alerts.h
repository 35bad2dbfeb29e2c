// Tests of host services before the module relies on them: each runs its service's usability
// test and, when the service is missing or too old, tells the user which host version the
// module needs (or that this host is newer than it supports). Non-zero when the service can be
// used.
#pragma once

#include <cstdint>

#include "shell/handle_services.h"
#include "shell/script_services.h"

uint8_t RequireScriptServices(const ScriptServices* services);
uint8_t RequireHandleServices(const HandleServices* services);
