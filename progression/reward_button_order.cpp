#include "progression/reward_button_order.h"

#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/scene/registry.h"
#include "platform/services/ads.h"
#include "platform/services/timer_button.h"
#include "progression/profile_manager.h"

namespace jb {

void RewardButtonOrder::Start() {
    if (auto* timers = engine().service<TimerButtons>())
        timers->AddClickListener(&lifetime(), [this](const std::string& id, bool expired) {
            RewardButtonClicked(id, expired);
        });
}

void RewardButtonOrder::OnDestroy() {
    auto* timers = engine().service<TimerButtons>();
    if (!timers) return;
    timers->RemoveClickListeners(lifetime());
    // A video still out when the window goes pays nothing, so its wait never starts.
    if (!pendingButton_.empty()) timers->DropHeldWait(pendingButton_);
}

void RewardButtonOrder::RewardButtonClicked(const std::string& buttonID, bool timeExpired) {
    if (!timeExpired) return;
    auto* ads = engine().service<Ads>();
    auto* timers = engine().service<TimerButtons>();
    if (ads && ads->IsRewardedVideoAvailable()) {
        // The wait starts once the gift is paid: a video closed early, a quit or a crash
        // while it plays leaves the gift ready.
        if (timers) timers->HoldWait(buttonID);
        pendingButton_ = buttonID;
        // Owned, so an answer that comes after the window's scene is gone is dropped.
        ads->ShowRewardedVideo([this](bool completed) { CompleteMethod(completed); }, &lifetime());
        return;
    }
    GiveGift();
}

void RewardButtonOrder::CompleteMethod(bool completed) {
    std::string button = std::move(pendingButton_);
    pendingButton_.clear();
    if (completed) GiveGift();
    auto* timers = engine().service<TimerButtons>();
    if (!timers || button.empty()) return;
    // Paid (and saved) first, then the wait.
    if (completed)
        timers->StartHeldWait(button);
    else
        timers->DropHeldWait(button);
}

void RewardButtonOrder::GiveGift() {
    // Float draws include both ends; truncated, so 50 and 15 come only on an exact draw.
    rewardCoins = static_cast<int>(GameRandom().Range(10.f, 50.f));
    rewardPoints = static_cast<int>(GameRandom().Range(5.f, 15.f));
    if (profileManager) profileManager->FreeGift(rewardCoins, rewardPoints);
}

void RewardButtonOrder::Register(ComponentRegistry& r) {
    r.Add<RewardButtonOrder>("RewardButtonOrder")
        .Field("rewardCoins", &RewardButtonOrder::rewardCoins)
        .Field("rewardPoints", &RewardButtonOrder::rewardPoints)
        .Field("profileManager", &RewardButtonOrder::profileManager);
}

}  // namespace jb
