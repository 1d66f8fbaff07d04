#pragma once
// A fresh data folder for one run, removed with it: a headless run or a window
// replay without --data-dir starts from a new install and leaves nothing behind.
#include <filesystem>

namespace jb {

class ScratchDir {
public:
    ScratchDir() = default;
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir();
    // An empty path when no folder could be made.
    std::filesystem::path Create();

private:
    std::filesystem::path path_;
};

}  // namespace jb
