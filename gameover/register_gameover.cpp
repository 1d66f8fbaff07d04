#include "gameover/register_gameover.h"

#include <nlohmann/json.hpp>

#include "gameover/assist_note.h"
#include "gameover/game_over_manager.h"
#include "gameover/game_over_reward.h"
#include "progression/coins_manager.h"
#include "progression/data_manager.h"
#include "progression/profile_manager.h"

namespace jb {
namespace {

// A static shown in the state dumps; scenes cannot set it.
template <class T>
void StaticField(TypeBuilder<T>& b, const char* name, const int* value) {
    b.Custom(
        name, [](T&, const nlohmann::json&, std::string*) { return true; },
        [value](T&, nlohmann::json& j) { j = *value; });
}

void RegisterGameOverManager(ComponentRegistry& r) {
    using G = GameOverManager;
    auto b = r.Add<G>("GameOverManager");
    b.Field("dataManager", &G::dataManager)
        .Field("timeText", &G::timeText)
        .Field("recordTimeText", &G::recordTimeText)
        .Field("title", &G::title)
        .Field("scoreText", &G::scoreText)
        .Field("highScoreText", &G::highScoreText)
        .Field("enemyLevelText", &G::enemyLevelText)
        .Field("highestEnemyLevelText", &G::highestEnemyLevelText)
        .Field("healthText", &G::healthText)
        .Field("maxHealthText", &G::maxHealthText)
        .Field("numberText", &G::numberText)
        .Field("bossResults", &G::bossResults)
        .Field("platformResults", &G::platformResults)
        .Field("buttons", &G::buttons)
        .Field("energyx1", &G::energyx1)
        .Field("energyx3", &G::energyx3)
        .Field("energyx5", &G::energyx5)
        .Field("mainMenu", &G::mainMenu)
        .Field("coinsManager", &G::coinsManager)
        .Field("payment", &G::payment);
    StaticField(b, "number", &G::number);
    StaticField(b, "health", &G::health);
    StaticField(b, "maxHealth", &G::maxHealth);
    StaticField(b, "levelNumber", &G::levelNumber);
    StaticField(b, "time", &G::time);
    StaticField(b, "recordTime", &G::recordTime);
    StaticField(b, "level", &G::level);
    StaticField(b, "score", &G::score);
    StaticField(b, "highScore", &G::highScore);
    StaticField(b, "enemyLevel", &G::enemyLevel);
    StaticField(b, "highestEnemyLevel", &G::highestEnemyLevel);
}

void RegisterGameOverReward(ComponentRegistry& r) {
    using G = GameOverReward;
    r.Add<G>("GameOverReward")
        .Field("dataManager", &G::dataManager)
        .Field("checkpoint", &G::checkpoint)
        .Field("bossLevel", &G::bossLevel)
        .Field("tornillos", &G::tornillos)
        .Field("coins", &G::coins)
        .Field("points", &G::points)
        .Field("rewardCoins", &G::rewardCoins)
        .Field("rewardPoints", &G::rewardPoints)
        .Field("rewardButton", &G::rewardButton)
        .Field("go1", &G::go1)
        .Field("go2", &G::go2)
        .Field("go3", &G::go3)
        .Field("go4", &G::go4)
        .Field("go5", &G::go5)
        .Field("bossCoins", &G::bossCoins)
        .Field("bossPoints", &G::bossPoints)
        .Field("tornillosText", &G::tornillosText)
        .Field("bossLevelText", &G::bossLevelText)
        .Field("coinsText", &G::coinsText)
        .Field("pointsText", &G::pointsText)
        .Field("coinsPS", &G::coinsPS);
}

}  // namespace

void RegisterGameOverComponents(ComponentRegistry& registry) {
    RegisterGameOverManager(registry);
    RegisterGameOverReward(registry);
    registry.Add<AssistNote>("AssistNote").Field("format", &AssistNote::format);
}

}  // namespace jb
