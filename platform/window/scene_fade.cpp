#include "platform/window/scene_fade.h"

namespace jb {

void SceneFade::SceneChanged(long long frame, bool hadPicture) {
    // A scene that passes on while the picture is still darkening (a loading
    // screen that is done at once) keeps the darkening going instead of
    // flashing its own first frame.
    if (out_ && frame - from_ < kOutFrames) return;
    from_ = frame;
    out_ = hadPicture;
}

SceneFade::Look SceneFade::At(long long frame) const {
    long long shown = frame - from_;
    if (out_) {
        if (shown < kOutFrames)
            return {true, static_cast<float>(shown + 1) / static_cast<float>(kOutFrames)};
        shown -= kOutFrames;
    }
    if (shown < 0 || shown >= kInFrames) return {};
    return {false, 1 - static_cast<float>(shown) / static_cast<float>(kInFrames)};
}

}  // namespace jb
