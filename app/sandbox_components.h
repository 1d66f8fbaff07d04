#pragma once
// Components of the sandbox scene, for trying the engine by hand and by script.
#include "platform/core/component.h"

namespace jb {

// Logs the trigger contacts of its object's colliders.
class TriggerLogger : public Component {
public:
    std::string label = "Zone";
    int enterCount = 0;
    int stayCount = 0;
    int exitCount = 0;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace jb
