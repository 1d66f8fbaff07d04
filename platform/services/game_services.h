#pragma once
// The game services: sign-in, achievements and leaderboards. Reached as
// engine.service<GameServices>(). Completions arrive a few frames later on
// the main thread through PumpServices. Register any implementation as the
// interface: engine.setService<GameServices>(std::make_unique<LocalGameServices>(...)).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/completion_queue.h"
#include "vocabulary/services.h"

struct sqlite3;

namespace jb {

// The data store offers this method by name; a successful sign-in calls it on the object
// tagged DataManager, so the platform needs no link to the game's classes.
inline constexpr const char* kLoadPlayerMethod = "LoadPlayer";

struct AchievementView {
    std::string name;
    bool unlocked = false;
    int steps = 0;
    bool operator==(const AchievementView&) const = default;
};

struct LeaderboardView {
    std::string name;
    bool hasScore = false;
    long long best = 0;
    bool operator==(const LeaderboardView&) const = default;
};

class GameServices : public Service {
public:
    using SignInCallback = std::function<void(bool success)>;

    explicit GameServices(Engine& engine) : engine_(engine) {}

    // Starts a sign-in; `done` gets the outcome a few frames later. On success the signed-in
    // flag is set first, then `done` runs, then the data store re-reads its save.
    void SignIn(SignInCallback done);
    bool IsSignedIn() const { return signedIn_; }
    void SignOut();

    // Dropped (but traced) while signed out, as the real service does. Steps that reach
    // an achievement's goal unlock it.
    void UnlockAchievement(AchievementNames id);
    void IncrementAchievement(AchievementNames id, int steps);
    void SubmitScore(LeaderboardNames board, long long value);

    // For the in-game view: every achievement and board, in id order.
    virtual std::vector<AchievementView> Achievements() const = 0;
    virtual std::vector<LeaderboardView> Leaderboards() const = 0;

    // The local player's name, empty while signed out.
    virtual std::string PlayerName() const = 0;

    void Pump() { queue_.Pump(); }
    size_t pendingCompletions() const { return queue_.size(); }

    // Lower is better for the time boards.
    static bool LowerIsBetter(LeaderboardNames board) { return board != LeaderboardNames::Score1; }
    // The steps that unlock an achievement the game raises by steps, 0 for the others,
    // which are unlocked at once. The hints in assets/texts.json name these numbers.
    static int StepsToUnlock(AchievementNames id) {
        switch (id) {
            case AchievementNames::Spiderhunter:
                return 10;
            case AchievementNames::Bomberhunter:
                return 10;
            case AchievementNames::Cannondestroyer:
                return 5;
            case AchievementNames::Masterofthescrews:
                return 200;
            case AchievementNames::Babasnightmare:
                return 3;
            default:
                return 0;
        }
    }
    static bool IsIncremental(AchievementNames id) { return StepsToUnlock(id) > 0; }
    // Whether `steps` unlock it, as they do once they reach the goal.
    static bool StepsUnlock(AchievementNames id, int steps) {
        return IsIncremental(id) && steps >= StepsToUnlock(id);
    }

protected:
    // Whether this sign-in attempt succeeds, and after how many frames it answers.
    virtual bool SignInSucceeds() = 0;
    virtual int SignInFrames() const { return 3; }
    virtual void StoreUnlock(AchievementNames id) = 0;
    virtual void StoreIncrement(AchievementNames id, int steps) = 0;
    virtual void StoreScore(LeaderboardNames board, long long value) = 0;

    Engine& engine_;

private:
    void CompleteSignIn(bool ok, const SignInCallback& done);

    CompletionQueue queue_;
    bool signedIn_ = false;
};

// Local profile and a SQLite file <dataDir>/game_services.sqlite; `offline` makes sign-in fail.
class LocalGameServices : public GameServices {
public:
    static constexpr const char* kFileName = "game_services.sqlite";
    struct Options {
        bool offline = false;
        int signInFrames = 3;
        std::string profileName = "Player";
    };

    // An empty dataDir keeps everything in memory.
    LocalGameServices(Engine& engine, const std::filesystem::path& dataDir, Options options);
    LocalGameServices(Engine& engine, const std::filesystem::path& dataDir)
        : LocalGameServices(engine, dataDir, Options{}) {}
    ~LocalGameServices() override;

    void setOffline(bool offline) { options_.offline = offline; }
    std::vector<AchievementView> Achievements() const override;
    std::vector<LeaderboardView> Leaderboards() const override;
    std::string PlayerName() const override { return IsSignedIn() ? options_.profileName : ""; }

protected:
    bool SignInSucceeds() override { return !options_.offline; }
    int SignInFrames() const override { return options_.signInFrames; }
    void StoreUnlock(AchievementNames id) override;
    void StoreIncrement(AchievementNames id, int steps) override;
    void StoreScore(LeaderboardNames board, long long value) override;

private:
    // Runs one statement binding a text (?1) and, when given, a number (?2).
    bool Run(const char* sql, const char* text, long long number);
    bool OpenFile(const std::filesystem::path& file);
    void CopyIntoMemory();

    Options options_;
    sqlite3* db_ = nullptr;
};

// Test double: keeps everything in memory and lets a test decide each sign-in.
class FakeGameServices : public GameServices {
public:
    explicit FakeGameServices(Engine& engine) : GameServices(engine) {}

    bool failSignIn = false;
    int signInFrames = 2;
    // Filled on first use, in id order.
    mutable std::vector<AchievementView> achievements;
    mutable std::vector<LeaderboardView> boards;

    std::vector<AchievementView> Achievements() const override;
    std::vector<LeaderboardView> Leaderboards() const override;
    std::string PlayerName() const override { return IsSignedIn() ? "Tester" : ""; }

protected:
    bool SignInSucceeds() override { return !failSignIn; }
    int SignInFrames() const override { return signInFrames; }
    void StoreUnlock(AchievementNames id) override;
    void StoreIncrement(AchievementNames id, int steps) override;
    void StoreScore(LeaderboardNames board, long long value) override;

private:
    void Fill() const;
};

}  // namespace jb
