// The fuzz targets' corpora (and the shipped files they are seeded with),
// replayed through the same checks without libFuzzer, so every input that
// once found a fault stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/fuzz_checks.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

std::vector<fs::path> FilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path());
    return out;
}

template <typename Body>
void Replay(const std::vector<fs::path>& dirs, Body body, size_t atLeast) {
    size_t n = 0;
    for (const fs::path& dir : dirs)
        for (const fs::path& file : FilesUnder(dir)) {
            std::ifstream in(file, std::ios::binary);
            std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(body(bytes.data(), bytes.size()), "") << file;
            ++n;
        }
    EXPECT_GE(n, atLeast) << "the corpus was not found";
}

const fs::path kCorpus = fs::path(JB_TESTDATA) / "fuzz";
const fs::path kAssets = JB_SOURCE_ASSETS;

TEST(FuzzCorpus, SceneInputsAreReadOrRefusedWithAMessage) {
    Replay({kCorpus / "scene", kAssets / "scenes", kAssets / "prefabs"}, fuzz::FuzzScene, 20);
}

TEST(FuzzCorpus, ScriptInputsParseOrNameTheirLine) {
    Replay({kCorpus / "script", kAssets / "scripts"}, fuzz::FuzzScript, 5);
}

}  // namespace
}  // namespace jb
