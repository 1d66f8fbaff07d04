/*
 * Turns the hero's first touch of a stage marker into a stage-up: the shared level rises, the
 * manager stores it and the wall speeds up. A marker with `finish` set also ends the run as won
 * and destroys the wall object. `done` belongs to one marker and limits it to a single firing,
 * while the static level counts across all of them.
 */
#include "run/marcadores_arcade.h"

#include "platform/scene/registry.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/service_calls.h"
#include "platform/ui/text.h"
#include "run/barrido.h"
#include "run/manager.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

int MarcadoresArcade::level = 1;

void MarcadoresArcade::Start() {
    // Each marker sets the shared count back to 1, so this has to happen before the hero touches
    // the first one.
    level = 1;
    if (levelText) levelText->text = std::to_string(level);
    done = false;
}

void MarcadoresArcade::OnTriggerEnter2D(Collider2D& other) {
    if (done || !other.CompareTag(tags::Player)) return;
    done = true;
    if (m_Sprite) m_Sprite->color = Color{0.f, 1.f, 71.f / 255.f, 51.f / 255.f};
    services::PlayCue(engine(), cues::Checkpoint);
    ++level;
    if (levelText) levelText->text = std::to_string(level);
    if (prefs().GetInt(prefs::HighestEL, prefs::defaults::HighestEL) < level)
        prefs().SetInt(prefs::HighestEL, level);
    access2manager = engine().FindObjectOfType<manager>();
    // Must come before EndGame below, which hands the manager's enemy level on as part of the
    // result.
    if (access2manager) access2manager->SetEnemyLevel(level);
    barrido = engine().FindObjectOfType<Barrido>();
    if (barrido) barrido->IncreaseSpeed();
    if (finish) {
        if (access2manager) access2manager->EndGame();
        prefs().SetInt(prefs::youWin, 1);
        if (barridoObject) engine().Destroy(barridoObject.get());
    }
}

void MarcadoresArcade::Register(ComponentRegistry& r) {
    r.Add<MarcadoresArcade>("MarcadoresArcade")
        .Field("levelText", &MarcadoresArcade::levelText)
        .Field("finish", &MarcadoresArcade::finish)
        .Field("barridoObject", &MarcadoresArcade::barridoObject)
        .Field("done", &MarcadoresArcade::done)
        .Field("m_Sprite", &MarcadoresArcade::m_Sprite);
}

}  // namespace jb
