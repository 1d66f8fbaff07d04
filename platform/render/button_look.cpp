/*
 * Tests the states in a fixed order and returns at the first that holds, so a disabled button
 * looks disabled even while pressed, and a missing animator counts as all parameters false.
 */
#include "platform/render/button_look.h"

#include "platform/looks/animator.h"
#include "vocabulary/anim_params.h"

namespace jb {

const char* ButtonLook(bool interactable, bool pressed, const Animator* a) {
    auto on = [a](const char* p) { return a && a->GetBool(p); };
    if (!interactable || on(anim::btnDisabled)) return "disabled";
    if (pressed || on(anim::btnPressed)) return "pressed";
    if (on(anim::btnLoading)) return "loading";
    if (on(anim::btnCooldown) || on(anim::btnSortBullets)) return "cooldown";
    if (on(anim::btnEnabled)) return "enabled";
    return "normal";
}

}  // namespace jb
