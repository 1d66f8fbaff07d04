#pragma once
// The level timer on screen; a level resumed at checkpoint 1 to 3 goes on
// from the time stored there.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Text;

class Timer : public Component {
public:
    static void Register(ComponentRegistry& r);
    int number = 0;
    float time = 0;
    int time2text = 0;
    Ref<Text> timerText;

    void Start() override;
    void Update() override;
};

}  // namespace jb
