#include "progression/save_system.h"

#include "platform/core/log.h"
#include "platform/services/safe_file.h"
#include "progression/data_manager.h"
#include "progression/save_format/nrbf_reader.h"
#include "progression/save_format/nrbf_writer.h"

namespace jb {

namespace fs = std::filesystem;

namespace {
struct State {
    fs::path dir = DefaultDataDirectory();
    bool dirChosen = false;
    FolderLock lock;
    bool otherCopy = false;
    SaveSystem::Problem fileProblem = SaveSystem::Problem::None;
};

State& S() {
    static State s;
    return s;
}

// The folder is claimed on first use, so a copy that never saves never takes it.
void ClaimFolder() {
    State& s = S();
    if (s.dirChosen) return;
    s.dirChosen = true;
    // No data folder (the level tools and in-process tests): none to claim, and no
    // lock file left in the working directory.
    if (s.dir.empty()) return;
    std::string why;
    bool busy = false;
    if (s.lock.Acquire(s.dir, SaveSystem::kLockFileName, false, &why, &busy)) {
        RemoveStaleTemporaries(s.dir / SaveSystem::kFileName);
        return;
    }
    // Only a live second copy blocks saving; a folder we cannot lock at all (read-only, odd
    // file system) is still written, the writes themselves report what fails.
    s.otherCopy = busy;
    Log::Error("Data folder " + s.dir.string() + ": " + why +
               (busy ? "; this copy will not save" : ""));
}
}  // namespace

PlayerData::PlayerData(const DataManager& s) {
    saveDate = s.saveDate;
    coins = s.coins;
    exp = s.exp;
    playerLevel = s.playerLevel;
    platformLevel = s.platformLevel;
    bestTime1 = s.bestTime1;
    bestTime2 = s.bestTime2;
    bestTime3 = s.bestTime3;
    bestTime4 = s.bestTime4;
    bestTime5 = s.bestTime5;
    bestTime6 = s.bestTime6;
    highScore1 = s.highScore1;
    highScore2 = s.highScore2;
    highScore3 = s.highScore3;
    highScore4 = s.highScore4;
    highScore5 = s.highScore5;
    highScore6 = s.highScore6;
}

void SaveSystem::SetDataDirectory(const fs::path& dir) {
    State& s = S();
    if (s.dirChosen && dir == s.dir) return;
    s.lock.Release();
    s.dir = dir;
    s.dirChosen = false;
    s.otherCopy = false;
    s.fileProblem = Problem::None;
}
const fs::path& SaveSystem::DataDirectory() {
    return S().dir;
}
std::string SaveSystem::FilePath() {
    return S().dir.string() + "/" + kFileName;
}

bool SaveSystem::HoldsDataFolder() {
    ClaimFolder();
    return S().lock.held();
}

SaveSystem::Problem SaveSystem::CurrentProblem() {
    ClaimFolder();
    if (S().otherCopy) return Problem::OtherCopy;
    return S().fileProblem;
}

bool SaveSystem::SavingAllowed() {
    Problem p = CurrentProblem();
    return p != Problem::OtherCopy && p != Problem::Unreadable;
}

void SaveSystem::SavePlayer(const DataManager& store) {
    std::string path = FilePath();
    if (!SavingAllowed()) {
        Log::Error("Not saving to " + path + ": " +
                   (S().otherCopy ? "another copy of Jetbolt is using the data folder"
                                  : "the save there could not be read and is kept as it is"));
        return;
    }
    std::vector<uint8_t> bytes = nrbf::WritePlayerData(PlayerData(store));
    std::string why;
    if (!WriteFileAtomic(path, bytes, &why))
        Log::Error("Could not write save file " + path + ": " + why);
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
    ClaimFolder();
    State& s = S();
    std::string path = FilePath();
    std::string why;
    ReadProblem problem = ReadProblem::None;
    auto bytes = ReadWholeFile(path, &why, kMaxSmallFileBytes, &problem);
    if (problem == ReadProblem::Missing) {
        // Whatever blocked saving is gone with the file.
        if (s.fileProblem == Problem::Unreadable) s.fileProblem = Problem::None;
        Log::Error("Save file not found in" + path);
        return std::nullopt;
    }
    if (problem == ReadProblem::Unreachable || problem == ReadProblem::NotRegular) {
        // Not the content's fault: leave it where it is and never save over it this run.
        s.fileProblem = Problem::Unreadable;
        Log::Error("Could not read save file " + path + ": " + why +
                   "; it is left as it is and nothing will be saved over it");
        return std::nullopt;
    }
    if (bytes) {
        if (auto record = nrbf::ReadPlayerData(*bytes, &why)) {
            if (s.fileProblem == Problem::Unreadable) s.fileProblem = Problem::None;
            return PlayerData(*record);
        }
    }
    // Damaged or not ours (too large included): kept for the player instead of being overwritten.
    std::string moveWhy;
    auto aside = MoveAside(path, &moveWhy);
    if (!aside) {
        s.fileProblem = Problem::Unreadable;
        Log::Error("Save file " + path + " could not be read (" + why +
                   ") and could not be moved aside (" + moveWhy +
                   "); nothing will be saved over it");
        return std::nullopt;
    }
    s.fileProblem = Problem::MovedAside;
    Log::Error("Save file " + path + " could not be read (" + why + "); moved to " +
               aside->string() + ", starting from defaults");
    return std::nullopt;
}

}  // namespace jb
