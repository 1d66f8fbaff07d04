#pragma once
// Makes an emplacement destructible: the first shot wrecks it 0.1 s later and
// leaves the body standing as the wreck.
#include <string>

#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class DestroyWhenHit : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> objectToDestroy;
    Template explosion;
    bool done = false;
    bool isTurret = false;
    bool isCannon = false;
    std::string turretOff;

    void DestroyObject();

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace jb
