#pragma once
// A banner over the start of a run ("RUN!" in the arcade run): it shows at once,
// fades out over its last `fadeTime` seconds and then hides. Scaled time, so a
// pause holds it where it is.
#include <vector>

#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Text;
class Transform;

class StartBanner : public Component {
public:
    static void Register(ComponentRegistry& r);
    float showTime = 2;  // seconds on screen, the fade included
    float fadeTime = 0.5f;
    float shown = 0;  // seconds on screen so far

    void Start() override;
    void Update() override;

private:
    void Collect(Transform& t);
    struct Faded {
        Ref<Text> text;
        float colour, outline;  // its own alphas
    };
    std::vector<Faded> texts_;
};

}  // namespace jb
