/*
 * Registers the HUD components in one call, from the health bar and bullet icons to the timer and
 * training hints.
 */
#include "hud/register_hud.h"

#include "hud/bullet_counter.h"
#include "hud/health_bar.h"
#include "hud/see_through.h"
#include "hud/set_help.h"
#include "hud/timer.h"
#include "hud/training_hints.h"

namespace jb {

void RegisterHudComponents(ComponentRegistry& r) {
    HealthBar::Register(r);
    BulletCounter::Register(r);
    Timer::Register(r);
    SetHelp::Register(r);
    TrainingHints::Register(r);
    SeeThrough::Register(r);
}

}  // namespace jb
