// libFuzzer target for the scene, Tiled map and prefab reader: any input must be read or
// refused with a message, never crash, and what is read must stay within the reader's limits.
#include <cstdio>
#include <cstdlib>

#include "app/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bad = jb::fuzz::FuzzScene(data, size);
    if (!bad.empty()) {
        std::fprintf(stderr, "scene_fuzzer: %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
