#pragma once
// The profile window: points, player level and the next level's cost, what is
// still missing while UPGRADE is off, and the purchases that raise the level,
// sell points and grant coins. All the
// progress lives in the data store; the window keeps cached copies to show.
#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/looks/particle_system.h"
#include "platform/math/color.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace jb {

class ComponentRegistry;
class CoinsManager;
class DataManager;

class ProfileManager : public Component {
public:
    static void Register(ComponentRegistry& r);
    static constexpr Color kUnlockedColor{254 / 255.f, 201 / 255.f, 0 / 255.f, 1};
    static constexpr Color kResetColor{82 / 255.f, 81 / 255.f, 81 / 255.f, 1};
    static constexpr int kPointsPrice = 30;  // coins for kPointsSold points
    static constexpr int kPointsSold = 10;
    static constexpr int kVideoCoins = 10;
    // Long enough to read both languages; Enter, Escape, OK or a press close it sooner.
    static constexpr float kLevelUpShown = 5;

    Ref<DataManager> dataManager;
    int32_t points = 0;
    int32_t level = 0;
    int32_t requiredPoints = 0;
    int32_t requiredCoins = 0;
    int32_t coins = 0;
    Ref<Text> pointsText, levelText, nextLevelText, requiredCoinsText;
    Ref<Text> upgradeHint;  // why UPGRADE is off: the points or coins still missing
    Ref<Button> upgradeButton;
    Ref<CoinsManager> coinsManager;
    Ref<Slider> slider;
    Ref<GameObject> giftBox;
    Ref<Text> pointsGift, coinsGift;
    bool profile = false;
    Ref<Image> level2Image, level3Image, level4Image, level5Image, level6Image, level7Image,
        level8Image, level9Image;
    Ref<Text> descEN, descES;
    Ref<GameObject> descBox;
    Ref<Text> lvlEN, lvlES;
    Ref<GameObject> levelUpBox;
    Ref<ParticleSystem> levelUp;
    // "Reset all progress?", its safe answer focused; RESET only asks, YES resets.
    Ref<GameObject> resetQuestion;

    ProfileManager();
    void Start() override;
    // A badge's description goes when the focus leaves its badge or the pointer presses again;
    // the level-up box after kLevelUpShown seconds or the next press.
    void Update() override;
    // Closing the window takes its boxes along, so reopening it shows none of them.
    void OnDisable() override;

    void UpdatePoints();
    void Upgrade();
    // UPGRADE pressed while off: the hint says which is short, points or coins.
    void UpgradeRefused();
    void LevelUpDesc(int i);
    void ShowDesc(int i);
    void PurchasePoints();
    void RewardVideo();
    void CompleteMethod(bool completed);
    // The hook for the rewarded-video gift button, with its random amounts.
    void FreeGift(int coinsRewarded, int pointsRewarded);
    void GetCoins();
    void GetPoints();
    void Reset();
    void CloseLevelUp();
    void AskReset();
    void CancelReset();

private:
    std::array<Image*, 8> Badges() const;
    DataManager* Store();
    void PayCoins(int amount);
    void ResetCoins();
    void Cue(const char* cue);
    // Reads the store's points and level before a change, so another window's change is kept.
    void Sync();
    void ShowPrice();

    Ref<GameObject> descFrom_;  // the badge whose description shows
    bool descFresh_ = false;    // shown this frame: this frame's press opened it
    bool levelUpFresh_ = false;
    float levelUpLeft_ = 0;  // real seconds until the level-up box closes by itself
    void UpdateLevelUpBox();
};

}  // namespace jb
