// Scene switching: synchronous loads at the end of the frame, background loads
// over several frames, and the switch itself at the start of the next frame.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace jb {

void Engine::LoadScene(int buildIndex) {
    LoadScene(SceneRef{buildIndex, {}});
}

// Only records the request; PrepareSyncLoad acts on it at the end of the frame. A second call
// before then replaces the first, so the last one wins.
void Engine::LoadScene(const SceneRef& scene) {
    syncLoad_ = std::make_unique<PendingSwitch>();
    syncLoad_->scene = scene;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    return LoadSceneAsync(SceneRef{buildIndex, {}});
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const SceneRef& scene) {
    auto s = std::make_unique<PendingSwitch>();
    s->scene = scene;
    s->async = true;
    s->op = std::make_shared<AsyncOperation>();
    s->framesLeft = std::max(1, config_.backgroundLoadFrames);
    // Copied before the move below empties s. The caller and the queue then share one operation,
    // through which progress is reported.
    auto op = s->op;
    asyncLoads_.push_back(std::move(s));
    return op;
}

void Engine::PrepareSyncLoad() {
    if (!syncLoad_) return;
    // Moving the request out clears syncLoad_, so a LoadScene call made while the old objects are
    // being destroyed is kept as a new request.
    std::unique_ptr<PendingSwitch> s = std::move(syncLoad_);
    std::string error;
    // The data is read before anything is unloaded, so when this fails the current scene stays as
    // it is.
    s->desc = config_.content ? config_.content->PrepareScene(s->scene, &error) : nullptr;
    if (!s->desc) {
        lastSceneError_ = error.empty() ? "no content source" : error;
        Log::Error("Scene not loaded: " + lastSceneError_);
    } else {
        UnloadSceneObjects();
        ready_ = std::move(s);
    }
}

void Engine::AdvanceSwitches() {
    // A background load reads its data on its first frame and reports done
    // after its frames; the switch itself comes on the frame after that.
    if (!ready_) {
        // A switch already in ready_ goes first. Otherwise the first finished load in queue order
        // is taken, one per frame; its moved-out slot is null and is erased after the loop.
        for (auto& s : asyncLoads_) {
            if (s->op->done_) {
                UnloadSceneObjects();
                ready_ = std::move(s);
                break;
            }
        }
        std::erase(asyncLoads_, nullptr);
    }
    if (ready_) {
        std::unique_ptr<PendingSwitch> s = std::move(ready_);
        std::string error;
        if (!SwitchScene(s->scene, s->desc.get(), &error)) {
            lastSceneError_ = error;
            Log::Error("Scene not loaded: " + error);
        }
    }
    for (auto& s : asyncLoads_) {
        // A finished load stays queued until a later frame takes it for the switch.
        if (s->op->done_ || s->op->failed_) continue;
        if (!s->desc) {
            std::string error;
            s->desc = config_.content ? config_.content->PrepareScene(s->scene, &error) : nullptr;
            if (!s->desc) {
                s->op->failed_ = true;
                lastSceneError_ = error.empty() ? "no content source" : error;
                Log::Error("Scene not loaded: " + lastSceneError_);
                continue;
            }
        }
        int total = std::max(1, config_.backgroundLoadFrames);
        s->framesLeft--;
        // With 3 background frames progress reads 0.3, then 0.6; on the third frame 0.9 is
        // replaced by 1 and done_ is set. The frame that reads the data counts as the first.
        s->op->progress_ = std::min(0.9f, 0.9f * static_cast<float>(total - s->framesLeft) / total);
        if (s->framesLeft <= 0) {
            s->op->progress_ = 1;
            s->op->done_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& s) { return s && s->op->failed_; });
}

void Engine::UnloadSceneObjects() {
    // Only roots are tested, so persistent_ has an effect here on a root alone, not on a child.
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->persistent_) MarkDestroy(o.get());
    // Run the destruction now: the old scene is gone before the new one starts.
    FlushDestroyed();
}

// Builds and starts the new scene but unloads nothing: callers run UnloadSceneObjects first.
bool Engine::SwitchScene(const SceneRef& scene, const SceneDesc* desc, std::string* error) {
    if (!desc || !config_.content) {
        if (error) *error = "no scene data";
        return false;
    }
    std::vector<GameObject*> roots;
    if (!config_.content->BuildScene(*this, *desc, roots, error)) return false;
    activeScene_ = scene;
    // A scene given without a build index has it looked up, so sceneLoaded can report it.
    if (activeScene_.buildIndex < 0) activeScene_.buildIndex = config_.content->BuildIndexOf(scene);
    lastSceneError_.clear();
    // Keys held from the last scene stay held on this one, without a fresh press.
    input_.CarryHeldOver();
    // Objects are activated only after activeScene_ is set, and sceneLoaded goes out once all
    // roots are active.
    for (GameObject* r : roots) Activate(*r);
    sceneLoaded.Emit(activeScene_.buildIndex, LoadSceneMode::Single);
    return true;
}

// Does the whole switch within this call instead of over two frames, in the same order: read,
// unload, build. On failure the reason goes to lastSceneError_ and, if given, to error.
bool Engine::LoadSceneNow(const SceneRef& scene, std::string* error) {
    std::string err;
    auto desc = config_.content ? config_.content->PrepareScene(scene, &err) : nullptr;
    if (!desc) {
        lastSceneError_ = err.empty() ? "no content source" : err;
        if (error) *error = lastSceneError_;
        Log::Error("Scene not loaded: " + lastSceneError_);
        return false;
    }
    UnloadSceneObjects();
    if (!SwitchScene(scene, desc.get(), &err)) {
        lastSceneError_ = err;
        if (error) *error = err;
        Log::Error("Scene not loaded: " + err);
        return false;
    }
    return true;
}

}  // namespace jb
