/*
 * Checks the game's constant tables and the small functions that go with them. Arrays of names
 * must have a fixed length and hold no null or repeated entry, and the constants in a hand-written
 * pair table must spell their own identifier. ExpectFilledAndUnique does the first job for plain
 * string arrays, while preference keys, which are structs, get a loop of their own. The S macro
 * does the second job by putting a constant's value next to its identifier as text. The remaining
 * tests pin the results of level and number lookups at the edges of their ranges. No state passes
 * from one test to another.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "vocabulary/anim_params.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/input_names.h"
#include "vocabulary/object_names.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scenes.h"
#include "vocabulary/services.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {
namespace {

// A short initialiser list leaves null entries; a copy-paste leaves duplicates.
template <typename List>
void ExpectFilledAndUnique(const List& list) {
    // string_view compares characters, so two entries with equal text clash even when their
    // pointers differ. A set of const char* would compare addresses and could miss that.
    std::set<std::string_view> seen;
    for (const char* s : list) {
        // This has to be an ASSERT: making a string_view from null is undefined, so the function
        // must return before the next line. The return leaves only this helper, and the calling
        // test goes on to its next list.
        ASSERT_NE(s, nullptr);
        EXPECT_NE(std::string_view(s), "");
        // insert gives false in second when the text is already in the set, so the message names
        // the repeated entry.
        EXPECT_TRUE(seen.insert(s).second) << "twice: " << s;
    }
}

TEST(Vocabulary, ListsAreCompleteAndUnique) {
    // The counts are written out so that adding or dropping an entry fails here until the number
    // is changed too. Uniqueness holds within one list only: Player is both a tag and an object
    // name.
    EXPECT_EQ(tags::kAllTags.size(), 11u);
    ExpectFilledAndUnique(tags::kAllTags);
    EXPECT_EQ(names::kAllNames.size(), 4u);
    ExpectFilledAndUnique(names::kAllNames);
    EXPECT_EQ(input::kAllInputs.size(), 7u);
    ExpectFilledAndUnique(input::kAllInputs);
    EXPECT_EQ(anim::kAllParams.size(), 25u);
    ExpectFilledAndUnique(anim::kAllParams);
    EXPECT_EQ(cues::kAllCues.size(), 27u);
    ExpectFilledAndUnique(cues::kAllCues);
    EXPECT_EQ(calls::kAllCalls.size(), 12u);
    ExpectFilledAndUnique(calls::kAllCalls);

    // Each key is a struct with a name and a float flag, which the const char* helper cannot walk,
    // so the null and duplicate checks are repeated here on k.name.
    EXPECT_EQ(prefs::kAllKeys.size(), 24u);
    std::set<std::string_view> keys;
    for (const auto& k : prefs::kAllKeys) {
        ASSERT_NE(k.name, nullptr);
        EXPECT_TRUE(keys.insert(k.name).second) << "twice: " << k.name;
    }
}

// Every constant's text is its identifier, so a typo in either shows up here.
#define S(ns, id) \
    { ns::id, #id }

// S(prefs, Score) becomes the pair of prefs::Score and "Score", and EXPECT_STREQ compares their
// characters. The table is kept by hand, so a new constant is covered only once it is added here.
// Case counts: TakeOff and Takeoff are two separate parameters.
TEST(Vocabulary, TextMatchesIdentifier) {
    // clang-format off
    const std::pair<const char*, const char*> pairs[] = {
        S(prefs, LevelCharged), S(prefs, CheckPointNumber), S(prefs, LastHealth),
        S(prefs, LastBullets), S(prefs, LastCheckPointTime), S(prefs, enemyCheckpoint),
        S(prefs, HighestEC), S(prefs, HighestEL), S(prefs, EL), S(prefs, Score),
        S(prefs, HighScore), S(prefs, youWin), S(prefs, TimeRecord1), S(prefs, TimeRecord2),
        S(prefs, TimeRecord3), S(prefs, TimeRecord4), S(prefs, TimeRecord5), S(prefs, TimeRecord6),
        S(prefs, isFirstTime), S(prefs, Joystick), S(prefs, Help), S(prefs, BGMVolume),
        S(prefs, SEVolume), S(prefs, CSMultiplier),
        S(tags, Player), S(tags, PlayerBullet), S(tags, Fireball), S(tags, evil),
        S(tags, evilCapsule), S(tags, ignore), S(tags, Mortar), S(tags, Ground),
        S(tags, DeadZoneIndicator), S(tags, DataManager),
        S(names, Player), S(names, spider), S(names, Bite), S(names, Target),
        S(input, Jump), S(input, Push), S(input, Shoot), S(input, Crouch), S(input, Fire1),
        S(input, Horizontal), S(input, Vertical),
        S(anim, Speed), S(anim, TakeOff), S(anim, Glide), S(anim, Dash), S(anim, IsCrouching),
        S(anim, IsLanding), S(anim, Fly), S(anim, Takeoff), S(anim, OnAir), S(anim, IsGliding),
        S(anim, IsDashing), S(anim, IsJumping), S(anim, btnPressed), S(anim, btnEnabled),
        S(anim, btnDisabled), S(anim, btnCooldown), S(anim, btnLoading), S(anim, btnSortBullets),
        S(anim, attack_n), S(anim, isAngry), S(anim, CheckPointReached), S(anim, Unlocked),
        S(anim, Opened),
        S(mixer, volume),
        S(cues, Jump), S(cues, miniJump), S(cues, Push), S(cues, Dash), S(cues, PlayerHurt),
        S(cues, PlayerHealth), S(cues, NoBullets), S(cues, increaseScore), S(cues, Resume),
        S(cues, LevelUp1), S(cues, LevelUp2), S(cues, LevelUp3), S(cues, Checkpoint),
        S(cues, NewHighScore), S(cues, YouWin), S(cues, GameOver), S(cues, ClickError),
        S(cues, CoinShower), S(cues, Coins), S(cues, Bullets), S(cues, DoorOpening),
        S(cues, EnemyLevelUp), S(cues, Bite), S(cues, miniExplosion), S(cues, DeadZone),
        S(cues, LevelUp), S(cues, PlayGame),
        S(calls, killPlayer), S(calls, Restart), S(calls, EnemyLevelUp), S(calls, music),
        S(calls, BossLevel), S(calls, activarInterruptor), S(calls, CallLaunch),
        S(calls, DestroyObject), S(calls, DestroyMinion), S(calls, DestroyDrop), S(calls, Explode),
        S(calls, QuitDataPanel),
    };
    // clang-format on
    for (const auto& [text, identifier] : pairs) EXPECT_STREQ(text, identifier);
    // The text has an underscore that the identifier lacks, so S cannot express this pair.
    EXPECT_STREQ(anim::Fade, "_Fade");
}

#undef S

// The match is exact both ways: a missing flag fails, and so does a flag on a further key.
// TimeRecord1 to TimeRecord6 must not be flagged, although they are named after times.
TEST(Vocabulary, OnlyTimesAndVolumesAreFloatKeys) {
    std::set<std::string> floats;
    for (const auto& k : prefs::kAllKeys)
        if (k.isFloat) floats.insert(k.name);
    EXPECT_EQ(floats, (std::set<std::string>{"LastCheckPointTime", "BGMVolume", "SEVolume"}));
}

TEST(Vocabulary, TimeRecordKeyForLevel) {
    // Comparing with a std::string compares characters. The second loop has a C string on both
    // sides and needs EXPECT_STREQ for the same effect.
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(prefs::TimeRecordKeyForLevel(level), "TimeRecord" + std::to_string(level));
    // Numbers on either side of 1 to 5 share the sixth key, so level 11 gives TimeRecord6 and not
    // a key of its own.
    for (int level : {0, 6, 7, 11, -1})
        EXPECT_STREQ(prefs::TimeRecordKeyForLevel(level), prefs::TimeRecord6);
}

// The levels tried sit on both sides of each step: 2 and 3 around the rise from 100 to 115, 6 and
// 7 around the rise from 115 to 132. Moving a step by one level fails here.
TEST(Vocabulary, StartingEnergyByPlayerLevel) {
    EXPECT_EQ(prefs::StartingEnergy(1), 100);
    EXPECT_EQ(prefs::StartingEnergy(2), 100);
    EXPECT_EQ(prefs::StartingEnergy(3), 115);
    EXPECT_EQ(prefs::StartingEnergy(6), 115);
    EXPECT_EQ(prefs::StartingEnergy(7), 132);
    EXPECT_EQ(prefs::StartingEnergy(9), 132);
}

TEST(Vocabulary, SceneForLevelCharged) {
    // The index is the level number: 0 maps to scene 9, 1 to 6 map to scenes 3 to 8, and 7 maps to
    // scene 10.
    const int expected[] = {9, 3, 4, 5, 6, 7, 8, 10};
    for (int lc = 0; lc <= 7; ++lc) EXPECT_EQ(scenes::ForLevelCharged(lc), expected[lc]) << lc;
    // One past either end of the table must give the fallback scene.
    EXPECT_EQ(scenes::ForLevelCharged(8), scenes::OtherLevel);
    EXPECT_EQ(scenes::ForLevelCharged(-1), scenes::OtherLevel);
    const int all[] = {scenes::Title,  scenes::Arcade,    scenes::GameOver, scenes::Level1,
                       scenes::Level2, scenes::Level3,    scenes::Level4,   scenes::Level5,
                       scenes::Level6, scenes::LevelZero, scenes::Boss,     scenes::OtherLevel};
    // The set drops repeats, so its size matches the array's only if no two scenes share a number.
    // It is also sorted, so its first and last elements are the lowest and highest scene numbers.
    std::set<int> seen(std::begin(all), std::end(all));
    EXPECT_EQ(seen.size(), std::size(all));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), scenes::kSceneCount - 1);
}

TEST(Vocabulary, ServiceNamesCoverEveryNumber) {
    std::set<std::string_view> seen;
    // Going by raw number finds an enumerator that has no name, since NameOf answers those with
    // "?".
    for (int i = 0; i < kAchievementCount; ++i) {
        std::string_view n = NameOf(static_cast<AchievementNames>(i));
        EXPECT_NE(n, "?") << i;
        EXPECT_TRUE(seen.insert(n).second) << n;
    }
    // One past the end must be unnamed. This catches a count left too low after a named enumerator
    // was added.
    EXPECT_STREQ(NameOf(static_cast<AchievementNames>(kAchievementCount)), "?");
    EXPECT_STREQ(NameOf(AchievementNames::Babasnightmare), "Babasnightmare");
    // Pins a number as well as a name, so an enumerator inserted ahead of this one shows up even
    // if the names still cover the whole range.
    EXPECT_EQ(static_cast<int>(AchievementNames::Halfwayfighter), 3);
    // Achievements and leaderboards are separate lists, so a name may occur in both.
    seen.clear();
    for (int i = 0; i < kLeaderboardCount; ++i) {
        std::string_view n = NameOf(static_cast<LeaderboardNames>(i));
        EXPECT_NE(n, "?") << i;
        EXPECT_TRUE(seen.insert(n).second) << n;
    }
    EXPECT_STREQ(NameOf(LeaderboardNames::Score1), "Score1");
    EXPECT_EQ(static_cast<int>(LeaderboardNames::Time6), 5);
}

}  // namespace
}  // namespace jb
