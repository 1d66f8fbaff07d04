/*
 * Ties the looks components to the names their settings are read and written under. Plain members
 * are registered as fields, while values that need checking or sit behind setters go through a
 * pair of functions, one reading JSON into the component and one writing it back. Each pair must
 * agree on its format, so that what the writer puts out is accepted by the reader. A reader
 * reports bad input by returning false.
 */
#include "platform/looks/register_looks.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/looks/animator.h"
#include "platform/looks/camera.h"
#include "platform/looks/line_renderer.h"
#include "platform/looks/particle_system.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/looks/virtual_camera.h"

namespace jb {
namespace {
using json = nlohmann::json;

bool ControllerFrom(Animator& a, const json& j, std::string* error) {
    // Null is valid input and takes the controller away, matching the null that ControllerTo
    // writes for an animator without one.
    if (j.is_null()) {
        a.SetController(nullptr);
        return true;
    }
    // Filled in apart from the animator and handed over only on success, so a failed read leaves
    // the current controller in place.
    auto c = std::make_shared<AnimatorController>();
    if (!AnimatorControllerFromJson(j, *c, error)) return false;
    a.SetController(std::move(c));
    return true;
}

void ControllerTo(Animator& a, json& j) {
    if (a.controller())
        AnimatorControllerToJson(*a.controller(), j);
    else
        j = nullptr;
}

bool MaterialFrom(SpriteRenderer& s, const json& j, std::string* error) {
    if (!j.is_object()) {
        // The caller may pass no error string, so it is tested before each write.
        if (error) *error = "expected {\"_Name\": number, ...}";
        return false;
    }
    for (auto& [name, v] : j.items()) {
        if (!v.is_number()) {
            if (error) *error = "material float '" + name + "' must be a number";
            return false;
        }
        // Entries are merged into the floats already there: names the object leaves out keep their
        // values, and those ahead of a bad entry stay set.
        s.SetFloat(name, v.get<float>());
    }
    return true;
}

void MaterialTo(SpriteRenderer& s, json& j) {
    // Starting from an empty object makes a renderer without floats write {}, which MaterialFrom
    // accepts; it would refuse null.
    j = json::object();
    for (const auto& [name, v] : s.materialFloats()) j[name] = v;
}

bool PositionsFrom(LineRenderer& l, const json& j, std::string* error) {
    // Points gather here first, so a bad list leaves the line as it was.
    std::vector<Vector3> points;
    bool ok = j.is_array();
    // Testing ok in the condition stops at the first bad point and keeps a value that is not an
    // array from being indexed at all.
    for (size_t i = 0; ok && i < j.size(); ++i) {
        const json& p = j[i];
        // The size checks must come before p[0], p[1] and p[2], as reading past the end of a const
        // JSON array is undefined.
        ok = p.is_array() && p.size() >= 2 && p.size() <= 3 && p[0].is_number() &&
             p[1].is_number() && (p.size() < 3 || p[2].is_number());
        // A point of two numbers lies at z 0: [1, 2] becomes (1, 2, 0) and is written back as [1,
        // 2, 0].
        if (ok)
            points.push_back(
                {p[0].get<float>(), p[1].get<float>(), p.size() > 2 ? p[2].get<float>() : 0.f});
    }
    if (!ok) {
        if (error) *error = "expected a list of [x, y] or [x, y, z]";
        return false;
    }
    l.SetPositions(std::move(points));
    return true;
}

void PositionsTo(LineRenderer& l, json& j) {
    j = json::array();
    // Writes the points as stored, not WorldPositions(), or a line kept in local space would have
    // its transform applied again after reading back.
    for (Vector3 p : l.positions()) j.push_back(json::array({p.x, p.y, p.z}));
}

}  // namespace

void RegisterLooksComponents(ComponentRegistry& registry) {
    registry.Add<Animator>("Animator")
        .Custom("controller", ControllerFrom, ControllerTo)
        .Field("speed", &Animator::speed);

    registry.Add<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("frame", &SpriteRenderer::frame)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("fitSheet", &SpriteRenderer::fitSheet)
        .Field("fitFeet", &SpriteRenderer::fitFeet)
        .Field("fitHeight", &SpriteRenderer::fitHeight)
        .Custom("materialFloats", MaterialFrom, MaterialTo);

    // The reader for isPlaying accepts any value and drops it, so data holding that key, such as a
    // dump, is not refused on its account.
    registry.Add<ParticleSystem>("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColor2", &ParticleSystem::startColor2)
        .Field("randomColor", &ParticleSystem::randomColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("direction", &ParticleSystem::direction)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        // Read back in dumps; a data file cannot set it.
        .Custom(
            "isPlaying", [](ParticleSystem&, const nlohmann::json&, std::string*) { return true; },
            [](ParticleSystem& p, nlohmann::json& j) { j = p.isPlaying(); });

    registry.Add<LineRenderer>("LineRenderer")
        .Custom("positions", PositionsFrom, PositionsTo)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("sortingOrder", &LineRenderer::sortingOrder);

    registry.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);

    // Only settings are listed. The aim, lead, drop and noise time are running state, which
    // LateUpdate builds up from the first frame on.
    registry.Add<VirtualCamera>("VirtualCamera")
        .Field("follow", &VirtualCamera::follow)
        .Field("confineToMap", &VirtualCamera::confineToMap)
        .Field("offset", &VirtualCamera::offset)
        .Field("damping", &VirtualCamera::damping)
        .Field("deadZone", &VirtualCamera::deadZone)
        .Field("lookAheadTime", &VirtualCamera::lookAheadTime)
        .Field("lookAheadMax", &VirtualCamera::lookAheadMax)
        .Field("lookAheadSmoothing", &VirtualCamera::lookAheadSmoothing)
        .Field("deadZoneDown", &VirtualCamera::deadZoneDown)
        .Field("dampingDown", &VirtualCamera::dampingDown)
        .Field("lookDownTime", &VirtualCamera::lookDownTime)
        .Field("lookDownMin", &VirtualCamera::lookDownMin)
        .Field("lookDownMax", &VirtualCamera::lookDownMax)
        .Field("lookDownSmoothing", &VirtualCamera::lookDownSmoothing)
        .Field("settleTime", &VirtualCamera::settleTime)
        .Field("snapOnStart", &VirtualCamera::snapOnStart)
        .Field("amplitudeGain", &VirtualCamera::amplitudeGain)
        .Field("frequencyGain", &VirtualCamera::frequencyGain)
        .Field("noiseAmplitude", &VirtualCamera::noiseAmplitude)
        .Field("noiseFrequency", &VirtualCamera::noiseFrequency);
}

}  // namespace jb
