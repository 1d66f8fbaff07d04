#pragma once
// The "_Fade" dissolve of a killed bomber or spider: the fade runs down in
// scaled time to 0 and is written to the sprite's material each frame.
#include "platform/core/ref.h"
#include "platform/looks/sprite_renderer.h"
#include "vocabulary/anim_params.h"

namespace jb {

inline void StepDissolve(bool& dissolving, float& fade, float dt,
                         const Ref<SpriteRenderer>& material) {
    if (!dissolving) return;
    fade -= dt;
    if (fade <= 0) {
        fade = 0;
        dissolving = false;
    }
    if (material) material->SetFloat(anim::Fade, fade);
}

}  // namespace jb
