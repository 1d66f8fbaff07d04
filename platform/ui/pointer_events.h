#pragma once
// Calls bound in scene data when a pointer goes down on this UI object and
// when that pointer is let go (wherever it is then). Action buttons act on the
// press, not on the release a Button's onClick waits for.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace jb {

class PointerEvents : public Component {
public:
    Event onPointerDown;
    Event onPointerUp;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    int held_ = -1;  // the pointer that pressed, or -1
};

}  // namespace jb
