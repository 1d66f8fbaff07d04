#pragma once
// States on the results that the run was played with the game-speed assist: its text
// takes the format with the percent for "{}", and the object hides when the game ran at
// full speed. Without a format of its own it fills in its Text's words (both languages,
// from the game's texts).
#include <string>

#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class AssistNote : public Component {
public:
    static void Register(ComponentRegistry& r);
    std::string format;

    void Start() override;
};

}  // namespace jb
