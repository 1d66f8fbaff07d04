#pragma once
// The shipped art as one atlas, built once per test run, for tests that draw.
#include <gtest/gtest.h>

#include <string>

#include "platform/art/sprite_atlas.h"

namespace jb::testing {

inline const SpriteAtlas& GameAtlas() {
    static SpriteAtlas atlas = [] {
        SpriteAtlas a;
        std::string error;
        EXPECT_TRUE(a.BuildFromFolder(std::string(JB_SOURCE_ASSETS) + "/art", &error)) << error;
        return a;
    }();
    return atlas;
}

}  // namespace jb::testing
