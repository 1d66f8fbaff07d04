#pragma once
// Which UI object a pointer lands on: the top-most active object whose UiRect
// contains the point and that takes pointers (a button, slider, toggle or
// joystick, or a rect flagged raycastTarget). Top-most is the later one in
// creation order, except that a child is always above its own ancestors.
#include "platform/math/vec.h"

namespace jb {

class Engine;
class GameObject;

GameObject* UiHitTest(const Engine& engine, Vector2 screen);
// Sets engine.uiHitTest, which routes pointer presses and releases to UI objects.
void InstallUiHitTest(Engine& engine);

}  // namespace jb
