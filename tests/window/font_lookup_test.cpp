// Fonts by family through fontconfig: a missing family is not replaced by whatever
// fontconfig falls back to, and the message names what was asked for.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/font_lookup.h"

namespace jb {
namespace {

TEST(FontLookup, FindsTheFirstInstalledFamilyAndNamesMissingOnes) {
    std::string error;
    std::string file = FindFont({"Jetbolt No Such Family", "DejaVu Sans:bold"}, &error);
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << error;
    EXPECT_NE(file.find("DejaVuSans-Bold"), std::string::npos) << file;
    EXPECT_FALSE(FindGameFont(&error).empty()) << error;

    error.clear();
    EXPECT_EQ(FindFont({"Jetbolt No Such Family", "Nor This One:bold"}, &error), "");
    EXPECT_NE(error.find("Jetbolt No Such Family, Nor This One:bold"), std::string::npos) << error;
}

}  // namespace
}  // namespace jb
