#pragma once
// One button of a row of choices for an int setting (camera shake, fullscreen, game
// speed): its image takes the chosen colour while the stored setting equals its value,
// so the row always shows what is in force; Choose stores its value.
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace jb {

class ComponentRegistry;
class SettingChoice : public Component {
public:
    static void Register(ComponentRegistry& r);
    std::string key;       // the preference
    int value = 0;         // what this button stands for
    int defaultValue = 0;  // what the preference reads before it is written
    Color chosenColor{0.65f, 0.94f, 0.44f, 1};
    Color otherColor{1, 0.8f, 0.46f, 1};

    SettingChoice();
    bool chosen() const;
    void Choose();
    void LateUpdate() override;
};

}  // namespace jb
