#pragma once
// The bob of the flying enemies: between the height they started at and
// `margin` below it, turning at each end at `speed`, sideways motion kept.
#include "platform/physics/rigidbody2d.h"

namespace jb {

inline void Hover(Rigidbody2D* rb, float y, float high, float margin, float speed) {
    if (!rb) return;
    if (y <= high - margin)
        rb->setVelocity({rb->velocity().x, speed});
    else if (y >= high)
        rb->setVelocity({rb->velocity().x, -speed});
}

}  // namespace jb
