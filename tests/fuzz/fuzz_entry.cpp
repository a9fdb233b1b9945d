// libFuzzer's entry point for a fuzz target: the target's check function.
#include <cstddef>
#include <cstdint>

#include "check_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    kurvix_fuzz::CheckInput(data, size);
    return 0;
}
