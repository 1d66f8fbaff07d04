/*
 * Gives the achievements and leaderboards fixed numbers and turns a value back into its enumerator
 * name. Both enums run from 0 without gaps, so a loop from 0 to below the matching count constant
 * meets each value once. The enum type picks the NameOf overload, and both overloads can be used
 * in constant expressions.
 */
#pragma once
// Identifiers handed to the game-services package; the numbers are theirs.

namespace jb {

// The numbers are written out so that moving or inserting a line can't shift the others.
enum class AchievementNames {
    Beginnerscrewcollector = 0,
    Firstkill = 1,
    Noobfighter = 2,
    Halfwayfighter = 3,
    Advancedfighter = 4,
    Thefirstofmany = 5,
    Insanescrewcollector = 6,
    Fasterthanlightning = 7,
    Awesomefighter = 8,
    Spiderhunter = 9,
    Bomberhunter = 10,
    Cannondestroyer = 11,
    Masterofthescrews = 12,
    Babasnightmare = 13,
};
// Kept by hand: one more than the last value, here 13 + 1, so a new enumerator needs this raised
// too.
inline constexpr int kAchievementCount = 14;

enum class LeaderboardNames {
    Time1 = 0,  // best level times; lower is better
    Time2 = 1,
    Time3 = 2,
    Time4 = 3,
    Time5 = 4,
    Time6 = 5,
    Score1 = 6,  // best run score
};
inline constexpr int kLeaderboardCount = 7;

// Enumerator names for logs and dumps; "?" for a value outside the enum.
constexpr const char* NameOf(AchievementNames a) {
    // With no default label, compilers that check switches over enums can warn when a new
    // enumerator has no case.
    switch (a) {
        case AchievementNames::Beginnerscrewcollector:
            return "Beginnerscrewcollector";
        case AchievementNames::Firstkill:
            return "Firstkill";
        case AchievementNames::Noobfighter:
            return "Noobfighter";
        case AchievementNames::Halfwayfighter:
            return "Halfwayfighter";
        case AchievementNames::Advancedfighter:
            return "Advancedfighter";
        case AchievementNames::Thefirstofmany:
            return "Thefirstofmany";
        case AchievementNames::Insanescrewcollector:
            return "Insanescrewcollector";
        case AchievementNames::Fasterthanlightning:
            return "Fasterthanlightning";
        case AchievementNames::Awesomefighter:
            return "Awesomefighter";
        case AchievementNames::Spiderhunter:
            return "Spiderhunter";
        case AchievementNames::Bomberhunter:
            return "Bomberhunter";
        case AchievementNames::Cannondestroyer:
            return "Cannondestroyer";
        case AchievementNames::Masterofthescrews:
            return "Masterofthescrews";
        case AchievementNames::Babasnightmare:
            return "Babasnightmare";
    }
    // Reached when an int outside the list, such as 14, was cast to the enum, which C++ allows.
    return "?";
}

constexpr const char* NameOf(LeaderboardNames l) {
    switch (l) {
        case LeaderboardNames::Time1:
            return "Time1";
        case LeaderboardNames::Time2:
            return "Time2";
        case LeaderboardNames::Time3:
            return "Time3";
        case LeaderboardNames::Time4:
            return "Time4";
        case LeaderboardNames::Time5:
            return "Time5";
        case LeaderboardNames::Time6:
            return "Time6";
        case LeaderboardNames::Score1:
            return "Score1";
    }
    // The same fallback for leaderboards, where 7 is the first number without a name.
    return "?";
}

}  // namespace jb
