/*
 * Drives a flying enemy that keeps its distance, shoots on a timer and can be knocked out and
 * revived. Update hands the vertical motion to Hover, moves only x itself, and starts ShootTiming
 * as a routine when the shot timer has run out. TakeDamage and IncreaseLevel switch isKnockedOut,
 * which Update reads to stop or resume following and shooting. Hover still runs while it is
 * knocked out.
 */
#include "enemies/evil_movement_ai.h"

#include "enemies/hover.h"
#include "hero/hero_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/looks/animator.h"
#include "platform/looks/particle_system.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/sound_cues.h"
#include "vocabulary/tags.h"

namespace jb {

namespace {
constexpr Color kKnockedOutTint{87.f / 255.f, 87.f / 255.f, 87.f / 255.f, 1.f};
}

// Found on creation: the stage progression may revive us before our Start.
void EvilMovementAI::Awake() {
    rb = GetComponent<Rigidbody2D>();
    sprite = GetComponent<SpriteRenderer>();
    if (!anim) anim = GetComponent<Animator>();
}

void EvilMovementAI::Start() {
    if (GameObject* hero = engine().FindWithTag(tags::Player)) player = &hero->transform();
    high = transform().position().y;
    // The first shot waits a full interval instead of leaving on the first frame.
    timeBtwShots = startTimeBtwShots;
    currentHealth = maxHealth;
    // The casts keep this from being an integer division, which would give 0 for any health below
    // the maximum.
    SetBar(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
}

void EvilMovementAI::Update() {
    Vector3 pos = transform().position();
    Hover(rb.get(), pos.y, high, margen_inf, velLEv);

    if (!isKnockedOut && player) {
        Vector2 me = Xy(pos);
        Vector2 hero = Xy(player->position());
        float d = Vector2::Distance(me, hero);
        float step = 0;
        // Between the two distances it holds still. With stoppingDistance 10 and retreatDistance
        // 6, a gap of 12 approaches, 8 stays and 5 backs off through a negative step.
        if (d > stoppingDistance)
            step = speedFollow;
        else if (d < retreatDistance)
            step = -speedRetreat;
        if (step != 0) {
            // The step is measured along the line to the hero, so less of it is horizontal when he
            // is far above or below: for an offset of (3, 4) and a step of 1, x changes by 0.6.
            Vector2 p = mathf::MoveTowards(me, hero, step * time().deltaTime());
            // Only the horizontal part: the bob owns the height.
            transform().setPosition({p.x, transform().position().y, 0});
        }
    }

    // While knocked out, the timer is neither counted down nor reset, so after a revival it
    // carries on from where it stopped.
    if (RunOut(timeBtwShots)) {
        if (!isKnockedOut) {
            StartRoutine(ShootTiming());
            timeBtwShots = startTimeBtwShots;
        }
    } else if (!isKnockedOut) {
        timeBtwShots -= time().deltaTime();
    }
}

Routine EvilMovementAI::ShootTiming() {
    if (anim) anim->SetBool(anim::attack_n, true);
    co_await WaitForSecondsRealtime(0);
    // The position is read after the wait, so the shot leaves from where the shooter is now: from
    // (10, 5) it appears at (8.4, 6.85).
    Vector3 p = transform().position();
    engine().Instantiate(projectile, {p.x - 1.6f, p.y + 1.85f, 0}, Quaternion{});
    // Real-time waits keep the length of the attack pose independent of the time scale.
    co_await WaitForSecondsRealtime(0.15f);
    if (anim) anim->SetBool(anim::attack_n, false);
}

void EvilMovementAI::TakeDamage(int damage) {
    // Hits on a knocked-out shooter take nothing off; they fall into the branch below, which
    // leaves health at 0 and skips the one-time checkpoint activation.
    if (!isKnockedOut) currentHealth -= damage;
    if (currentHealth <= 0) {
        SetBar(0);
        currentHealth = 0;
        if (sprite) sprite->color = kKnockedOutTint;
        if (!isKnockedOut) {
            isKnockedOut = true;
            if (checkPoint) checkPoint->SetActive(true);
        }
    } else {
        SetBar(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
    }
}

void EvilMovementAI::IncreaseLevel() {
    currentHealth = maxHealth;
    SetBar(1);
    PlayCue(engine(), cues::EnemyLevelUp);
    if (levelUpEffect) levelUpEffect->Play();
    // Undoes the tint that TakeDamage applied at zero health.
    if (sprite) sprite->color = Color::white();
    isKnockedOut = false;
}

void EvilMovementAI::SetBar(float fill) {
    if (healthBar) healthBar->transform().setLocalScale({fill, 1, 1});
}

void EvilMovementAI::Register(ComponentRegistry& r) {
    r.Add<EvilMovementAI>("EvilMovementAI")
        .Field("speedFollow", &EvilMovementAI::speedFollow)
        .Field("speedRetreat", &EvilMovementAI::speedRetreat)
        .Field("stoppingDistance", &EvilMovementAI::stoppingDistance)
        .Field("retreatDistance", &EvilMovementAI::retreatDistance)
        .Field("player", &EvilMovementAI::player)
        .Field("rb", &EvilMovementAI::rb)
        .Field("sprite", &EvilMovementAI::sprite)
        .Field("high", &EvilMovementAI::high)
        .Field("margen_inf", &EvilMovementAI::margen_inf)
        .Field("velLEv", &EvilMovementAI::velLEv)
        .Field("timeBtwShots", &EvilMovementAI::timeBtwShots)
        .Field("startTimeBtwShots", &EvilMovementAI::startTimeBtwShots)
        .Field("projectile", &EvilMovementAI::projectile)
        .Field("anim", &EvilMovementAI::anim)
        .Field("maxHealth", &EvilMovementAI::maxHealth)
        .Field("currentHealth", &EvilMovementAI::currentHealth)
        .Field("healthBar", &EvilMovementAI::healthBar)
        .Field("levelUpEffect", &EvilMovementAI::levelUpEffect)
        .Field("checkPoint", &EvilMovementAI::checkPoint)
        .Field("isKnockedOut", &EvilMovementAI::isKnockedOut);
}

}  // namespace jb
