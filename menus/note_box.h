#pragma once
// A short note for the player in the menus' look: a dimmed screen, a card with
// the text and an OK button, focused, that Escape and pad B press too.
#include <string>

namespace jb {

class Engine;
class GameObject;

// The box's objects, by name (scripts and tests press OK by name).
inline constexpr const char* kNoteBoxName = "NoteBox";
inline constexpr const char* kNoteOkName = "NoteOk";

// Replaces a note already up; the box closes itself when OK is pressed.
GameObject& ShowNoteBox(Engine& engine, const std::string& text);

}  // namespace jb
