// Platform memory blocks copied into fallback handles.
#pragma once

#include "shell/host_handle.h"

// A new fallback handle holding a copy of the block whose locked address *block holds (a block
// from AllocateLockedZeroed); null, with nothing copied, when the handle cannot be made or the
// block is no block or holds 2 GiB or more.
HostHandle FallbackHandleFromBlock(void** block);
