#pragma once
// The Controls page of Settings: a row per action with its three keys and its
// pad button. Choosing a cell waits for the new key or pad button (the window
// hands it over); one already in use is refused with a message naming its
// holder. Escape (Start on a pad) cancels the wait, Backspace empties a key
// slot, RESET brings the defaults back. The cells are made from `cell` when
// the page first opens, named "<Action>Key1".."Key3" and "<Action>Pad".
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"
#include "platform/window/input_bindings.h"

namespace jb {

class ComponentRegistry;
class Text;
class TextCatalog;

class ControlsPage : public Component {
public:
    Template cell;          // a button with a Text
    Ref<GameObject> table;  // where the cells go: its centre is the table's
    Ref<Text> message;      // what the last choice did, or what the page waits for
    float rowHeight = 62;
    float columnWidth = 190;

    ControlsPage();
    static void Register(ComponentRegistry& r);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Choose(BindAction a, int slot, bool pad);
    void ResetToDefaults();

    // What the last choice did, English / Spanish.
    static std::string MessageFor(const TextCatalog& words, const InputBindings::Result& r,
                                  const InputBindings& b, bool wasPad, int slot);

private:
    InputBindings* bindings() const;
    void MakeCells();
    void Refresh();
    GameObject* Cell(BindAction a, int column) const;

    std::uint64_t shownRevision_ = ~0ull;
    std::uint64_t shownCaptures_ = 0;
    bool made_ = false;
};

}  // namespace jb
