#pragma once
// Shown while a level loads: LOADING with zero to three dots, and a random
// gameplay tip in English and Spanish, changed every third dot cycle; the words
// come from the game's texts.
#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace jb {

class ComponentRegistry;
class Text;

class LoadingScreen : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<Text> tipText;
    Ref<Text> espTipText;
    Ref<Text> loadingText;
    float loadingTime = 1;  // seconds of one dot cycle
    float time = 0;
    int32_t count = 0;
    int32_t i = 0;

    void Start() override;
    void Update() override;

    // Row shown for a draw in [0, 11]: nearest integer, halves to even; above 10 is row 11.
    static int TipIndexFor(float draw);

private:
    void SetTip();
};

}  // namespace jb
