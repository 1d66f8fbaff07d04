/*
 * Ties a button to one value of an integer preference. Choose only writes the store; the colour
 * follows because LateUpdate reads it again each frame, so buttons sharing a key need no link
 * between them.
 */
#include "menus/setting_choice.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "platform/ui/image.h"

namespace jb {

SettingChoice::SettingChoice() {
    RegisterMethod("Choose", [this] { Choose(); });
}

void SettingChoice::Choose() {
    if (!key.empty()) prefs().SetInt(key, value);
}

bool SettingChoice::chosen() const {
    // Without a key the button is never chosen, even when value equals defaultValue.
    return !key.empty() && prefs().GetInt(key, defaultValue) == value;
}

void SettingChoice::LateUpdate() {
    if (auto* image = GetComponent<Image>()) image->color = chosen() ? chosenColor : otherColor;
}

void SettingChoice::Register(ComponentRegistry& r) {
    r.Add<SettingChoice>("SettingChoice")
        .Field("key", &SettingChoice::key)
        .Field("value", &SettingChoice::value)
        .Field("defaultValue", &SettingChoice::defaultValue)
        .Field("chosenColor", &SettingChoice::chosenColor)
        .Field("otherColor", &SettingChoice::otherColor);
}

}  // namespace jb
