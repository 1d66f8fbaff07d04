#pragma once
// The title scene's view of the game services: every achievement (unlocked or
// locked, how it is earned, the steps of the incremental ones out of their goal)
// and every leaderboard's best
// score, read from GameServices each time the view opens. One row per entry,
// spawned under the two lists and named after the entry's id.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"
#include "vocabulary/services.h"

namespace jb {

class ComponentRegistry;
class Text;
struct AchievementView;
struct LeaderboardView;

class AchievementsPanel : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> achievementList;
    Ref<GameObject> leaderboardList;
    // An achievement: children "Name", "Hint" (how it is earned), "State" and "Steps", each
    // with a Text.
    Template row;
    Template boardRow;  // a leaderboard: children "Name" and "State"
    float rowHeight = 34;
    Ref<Text> playerText;  // who is signed in, or that nothing is being kept

    AchievementsPanel();

    void OnEnable() override;
    // A sign-in that completes while the view is open.
    void Update() override;

    void Refresh();

    // The text keys of a row: achievements by name in English, boards and states in both.
    static std::string TitleKey(AchievementNames id);
    static std::string TitleKey(LeaderboardNames board);
    static const char* StateKey(const AchievementView& a);
    static std::string HintKey(AchievementNames id);
    static std::string StepsText(AchievementNames id, const AchievementView& a);
    static std::string BestText(LeaderboardNames board, const LeaderboardView& b);

private:
    GameObject* Row(GameObject& list, const Template& from, const std::string& name, int index);

    bool shownSignedIn_ = false;
};

}  // namespace jb
