#pragma once
// Flies to where the hero was when it appeared and stays there, hurting the
// hero on every touch.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class PlayerMovement;

class Projectile : public Component {
public:
    static void Register(ComponentRegistry& r);
    float speed = 8.5f;
    Ref<Transform> playerLocation;
    Vector2 target;
    Vector2 direction;
    Ref<PlayerMovement> playerMovement;

    void DestroyProyectile();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

// The turn (degrees about z) that makes a shot drawn along +x face `direction`,
// by the game's own quadrant rules.
float FlightTurn(Vector2 direction);

// Aims a shot drawn along +x at where the hero stands now (at its own spot
// when there is none): remembers him, that point and the way there, and
// turns the shot to face it.
void AimAtHero(Component& shot, Ref<Transform>& hero, Vector2& target, Vector2& direction);

}  // namespace jb
