// The module's platform instance handle, stored on every library notification.
#pragma once

#include "platform/library_start.h"

extern void* ModuleInstance;
