/*
 * Awake picks one of two panels from the stored level and checkpoint number and fills it at once.
 * ShowResults compares the run with the stored bests, paints matches gold and submits them;
 * ShowPlatform switches on the drinks that suit the missing energy. Start then chooses the focus,
 * Update recolours the prices every frame, and PurchaseED takes the coins, stores the energy and
 * calls LoadCheckPoint. The figures are statics that outlive the scene, so Awake has to refresh
 * level and maxHealth before either panel reads them.
 */
#include "gameover/game_over_manager.h"

#include <nlohmann/json.hpp>

#include "platform/scene/registry.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/text_catalog.h"
#include "platform/services/game_services.h"
#include "platform/services/rating_popup.h"
#include "platform/services/service_calls.h"
#include "platform/ui/focus_navigator.h"
#include "platform/window/scene_fade.h"
#include "progression/coins_manager.h"
#include "progression/data_manager.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"
#include "vocabulary/text_keys.h"

namespace jb {

int GameOverManager::number = 0;
int GameOverManager::health = 0;
int GameOverManager::maxHealth = prefs::StartingEnergy(1);
int GameOverManager::levelNumber = 0;
int GameOverManager::time = 0;
int GameOverManager::recordTime = 0;
int GameOverManager::level = 0;
int GameOverManager::score = 0;
int GameOverManager::highScore = 0;
int GameOverManager::enemyLevel = 0;
int GameOverManager::highestEnemyLevel = 0;

// maxHealth is set apart from the rest because its starting value is the energy of player level 1,
// not 0.
void GameOverManager::ResetStatics() {
    number = health = levelNumber = time = recordTime = level = 0;
    score = highScore = enemyLevel = highestEnemyLevel = 0;
    maxHealth = prefs::StartingEnergy(1);
}

namespace {

// The reward code has its own kBossLevel with the same value. Change both together, or the two
// would disagree on which runs count as boss runs.
constexpr int kBossLevel = 7;
constexpr float kOffLabelAlpha = 0.45f;

// Sets words and colour together, so a later Paint is needed to mark a record, and a Show after
// that Paint would undo it. Texts that are not set are skipped.
void Show(const Ref<Text>& text, const std::string& value, Color color) {
    if (!text) return;
    text->text = value;
    text->color = color;
}
void Show(const Ref<Text>& text, int value, Color color) {
    Show(text, std::to_string(value), color);
}
void Paint(const Ref<Text>& text, Color color) {
    if (text) text->color = color;
}
void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
// Only ever switches a button on; one that is not passed here keeps the state it already had.
void Enable(const Ref<Button>& button) {
    if (button) button->interactable = true;
}
// A drink that cannot be bought reads as off: its words fade with its face.
void FadeLabelIfOff(const Ref<Button>& button) {
    if (!button || button->interactable) return;
    const Transform& face = button->gameObject().transform();
    // Only direct children of the face are visited. A price sitting there is faded too, which is
    // why Update carries the alpha over when it recolours.
    for (int i = 0; i < face.childCount(); ++i)
        if (Text* label = face.GetChild(i)->gameObject().GetComponent<Text>())
            label->color.a = kOffLabelAlpha;
}

void Submit(Engine& engine, LeaderboardNames board, int value) {
    if (auto* s = engine.service<GameServices>()) s->SubmitScore(board, value);
}

// Levels 1 to 5 have their own board; every other level number shares the sixth.
LeaderboardNames TimeBoardForLevel(int levelNumber) {
    constexpr LeaderboardNames boards[] = {LeaderboardNames::Time1, LeaderboardNames::Time2,
                                           LeaderboardNames::Time3, LeaderboardNames::Time4,
                                           LeaderboardNames::Time5};
    // The range check guards the index: level 3 reads boards[2], which is Time3, while 0, 6 and
    // the boss level 7 all give Time6.
    return levelNumber >= 1 && levelNumber <= 5 ? boards[levelNumber - 1] : LeaderboardNames::Time6;
}

}  // namespace

GameOverManager::GameOverManager() {
    // Registered under the name that Awake passes to Invoke; the delayed call finds the method
    // through it.
    RegisterMethod(calls::music, [this] { music(); });
    RegisterMethod("PurchaseED", [this](const MethodArg& arg) {
        // An argument that is not an int is ignored, so no purchase starts from it.
        if (auto* n = std::get_if<int>(&arg)) PurchaseED(*n);
    });
}

void GameOverManager::Cue(const char* cue) {
    services::PlayCue(engine(), cue);
}

void GameOverManager::Notice(const char* key) {
    if (noticeText) noticeText->text = GameTexts(engine()).Show(key, TextLanguages::English);
}

void GameOverManager::Awake() {
    // The run ended under the player's fingers: the keys still flying are not answers,
    // from the load through the picture brightening in until it has been seen.
    constexpr float kFadeSeconds =
        static_cast<float>(SceneFade::kOutFrames + SceneFade::kInFrames) / 60.f;
    if (auto* nav = engine().service<FocusNavigator>())
        nav->Settle(kFadeSeconds + FocusNavigator::kSettleSeconds);
    // A tagged object replaces the reference set beforehand; if none is found, that reference
    // stays.
    if (GameObject* go = engine().FindWithTag(tags::DataManager))
        dataManager = go->GetComponent<DataManager>();
    if (auto* popup = engine().service<RatingPopup>()) popup->IncreaseCustomEvents();

    const bool won = prefs().GetInt(prefs::youWin, prefs::defaults::youWin) != 0;
    if (title)
        title->text = GameTexts(engine()).Show(won ? texts::kYouWin : texts::kGameOver,
                                               TextLanguages::English);
    Invoke(calls::music, calls::kMusicDelay);

    // Without a data manager the static keeps the level it last held, which is 0 after
    // ResetStatics.
    if (dataManager) level = dataManager->playerLevel;
    // Straight from the player level, so a level lowered by a profile reset lowers it too.
    maxHealth = prefs::StartingEnergy(level);

    levelNumber = prefs().GetInt(prefs::LevelCharged, prefs::defaults::LevelCharged);
    number = prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
    // Checkpoints 0 to 3 of an ordinary level offer the drinks; checkpoint 4 or the boss level
    // shows results. This comes last because ShowPlatform needs maxHealth and ShowResults needs
    // levelNumber.
    if (number > 3 || levelNumber == kBossLevel)
        ShowResults();
    else
        ShowPlatform();
}

void GameOverManager::Start() {
    // After every Awake, so the coins read are the store's.
    if (platformResults && platformResults->activeSelf()) FocusFirstChoice();
    // Shows only when the popup's own conditions are met.
    if (auto* popup = engine().service<RatingPopup>()) popup->ShowRatePopup();
}

// Repeats the price check each frame, so a change in the coins shows without any call from the
// code that made it.
void GameOverManager::Update() {
    // The coin counter reads the store at its own start, so the prices follow it every frame.
    const int held = coinsManager ? coinsManager->coins : dataManager ? dataManager->coins : 0;
    const std::pair<const Ref<Text>*, int> prices[] = {{&price1, 1}, {&price3, 3}, {&price5, 5}};
    for (auto [text, drinks] : prices) {
        if (!*text) continue;
        Text& price = **text;
        // The colours assigned below all have alpha 1, so without saving this value the fade set
        // by FadeLabelIfOff would be lost on the first frame.
        const float alpha = price.color.a;  // an off drink's words fade with its face
        // Short of coins the price turns red: dark on the orange face, light on an off one's
        // dark brown, where the dark red would vanish.
        const Transform* face = price.gameObject().transform().parent();
        // The price's parent is taken to be the drink's face. With no parent, or no Button on it,
        // the drink does not count as off and a short price gets the dark red.
        const Button* button = face ? face->gameObject().GetComponent<Button>() : nullptr;
        const bool off = button && !button->interactable;
        // The price of three drinks is 30 coins: 30 held leaves it white, 29 turns it red.
        price.color = held >= kCoinsPerDrink * drinks ? kWhite
                      : off                           ? kCannotAffordOff
                                                      : kCannotAfford;
        price.color.a = alpha;
    }
}

void GameOverManager::ShowResults() {
    Engine& e = engine();
    if (levelNumber == kBossLevel) services::UnlockAchievement(e, AchievementNames::Thefirstofmany);
    SetActive(bossResults, true);
    SetActive(platformResults, false);

    score = prefs().GetInt(prefs::Score, prefs::defaults::Score);
    highScore = prefs().GetInt(prefs::HighScore, prefs::defaults::HighScore);
    // Boss runs and ordinary runs keep their stage and best under separate keys, so one kind is
    // not measured against the other's best.
    if (levelNumber == kBossLevel) {
        enemyLevel = prefs().GetInt(prefs::enemyCheckpoint, prefs::defaults::enemyCheckpoint);
        highestEnemyLevel = prefs().GetInt(prefs::HighestEC, prefs::defaults::HighestEC);
    } else {
        enemyLevel = prefs().GetInt(prefs::EL, prefs::defaults::EL);
        highestEnemyLevel = prefs().GetInt(prefs::HighestEL, prefs::defaults::HighestEL);
    }
    // Everything is drawn in its plain colour first; the record checks below then paint gold over
    // it.
    Show(scoreText, score, kWhite);
    Show(highScoreText, highScore, kGrey);
    Show(enemyLevelText, enemyLevel, kWhite);
    Show(highestEnemyLevelText, highestEnemyLevel, kGrey);

    // The high score is only read here, never written, so a new record must already be stored when
    // this screen loads. A run that ties the old best is treated as a record too.
    if (score == highScore) {
        Cue(cues::NewHighScore);
        Paint(scoreText, kGold);
        Paint(highScoreText, kGold);
        Submit(e, LeaderboardNames::Score1, score);
    }
    if (enemyLevel == highestEnemyLevel) {
        Paint(enemyLevelText, kGold);
        Paint(highestEnemyLevelText, kGold);
        // These achievements need the best stage matched as well as stage 5 reached: stage 6
        // against a best of 8 stays outside this block.
        if (levelNumber == kBossLevel && enemyLevel >= 5) {
            services::UnlockAchievement(e, AchievementNames::Firstkill);
            services::IncrementAchievement(e, AchievementNames::Babasnightmare, 1);
        } else if (enemyLevel >= 5) {
            services::UnlockAchievement(e, AchievementNames::Fasterthanlightning);
        }
    }

    // The cast below drops the fraction, so 83.9 seconds is shown and compared as 83.
    const float stored =
        prefs().GetFloat(prefs::LastCheckPointTime, prefs::defaults::LastCheckPointTimeForGameOver);
    // Clamped so a damaged value cannot overflow the cast.
    time = static_cast<int>(std::clamp(stored, -1e9f, 1e9f));

    if (levelNumber == 3) services::UnlockAchievement(e, AchievementNames::Advancedfighter);
    if (levelNumber == 5) services::UnlockAchievement(e, AchievementNames::Awesomefighter);
    // The same key serves the read here and the write below, so each level's record stays with
    // that level.
    const char* key = prefs::TimeRecordKeyForLevel(levelNumber);
    recordTime = prefs().GetInt(key, prefs::defaults::TimeRecord);
    Show(timeText, time, kWhite);
    Show(recordTimeText, recordTime, kGrey);

    // Unlike the score, the time record is both judged and saved here, and a tie does not count:
    // 90 against a record of 90 stays grey.
    if (time < recordTime) {  // lower is better
        Cue(cues::NewHighScore);
        recordTime = time;
        prefs().SetInt(key, recordTime);
        // The old record is already on screen, so its text is written again; the run's own time
        // only needs the new colour.
        Show(recordTimeText, recordTime, kGold);
        Paint(timeText, kGold);
        Submit(e, TimeBoardForLevel(levelNumber), recordTime);
    }
}

void GameOverManager::ShowPlatform() {
    // With no energy stored the run counts as full, and no drink is switched on.
    health = prefs().GetInt(prefs::LastHealth, maxHealth);
    SetActive(bossResults, false);
    SetActive(platformResults, true);
    if (healthText) healthText->text = std::to_string(health);
    if (numberText) numberText->text = std::to_string(number);
    if (maxHealthText) maxHealthText->text = "/" + std::to_string(maxHealth);

    // Nothing to buy: the retry beside the drinks resumes at the checkpoint for free.
    if (health >= maxHealth) Notice(texts::kEnergyFull);
    if (health < maxHealth) {
        Enable(energyx1);
        // Bigger drinks need more energy missing. With a maximum of 100, an energy of 90 enables
        // only the single drink, 70 adds the triple, and 50 enables all three.
        if (0.85f * maxHealth > health) {
            Enable(energyx3);
            if (0.55f * maxHealth > health) Enable(energyx5);
        }
    }
    // Has to follow the enabling above, because it reads interactable to decide which labels to
    // fade.
    for (const Ref<Button>* b : {&energyx1, &energyx3, &energyx5}) FadeLabelIfOff(*b);
}

// Leaves the default focus on at most one button, clearing it on the others, rewardButton
// included.
void GameOverManager::FocusFirstChoice() {
    // The data manager comes first here, the reverse of Update: this runs from Start, when the
    // coin counter may not have read the store yet.
    const int held = dataManager ? dataManager->coins : coinsManager ? coinsManager->coins : 0;
    const std::pair<const Ref<Button>*, int> drinks[] = {
        {&energyx1, 1}, {&energyx3, 3}, {&energyx5, 5}};
    Button* first = nullptr;
    // Goes from cheapest to dearest and keeps the first enabled drink the coins cover. With 10
    // coins and the single drink enabled that is energyx1; with 9 it falls through to backButton.
    for (auto [button, count] : drinks)
        if (!first && *button && (*button)->interactable && held >= kCoinsPerDrink * count)
            first = button->get();
    if (!first) first = backButton.get();
    for (const Ref<Button>* b : {&energyx1, &energyx3, &energyx5, &rewardButton, &backButton})
        if (*b) (*b)->defaultFocus = b->get() == first;
}

// Runs after the delay and reads youWin afresh instead of keeping the answer Awake got.
void GameOverManager::music() {
    const bool won = prefs().GetInt(prefs::youWin, prefs::defaults::youWin) != 0;
    Cue(won ? cues::YouWin : cues::GameOver);
}

void GameOverManager::PurchaseED(int amount) {
    // Starts from the stored energy, not from the static, so refused purchases do not add up.
    // Three drinks on a stored 80 give 125 here and a payment of 30; the cap comes later.
    health = prefs().GetInt(prefs::LastHealth, maxHealth) + kEnergyPerDrink * amount;
    payment = kCoinsPerDrink * amount;
    const int held = coinsManager ? coinsManager->coins : 0;
    // Without a coinsManager the coins held are 0, so a positive payment is refused here before
    // that reference is used below.
    if (payment > held) {
        Cue(cues::ClickError);
        Notice(texts::kNotEnoughCoins);
        return;
    }
    coinsManager->TakeCoins(-payment);
    // Energy above the maximum is lost, though the full price is paid: 125 against a maximum of
    // 100 is stored as 100.
    health = std::min(health, maxHealth);
    // Written before LoadCheckPoint is called, so the new energy is already in the preferences by
    // then.
    prefs().SetInt(prefs::LastHealth, health);
    if (healthText) healthText->text = std::to_string(health);
    if (mainMenu) mainMenu->LoadCheckPoint();
    SetActive(buttons, false);
}

namespace {

// A static shown in the state dumps; scenes cannot set it.
template <class T>
void StaticField(TypeBuilder<T>& b, const char* name, const int* value) {
    // The reading half returns true without touching the value, and the writing half copies it at
    // the time of the dump. The lambda keeps the pointer, so it has to point to something that
    // outlives the registration, as a static does.
    b.Custom(
        name, [](T&, const nlohmann::json&, std::string*) { return true; },
        [value](T&, nlohmann::json& j) { j = *value; });
}

}  // namespace

void GameOverManager::Register(ComponentRegistry& r) {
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
        .Field("noticeText", &G::noticeText)
        .Field("bossResults", &G::bossResults)
        .Field("platformResults", &G::platformResults)
        .Field("buttons", &G::buttons)
        .Field("energyx1", &G::energyx1)
        .Field("energyx3", &G::energyx3)
        .Field("energyx5", &G::energyx5)
        .Field("price1", &G::price1)
        .Field("price3", &G::price3)
        .Field("price5", &G::price5)
        .Field("mainMenu", &G::mainMenu)
        .Field("coinsManager", &G::coinsManager)
        .Field("rewardButton", &G::rewardButton)
        .Field("backButton", &G::backButton)
        .Field("payment", &G::payment);
    // The address of a static is a plain int pointer, not a pointer to member, so these go through
    // StaticField instead of Field.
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

}  // namespace jb
