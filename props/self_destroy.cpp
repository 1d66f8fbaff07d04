/*
 * Awake registers DestroyObject by name, and Start schedules that name after `countdown`, so the
 * delay is read once and later changes to the field have no effect.
 */
#include "props/self_destroy.h"

#include "platform/core/engine.h"
#include "platform/scene/registry.h"
#include "vocabulary/delayed_calls.h"

namespace jb {

void selfDestroy::Awake() {
    RegisterMethod(calls::DestroyObject, [this] { DestroyObject(); });
}

void selfDestroy::Start() {
    Invoke(calls::DestroyObject, countdown);
}

void selfDestroy::DestroyObject() {
    engine().Destroy(&gameObject());
}

void selfDestroy::Register(ComponentRegistry& r) {
    r.Add<selfDestroy>("selfDestroy").Field("countdown", &selfDestroy::countdown);
}

}  // namespace jb
