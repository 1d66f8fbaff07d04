/*
 * Turns the stored game speed into a whole percentage once, at Start, and writes it into the note.
 */
#include "gameover/assist_note.h"

#include "platform/core/game_object.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "platform/ui/text.h"
#include "vocabulary/pref_keys.h"

namespace jb {

void AssistNote::Start() {
    // The cast drops the fraction, so 0.5 is added first to round to the nearest: a product of
    // 74.9999 gives 75, not 74.
    int percent = static_cast<int>(
        prefs::GameSpeedFactor(prefs().GetInt(prefs::GameSpeed, prefs::kGameSpeedFull)) * 100 +
        0.5);
    if (percent >= prefs::kGameSpeedFull) {
        gameObject().SetActive(false);
        return;
    }
    auto* t = GetComponent<Text>();
    std::string text = !format.empty() ? format : t ? t->text : std::string();
    for (size_t at; (at = text.find("{}")) != std::string::npos;)
        text.replace(at, 2, std::to_string(percent));
    if (t) t->text = text;
}

void AssistNote::Register(ComponentRegistry& r) {
    r.Add<AssistNote>("AssistNote").Field("format", &AssistNote::format);
}

}  // namespace jb
