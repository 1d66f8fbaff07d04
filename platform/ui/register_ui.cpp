/*
 * Tells the component registry which members of each UI component can be set by name.
 * RegisterUiComponents makes one chain per type, pairing a name with a member pointer and, for
 * enums, a list of value names. Writing through a member pointer bypasses the setters, so it
 * neither clamps nor notifies by itself.
 */
#include "platform/ui/register_ui.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"

namespace jb {

// Slider and Toggle declare this function a friend, which is what lets it name private members
// such as min_ and isOn_. State that exists only while running, such as a slider's drag or a
// joystick's held pointer, is left out.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<UiRect>("UiRect")
        .Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta)
        .Field("raycastTarget", &UiRect::raycastTarget)
        .Field("alpha", &UiRect::alpha);

    // The alignment names follow the declaration order of TextAlignment; a value added or moved
    // there needs the same change here.
    registry.Add<Text>("Text")
        .Field("text", &Text::text)
        .Field("key", &Text::key)
        .Enum("languages", &Text::languages, {"English", "Spanish", "Both", "Lines"})
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("outline", &Text::outline)
        .Enum("alignment", &Text::alignment,
              {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
               "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});

    registry.Add<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount);

    registry.Add<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("navigable", &Button::navigable)
        .Field("focusWhenOff", &Button::focusWhenOff)
        .Field("keyPrompt", &Button::keyPrompt)
        .Field("cancel", &Button::cancel)
        .Field("defaultFocus", &Button::defaultFocus)
        .Field("onClick", &Button::onClick)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);

    // Limits before the value; Awake clamps whatever order the data used.
    registry.Add<Slider>("Slider")
        .Field("minValue", &Slider::min_)
        .Field("maxValue", &Slider::max_)
        .Field("wholeNumbers", &Slider::whole_)
        .Field("value", &Slider::value_)
        .Field("interactable", &Slider::interactable)
        .Field("navigable", &Slider::navigable)
        .Field("fillRect", &Slider::fillRect)
        .Field("onValueChanged", &Slider::onValueChanged);

    // The private held_ is not registered, so a new component starts at -1, with no pointer held.
    registry.Add<PointerEvents>("PointerEvents")
        .Field("onPointerDown", &PointerEvents::onPointerDown)
        .Field("onPointerUp", &PointerEvents::onPointerUp);
    registry.Add<Toggle>("Toggle")
        .Field("isOn", &Toggle::isOn_)
        .Field("interactable", &Toggle::interactable)
        .Field("navigable", &Toggle::navigable)
        .Field("onValueChanged", &Toggle::onValueChanged);

    // The mode names stand in the same order as JoystickMode, whose first value, Fixed, is the
    // default.
    registry.Add<OnScreenJoystick>("OnScreenJoystick")
        .Enum("mode", &OnScreenJoystick::mode, {"Fixed", "Floating"})
        .Field("radius", &OnScreenJoystick::radius)
        .Field("deadZone", &OnScreenJoystick::deadZone);
}

}  // namespace jb
