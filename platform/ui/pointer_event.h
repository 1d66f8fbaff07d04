#pragma once
// What a UI object learns about a pointer press or release.
#include "platform/math/vec.h"

namespace jb {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 screen;                     // logical screen pixels
    GameObject* pressTarget = nullptr;  // the UI object the event was sent to
};

}  // namespace jb
