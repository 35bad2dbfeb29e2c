// Stand-in entry point until the host shell lands.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) void PluginMain(int16_t selector, void* record,
                                                                  intptr_t* data, int16_t* result) {
    (void)record;
    (void)data;
    if (selector != 0 && result != nullptr) *result = 0;
}
