/*
 * Locks or opens a level button from one comparison, made each time the object is enabled; the
 * button and its note both follow that result.
 */
#include "menus/level_lock.h"

#include "platform/core/engine.h"
#include "platform/scene/registry.h"
#include "platform/ui/button.h"
#include "progression/data_manager.h"
#include "vocabulary/tags.h"

namespace jb {

void LevelLock::OnEnable() {
    // Level 1 stands when no tagged store or DataManager is found.
    int level = 1;
    if (GameObject* store = engine().FindWithTag(tags::DataManager))
        if (auto* data = store->GetComponent<DataManager>()) level = data->playerLevel;
    // Strictly below: with fromPlayerLevel 5, level 4 locks and level 5 opens.
    locked_ = level < fromPlayerLevel;
    if (auto* button = GetComponent<Button>()) button->interactable = !locked_;
    if (GameObject* n = note.get()) n->SetActive(locked_);
}

void LevelLock::Register(ComponentRegistry& r) {
    r.Add<LevelLock>("LevelLock")
        .Field("fromPlayerLevel", &LevelLock::fromPlayerLevel)
        .Field("note", &LevelLock::note);
}

}  // namespace jb
