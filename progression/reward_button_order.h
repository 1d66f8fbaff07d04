#pragma once
// The timed gift beside the title's menu: once the timer button's wait has run
// out, a press shows a rewarded video and a watched one hands a random gift of
// coins and points to a profile window that shows only the gift box. Without a
// video the gift comes at once.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace jb {

class ComponentRegistry;
class ProfileManager;

class RewardButtonOrder : public Component {
public:
    static void Register(ComponentRegistry& r);
    int rewardCoins = 0;
    int rewardPoints = 0;
    Ref<ProfileManager> profileManager;

    void Start() override;
    void OnDestroy() override;

    void RewardButtonClicked(const std::string& buttonID, bool timeExpired);
    void CompleteMethod(bool completed);

private:
    void GiveGift();
    std::string pendingButton_;  // the timer button whose video is out
};

}  // namespace jb
