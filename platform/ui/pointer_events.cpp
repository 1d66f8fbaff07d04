#include "platform/ui/pointer_events.h"

#include "platform/ui/pointer_event.h"

namespace jb {

void PointerEvents::OnPointerDown(const PointerEventData& e) {
    held_ = e.pointerId;
    onPointerDown.Invoke(e.pointerId);
}

void PointerEvents::OnPointerUp(const PointerEventData& e) {
    // Only the release of the pointer that pressed counts; a second finger lifting does not.
    if (held_ != e.pointerId) return;
    held_ = -1;
    onPointerUp.Invoke(e.pointerId);
}

}  // namespace jb
