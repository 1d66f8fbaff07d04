/*
 * Picks the message for the save system's current problem and puts it on screen once, at component
 * start. A file problem shows only if LoadPlayer ran earlier; a folder held by another copy is
 * found by the query itself.
 */
#include "progression/save_notice.h"

#include "platform/core/game_object.h"
#include "platform/scene/registry.h"
#include "progression/save_system.h"
#include "vocabulary/text_keys.h"

namespace jb {

std::string SaveNoticeText(const TextCatalog& texts) {
    switch (SaveSystem::CurrentProblem()) {
        case SaveSystem::Problem::None:
            return "";
        case SaveSystem::Problem::MovedAside:
            return texts.Show(texts::kSaveDamaged, TextLanguages::Lines);
        case SaveSystem::Problem::Unreadable:
            return texts.Show(texts::kSaveUnreadable, TextLanguages::Lines);
        case SaveSystem::Problem::OtherCopy:
            return texts.Show(texts::kSaveOtherCopy, TextLanguages::Lines);
    }
    return "";
}

void SaveNotice::Start() {
    std::string text = SaveNoticeText(GameTexts(engine()));
    // Skipped when no Text is linked; hiding the object below works either way.
    if (Text* t = noticeText.get()) t->text = text;
    if (text.empty()) gameObject().SetActive(false);
}

void SaveNotice::Register(ComponentRegistry& r) {
    r.Add<SaveNotice>("SaveNotice").Field("noticeText", &SaveNotice::noticeText);
}

}  // namespace jb
