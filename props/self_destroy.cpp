#include "props/self_destroy.h"

#include "platform/core/engine.h"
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

}  // namespace jb
