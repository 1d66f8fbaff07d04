/*
 * Fills one Text once, at Start, from the saved preferences of the run. Results of any other kind
 * switch the whole object off before anything is written. Nothing is read again afterwards, so the
 * preferences must already hold the run's result when Start runs.
 */
#include "gameover/run_summary.h"

#include <algorithm>
#include <string>

#include "gameover/game_over_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/text.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/text_keys.h"

namespace jb {
namespace {
constexpr int kBossLevel = 7;
}

void RunSummary::Start() {
    const bool arcade =
        prefs().GetInt(prefs::LevelCharged, prefs::defaults::LevelCharged) != kBossLevel &&
        prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber) > 3;
    auto* text = GetComponent<Text>();
    if (!arcade || !text) {
        gameObject().SetActive(false);
        return;
    }
    // The run counts its stage from 1, and each marker passed adds one.
    const bool won = prefs().GetInt(prefs::youWin, prefs::defaults::youWin) != 0;
    const int stage = prefs().GetInt(prefs::EL, prefs::defaults::EL);
    // A win shows the full count whatever the stage; otherwise the clamp bounds it. With 4
    // markers, stage 3 gives 2, stage 0 gives 0 and stage 9 gives 4. markers must not be negative,
    // as std::clamp needs its low bound no greater than its high one.
    passed = won ? markers : std::clamp(stage - 1, 0, markers);
    const std::vector<TextArg> args{{"passed", std::to_string(passed)},
                                    {"total", std::to_string(markers)}};
    text->text = GameTexts(engine()).Show(won ? texts::kArcadeCleared : texts::kArcadeMarkers,
                                          text->languages, args);
    if (won) text->color = GameOverManager::kGold;
}

void RunSummary::Register(ComponentRegistry& r) {
    r.Add<RunSummary>("RunSummary")
        .Field("markers", &RunSummary::markers)
        .Field("passed", &RunSummary::passed);
}

}  // namespace jb
