#include "progression/save_system.h"

#include "platform/core/log.h"
#include "platform/services/safe_file.h"
#include "progression/data_manager.h"
#include "progression/save_format/nrbf_reader.h"
#include "progression/save_format/nrbf_writer.h"

namespace jb {

namespace fs = std::filesystem;

namespace {
fs::path& DataDir() {
    static fs::path dir = DefaultDataDirectory();
    return dir;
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
    DataDir() = dir;
}
const fs::path& SaveSystem::DataDirectory() {
    return DataDir();
}
std::string SaveSystem::FilePath() {
    return DataDir().string() + "/" + kFileName;
}

void SaveSystem::SavePlayer(const DataManager& store) {
    std::string path = FilePath();
    std::vector<uint8_t> bytes = nrbf::WritePlayerData(PlayerData(store));
    std::string why;
    if (!WriteFileAtomic(path, bytes, &why))
        Log::Error("Could not write save file " + path + ": " + why);
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
    std::string path = FilePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        Log::Error("Save file not found in" + path);
        return std::nullopt;
    }
    std::string why;
    auto bytes = ReadWholeFile(path, &why);
    if (!bytes) {
        // Not the content's fault (permissions, I/O): leave the file where it is.
        Log::Error("Could not read save file " + path + ": " + why);
        return std::nullopt;
    }
    if (auto record = nrbf::ReadPlayerData(*bytes, &why)) return PlayerData(*record);
    // Kept for the player (and for us) instead of being overwritten by the next save.
    std::string moveWhy;
    auto aside = MoveAside(path, &moveWhy);
    Log::Error("Save file " + path + " could not be read (" + why + "); " +
               (aside ? "moved to " + aside->string() : "could not move it aside: " + moveWhy) +
               ", starting from defaults");
    return std::nullopt;
}

}  // namespace jb
