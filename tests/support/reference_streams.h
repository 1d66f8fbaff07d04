#pragma once
// The reference save streams, wherever this checkout keeps them (the shared
// test data first, then the tests' own copy).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace jb::testing {

inline std::vector<uint8_t> LoadReference(const std::string& name) {
    for (const char* dir : {JB_SHARED_TESTDATA, JB_TESTDATA}) {
        const std::filesystem::path p = std::filesystem::path(dir) / name;
        if (std::filesystem::is_regular_file(p)) return ReadBytes(p);
    }
    ADD_FAILURE() << "reference stream " << name << " not found";
    return {};
}

}  // namespace jb::testing
