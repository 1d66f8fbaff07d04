/*
 * Makes a folder named by process id and counter under the temporary directory and removes it on
 * destruction.
 */
#include "app/scratch_dir.h"

#include <unistd.h>

#include <string>

namespace jb {

std::filesystem::path ScratchDir::Create() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    for (int i = 0; i < 1000; ++i) {
        std::filesystem::path p =
            base / ("jetbolt-run-" + std::to_string(::getpid()) + "-" + std::to_string(i));
        // False for a name already taken, so the next number is tried; path_ holds only a folder
        // made here.
        if (std::filesystem::create_directory(p, ec)) return path_ = p;
    }
    return {};
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace jb
