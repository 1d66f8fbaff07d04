#include "hud/training_hints.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "platform/scene/text_catalog.h"
#include "vocabulary/pref_keys.h"

namespace jb {

namespace {
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void TrainingHints::Start() {
    helpAllowed_ = prefs().GetInt(prefs::Help, prefs::defaults::Help) != prefs::kHelpHidden;
    // A resumed training has already told the moves of the checkpoints behind it.
    lastNumber_ = prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
    helpLeft_ = helpAllowed_ ? helpSeconds : 0;
    noticeLeft_ = 0;
    SetShown(help, helpLeft_ > 0);
    SetShown(notice, false);
}

void TrainingHints::Update() {
    const int number = prefs().GetInt(prefs::CheckPointNumber, prefs::defaults::CheckPointNumber);
    if (number > lastNumber_) {
        lastNumber_ = number;
        const size_t at = static_cast<size_t>(number - 1);
        if (at < moveKeys.size() && !moveKeys[at].empty()) {
            if (noticeText)
                noticeText->text = GameTexts(engine()).Show(moveKeys[at], TextLanguages::Lines);
            noticeLeft_ = noticeSeconds;
            // The notice takes the help's place: the full help over the next stretch would
            // cover the very wall or ledge the new move is for.
            helpLeft_ = 0;
        }
    }
    // Scaled time: a paused game keeps the texts up until play goes on.
    const float dt = time().deltaTime();
    helpLeft_ = std::max(0.f, helpLeft_ - dt);
    noticeLeft_ = std::max(0.f, noticeLeft_ - dt);
    SetShown(help, helpLeft_ > 0);
    SetShown(notice, noticeLeft_ > 0);
}

void TrainingHints::Register(ComponentRegistry& r) {
    using H = TrainingHints;
    r.Add<H>("TrainingHints")
        .Field("help", &H::help)
        .Field("notice", &H::notice)
        .Field("noticeText", &H::noticeText)
        .Field("helpSeconds", &H::helpSeconds)
        .Field("noticeSeconds", &H::noticeSeconds)
        .Field("moveKeys", &H::moveKeys);
}

}  // namespace jb
