#include "hero/register_player.h"

#include "hero/character_controller_2d.h"
#include "hero/player_movement.h"
#include "hud/bullet_counter.h"
#include "hud/health_bar.h"
#include "platform/looks/animator.h"
#include "platform/looks/particle_system.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_joystick.h"
#include "progression/data_manager.h"

namespace jb {

void RegisterPlayerComponents(ComponentRegistry& r) {
    using PM = PlayerMovement;
    r.Add<PlayerMovement>("PlayerMovement")
        .Field("dataManager", &PM::dataManager)
        .Field("controller", &PM::controller)
        .Field("animator", &PM::animator)
        .Field("btnJumpAnimator", &PM::btnJumpAnimator)
        .Field("btnPushAnimator", &PM::btnPushAnimator)
        .Field("btnDashAnimator", &PM::btnDashAnimator)
        .Field("btnShootAnimator", &PM::btnShootAnimator)
        .Field("joystick", &PM::joystick)
        .Field("joystickObject", &PM::joystickObject)
        .Field("joystickFloatingObject", &PM::joystickFloatingObject)
        .Field("myButtonJump", &PM::myButtonJump)
        .Field("myButtonPush", &PM::myButtonPush)
        .Field("myButtonMiniJump", &PM::myButtonMiniJump)
        .Field("myButtonDash", &PM::myButtonDash)
        .Field("btnJumpEnabled", &PM::btnJumpEnabled)
        .Field("btnPushEnabled", &PM::btnPushEnabled)
        .Field("btnDashEnabled", &PM::btnDashEnabled)
        .Field("btnShootEnabled", &PM::btnShootEnabled)
        .Field("btnJump", &PM::btnJump)
        .Field("btnPush", &PM::btnPush)
        .Field("btnDash", &PM::btnDash)
        .Field("btnMiniJump", &PM::btnMiniJump)
        .Field("runSpeed", &PM::runSpeed)
        .Field("cooldownGlide", &PM::cooldownGlide)
        .Field("cooldownDash", &PM::cooldownDash)
        .Field("m_WhatIsGround", &PM::m_WhatIsGround)
        .Field("m_GroundCheck", &PM::m_GroundCheck)
        .Field("takeOff", &PM::takeOff)
        .Field("rb", &PM::rb)
        .Field("horizontalMove", &PM::horizontalMove)
        .Field("jump", &PM::jump)
        .Field("glide", &PM::glide)
        .Field("dash", &PM::dash)
        .Field("crouch", &PM::crouch)
        .Field("miniJump", &PM::miniJump)
        .Field("crono", &PM::crono)
        .Field("time_prevGlide", &PM::time_prevGlide)
        .Field("time_prevDash", &PM::time_prevDash)
        .Field("time_prevJump", &PM::time_prevJump)
        .Field("time_prevMiniJump", &PM::time_prevMiniJump)
        .Field("time_sinceMiniJump", &PM::time_sinceMiniJump)
        .Field("timesPushed", &PM::timesPushed)
        .Field("maxHealth", &PM::maxHealth)
        .Field("currentHealth", &PM::currentHealth)
        .Field("healthBar", &PM::healthBar)
        .Field("alreadyDead", &PM::alreadyDead)
        .Field("maxBullets", &PM::maxBullets)
        .Field("currentBullets", &PM::currentBullets)
        .Field("firePoint", &PM::firePoint)
        .Field("firePointStanding", &PM::firePointStanding)
        .Field("firePointCrouching", &PM::firePointCrouching)
        .Field("bulletTemplate", &PM::bulletTemplate)
        .Field("bulletCounter", &PM::bulletCounter)
        .Field("number", &PM::number)
        .Field("collision", &PM::collision)
        .Field("spark1", &PM::spark1)
        .Field("spark2", &PM::spark2)
        .Field("smoke", &PM::smoke)
        .Field("health", &PM::health)
        .Field("deathEffect", &PM::deathEffect)
        .Field("player", &PM::player)
        .Field("level", &PM::level)
        .Field("isTutorial", &PM::isTutorial);

    using CC = CharacterController2D;
    r.Add<CharacterController2D>("CharacterController2D")
        .Field("bossLevel", &CC::bossLevel)
        .Field("pushing", &CC::pushing)
        .Field("animator", &CC::animator)
        .Field("m_miniJumpForce", &CC::m_miniJumpForce)
        .Field("m_GlideForce", &CC::m_GlideForce)
        .Field("m_GlideTime", &CC::m_GlideTime)
        .Field("m_CrouchSpeed", &CC::m_CrouchSpeed)
        .Field("m_MovementSmoothing", &CC::m_MovementSmoothing)
        .Field("m_AirControl", &CC::m_AirControl)
        .Field("m_WhatIsGround", &CC::m_WhatIsGround)
        .Field("m_GroundCheck", &CC::m_GroundCheck)
        .Field("m_CeilingCheck", &CC::m_CeilingCheck)
        .Field("m_CrouchDisableCollider", &CC::m_CrouchDisableCollider)
        .Field("m_CapsuleBaseCollider", &CC::m_CapsuleBaseCollider)
        .Field("m_JumpEnableCollider", &CC::m_JumpEnableCollider)
        .Field("m_DashEnableCollider", &CC::m_DashEnableCollider)
        .Field("m_GlideEnableCollider", &CC::m_GlideEnableCollider)
        .Field("m_Grounded", &CC::m_Grounded)
        .Field("m_PhysicsBody", &CC::m_PhysicsBody)
        .Field("m_FacingRight", &CC::m_FacingRight)
        .Field("m_Velocity", &CC::m_Velocity)
        .Field("OnLandEvent", &CC::OnLandEvent)
        .Field("OnCrouchEvent", &CC::OnCrouchEvent)
        .Field("m_wasCrouching", &CC::m_wasCrouching);
}

}  // namespace jb
