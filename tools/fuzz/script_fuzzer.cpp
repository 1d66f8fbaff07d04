// libFuzzer target for the script parser: any input must parse or be refused naming its
// line, and every parsed event must survive a format and parse unchanged.
#include <cstdio>
#include <cstdlib>

#include "app/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bad = jb::fuzz::FuzzScript(data, size);
    if (!bad.empty()) {
        std::fprintf(stderr, "script_fuzzer: %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
