// The module-wide pointers to the entry-point call in progress.
#include "shell/host_geometry.h"

HostCallRecord* CurrentHostRecord = nullptr;
const SuiteBroker* CurrentSuiteBroker = nullptr;
