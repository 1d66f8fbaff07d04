#pragma once
// A screw or a nut rained by the run manager: one point of score. Rained
// copies vanish after their lifetime; placed ones (bossLevel off) stay.
#include "platform/core/component.h"

namespace jb {

class manager;

class drop : public Component {
public:
    float startTimeDrop = 3.f;
    float timeDrop = 0;
    bool bossLevel = true;
    Ref<manager> acces2manager;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void DestroyDrop();
};

}  // namespace jb
