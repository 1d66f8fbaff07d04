#include <fstream>

#include "tests/progression/progression_fixture.h"

namespace jb::testing {
namespace {

class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = UniqueTempDir("gs");
        Log::Clear();
        Trace::Clear();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void SignIn(Engine& e, GameServices& g, bool* result = nullptr) {
        g.SignIn([result](bool ok) {
            if (result) *result = ok;
        });
        for (int i = 0; i < 5; ++i) {
            e.Step(1.0 / 60);
            PumpServices(e);
        }
    }
    fs::path dir_;
};

TEST_F(GameServicesTest, AchievementsAndBoardsSurviveARestart) {
    {
        Engine e;
        auto& g = e.setService<GameServices>(std::make_unique<LocalGameServices>(e, dir_));
        SignIn(e, g);
        ASSERT_TRUE(g.IsSignedIn());
        g.UnlockAchievement(AchievementNames::Firstkill);
        g.IncrementAchievement(AchievementNames::Bomberhunter, 1);
        g.IncrementAchievement(AchievementNames::Bomberhunter, 2);
        struct Submit {
            LeaderboardNames board;
            long long value;
        };
        for (Submit s : {Submit{LeaderboardNames::Time1, 500},
                         {LeaderboardNames::Time1, 700},
                         {LeaderboardNames::Time1, 450},
                         {LeaderboardNames::Score1, 100},
                         {LeaderboardNames::Score1, 300},
                         {LeaderboardNames::Score1, 200}})
            g.SubmitScore(s.board, s.value);
    }
    EXPECT_TRUE(fs::exists(dir_ / LocalGameServices::kFileName));
    const auto& calls = Trace::Services();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "achievement.increment Bomberhunter 1"),
              calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "leaderboard.submit Time1 700"), calls.end());

    Engine e;
    LocalGameServices g(e, dir_);
    auto a = g.Achievements();
    ASSERT_EQ(a.size(), static_cast<size_t>(kAchievementCount));
    EXPECT_EQ(a[static_cast<int>(AchievementNames::Firstkill)],
              (AchievementView{"Firstkill", true, 0}));
    EXPECT_EQ(a[static_cast<int>(AchievementNames::Bomberhunter)],
              (AchievementView{"Bomberhunter", false, 3}));
    EXPECT_FALSE(a[0].unlocked);
    auto b = g.Leaderboards();
    ASSERT_EQ(b.size(), static_cast<size_t>(kLeaderboardCount));
    EXPECT_EQ(b[static_cast<int>(LeaderboardNames::Time1)], (LeaderboardView{"Time1", true, 450}));
    EXPECT_EQ(b[static_cast<int>(LeaderboardNames::Score1)],
              (LeaderboardView{"Score1", true, 300}));
    EXPECT_FALSE(b[static_cast<int>(LeaderboardNames::Time2)].hasScore);
}

TEST_F(GameServicesTest, OfflineSignInFailsAndNothingIsStored) {
    Engine e;
    LocalGameServices::Options o;
    o.offline = true;
    auto& g = e.setService<GameServices>(std::make_unique<LocalGameServices>(e, dir_, o));
    bool result = true;
    SignIn(e, g, &result);
    EXPECT_FALSE(result);
    EXPECT_FALSE(g.IsSignedIn());
    EXPECT_EQ(g.PlayerName(), "");
    g.UnlockAchievement(AchievementNames::Firstkill);
    g.SubmitScore(LeaderboardNames::Score1, 5);
    EXPECT_FALSE(g.Achievements()[1].unlocked);
    EXPECT_FALSE(g.Leaderboards()[6].hasScore);
    EXPECT_EQ(Trace::Services().back(), "leaderboard.submit Score1 5") << "still traced";
}

TEST_F(GameServicesTest, SignInAnswersOnTheConfiguredFrame) {
    Engine e;
    LocalGameServices::Options o;
    o.signInFrames = 4;
    LocalGameServices g(e, {}, o);
    int answers = 0;
    g.SignIn([&](bool ok) { answers += ok; });
    for (int i = 0; i < 3; ++i) g.Pump();
    EXPECT_EQ(answers, 0);
    g.Pump();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(g.PlayerName(), "Player");
}

TEST_F(GameServicesTest, UnusableDatabaseIsMovedAside) {
    {
        std::ofstream(dir_ / LocalGameServices::kFileName)
            << "this is not a database, just words words words";
    }
    Engine e;
    LocalGameServices g(e, dir_);
    EXPECT_EQ(ErrorLinesContaining("moved to"), 1);
    int aside = 0;
    for (const auto& f : fs::directory_iterator(dir_))
        aside += f.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 1);
    g.SignIn(nullptr);
    for (int i = 0; i < 5; ++i) g.Pump();
    g.UnlockAchievement(AchievementNames::Thefirstofmany);
    EXPECT_TRUE(g.Achievements()[5].unlocked);
}

}  // namespace
}  // namespace jb::testing
