#pragma once
// Tells the player on the title screen when the save file could not be used:
// kept aside as damaged, unreadable (and so never saved over), or held by
// another copy of the game. Hides its object when all is well.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/text.h"

namespace jb {

class ComponentRegistry;
class SaveNotice : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<Text> noticeText;

    void Start() override;
};

// The English and Spanish lines for the save's current problem; empty when there is none.
std::string SaveNoticeText(const TextCatalog& texts);

}  // namespace jb
