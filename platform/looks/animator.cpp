/*
 * Loads animation controllers from JSON, writes them back, and runs them on an object. Loading
 * resolves names to indexes: parameters come first, then states, then the transitions that refer
 * to both. An Animator copies the controller's parameters in the same order, so a condition's
 * index is good for either list. Game code changes those values between updates; Update advances
 * the clip time, takes the first transition that is allowed, and passes the resulting frame to the
 * sprite renderer. The controller itself stays unchanged and shared, while values, state and time
 * belong to each animator.
 */
#include "platform/looks/animator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/looks/sprite_renderer.h"

namespace jb {
namespace {
using json = nlohmann::json;

// Returns false so that a reader can report and leave in one statement. The message is dropped
// when the caller passed no error string.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Stops at the first key outside the list and names it in the error. A reader that learns a new
// key must add it to its list here too, or data using it will be refused.
bool OnlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& where,
              std::string* error) {
    for (auto& [k, _] : j.items()) {
        bool known = false;
        for (const char* key : keys) known = known || k == key;
        if (!known) return Fail(error, where + ": unknown key '" + k + "'");
    }
    return true;
}

// These words must match the ones ReadParameters accepts, or a written controller would not load
// again.
const char* TypeName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Float:
            return "float";
        case AnimParamType::Int:
            return "int";
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Trigger:
            return "trigger";
    }
    return "bool";
}

// A parameter value from data: a number for floats and ints, true/false for the others.
bool ReadValue(const json& v, AnimParam& p, const std::string& where, std::string* error) {
    switch (p.type) {
        case AnimParamType::Float:
            // Whole numbers pass as well, so a float may be given as 3.
            if (!v.is_number()) return Fail(error, where + ": expected a number");
            p.floatValue = v.get<float>();
            return true;
        case AnimParamType::Int:
            // A number written with a decimal point is refused even when its value is whole: 2 is
            // accepted, 2.0 is not.
            if (!v.is_number_integer()) return Fail(error, where + ": expected a whole number");
            p.intValue = v.get<int>();
            return true;
        case AnimParamType::Bool:
        case AnimParamType::Trigger:
            if (!v.is_boolean()) return Fail(error, where + ": expected true or false");
            p.boolValue = v.get<bool>();
            return true;
    }
    return true;
}

// The counterpart of ReadValue: it picks the field by type, with bools and triggers sharing
// boolValue.
json WriteValue(const AnimParam& p) {
    switch (p.type) {
        case AnimParamType::Float:
            return p.floatValue;
        case AnimParamType::Int:
            return p.intValue;
        default:
            return p.boolValue;
    }
}

struct OpKey {
    const char* key;
    AnimConditionOp op;
};
// Reading and writing share this table. The Trigger operation has no key of its own because it is
// spelled as a condition with just a parameter name.
constexpr OpKey kOps[] = {{"equals", AnimConditionOp::Equals},
                          {"notEquals", AnimConditionOp::NotEquals},
                          {"greater", AnimConditionOp::Greater},
                          {"less", AnimConditionOp::Less}};

// Resolves one condition against the parameters already in the controller, so these must be loaded
// first. The parameter's type decides which comparisons are allowed and what kind of value they
// take.
bool ReadCondition(const json& j, const AnimatorController& c, AnimCondition& out,
                   const std::string& where, std::string* error) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
        return Fail(error, where + ": a condition needs a \"param\" name");
    if (!OnlyKeys(j, {"param", "equals", "notEquals", "greater", "less"}, where, error))
        return false;
    const std::string name = j["param"].get<std::string>();
    // The index is kept instead of the name, which spares a name search each time the condition is
    // tested.
    out.param = c.FindParameter(name);
    if (out.param < 0) return Fail(error, where + ": unknown parameter '" + name + "'");
    const AnimParam& p = c.parameters[static_cast<size_t>(out.param)];
    int ops = 0;
    for (const OpKey& k : kOps) {
        if (!j.contains(k.key)) continue;
        ++ops;
        out.op = k.op;
        const json& v = j[k.key];
        // A trigger is either set or not, so a comparison such as "equals" is an error even with a
        // value of true.
        if (p.type == AnimParamType::Trigger)
            return Fail(error, where + ": trigger '" + name + "' takes no comparison");
        if (p.type == AnimParamType::Bool) {
            if (k.op != AnimConditionOp::Equals && k.op != AnimConditionOp::NotEquals)
                return Fail(error,
                            where + ": bool '" + name + "' compares with equals or notEquals");
            if (!v.is_boolean()) return Fail(error, where + ": expected true or false");
            // Holds compares everything as floats. With "equals": false the stored value is 0,
            // which matches a bool that is off, since that also reads as 0.
            out.value = v.get<bool>() ? 1.f : 0.f;
        } else {
            if (!v.is_number()) return Fail(error, where + ": expected a number");
            out.value = v.get<float>();
        }
    }
    // A range needs two entries in the conditions list: "greater": 2 and "less": 5 in one
    // condition are refused, because a condition has room for one operation and one value.
    if (ops > 1) return Fail(error, where + ": one comparison per condition");
    if (ops == 0) {
        // {"param": "X"} alone: a trigger that is set, or a bool that is true.
        if (p.type == AnimParamType::Trigger) {
            out.op = AnimConditionOp::Trigger;
        } else if (p.type == AnimParamType::Bool) {
            out.op = AnimConditionOp::Equals;
            out.value = 1;
        } else {
            // Floats and ints have no natural meaning for a bare name, so they must state a
            // comparison.
            return Fail(error, where + ": '" + name + "' needs greater, less, equals or notEquals");
        }
    }
    return true;
}

}  // namespace

// Returns the first match, or -1 when there is none. Callers must test for -1 before using the
// result as an index.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// A missing list is valid and leaves the controller without parameters. A parameter without a type
// becomes a bool, and one without a default keeps the zero or false it was built with.
bool ReadParameters(const json& j, AnimatorController& out, std::string* error) {
    if (j.contains("parameters")) {
        if (!j["parameters"].is_array()) return Fail(error, "parameters: expected a list");
        for (const json& pj : j["parameters"]) {
            if (!pj.is_object() || !pj.contains("name") || !pj["name"].is_string())
                return Fail(error, "parameters: each needs a \"name\"");
            AnimParam p;
            p.name = pj["name"].get<std::string>();
            const std::string where = "parameter '" + p.name + "'";
            if (!OnlyKeys(pj, {"name", "type", "default"}, where, error)) return false;
            std::string type = pj.value("type", std::string("bool"));
            if (type == "float")
                p.type = AnimParamType::Float;
            else if (type == "int")
                p.type = AnimParamType::Int;
            else if (type == "bool")
                p.type = AnimParamType::Bool;
            else if (type == "trigger")
                p.type = AnimParamType::Trigger;
            else
                return Fail(error, where + ": type must be float, int, bool or trigger");
            // The type has to be settled before this, since ReadValue uses it to choose the
            // accepted JSON kind and the field to fill.
            if (pj.contains("default") && !ReadValue(pj["default"], p, where, error)) return false;
            // Lookups stop at the first match, so a second parameter of the same name could never
            // be reached.
            if (out.FindParameter(p.name) >= 0) return Fail(error, where + " declared twice");
            out.parameters.push_back(std::move(p));
        }
    }
    return true;
}

// One state's clip and entry values; every state's name is known by now.
bool ReadState(const json& sj, AnimatorController& out, AnimState& s, std::string* error) {
    const std::string where = "state '" + s.name + "'";
    if (!OnlyKeys(sj, {"name", "clip", "frames", "fps", "loop", "onEnter"}, where, error))
        return false;
    if (sj.contains("clip")) {
        if (!sj["clip"].is_string()) return Fail(error, where + ": clip must be a sprite name");
        s.clip.sprite = sj["clip"].get<std::string>();
    }
    if (sj.contains("frames")) {
        // With at least one frame, the remainder in currentFrame never divides by zero.
        if (!sj["frames"].is_number_integer() || sj["frames"].get<int>() < 1)
            return Fail(error, where + ": frames must be a whole number of at least 1");
        s.clip.frames = sj["frames"].get<int>();
    }
    if (sj.contains("fps")) {
        // Together with the frame check this gives each loaded clip a length above zero.
        if (!sj["fps"].is_number() || sj["fps"].get<float>() <= 0)
            return Fail(error, where + ": fps must be a positive number");
        s.clip.fps = sj["fps"].get<float>();
    }
    if (sj.contains("loop")) {
        if (!sj["loop"].is_boolean()) return Fail(error, where + ": loop must be true or false");
        s.clip.loop = sj["loop"].get<bool>();
    }
    if (sj.contains("onEnter")) {
        if (!sj["onEnter"].is_object())
            return Fail(error, where + ": onEnter must map parameter names to values");
        for (auto& [name, v] : sj["onEnter"].items()) {
            int pi = out.FindParameter(name);
            if (pi < 0)
                return Fail(error, where + ": onEnter names unknown parameter '" + name + "'");
            // Starts from a copy of the declared parameter, so the entry carries the right name
            // and type and ReadValue can check the new value against that type. The declared
            // default is not touched.
            AnimParam p = out.parameters[static_cast<size_t>(pi)];
            if (!ReadValue(v, p, where + " onEnter '" + name + "'", error)) return false;
            s.onEnter.push_back(std::move(p));
        }
    }
    return true;
}

// Works in two passes over the same list. An empty list is an error because the animator needs a
// state to start in.
bool ReadStates(const json& j, AnimatorController& out, std::string* error) {
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return Fail(error, "controller: needs a non-empty \"states\" list");
    // Names first, so onEnter and transitions may name any state.
    for (const json& sj : j["states"]) {
        if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string())
            return Fail(error, "states: each needs a \"name\"");
        AnimState s;
        s.name = sj["name"].get<std::string>();
        if (out.FindState(s.name) >= 0) return Fail(error, "state '" + s.name + "' declared twice");
        out.states.push_back(std::move(s));
    }
    // The first pass added exactly one state per JSON entry, so both lists can be walked with the
    // same index.
    for (size_t i = 0; i < out.states.size(); ++i)
        if (!ReadState(j["states"][i], out, out.states[i], error)) return false;
    return true;
}

// Must run after ReadStates. Without the key the index stays 0, so the first state in the list is
// the starting one.
bool ReadDefaultState(const json& j, AnimatorController& out, std::string* error) {
    if (j.contains("defaultState")) {
        if (!j["defaultState"].is_string())
            return Fail(error, "defaultState: expected a state name");
        out.defaultState = out.FindState(j["defaultState"].get<std::string>());
        if (out.defaultState < 0)
            return Fail(error, "defaultState: unknown state '" +
                                   j["defaultState"].get<std::string>() + "'");
    }
    return true;
}

bool ReadTransition(const json& tj, const std::string& where, AnimatorController& out,
                    std::string* error) {
    if (!tj.is_object() || !tj.contains("from") || !tj.contains("to") || !tj["from"].is_string() ||
        !tj["to"].is_string())
        return Fail(error, where + ": needs \"from\" and \"to\" state names");
    if (!OnlyKeys(tj, {"from", "to", "conditions", "exitTime", "toSelf"}, where, error))
        return false;
    AnimTransition t;
    const std::string from = tj["from"].get<std::string>();
    const std::string to = tj["to"].get<std::string>();
    // The word "any" is taken before state names are searched and leaves from at kAnyState.
    if (from != "any") {
        t.from = out.FindState(from);
        if (t.from < 0) return Fail(error, where + ": unknown state '" + from + "'");
    }
    t.to = out.FindState(to);
    if (t.to < 0) return Fail(error, where + ": unknown state '" + to + "'");
    if (tj.contains("exitTime")) {
        if (!tj["exitTime"].is_number()) return Fail(error, where + ": exitTime must be a number");
        // The flag is separate from the time because a transition without the key has no clip time
        // to wait for and may fire as soon as its conditions hold.
        t.hasExitTime = true;
        t.exitTime = tj["exitTime"].get<float>();
    }
    if (tj.contains("toSelf")) {
        if (!tj["toSelf"].is_boolean())
            return Fail(error, where + ": toSelf must be true or false");
        t.toSelf = tj["toSelf"].get<bool>();
    }
    if (tj.contains("conditions")) {
        if (!tj["conditions"].is_array()) return Fail(error, where + ": conditions must be a list");
        for (const json& cj : tj["conditions"]) {
            AnimCondition c;
            if (!ReadCondition(cj, out, c, where, error)) return false;
            t.conditions.push_back(c);
        }
    }
    // Added at the end in file order, which is also its priority: Update takes the first
    // transition that fits.
    out.transitions.push_back(std::move(t));
    return true;
}

bool ReadTransitions(const json& j, AnimatorController& out, std::string* error) {
    if (!j.contains("transitions")) return true;
    if (!j["transitions"].is_array()) return Fail(error, "transitions: expected a list");
    // Transitions have no names, so errors identify them by position, counting from 0.
    int n = 0;
    for (const json& tj : j["transitions"])
        if (!ReadTransition(tj, "transition " + std::to_string(n++), out, error)) return false;
    return true;
}

}  // namespace

bool AnimatorControllerFromJson(const json& j, AnimatorController& out, std::string* error) {
    // Clears whatever the caller passed in. A failed load can leave the part read before the
    // error, so the result is usable only when true is returned.
    out = {};
    if (!j.is_object()) return Fail(error, "controller: expected an object");
    if (!OnlyKeys(j, {"parameters", "states", "transitions", "defaultState"}, "controller", error))
        return false;
    // The order matters, as each step looks up names stored by earlier ones, and && stops at the
    // first failure so that its message is kept.
    return ReadParameters(j, out, error) && ReadStates(j, out, error) &&
           ReadDefaultState(j, out, error) && ReadTransitions(j, out, error);
}

// Turns indexes back into names, in the format the reader takes. The indexes are used without a
// range check, so the controller must be consistent, as a successfully loaded one is.
void AnimatorControllerToJson(const AnimatorController& c, json& j) {
    j = json::object();
    json params = json::array();
    for (const AnimParam& p : c.parameters)
        params.push_back(
            {{"name", p.name}, {"type", TypeName(p.type)}, {"default", WriteValue(p)}});
    j["parameters"] = std::move(params);
    json states = json::array();
    for (const AnimState& s : c.states) {
        json sj = {{"name", s.name},
                   {"clip", s.clip.sprite},
                   {"frames", s.clip.frames},
                   {"fps", s.clip.fps},
                   {"loop", s.clip.loop}};
        // Values set on entry are written as a map from parameter name to value, and left out when
        // there are none.
        if (!s.onEnter.empty()) {
            json enter = json::object();
            for (const AnimParam& p : s.onEnter) enter[p.name] = WriteValue(p);
            sj["onEnter"] = std::move(enter);
        }
        states.push_back(std::move(sj));
    }
    j["states"] = std::move(states);
    if (!c.states.empty()) j["defaultState"] = c.states[static_cast<size_t>(c.defaultState)].name;
    json transitions = json::array();
    for (const AnimTransition& t : c.transitions) {
        json tj = {
            {"from", t.from < 0 ? std::string("any") : c.states[static_cast<size_t>(t.from)].name},
            {"to", c.states[static_cast<size_t>(t.to)].name}};
        if (t.hasExitTime) tj["exitTime"] = t.exitTime;
        if (t.toSelf) tj["toSelf"] = true;
        json conds = json::array();
        for (const AnimCondition& cond : t.conditions) {
            const AnimParam& p = c.parameters[static_cast<size_t>(cond.param)];
            json cj = {{"param", p.name}};
            // Bools are stored as 0 or 1 but must be written as true or false, because
            // ReadCondition refuses numbers for them.
            const bool isBool = p.type == AnimParamType::Bool;
            // A trigger condition matches no row and is written as its name alone, which reads
            // back as a trigger. A bare bool condition was stored as Equals 1, so it comes out as
            // "equals": true.
            for (const OpKey& k : kOps)
                if (k.op == cond.op) cj[k.key] = isBool ? json(cond.value != 0) : json(cond.value);
            conds.push_back(std::move(cj));
        }
        if (!conds.empty()) tj["conditions"] = std::move(conds);
        transitions.push_back(std::move(tj));
    }
    j["transitions"] = std::move(transitions);
}

// ------------------------------------------------------------------ Animator

Animator::Param* Animator::Find(std::string_view name, AnimParamType type) {
    // A match by name but not by type ends the search with null, so a setter for one type cannot
    // write to a parameter of another.
    for (Param& p : params_)
        if (p.name == name) return p.type == type ? &p : nullptr;
    return nullptr;
}

const Animator::Param* Animator::Find(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

// Shared path of the typed setters: find a parameter of that name and type and let the callback
// write its field. Without a controller an unknown name is added with the type of its first set,
// and later sets with another type are ignored.
template <class F>
void Animator::Set(std::string_view name, AnimParamType type, F write) {
    if (Param* p = Find(name, type)) {
        write(*p);
        return;
    }
    // Only a controller-less animator learns names; a controller's list is fixed.
    if (controller_ || Find(name)) return;
    Param p;
    p.name = std::string(name);
    p.type = type;
    write(p);
    params_.push_back(std::move(p));
}

void Animator::SetBool(std::string_view name, bool value) {
    Set(name, AnimParamType::Bool, [&](Param& p) { p.boolValue = value; });
}

// Asking does not use a trigger up; it stays set until a transition consumes it or it is reset.
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name);
    return p && (p->type == AnimParamType::Bool || p->type == AnimParamType::Trigger) &&
           p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(name, AnimParamType::Float, [&](Param& p) { p.floatValue = value; });
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name);
    return p && p->type == AnimParamType::Float ? p->floatValue : 0.f;
}

void Animator::SetInteger(std::string_view name, int value) {
    Set(name, AnimParamType::Int, [&](Param& p) { p.intValue = value; });
}

int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name);
    return p && p->type == AnimParamType::Int ? p->intValue : 0;
}

// The trigger stays set across frames until a transition that tests it fires, so it can be raised
// before the state that reacts to it is reached.
void Animator::SetTrigger(std::string_view name) {
    Set(name, AnimParamType::Trigger, [](Param& p) { p.boolValue = true; });
}

// Looks the name up directly instead of going through Set, so resetting an unknown trigger does
// not create it.
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Find(name, AnimParamType::Trigger)) p->boolValue = false;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

// The parameters are replaced before Enter, so the default state's onEnter values end up on top of
// the defaults. Passing null stops the state machine but keeps the current parameter values.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
    timeInState_ = 0;
    if (!controller_) return;
    params_ = controller_->parameters;
    if (!controller_->states.empty()) Enter(controller_->defaultState);
}

// The shared empty string gives the returned reference something lasting to point to when there is
// no state.
const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : none;
}

bool Animator::IsInState(std::string_view state) const {
    return state_ >= 0 && currentState() == state;
}

// The result points into the controller's data, so it must not outlive that controller.
const AnimClip* Animator::currentClip() const {
    return state_ >= 0 ? &controller_->states[static_cast<size_t>(state_)].clip : nullptr;
}

float Animator::normalizedTime() const {
    const AnimClip* clip = currentClip();
    if (!clip) return 0;
    float len = clip->length();
    // A clip without length counts as finished, which lets an exit time of 1 pass. Otherwise 6
    // frames at 12 fps last 0.5 seconds, and 0.75 seconds in the state give 1.5.
    return len > 0 ? timeInState_ / len : 1.f;
}

int Animator::currentFrame() const {
    const AnimClip* clip = currentClip();
    if (!clip || clip->frames <= 0) return 0;
    // The count runs on past the end of the clip. At 12 fps, 0.75 seconds give 9; with 6 frames a
    // looping clip shows frame 3 and one that does not loop stays on its last frame, 5.
    long long n = static_cast<long long>(std::floor(timeInState_ * clip->fps));
    // A negative speed can take the time below zero, where the first frame is shown.
    if (n < 0) n = 0;
    return clip->loop ? static_cast<int>(n % clip->frames)
                      : static_cast<int>(std::min<long long>(n, clip->frames - 1));
}

void Animator::Play(std::string_view state) {
    if (!controller_) return;
    int s = controller_->FindState(state);
    // Naming the current state starts it over, with its time back at 0 and its onEnter values
    // written again. No trigger is consumed on this path.
    if (s >= 0) Enter(s);
}

// Brings the value to a float whatever its type, so one set of comparisons serves them all. Equals
// is exact, which suits ints and bools better than floats that are computed.
bool Animator::Holds(const AnimCondition& c) const {
    const Param& p = params_[static_cast<size_t>(c.param)];
    float v = p.type == AnimParamType::Float ? p.floatValue
              : p.type == AnimParamType::Int ? static_cast<float>(p.intValue)
                                             : (p.boolValue ? 1.f : 0.f);
    switch (c.op) {
        case AnimConditionOp::Equals:
            return v == c.value;
        case AnimConditionOp::NotEquals:
            return v != c.value;
        case AnimConditionOp::Greater:
            return v > c.value;
        case AnimConditionOp::Less:
            return v < c.value;
        case AnimConditionOp::Trigger:
            return p.boolValue;
    }
    return false;
}

// The single way into a state for Play, SetController and Update. The new frame is shown at once,
// so the sprite does not keep the old clip's picture until the next update.
void Animator::Enter(int state) {
    state_ = state;
    timeInState_ = 0;
    for (const AnimParam& set : controller_->states[static_cast<size_t>(state)].onEnter)
        if (Param* p = Find(set.name, set.type)) *p = set;
    ShowFrame();
}

void Animator::ShowFrame() {
    const AnimClip* clip = currentClip();
    if (!clip) return;
    // Kept between frames: looking it up casts every component of the object.
    SpriteRenderer* sprite = sprite_.get();
    if (!sprite) {
        sprite = GetComponent<SpriteRenderer>();
        sprite_.reset(sprite);
    }
    if (!sprite) return;
    // A clip without a sprite name leaves the renderer's current sheet alone and still drives its
    // frame number.
    if (!clip->sprite.empty() && sprite->sprite != clip->sprite) sprite->sprite = clip->sprite;
    sprite->frame = currentFrame();
}

// Time advances first, so exit times are tested against the clip position including this frame. At
// most one transition is taken per update, which keeps states that lead to each other from looping
// here.
void Animator::Update() {
    if (state_ < 0) return;
    timeInState_ += time().deltaTime() * speed;
    for (const AnimTransition& t : controller_->transitions) {
        if (t.from != AnimTransition::kAnyState && t.from != state_) continue;
        // Without this, an any-state transition whose condition stays true would restart its
        // target every frame and hold it on the first frame. A transition that names the same
        // state as source and target is not affected.
        if (t.from == AnimTransition::kAnyState && t.to == state_ && !t.toSelf) continue;
        // Tests for having reached the time, not for crossing it. On a looping clip an exit time
        // of 0.5 therefore stays open once half of the first round has played.
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        bool all = true;
        for (const AnimCondition& c : t.conditions) all = all && Holds(c);
        if (!all) continue;
        // Triggers are cleared only now that the whole transition is taken, so one that fails on
        // another condition leaves them set for later. This comes before Enter, so a trigger
        // raised by the new state's onEnter survives.
        for (const AnimCondition& c : t.conditions)
            if (c.op == AnimConditionOp::Trigger)
                params_[static_cast<size_t>(c.param)].boolValue = false;
        // Time starts at 0 in the new state; whatever ran past the exit time is not carried over.
        Enter(t.to);
        return;
    }
    ShowFrame();
}

}  // namespace jb
