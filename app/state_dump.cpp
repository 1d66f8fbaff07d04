/*
 * Builds one JSON object from a running engine: clock values and the scene first, then an entry
 * per object, then log, cues, services and preferences. StateDump looks up the component registry
 * once and hands it to ObjectJson, which uses it to turn components into fields. Keys that do not
 * apply, such as velocity without a Rigidbody2D, are left out instead of set to null, so readers
 * must test for them.
 */
#include "app/state_dump.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/looks/animator.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/asset_content.h"
#include "platform/scene/field_io.h"
#include "platform/scene/layers.h"

namespace jb {
namespace {
using json = nlohmann::json;

// Rounded so that dumps stay readable and do not flicker in the last bits.
double R(double v) {
    // Adding 0.0 turns negative zero into plain zero: -0.000001 rounds to -0.0, which would
    // otherwise print with its sign and differ from 0.0.
    return std::round(v * 1e5) / 1e5 + 0.0;
}
json V3(Vector3 v) {
    return json::array({R(v.x), R(v.y), R(v.z)});
}
json V2(Vector2 v) {
    return json::array({R(v.x), R(v.y)});
}

json ObjectJson(GameObject& go, const ComponentRegistry* registry) {
    json o;
    o["id"] = go.id();
    o["name"] = go.name();
    o["path"] = ObjectPath(go);
    o["tag"] = go.tag();
    o["layer"] = go.layer();
    o["active"] = go.activeInHierarchy();
    o["position"] = V3(go.transform().position());
    o["rotation"] = V3(go.transform().eulerAngles());
    if (auto* rb = go.GetComponent<Rigidbody2D>()) o["velocity"] = V2(rb->velocity());
    json comps = json::object();
    for (const auto& c : go.components()) {
        // A component whose type the registry does not know is skipped; with a null registry that
        // is all of them, and "components" stays an empty object.
        const ComponentType* t = registry ? registry->Find(c->typeName()) : nullptr;
        if (!t) continue;
        json fields = ComponentFields(*c, *t);
        fields["enabled"] = c->enabled();
        comps[c->typeName()] = std::move(fields);
    }
    o["components"] = std::move(comps);
    if (auto* anim = go.GetComponent<Animator>()) {
        json params = json::object();
        for (const AnimParam& p : anim->parameters()) {
            switch (p.type) {
                case AnimParamType::Float:
                    params[p.name] = R(p.floatValue);
                    break;
                case AnimParamType::Int:
                    params[p.name] = p.intValue;
                    break;
                // Parameters that are neither Float nor Int are reported by their boolValue.
                default:
                    params[p.name] = p.boolValue;
                    break;
            }
        }
        o["animator"] = {{"state", anim->currentState()}, {"parameters", std::move(params)}};
    }
    return o;
}

}  // namespace

json StateDump(Engine& engine) {
    json d;
    Time& t = engine.time();
    d["frame"] = t.frameCount();
    d["time"] = R(t.time());
    d["unscaledTime"] = R(t.unscaledTime());
    d["realtime"] = R(t.realtimeSinceStartup());
    d["timeScale"] = R(t.timeScale());
    d["scene"] = engine.activeSceneIndex();
    if (!engine.activeScene().path.empty()) d["sceneFile"] = engine.activeScene().path;
    // Null when the engine's content is of another kind; the dump then goes on without component
    // fields.
    auto* content = dynamic_cast<AssetContent*>(engine.content());
    const ComponentRegistry* registry = content ? &content->registry() : nullptr;
    json objects = json::array();
    for (GameObject* go : engine.AllObjects()) objects.push_back(ObjectJson(*go, registry));
    d["objects"] = std::move(objects);
    json log = json::array();
    for (const LogLine& l : Log::Take())
        log.push_back({{"level", Log::LevelName(l.level)}, {"text", l.text}});
    d["log"] = std::move(log);
    d["cues"] = Trace::TakeCues();
    d["services"] = Trace::TakeServices();
    json prefs = json::object();
    // Both branches are wrapped in json because a bare conditional would convert the int to
    // double, and 3 would print as 3.0.
    for (const PrefsStore::Entry& e : engine.prefs().All())
        prefs[e.key] = e.type == PrefsStore::Type::Int ? json(e.intValue) : json(R(e.floatValue));
    d["prefs"] = std::move(prefs);
    return d;
}

}  // namespace jb
