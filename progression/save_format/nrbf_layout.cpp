/*
 * Moves the two save records into and out of Values, by position only. The order of the ints must
 * match kPlayerDataInts and kSaveStateInts, because the reader fills slot i from name i. Two
 * swapped entries would still compile and exchange the player's numbers.
 */
#include "progression/save_format/nrbf_layout.h"

namespace jb::nrbf::detail {

Values ToValues(const PlayerDataRecord& r) {
    return {r.saveDate,
            {r.coins, r.exp, r.playerLevel, r.platformLevel, r.bestTime1, r.bestTime2, r.bestTime3,
             r.bestTime4, r.bestTime5, r.bestTime6, r.highScore1, r.highScore2, r.highScore3,
             r.highScore4, r.highScore5, r.highScore6}};
}

Values ToValues(const SaveStateRecord& r) {
    return {r.LastSaveTime, {r.SaveCount, r.coins, r.exp, r.playerLevel}};
}

PlayerDataRecord ToPlayerData(const Values& v) {
    const auto& i = v.ints;
    return {v.date, i[0], i[1],  i[2],  i[3],  i[4],  i[5],  i[6], i[7],
            i[8],   i[9], i[10], i[11], i[12], i[13], i[14], i[15]};
}

SaveStateRecord ToSaveState(const Values& v) {
    return {v.date, v.ints[0], v.ints[1], v.ints[2], v.ints[3]};
}

}  // namespace jb::nrbf::detail
