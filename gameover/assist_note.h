#pragma once
// States on the results that the run was played with the game-speed assist: its text
// takes the format (both languages, from the scene) with the percent for "{}", and the
// object hides when the game ran at full speed.
#include <string>

#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class AssistNote : public Component {
public:
    static void Register(ComponentRegistry& r);
    std::string format = "GAME SPEED {} %";

    void Start() override;
};

}  // namespace jb
