// Kills copies of the save path at random moments, one copy and two on one
// folder, and checks after every kill that the save file and the cloud record
// are each a whole record, old or new, never empty or torn. CI runs a short
// loop; JB_CRASH_LOOP_KILLS sets a longer one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "platform/services/safe_file.h"
#include "platform/services/saved_games.h"
#include "progression/data_manager.h"
#include "progression/save_format/nrbf_reader.h"
#include "progression/save_format/nrbf_writer.h"
#include "progression/save_system.h"
#include "tests/progression/progression_fixture.h"

namespace jb::testing {
namespace {

int Kills() {
    const char* env = std::getenv("JB_CRASH_LOOP_KILLS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 30;
}

// One copy of the game saving as fast as it can, locally and to the shared cloud folder.
[[noreturn]] void SaveForever(const fs::path& data, const fs::path& cloud, int32_t first) {
    SaveSystem::SetDataDirectory(data);
    DataManager store;
    SaveState state{};
    for (int32_t coins = first;; ++coins) {
        store.coins = coins;
        SaveSystem::SavePlayer(store);
        state.coins = coins;
        LocalSavedGames::WriteGame(cloud, "jetbolt", nrbf::WriteSaveStateBuffer(state),
                                   "Last save :" + std::to_string(coins), nullptr);
    }
}

// The coins of a whole record there, -1 when there is no file yet; fails on anything torn.
int64_t SavedCoins(const fs::path& file, bool cloud) {
    std::string why;
    ReadProblem problem = ReadProblem::None;
    auto bytes = ReadWholeFile(file, &why, kMaxSmallFileBytes, &problem);
    if (problem == ReadProblem::Missing) return -1;
    if (!bytes) {
        ADD_FAILURE() << file << ": " << why;
        return -2;
    }
    if (cloud) {
        auto s = nrbf::ReadSaveStateBuffer(*bytes, &why);
        if (!s) ADD_FAILURE() << file << " torn (" << bytes->size() << " bytes): " << why;
        return s ? s->coins : -2;
    }
    auto p = nrbf::ReadPlayerData(*bytes, &why);
    if (!p) ADD_FAILURE() << file << " torn (" << bytes->size() << " bytes): " << why;
    return p ? p->coins : -2;
}

struct Tally {
    int kills = 0, killsWhileSaving = 0, readsDuringSaves = 0;
    long long savesMade = 0;
};

void KillLoop(const fs::path& data, const fs::path& cloud, int copies, int kills, Tally& t) {
    fs::create_directories(data);
    fs::create_directories(cloud);
    std::mt19937 rng(1234 + copies);
    const fs::path save = data / SaveSystem::kFileName;
    const fs::path record = cloud / "jetbolt.save";
    for (int i = 0; i < kills && !::testing::Test::HasFailure(); ++i) {
        const int64_t oldSave = SavedCoins(save, false), oldCloud = SavedCoins(record, true);
        const int32_t base = (i + 1) * 1000000;
        pid_t pids[2] = {0, 0};
        for (int c = 0; c < copies; ++c) {
            pids[c] = ::fork();
            ASSERT_GE(pids[c], 0);
            if (pids[c] == 0) SaveForever(data, cloud, base + c * 500000);
        }
        // Read while they write: every read is a whole record. Once the first new save is
        // there, a random number of further reads is the random moment of the kill.
        int64_t last = oldSave;
        for (int spin = 0; spin < 2000000 && last < base; ++spin) last = SavedCoins(save, false);
        if (last >= base) ++t.killsWhileSaving;
        for (int r = std::uniform_int_distribution<int>(1, 2000)(rng); r > 0; --r) {
            SavedCoins(save, false);
            SavedCoins(record, true);
            ++t.readsDuringSaves;
        }
        for (pid_t p : pids)
            if (p > 0) ::kill(p, SIGKILL);
        for (pid_t p : pids)
            if (p > 0) ::waitpid(p, nullptr, 0);
        ++t.kills;
        const int64_t newSave = SavedCoins(save, false), newCloud = SavedCoins(record, true);
        EXPECT_TRUE(newSave == oldSave || newSave >= base) << "kill " << i << ": " << newSave;
        EXPECT_TRUE(newCloud == oldCloud || newCloud >= base) << "kill " << i << ": " << newCloud;
        if (newSave >= base) t.savesMade += newSave % 500000 + 1;
    }
    // What the kills left behind is swept by the next copy that takes the folder.
    int temporaries = 0;
    for (const fs::path& dir : {data, cloud})
        for (const auto& e : fs::directory_iterator(dir))
            temporaries += e.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_LE(temporaries, 3 * copies);
}

class CrashLoop : public ProgressionTest {};

TEST_F(CrashLoop, EveryKillLeavesTheOldOrTheNewSave) {
    Tally one, two;
    KillLoop(dataDir_, cloudDir_, 1, Kills(), one);
    KillLoop(dataDir_, cloudDir_, 2, Kills(), two);
    std::printf(
        "crash loop: %d kills of one copy and %d of two copies (%d while saving), %lld "
        "saves made, %d reads during saves, nothing torn or lost\n",
        one.kills, two.kills, one.killsWhileSaving + two.killsWhileSaving,
        one.savesMade + two.savesMade, one.readsDuringSaves + two.readsDuringSaves);
    EXPECT_EQ(one.killsWhileSaving + two.killsWhileSaving, one.kills + two.kills)
        << "every kill should land while a copy is saving";
}

}  // namespace
}  // namespace jb::testing
