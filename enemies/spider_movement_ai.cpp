/*
 * Runs a spider that paces near its starting point until the hero comes close, then chases him.
 * Pacing sets the body's velocity, while chasing moves the transform directly through ChaseStep.
 * Once angry is set, nothing here but Start clears it, so the spider does not go back to pacing.
 * It ends by dissolving, either because the hero got away or because he touched or shot it, and
 * DestroyMinion follows after a delay.
 */
#include "enemies/spider_movement_ai.h"

#include "platform/scene/registry.h"

#include <cmath>
#include "enemies/dissolve.h"

#include "enemies/spider_bite.h"
#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/math/mathf.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/delayed_calls.h"
#include "vocabulary/tags.h"

namespace jb {

void spiderMovementAI::Awake() {
    RegisterMethod(calls::DestroyMinion, [this] { DestroyMinion(); });
    if (!anim) anim = GetComponent<Animator>();
    if (!spider) spider = &gameObject();
}

void spiderMovementAI::Start() {
    if (GameObject* hero = engine().FindWithTag(tags::Player)) player = &hero->transform();
    rb = GetComponent<Rigidbody2D>();
    // The starting x is the right end of the pacing range, not its middle.
    originX = transform().position().x;
    if (bite) bite->SetActive(true);
    material = GetComponent<SpriteRenderer>();
    angry = false;
    isBack2Origin = true;
}

void spiderMovementAI::Flip() {
    // The flag and the half turn belong together; changing one alone would reverse every later
    // facing test.
    m_FacingRight = !m_FacingRight;
    transform().Rotate(0, 180, 0);
}

void spiderMovementAI::ChaseStep() {
    Vector3 pos = transform().position();
    // Aims at the hero in both axes but uses only x, so the chase slows when he is well above or
    // below. Keeping pos.y leaves the height alone.
    Vector2 p =
        mathf::MoveTowards(Xy(pos), Xy(player->position()), speedFollow * time().deltaTime());
    transform().setPosition({p.x, pos.y, 0});
}

void spiderMovementAI::Update() {
    float dt = time().deltaTime();
    float x = transform().position().x;
    if (!angry && isBack2Origin && rb) {
        // With originX 10 and margen_inf 4 it paces between 6 and 10. Velocity is set only at or
        // beyond the ends, and the first frame, standing at originX, sends it left.
        if (x <= originX - margen_inf) {
            rb->setVelocity({velIdle, rb->velocity().y});
            if (!m_FacingRight) Flip();
        } else if (x >= originX) {
            rb->setVelocity({-velIdle, rb->velocity().y});
            if (m_FacingRight) Flip();
        }
    }

    bool face = false;
    if (player) {
        float hx = player->position().x;
        float dx = std::fabs(x - hx);
        // With angryDistance 5 and retreatDistance 10, a hero 4 units away angers it, one at 7 is
        // chased only if it is already angry, and one at 12 makes an angered spider dissolve.
        if (dx < angryDistance) {
            angry = true;
            wasAngry = true;
            if (anim) anim->SetBool(anim::isAngry, true);
            // Within 1.85 units it stops closing in but still turns to face him.
            if (dx > 1.85f) ChaseStep();
            face = true;
        } else if (dx > angryDistance && dx < retreatDistance) {
            if (angry) {
                ChaseStep();
                face = true;
            }
        } else {
            // A gap exactly equal to either distance also lands in this branch, but it starts no
            // dissolve. Escaping this way gives the hero no health, unlike the kill in
            // OnTriggerEnter2D.
            if (dx > retreatDistance && wasAngry) {
                isDissolving = true;
                Invoke(calls::DestroyMinion, calls::kDestroyMinionDelay);
            }
            face = true;
        }

        // The gap is measured again below because ChaseStep may have moved the spider since x was
        // read.
        if (face && angry) {
            // The 1-unit dead band stops flip-flopping with the hero overhead.
            float e = hx - transform().position().x;
            if (e > 0 && !m_FacingRight) {
                if (e > 1) Flip();
            } else if (e < 0 && m_FacingRight) {
                if (e < -1) Flip();
            }
        }
    }

    // Comes last so that a dissolve begun above already fades in the same frame.
    StepDissolve(isDissolving, fade, dt, material);
}

// No guard: each touch during the dissolve heals the hero again.
void spiderMovementAI::OnTriggerEnter2D(Collider2D& other) {
    // A shot kills it once; each touch of the hero during the dissolve heals him again.
    if (other.CompareTag(tags::PlayerBullet)) {
        // Bullets that hit during the fade are ignored, so they add no further healing.
        if (isDissolving) return;
    } else if (!other.CompareTag(tags::Player)) {
        return;
    }
    // Switched off at once, so that the bite object is not active while the spider fades.
    if (bite) bite->SetActive(false);
    isDissolving = true;
    Invoke(calls::DestroyMinion, calls::kDestroyMinionDelay);
    HurtHero(engine(), playerMovement, -15);
    if (spiderBiteAI) spiderBiteAI->spiderIsDead = true;
}

void spiderMovementAI::DestroyMinion() {
    if (spider) engine().Destroy(spider.get());
}

void spiderMovementAI::Register(ComponentRegistry& r) {
    r.Add<spiderMovementAI>("spiderMovementAI")
        .Field("speedFollow", &spiderMovementAI::speedFollow)
        .Field("angryDistance", &spiderMovementAI::angryDistance)
        .Field("retreatDistance", &spiderMovementAI::retreatDistance)
        .Field("angry", &spiderMovementAI::angry)
        .Field("isBack2Origin", &spiderMovementAI::isBack2Origin)
        .Field("wasAngry", &spiderMovementAI::wasAngry)
        .Field("player", &spiderMovementAI::player)
        .Field("spider", &spiderMovementAI::spider)
        .Field("rb", &spiderMovementAI::rb)
        .Field("originX", &spiderMovementAI::originX)
        .Field("margen_inf", &spiderMovementAI::margen_inf)
        .Field("velIdle", &spiderMovementAI::velIdle)
        .Field("m_FacingRight", &spiderMovementAI::m_FacingRight)
        .Field("anim", &spiderMovementAI::anim)
        .Field("bite", &spiderMovementAI::bite)
        .Field("spiderBiteAI", &spiderMovementAI::spiderBiteAI)
        .Field("material", &spiderMovementAI::material)
        .Field("isDissolving", &spiderMovementAI::isDissolving)
        .Field("fade", &spiderMovementAI::fade);
}

}  // namespace jb
