/*
 * Small components that log trigger contacts, push a body, play impact sounds, shake the camera
 * and show the frame rate. They do their work in engine callbacks such as Start, FixedUpdate and
 * the contact handlers, and several keep public counters of what happened. The registration at the
 * end binds names to the types and to the fields meant to be reached by name.
 */
#include "app/sandbox_components.h"

#include <cmath>
#include <cstdio>

#include "app/component_list.h"
#include "camera/camera_shake.h"
#include "menus/settings_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/cue_player.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/text.h"
#include "vocabulary/input_names.h"
#include "vocabulary/sound_cues.h"

namespace jb {

void TriggerLogger::OnTriggerEnter2D(Collider2D& other) {
    ++enterCount;
    Log::Info(label + " begin " + other.gameObject().name());
}

void TriggerLogger::OnTriggerStay2D(Collider2D& /*other*/) {
    // Every step of every overlap would drown the log; the count is in the dumps.
    ++stayCount;
}

// The logged figure is a running total, as nothing here resets stayCount: overlaps of 3 and then 4
// steps log 3 and then 7.
void TriggerLogger::OnTriggerExit2D(Collider2D& other) {
    ++exitCount;
    Log::Info(label + " end " + other.gameObject().name() + " after " + std::to_string(stayCount) +
              " continues");
}

// A joystick that is already set is kept. The search may find none, and Deflection then uses the
// axis alone.
void BoxPusher::Start() {
    if (!joystick) joystick = engine().FindObjectOfType<OnScreenJoystick>();
}

// The stick replaces the axis only while held and strictly further out: with the axis at -0.5, a
// stick at 0.8 gives 0.8, but one at 0.5 leaves -0.5.
float BoxPusher::Deflection() const {
    float x = input().GetAxis(input::Horizontal);
    if (joystick && joystick->isHeld() && std::fabs(joystick->Horizontal()) > std::fabs(x))
        x = joystick->Horizontal();
    return x;
}

void BoxPusher::FixedUpdate() {
    auto* body = GetComponent<Rigidbody2D>();
    float x = Deflection();
    if (!body || x == 0) return;
    // Speed along the push, negative when the body moves against it. At velocity -6 a push to the
    // right sees -6 and brakes with full force, while a push to the left sees 6 and is dropped at
    // maxSpeed 5.
    float along = body->velocity().x * (x > 0 ? 1.f : -1.f);
    if (along >= maxSpeed) return;
    body->AddForce({x * force, 0});
}

ImpactSound::ImpactSound() : cue(cues::Bullets) {}

void ImpactSound::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.relativeVelocity.magnitude() < minSpeed) return;
    double now = time().timeAsDouble();
    if (now - last_ < minInterval) return;
    // Set before PlayCue, so a cue that does not play also starts the interval; played counts only
    // the successes.
    last_ = now;
    if (!PlayCue(engine(), cue)) return;
    ++played;
}

SandboxPanel::SandboxPanel() {
    RegisterMethod("ShakeCamera", [this] { ShakeCamera(); });
}

void SandboxPanel::Start() {
    // SettingsAudio has read the saved volume by now (it starts first on this object).
    if (auto* settings = GetComponent<SettingsAudio>()) settings->SetSlider();
}

void SandboxPanel::ShakeCamera() {
    // Counted even when there is no camera shaker, so shakes is the number of requests.
    ++shakes;
    if (CameraShake::Instance) CameraShake::Instance->ShakeCamera(shakeIntensity, shakeTime);
}

void FpsCounter::Update() {
    float dt = time().unscaledDeltaTime();
    // A frame without elapsed time has no rate, and as the first one it would leave averageDelta
    // at 0 for the divisions below.
    if (dt <= 0) return;
    // The first frame seeds the average, and later ones pull it by their share: an average of
    // 0.020 and a frame of 0.010 give 0.019 with smoothing 0.1.
    averageDelta = averageDelta > 0 ? averageDelta + (dt - averageDelta) * smoothing : dt;
    sinceRefresh_ += dt;
    // sinceRefresh_ starts at 1e9, so the first measured frame that has a text writes at once.
    if (sinceRefresh_ < refreshInterval || !text) return;
    sinceRefresh_ = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f fps  %.1f ms", 1.0 / averageDelta, 1000.0 * averageDelta);
    text->text = buf;
}

void RegisterSandboxComponents(ComponentRegistry& r) {
    r.Add<TriggerLogger>("TriggerLogger")
        .Field("label", &TriggerLogger::label)
        .Field("enterCount", &TriggerLogger::enterCount)
        .Field("stayCount", &TriggerLogger::stayCount)
        .Field("exitCount", &TriggerLogger::exitCount);
    r.Add<BoxPusher>("BoxPusher")
        .Field("force", &BoxPusher::force)
        .Field("maxSpeed", &BoxPusher::maxSpeed)
        .Field("joystick", &BoxPusher::joystick);
    r.Add<ImpactSound>("ImpactSound")
        .Field("cue", &ImpactSound::cue)
        .Field("minSpeed", &ImpactSound::minSpeed)
        .Field("minInterval", &ImpactSound::minInterval)
        .Field("played", &ImpactSound::played);
    r.Add<SandboxPanel>("SandboxPanel")
        .Field("shakeIntensity", &SandboxPanel::shakeIntensity)
        .Field("shakeTime", &SandboxPanel::shakeTime)
        .Field("shakes", &SandboxPanel::shakes);
    r.Add<FpsCounter>("FpsCounter")
        .Field("text", &FpsCounter::text)
        .Field("smoothing", &FpsCounter::smoothing)
        .Field("refreshInterval", &FpsCounter::refreshInterval)
        .Field("averageDelta", &FpsCounter::averageDelta);
}

}  // namespace jb
