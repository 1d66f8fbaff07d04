#pragma once
// The training level's teaching texts: the help panel shows while the level
// starts and then gets out of the way, and each checkpoint that grants a move
// says so ("NEW MOVE: DASH") in the help's place for a moment. It follows
// the stored checkpoint number, so it needs nothing from the checkpoints.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace jb {

class ComponentRegistry;

class TrainingHints : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> help;    // the help panel (already hidden when help is off)
    Ref<GameObject> notice;  // the new-move notice
    Ref<Text> noticeText;
    float helpSeconds = 12;   // the help's first showing
    float noticeSeconds = 5;  // a new move's notice
    // Text key of the move each checkpoint grants, by checkpoint number from 1; "" for none.
    std::vector<std::string> moveKeys;

    void Start() override;
    void Update() override;

private:
    bool helpAllowed_ = true;
    int lastNumber_ = 0;
    float helpLeft_ = 0;
    float noticeLeft_ = 0;
};

}  // namespace jb
