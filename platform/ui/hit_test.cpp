/*
 * Finds the UI object under a screen point. UiHitTest filters the engine's objects by activity,
 * rect and whether they take pointers, keeping one winner as it goes, and InstallUiHitTest hands
 * that search to the engine as a callback.
 */
#include "platform/ui/hit_test.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"

namespace jb {
namespace {

template <class T>
bool HasEnabled(const GameObject& go) {
    T* c = go.GetComponent<T>();
    return c && c->enabled();
}

bool TakesPointers(const GameObject& go, const UiRect& rect) {
    return rect.raycastTarget || HasEnabled<Button>(go) || HasEnabled<Slider>(go) ||
           HasEnabled<Toggle>(go) || HasEnabled<OnScreenJoystick>(go);
}

bool IsAncestorOf(const GameObject& a, const GameObject& b) {
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

}  // namespace

GameObject* UiHitTest(const Engine& engine, Vector2 screen) {
    GameObject* best = nullptr;
    for (GameObject* go : engine.AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        const UiRect* rect = go->GetComponent<UiRect>();
        if (!rect || !rect->enabled() || !TakesPointers(*go, *rect) || !rect->Contains(screen))
            continue;
        // A later object wins unless it is an ancestor of the current best: a button created
        // before its panel stays on top when the panel is reached.
        if (!best || !IsAncestorOf(*go, *best)) best = go;
    }
    return best;
}

void InstallUiHitTest(Engine& engine) {
    // The callback keeps a reference, so the engine must stay at the same address while it is set.
    engine.uiHitTest = [&engine](Vector2 screen) { return UiHitTest(engine, screen); };
}

}  // namespace jb
