/*
 * Fills two lists of rows, one for achievements and one for leaderboards, from what GameServices
 * reports. Refresh does the work: it runs when the panel is enabled, when the registered "Refresh"
 * method is invoked, and when Update sees a sign-in state other than the one last shown. Row finds
 * or spawns the object for an entry, and SetText fills its named children. An entry's position in
 * the service's list, cast to the matching enum, decides which text keys it gets.
 */
#include "menus/achievements_panel.h"

#include <algorithm>

#include "platform/scene/text_catalog.h"
#include "vocabulary/text_keys.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/registry.h"
#include "platform/services/game_services.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace jb {

namespace {

// The game-over screen's gold for what was reached, its grey for the rest.
constexpr Color kReached{1, 199 / 255.f, 0, 1};
constexpr Color kNotYet{194 / 255.f, 194 / 255.f, 194 / 255.f, 1};
// The line under a name that says how it is earned: quieter than the name.
constexpr Color kHint{139 / 255.f, 155 / 255.f, 180 / 255.f, 1};

// A part that is missing from the row, or has no Text, is skipped, so a template may leave one
// out.
void SetText(GameObject& rowObject, const char* part, const std::string& value, Color color) {
    Transform* child = rowObject.transform().Find(part);
    Text* text = child ? child->gameObject().GetComponent<Text>() : nullptr;
    if (!text) return;
    text->text = value;
    text->color = color;
}

}  // namespace

AchievementsPanel::AchievementsPanel() {
    RegisterMethod("Refresh", [this] { Refresh(); });
}

void AchievementsPanel::OnEnable() {
    Refresh();
}

void AchievementsPanel::Update() {
    auto* services = engine().service<GameServices>();
    // Compares with the state the last Refresh recorded, so the rows are refilled once per change
    // and not every frame.
    if (services && services->IsSignedIn() != shownSignedIn_) Refresh();
}

std::string AchievementsPanel::TitleKey(AchievementNames id) {
    return texts::Achievement(NameOf(id));
}

std::string AchievementsPanel::TitleKey(LeaderboardNames board) {
    return texts::Leaderboard(NameOf(board));
}

const char* AchievementsPanel::StateKey(const AchievementView& a) {
    return a.unlocked ? texts::kUnlocked : texts::kLocked;
}

std::string AchievementsPanel::HintKey(AchievementNames id) {
    return texts::AchievementHint(NameOf(id));
}

std::string AchievementsPanel::StepsText(AchievementNames id, const AchievementView& a) {
    // The column is headed "STEPS / PASOS" in the scene: the steps made of the goal.
    const int goal = GameServices::StepsToUnlock(id);
    // An achievement with no step goal leaves the column blank.
    if (goal <= 0) return "";
    // The clamp keeps the count within the goal: 12 steps towards 10 read "10 / 10". It needs a
    // goal of at least 0, which the check above ensures.
    return std::to_string(std::clamp(a.steps, 0, goal)) + " / " + std::to_string(goal);
}

std::string AchievementsPanel::BestText(LeaderboardNames board, const LeaderboardView& b) {
    // The dash keeps "no score yet" apart from a real best of 0.
    if (!b.hasScore) return "-";
    // The time boards hold whole seconds.
    return std::to_string(b.best) + (GameServices::LowerIsBetter(board) ? " s" : "");
}

GameObject* AchievementsPanel::Row(GameObject& list, const Template& from, const std::string& name,
                                   int index) {
    // Rows are looked up by name, so a later Refresh reuses them instead of spawning more. Two
    // entries with the same name in one list would share a row.
    if (Transform* found = list.transform().Find(name)) return &found->gameObject();
    if (!from) return nullptr;
    GameObject* made = engine().Instantiate(from, {}, Quaternion::identity(), &list.transform());
    if (!made) return nullptr;
    made->setName(name);
    // The place is set only when the row is made: with a row height of 34, index 3 lies at y =
    // 102. A reused row stays where it is.
    if (auto* rect = made->GetComponent<UiRect>())
        rect->anchoredPosition = {0, static_cast<float>(index) * rowHeight};
    return made;
}

void AchievementsPanel::Refresh() {
    auto* services = engine().service<GameServices>();
    if (!services) {
        Log::Warning("AchievementsPanel: no game services to list");
        return;
    }
    shownSignedIn_ = services->IsSignedIn();
    if (playerText) {
        std::string player = services->PlayerName();
        playerText->text =
            shownSignedIn_
                ? GameTexts(engine()).Show(texts::kPlayer, TextLanguages::Both) + ": " + player
                : GameTexts(engine()).Show(texts::kNotSignedIn, TextLanguages::Both);
    }
    const TextCatalog& words = GameTexts(engine());
    if (achievementList) {
        int index = 0;
        for (const AchievementView& a : services->Achievements()) {
            // The position serves as the id, so the service's list has to keep the enum's order.
            auto id = static_cast<AchievementNames>(index);
            if (GameObject* r = Row(*achievementList, row, a.name, index)) {
                Color c = a.unlocked ? kReached : kNotYet;
                SetText(*r, "Name", words.Show(TitleKey(id), TextLanguages::Both), c);
                SetText(*r, "State", words.Show(StateKey(a), TextLanguages::Both), c);
                SetText(*r, "Steps", StepsText(id, a), c);
                SetText(*r, "Hint", words.Show(HintKey(id), TextLanguages::Both), kHint);
            }
            // Counts on even when no row could be made, so the entries after it keep their own id
            // and place.
            ++index;
        }
    }
    if (leaderboardList) {
        int index = 0;
        for (const LeaderboardView& b : services->Leaderboards()) {
            auto board = static_cast<LeaderboardNames>(index);
            if (GameObject* r = Row(*leaderboardList, boardRow, b.name, index)) {
                Color c = b.hasScore ? kReached : kNotYet;
                SetText(*r, "Name", words.Show(TitleKey(board), TextLanguages::Both), c);
                SetText(*r, "State", BestText(board, b), c);
            }
            ++index;
        }
    }
}

void AchievementsPanel::Register(ComponentRegistry& r) {
    r.Add<AchievementsPanel>("AchievementsPanel")
        .Field("achievementList", &AchievementsPanel::achievementList)
        .Field("leaderboardList", &AchievementsPanel::leaderboardList)
        .Field("row", &AchievementsPanel::row)
        .Field("boardRow", &AchievementsPanel::boardRow)
        .Field("rowHeight", &AchievementsPanel::rowHeight)
        .Field("playerText", &AchievementsPanel::playerText);
}

}  // namespace jb
