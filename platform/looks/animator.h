#pragma once
// The animation state machine: game code sets named parameters, the
// controller data turns them into a current state, and the state's clip picks
// the sprite and frame the SpriteRenderer on the same object shows.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace jb {

class SpriteRenderer;

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
    bool operator==(const AnimParam&) const = default;
};

struct AnimClip {
    std::string sprite;  // sprite sheet key, e.g. "hero/run"
    int frames = 1;
    float fps = 12;
    bool loop = true;
    float length() const { return frames > 0 && fps > 0 ? static_cast<float>(frames) / fps : 0; }
};

enum class AnimConditionOp { Equals, NotEquals, Greater, Less, Trigger };

struct AnimCondition {
    int param = 0;  // index into the controller's parameters
    AnimConditionOp op = AnimConditionOp::Equals;
    float value = 0;  // bools as 0 or 1
};

struct AnimState {
    std::string name;
    AnimClip clip;
    std::vector<AnimParam> onEnter;  // values written when the state is entered
};

struct AnimTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;   // normalized time of the source clip
    bool toSelf = false;  // may an any-state transition restart the state it leads to
};

// Data only, shared by every animator built from the same prefab.
struct AnimatorController {
    std::vector<AnimParam> parameters;  // with their defaults
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // checked in this order
    int defaultState = 0;
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

// The "controller" field. Unknown keys, states and parameters are errors, so
// a typo in the data is caught when the scene loads, not by a stuck animation.
bool AnimatorControllerFromJson(const nlohmann::json& j, AnimatorController& out,
                                std::string* error);
void AnimatorControllerToJson(const AnimatorController& c, nlohmann::json& j);

class Animator final : public Component {
public:
    using Param = AnimParam;

    // A name the controller does not declare (or of another type) changes
    // nothing and reads false or 0: a misspelt name must stay harmless.
    // Without a controller any name is stored as it is first set.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also reads a trigger
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;
    std::vector<Param> parameters() const { return params_; }

    // Resets the parameters to the controller's defaults and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    const std::string& currentState() const;  // empty without a controller
    bool IsInState(std::string_view state) const;
    float timeInState() const { return timeInState_; }
    // Clip time over clip length; goes past 1 as a looping clip repeats.
    float normalizedTime() const;
    const AnimClip* currentClip() const;
    int currentFrame() const;
    // Jumps straight to a state (no transition); unknown names are ignored.
    void Play(std::string_view state);

    float speed = 1;  // clip time per second of scaled time

    void Update() override;

private:
    Param* Find(std::string_view name, AnimParamType type);
    const Param* Find(std::string_view name) const;
    template <class F>
    void Set(std::string_view name, AnimParamType type, F write);
    bool Holds(const AnimCondition& c) const;
    void Enter(int state);
    void ShowFrame();

    std::shared_ptr<const AnimatorController> controller_;
    Ref<SpriteRenderer> sprite_;  // the one it shows frames on, while it lives
    std::vector<Param> params_;
    int state_ = -1;
    float timeInState_ = 0;
};

}  // namespace jb
