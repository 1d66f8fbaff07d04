#include "menus/setting_choice.h"

#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"

namespace jb {

SettingChoice::SettingChoice() {
    RegisterMethod("Choose", [this] { Choose(); });
}

void SettingChoice::Choose() {
    if (!key.empty()) prefs().SetInt(key, value);
}

bool SettingChoice::chosen() const {
    return !key.empty() && prefs().GetInt(key, defaultValue) == value;
}

void SettingChoice::LateUpdate() {
    if (auto* image = GetComponent<Image>()) image->color = chosen() ? chosenColor : otherColor;
}

}  // namespace jb
