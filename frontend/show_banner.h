#pragma once
// Shows or hides the banner ad; bound to UI controls or screen events.
#include "platform/core/component.h"

namespace jb {

class ShowBanner : public Component {
public:
    ShowBanner();

    void Show();
    void Hide();
};

}  // namespace jb
