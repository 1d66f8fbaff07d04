#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace jb {

class Engine;
class GameObject;
class Text;
class Transform;

// Parts of the small dialogs built in code (the note box, the rating question, the ad
// stand-ins), so they share the menus' colours and take the presses the same way.
namespace dialog {

inline constexpr Color kShade{0, 0, 0, 0.8f};
inline constexpr Color kCard{0.2f, 0.24f, 0.33f, 1};
inline constexpr Color kButton{0.95f, 0.75f, 0.2f, 1};
inline constexpr Color kButtonText{0.1f, 0.11f, 0.17f, 1};

// A coloured rect that takes the presses over it, so nothing beneath gets them; without a
// parent it covers the screen.
GameObject& Block(Engine& e, const char* name, Transform* parent, Vector2 pos, Vector2 size,
                  Color color);

// A centred text on `g`, in the text's own colour until the caller sets one.
Text& Words(Engine& e, GameObject& g, std::string text, int size);

}  // namespace dialog
}  // namespace jb
