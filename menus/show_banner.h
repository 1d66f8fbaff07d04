#pragma once
// Shows or hides the banner ad; bound to UI controls or screen events. With
// `whileShown` the banner belongs to this object's screen: shown as it appears,
// hidden as it goes away (a help toggled off, a panel closed, the scene left),
// and back when a pause menu that hid it has closed.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class ShowBanner : public Component {
public:
    static void Register(ComponentRegistry& r);
    bool whileShown = false;

    ShowBanner();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Show();
    void Hide();
};

}  // namespace jb
