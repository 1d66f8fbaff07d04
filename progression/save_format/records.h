#pragma once

#include <cstdint>

#include "progression/save_format/date_time.h"

namespace jb::nrbf {

// The local save file's record, members in the order the file declares them.
struct PlayerDataRecord {
    DateTime saveDate;
    int32_t coins = 0;
    int32_t exp = 0;
    int32_t playerLevel = 0;
    int32_t platformLevel = 0;
    int32_t bestTime1 = 0;
    int32_t bestTime2 = 0;
    int32_t bestTime3 = 0;
    int32_t bestTime4 = 0;
    int32_t bestTime5 = 0;
    int32_t bestTime6 = 0;
    int32_t highScore1 = 0;
    int32_t highScore2 = 0;
    int32_t highScore3 = 0;
    int32_t highScore4 = 0;
    int32_t highScore5 = 0;
    int32_t highScore6 = 0;

    friend bool operator==(const PlayerDataRecord&, const PlayerDataRecord&) = default;
};

// The cloud saved game's record. In the stream each member is the compiler's backing field of
// an auto-property, "<LastSaveTime>k__BackingField" and so on.
struct SaveStateRecord {
    DateTime LastSaveTime;
    int32_t SaveCount = 0;
    int32_t coins = 0;
    int32_t exp = 0;
    int32_t playerLevel = 0;

    friend bool operator==(const SaveStateRecord&, const SaveStateRecord&) = default;
};

}  // namespace jb::nrbf
