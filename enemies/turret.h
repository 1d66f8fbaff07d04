#pragma once
// Watches one horizontal line and fires 10-shot bursts of straight bullets
// while the hero is on it, then pauses to reload.
#include <string>

#include "platform/core/component.h"
#include "platform/core/template.h"

namespace jb {

class ComponentRegistry;
class Turret : public Component {
public:
    static void Register(ComponentRegistry& r);
    static constexpr int kBurst = 10;

    float deadline = 12;
    float timeBtwShots = 0;
    int bulletCount = 0;
    float startTimeBtwShots = 0;
    float startTimeLoad = 1.5f;
    Template projectile;
    Ref<GameObject> turretBase;
    std::string turretOn;
    std::string turretOff;
    Ref<Transform> pointerDetection;
    bool isRight = true;
    float speedBullet = 15;
    Vector2 pointDirection;

    void Start() override;
    void Update() override;

private:
    void ShowSprite(const std::string& sprite);
};

}  // namespace jb
