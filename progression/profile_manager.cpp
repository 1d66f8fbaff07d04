/*
 * Runs the profile window: buys levels and points, pays out gifts and video rewards, and shows the
 * result. The data store holds the real numbers, and points, level and prices here are working
 * copies that Sync refreshes. An action calls Sync if it needs those copies, writes its change to
 * the store, moves coins through PayCoins, and ends in UpdatePoints, which saves and redraws.
 * Update closes the two pop-ups, the level-up box and the badge description, on a press, a timeout
 * or a change of focus.
 */
#include "progression/profile_manager.h"

#include "platform/scene/registry.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/scene/text_catalog.h"
#include "platform/services/ads.h"
#include "platform/services/cue_player.h"
#include "platform/ui/focus_navigator.h"
#include "progression/coins_manager.h"
#include "progression/data_manager.h"
#include "progression/profile_levels.h"
#include "progression/saturating.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"
#include "vocabulary/text_keys.h"

namespace jb {

ProfileManager::ProfileManager() {
    RegisterMethod("UpdatePoints", [this] { UpdatePoints(); });
    RegisterMethod("Upgrade", [this] { Upgrade(); });
    RegisterMethod("LevelUpDesc", [this](const MethodArg& a) {
        if (auto* i = std::get_if<int>(&a)) LevelUpDesc(*i);
    });
    RegisterMethod("ShowDesc", [this](const MethodArg& a) {
        if (auto* i = std::get_if<int>(&a)) ShowDesc(*i);
    });
    RegisterMethod("PurchasePoints", [this] { PurchasePoints(); });
    RegisterMethod("RewardVideo", [this] { RewardVideo(); });
    RegisterMethod("GetCoins", [this] { GetCoins(); });
    RegisterMethod("GetPoints", [this] { GetPoints(); });
    RegisterMethod("Reset", [this] { Reset(); });
    RegisterMethod("CloseLevelUp", [this] { CloseLevelUp(); });
    RegisterMethod("AskReset", [this] { AskReset(); });
    RegisterMethod("CancelReset", [this] { CancelReset(); });
}

void ProfileManager::Start() {
    // Forgets a reference filled in from outside, so Store finds the object by its tag.
    dataManager.reset();
    Store();
    // Also saves, so opening the window writes the progress once before it is shown.
    UpdatePoints();
    if (Button* b = upgradeButton.get())
        b->onRefused.AddListener(&lifetime(), [this](const MethodArg&) { UpgradeRefused(); });
}

// Tells the player why the upgrade was refused. Points are checked before coins, so when both are
// short the hint speaks of points; when neither is short it stays silent.
void ProfileManager::UpgradeRefused() {
    Sync();
    const DataManager* d = dataManager.get();
    const char* why = points < requiredPoints                  ? texts::kNotEnoughPoints
                      : (d ? d->coins : coins) < requiredCoins ? texts::kUpgradeNotEnoughCoins
                                                               : nullptr;
    if (!why) return;
    Cue(cues::ClickError);
    if (Text* hint = upgradeHint.get())
        hint->text = GameTexts(engine()).Show(why, TextLanguages::Both);
}

DataManager* ProfileManager::Store() {
    if (!dataManager) {
        if (GameObject* go = engine().FindWithTag(tags::DataManager))
            dataManager = go->GetComponent<DataManager>();
    }
    return dataManager.get();
}

// Slot 0 is the level 2 badge, so a level's badge sits at level - 2. Entries can be null and
// callers check each one.
std::array<Image*, 8> ProfileManager::Badges() const {
    return {level2Image.get(), level3Image.get(), level4Image.get(), level5Image.get(),
            level6Image.get(), level7Image.get(), level8Image.get(), level9Image.get()};
}

void ProfileManager::Cue(const char* cue) {
    PlayCue(engine(), cue);
}

// Takes a signed amount, negative to spend. It goes through CoinsManager when there is one,
// because that keeps its own copy and label; writing the store behind its back would let its next
// payment restore the old count.
void ProfileManager::PayCoins(int amount) {
    CoinsManager* c = coinsManager.get();
    if (!c) c = engine().FindObjectOfType<CoinsManager>();
    if (c) {
        c->TakeCoins(amount);
    } else if (DataManager* d = Store()) {
        d->coins = SaturatingAdd(d->coins, amount);
    }
}

// Takes the same route as PayCoins, so the counter's own copy is zeroed along with the store's.
void ProfileManager::ResetCoins() {
    CoinsManager* c = coinsManager.get();
    if (!c) c = engine().FindObjectOfType<CoinsManager>();
    if (c) {
        c->Reset();
    } else if (DataManager* d = Store()) {
        d->coins = 0;
    }
}

// Overwrites points and level from the store, so changes to them that are not yet written there
// are lost. With no store, or a level that has no price, the old prices stay.
void ProfileManager::Sync() {
    DataManager* d = Store();
    if (!d) return;
    points = d->exp;
    level = d->playerLevel;
    if (auto cost = profile::CostToLeave(level)) {
        requiredPoints = cost->points;
        requiredCoins = cost->coins;
    }
}

void ProfileManager::UpdatePoints() {
    DataManager* d = Store();
    if (!d) return;
    // Saved first, then read back: callers must have put their changes into the store before they
    // call this.
    d->SavePlayer();
    Sync();
    if (Text* t = pointsText.get())
        t->text = std::to_string(points) + "/" + std::to_string(requiredPoints);
    if (Text* t = levelText.get())
        t->text = GameTexts(engine()).Show(texts::kLevelLabel, TextLanguages::English) + " " +
                  std::to_string(level);
    if (Text* t = nextLevelText.get()) t->text = std::to_string(level + 1);
    ShowPrice();
    if (points < requiredPoints) {
        // Both sides become float because an integer division would give 0 here: 5 of 20 points
        // fills the bar to 0.25.
        if (Slider* s = slider.get())
            s->setValue(static_cast<float>(points) / static_cast<float>(requiredPoints));
    } else {
        // Points beyond the price keep the bar just full: 45 of 30 is still 1.
        if (Slider* s = slider.get()) s->setValue(1);
        coins = d->coins;
        // Only ever enables: Upgrade is what disables it.
        if (coins >= requiredCoins)
            if (Button* b = upgradeButton.get()) b->interactable = true;
    }
    // Standing alone, profile is this class's own field; before :: the same word still means the
    // namespace. At level 4 the loop colours slots 0 to 2, and the cap at the top level keeps the
    // index within the eight badges.
    if (profile && level >= 2) {
        auto badges = Badges();
        int last = std::min(level, profile::kMaxLevel);
        for (int i = 2; i <= last; ++i)
            if (Image* img = badges[i - 2]) img->color = kUnlockedColor;
    }
}

// Works from the copies Sync has filled, so it must run after it.
void ProfileManager::ShowPrice() {
    const TextCatalog& words = GameTexts(engine());
    if (Text* t = requiredCoinsText.get())
        t->text = words.Show(texts::kUpgradePrice, TextLanguages::Both,
                             {{"coins", std::to_string(requiredCoins)}});
    Text* hint = upgradeHint.get();
    if (!hint) return;
    const DataManager* d = dataManager.get();
    const int32_t have = d ? d->coins : coins;
    // One shortage at a time: with 12 of 20 points the hint asks for 8 more, and missing coins are
    // named once the points are enough.
    if (points < requiredPoints)
        hint->text = words.Show(texts::kNeedPoints, TextLanguages::Both,
                                {{"points", std::to_string(requiredPoints - points)}});
    else if (have < requiredCoins)
        hint->text = words.Show(texts::kNeedCoins, TextLanguages::Both,
                                {{"coins", std::to_string(requiredCoins - have)}});
    else
        hint->text.clear();
}

// Hides the pop-ups with the window; their active flags would otherwise stay set and they would be
// there again at the next opening.
void ProfileManager::OnDisable() {
    for (GameObject* box : {descBox.get(), levelUpBox.get(), resetQuestion.get()})
        if (box) box->SetActive(false);
}

void ProfileManager::UpdateLevelUpBox() {
    GameObject* box = levelUpBox.get();
    if (!box || !box->activeSelf()) return;
    // Skips one update after opening, so the press that opened the box is not taken as the one
    // that closes it.
    if (levelUpFresh_) {
        levelUpFresh_ = false;
        return;
    }
    // Unscaled time, so the box still times out when game time is slowed or stopped.
    levelUpLeft_ -= time().unscaledDeltaTime();
    bool pressed = false;
    for (const Input::PointerEvent& e : engine().input().pointerEvents()) pressed |= e.down;
    if (pressed || levelUpLeft_ <= 0) CloseLevelUp();
}

// The level-up box is handled first because the description's early returns below would skip it.
void ProfileManager::Update() {
    UpdateLevelUpBox();
    GameObject* box = descBox.get();
    if (!box || !box->activeSelf()) return;
    if (descFresh_) {
        descFresh_ = false;
        return;
    }
    const FocusNavigator* nav = engine().service<FocusNavigator>();
    // Moving the focus off the badge that opened the box closes it. Without a navigator, pointer
    // presses alone do.
    bool left = nav && nav->focused() != descFrom_.get();
    for (const Input::PointerEvent& e : engine().input().pointerEvents()) left |= e.down;
    if (left) box->SetActive(false);
}

void ProfileManager::Upgrade() {
    DataManager* d = Store();
    if (!d) return;
    Sync();
    // At level 9 there is nothing left to buy. Passing 10 makes LevelUpDesc show the "coming soon"
    // text without particles or the level-up sound.
    if (level > profile::kMaxLevel - 1) {
        Cue(cues::ClickError);
        LevelUpDesc(profile::kMaxLevel + 1);
        return;
    }
    // The button can stay enabled after points or coins were spent elsewhere (buying points,
    // a reset), so the price is checked here too rather than letting the count go negative.
    if (points < requiredPoints || d->coins < requiredCoins) {
        Cue(cues::ClickError);
        if (Button* b = upgradeButton.get()) b->interactable = false;
        return;
    }
    // At level 1 with 25 points and 50 coins, the price of 20 and 20 leaves level 2, 5 points and
    // 30 coins. Surplus points carry over to the next level.
    level += 1;
    points -= requiredPoints;
    d->exp = points;
    d->playerLevel = level;
    // Paid before UpdatePoints, whose Sync replaces requiredCoins with the price of the new level.
    PayCoins(-requiredCoins);
    // Disabled before the refresh, which may enable it again at once if what is left also covers
    // the next level.
    if (Button* b = upgradeButton.get()) b->interactable = false;
    UpdatePoints();
    LevelUpDesc(level);
}

void ProfileManager::LevelUpDesc(int i) {
    if (GameObject* box = levelUpBox.get()) box->SetActive(true);
    levelUpFresh_ = true;
    // Restarts the countdown, so a second level-up while the box is open gets its full time.
    levelUpLeft_ = kLevelUpShown;
    if (i <= profile::kMaxLevel) {
        if (ParticleSystem* p = levelUp.get()) p->Play();
        Cue(cues::LevelUp);
    }
    const TextCatalog& texts = GameTexts(engine());
    const std::string key = profile::LevelUpTextKey(i);
    if (Text* t = lvlEN.get()) t->text = texts.Show(key, TextLanguages::English);
    if (Text* t = lvlES.get()) t->text = texts.Show(key, TextLanguages::Spanish);
}

void ProfileManager::ShowDesc(int i) {
    if (GameObject* box = descBox.get()) box->SetActive(true);
    const FocusNavigator* nav = engine().service<FocusNavigator>();
    // Remembers what had the focus, so Update can tell when the player has moved on.
    descFrom_ = nav ? nav->focused() : nullptr;
    descFresh_ = true;
    if (auto key = profile::BadgeTextKey(i)) {
        const TextCatalog& texts = GameTexts(engine());
        if (Text* t = descEN.get()) t->text = texts.Show(*key, TextLanguages::English);
        if (Text* t = descES.get()) t->text = texts.Show(*key, TextLanguages::Spanish);
    }
}

void ProfileManager::PurchasePoints() {
    DataManager* d = Store();
    if (!d) return;
    // Brings points up to date first, since the purchase adds to that copy and then writes the sum
    // over the store's exp.
    Sync();
    coins = d->coins;
    if (coins < kPointsPrice) {
        Cue(cues::ClickError);
        return;
    }
    PayCoins(-kPointsPrice);
    points += kPointsSold;
    d->exp = points;
    UpdatePoints();
    Cue(cues::Coins);
}

void ProfileManager::RewardVideo() {
    Ads* ads = engine().service<Ads>();
    // With no ad service or no video ready, the press does nothing.
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // Bound to our lifetime: the answer is dropped if the window closed meanwhile.
    ads->ShowRewardedVideo([this](bool completed) { CompleteMethod(completed); }, &lifetime());
}

// Coins are paid just for a completed video; a broken-off one gives the error sound and saves
// nothing.
void ProfileManager::CompleteMethod(bool completed) {
    if (!completed) {
        Cue(cues::ClickError);
        return;
    }
    PayCoins(kVideoCoins);
    UpdatePoints();
    Cue(cues::Coins);
}

void ProfileManager::FreeGift(int coinsRewarded, int pointsRewarded) {
    DataManager* d = Store();
    if (!d) return;
    // The gift is added to points and written back whole, so a stale copy here would wipe out
    // points earned since the last refresh.
    Sync();
    if (GameObject* box = giftBox.get()) box->SetActive(true);
    const TextCatalog& words = GameTexts(engine());
    if (Text* t = pointsGift.get())
        t->text = words.Show(texts::kGiftPoints, TextLanguages::English,
                             {{"points", std::to_string(pointsRewarded)}});
    if (Text* t = coinsGift.get())
        t->text = words.Show(texts::kGiftCoins, TextLanguages::English,
                             {{"coins", std::to_string(coinsRewarded)}});
    // Coins and points are both in place before UpdatePoints, so a single save holds the whole
    // gift.
    PayCoins(coinsRewarded);
    points += pointsRewarded;
    d->exp = points;
    UpdatePoints();
    Cue(cues::Coins);
}

// Hands out exactly the coin price of the current level, as last read by Sync.
void ProfileManager::GetCoins() {
    PayCoins(requiredCoins);
    UpdatePoints();
}

void ProfileManager::GetPoints() {
    // Sets the points instead of adding: 35 points with a price of 30 become 30.
    if (DataManager* d = Store()) d->exp = requiredPoints;
    UpdatePoints();
}

void ProfileManager::CloseLevelUp() {
    if (GameObject* box = levelUpBox.get()) box->SetActive(false);
}

void ProfileManager::AskReset() {
    if (GameObject* q = resetQuestion.get()) q->SetActive(true);
}

void ProfileManager::CancelReset() {
    if (GameObject* q = resetQuestion.get()) q->SetActive(false);
}

void ProfileManager::Reset() {
    // Comes before the store check, so the question closes even when there is nothing to reset.
    CancelReset();
    DataManager* d = Store();
    if (!d) return;
    d->exp = 0;
    d->playerLevel = 1;
    // Coins go first so the refresh's save writes the whole reset, not half of it.
    ResetCoins();
    UpdatePoints();
    // UpdatePoints colours badges from level 2 up and never takes a colour back, so they are
    // returned to the locked look here.
    for (Image* img : Badges())
        if (img) img->color = kResetColor;
}

// Registers the references and counters by name. The pop-ups' running state, such as the fresh
// flags and the time left, is not among them.
void ProfileManager::Register(ComponentRegistry& r) {
    r.Add<ProfileManager>("ProfileManager")
        .Field("dataManager", &ProfileManager::dataManager)
        .Field("points", &ProfileManager::points)
        .Field("level", &ProfileManager::level)
        .Field("requiredPoints", &ProfileManager::requiredPoints)
        .Field("requiredCoins", &ProfileManager::requiredCoins)
        .Field("coins", &ProfileManager::coins)
        .Field("pointsText", &ProfileManager::pointsText)
        .Field("levelText", &ProfileManager::levelText)
        .Field("nextLevelText", &ProfileManager::nextLevelText)
        .Field("requiredCoinsText", &ProfileManager::requiredCoinsText)
        .Field("upgradeHint", &ProfileManager::upgradeHint)
        .Field("upgradeButton", &ProfileManager::upgradeButton)
        .Field("coinsManager", &ProfileManager::coinsManager)
        .Field("slider", &ProfileManager::slider)
        .Field("giftBox", &ProfileManager::giftBox)
        .Field("pointsGift", &ProfileManager::pointsGift)
        .Field("coinsGift", &ProfileManager::coinsGift)
        .Field("profile", &ProfileManager::profile)
        .Field("level2Image", &ProfileManager::level2Image)
        .Field("level3Image", &ProfileManager::level3Image)
        .Field("level4Image", &ProfileManager::level4Image)
        .Field("level5Image", &ProfileManager::level5Image)
        .Field("level6Image", &ProfileManager::level6Image)
        .Field("level7Image", &ProfileManager::level7Image)
        .Field("level8Image", &ProfileManager::level8Image)
        .Field("level9Image", &ProfileManager::level9Image)
        .Field("descEN", &ProfileManager::descEN)
        .Field("descES", &ProfileManager::descES)
        .Field("descBox", &ProfileManager::descBox)
        .Field("lvlEN", &ProfileManager::lvlEN)
        .Field("lvlES", &ProfileManager::lvlES)
        .Field("levelUpBox", &ProfileManager::levelUpBox)
        .Field("levelUp", &ProfileManager::levelUp)
        .Field("resetQuestion", &ProfileManager::resetQuestion);
}

}  // namespace jb
