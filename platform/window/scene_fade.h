#pragma once
// The picture's passage between scenes: the old scene's last picture darkens to
// ink, then the new scene brightens out of it. Only the picture fades, so the
// game's timing, and with it every script and replay, stays as it is; it is
// counted in frames, so a screenshot at a given frame always shows the same.
namespace jb {

class SceneFade {
public:
    static constexpr long long kOutFrames = 12;
    static constexpr long long kInFrames = 18;

    // A scene started at this frame. hadPicture: the old scene was drawn, so
    // there is a picture to darken (not at the game's first scene).
    void SceneChanged(long long frame, bool hadPicture);

    struct Look {
        bool oldPicture = false;  // draw the old scene's last picture instead of the new scene
        float black = 0;          // ink over it, 0..1
    };
    Look At(long long frame) const;

private:
    long long from_ = 0;
    bool out_ = false;
};

}  // namespace jb
