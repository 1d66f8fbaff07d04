#pragma once
// Which look a UI button shows: its own state first, then the action-button
// parameters its Animator holds. The names are frame names of its sheet.
namespace jb {

class Animator;

const char* ButtonLook(bool interactable, bool pressed, const Animator* animator);

}  // namespace jb
