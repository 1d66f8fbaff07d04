#pragma once
// The game-over screen: reads what the run left in the preferences and shows
// either the results (records, leaderboards, achievements) or, after a death
// inside a platform level, the energy drinks that resume it at its checkpoint.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progression/checkpoint_restart.h"

namespace jb {

class ComponentRegistry;
class CoinsManager;
class DataManager;

class GameOverManager : public Component {
public:
    static void Register(ComponentRegistry& r);
    // Shared between scenes on purpose, like the run manager's score.
    static int number;
    static int health;
    static int maxHealth;
    static int levelNumber;
    static int time;
    static int recordTime;
    static int level;
    static int score, highScore;
    static int enemyLevel, highestEnemyLevel;
    static void ResetStatics();

    static constexpr Color kWhite{1, 1, 1, 1};
    static constexpr Color kGrey{194 / 255.f, 194 / 255.f, 194 / 255.f, 1};
    static constexpr Color kGold{1, 199 / 255.f, 0, 1};
    // A drink's price while the coins held do not cover it: dark red on the orange face.
    static constexpr Color kCannotAfford{0.45f, 0.04f, 0.04f, 1};
    // The same on the dark face of a drink that is off: a light red.
    static constexpr Color kCannotAffordOff{1, 0.45f, 0.4f, 1};

    // Per drink: energy restored and its price in coins.
    static constexpr int kEnergyPerDrink = 15;
    static constexpr int kCoinsPerDrink = 10;

    Ref<DataManager> dataManager;
    Ref<Text> timeText, recordTimeText;
    Ref<Text> title;
    Ref<Text> scoreText, highScoreText, enemyLevelText, highestEnemyLevelText;
    Ref<Text> healthText, maxHealthText, numberText;
    // Says why a drink cannot be bought: the energy is full, or the coins are short.
    Ref<Text> noticeText;
    Ref<GameObject> bossResults, platformResults;
    Ref<GameObject> buttons;
    Ref<Button> energyx1, energyx3, energyx5;
    // The drinks' prices, shown in kCannotAfford while the coins held fall short.
    Ref<Text> price1, price3, price5;
    // The results' main button (the video) and the way out (claim and leave): with the drinks
    // on screen the focus opens on the first one the coins buy, else on the way out.
    Ref<Button> rewardButton, backButton;
    Ref<CheckpointRestart> mainMenu;
    Ref<CoinsManager> coinsManager;
    int payment = 0;

    GameOverManager();
    void Awake() override;
    void Start() override;
    void Update() override;

    void PurchaseED(int amount);
    void music();

private:
    void ShowResults();
    void ShowPlatform();
    void FocusFirstChoice();
    void Cue(const char* cue);
    void Notice(const char* key);
};

}  // namespace jb
