/*
 * Places a layer from the camera's x each frame and moves its base, `startpos`, by whole widths to
 * keep it near the camera.
 */
#include "props/parallax.h"

#include "platform/core/log.h"
#include "platform/scene/registry.h"

namespace jb {

void Parallax::Start() {
    startpos = transform().position().x;
    if (!(lenght > 0))
        Log::Warning("Parallax on " + name() + ": no lenght, the layer will not repeat");
}

void Parallax::Update() {
    if (!cam) return;
    const float c = cam->transform().position().x;
    Vector3 p = transform().position();
    p.x = startpos + c * parallaxEffect;
    transform().setPosition(p);
    // How far the camera has moved relative to the layer. With effect 0.5, width 20 and base 0,
    // camera x = 41 gives 20.5, so the base becomes 20.
    const float t = c * (1 - parallaxEffect);
    if (t > startpos + lenght)
        startpos += lenght;
    else if (t < startpos - lenght)
        startpos -= lenght;
}

void Parallax::Register(ComponentRegistry& r) {
    r.Add<Parallax>("Parallax")
        .Field("lenght", &Parallax::lenght)
        .Field("startpos", &Parallax::startpos)
        .Field("cam", &Parallax::cam)
        .Field("parallaxEffect", &Parallax::parallaxEffect);
}

}  // namespace jb
