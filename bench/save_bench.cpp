// One save of the player's file, as every profile refresh does it: encode the 395 bytes, write
// a temporary file, fsync it, rename it over the old one, fsync the folder. The second case
// drops both fsyncs (write + rename only) to show what the flushes cost. The folder is
// $JB_SAVE_BENCH_DIR, else the temp folder: put it on the disk whose cost you want to see.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "progression/data_manager.h"
#include "progression/save_format/nrbf_writer.h"
#include "progression/save_system.h"

namespace jb {
namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
    const char* env = std::getenv("JB_SAVE_BENCH_DIR");
    fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path();
    fs::path dir = base / ("jb-save-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// A store as a player has it after a while; the values do not change the cost.
DataManager& Store() {
    static DataManager store;
    store.coins = 1234;
    store.exp = 56;
    store.playerLevel = 4;
    return store;
}

void BM_SavePlayer(benchmark::State& state) {
    fs::path dir = BenchDir();
    SaveSystem::SetDataDirectory(dir);
    DataManager& store = Store();
    for (auto _ : state) SaveSystem::SavePlayer(store);
    state.SetBytesProcessed(state.iterations() * int64_t{nrbf::kPlayerDataStreamSize});
    fs::remove_all(dir);
}
BENCHMARK(BM_SavePlayer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same steps as WriteFileAtomic without fsync: fast, but a power cut may leave an empty or
// half-written file behind the new name.
void BM_SavePlayerWithoutFlush(benchmark::State& state) {
    fs::path dir = BenchDir();
    std::string target = (dir / SaveSystem::kFileName).string();
    std::string tmp = target + ".tmp";
    DataManager& store = Store();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = nrbf::WritePlayerData(PlayerData(store));
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) ||
            ::close(fd) != 0 || std::rename(tmp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * int64_t{nrbf::kPlayerDataStreamSize});
    fs::remove_all(dir);
}
BENCHMARK(BM_SavePlayerWithoutFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline of a save: the same bytes through write, fsync, rename and an
// fsync of the folder, with no game code around them.
void BM_BareWriteFsyncRename(benchmark::State& state) {
    fs::path dir = BenchDir();
    std::string target = (dir / SaveSystem::kFileName).string();
    std::string tmp = target + ".tmp";
    std::vector<uint8_t> bytes = nrbf::WritePlayerData(PlayerData(Store()));
    for (auto _ : state) {
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                  ::fsync(fd) == 0;
        ok = fd >= 0 && ::close(fd) == 0 && ok && std::rename(tmp.c_str(), target.c_str()) == 0;
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && dfd >= 0 && ::fsync(dfd) == 0;
        if (dfd >= 0) ::close(dfd);
        if (!ok) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * int64_t{nrbf::kPlayerDataStreamSize});
    fs::remove_all(dir);
}
BENCHMARK(BM_BareWriteFsyncRename)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace jb
