// Every looks and UI component is registered under its type name with its
// fields; plain values set from data read back the same.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/looks/register_looks.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/scene/field_io.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/slider.h"

namespace jb {
namespace {

using json = nlohmann::json;

// Checks that component types can be found by name, filled from JSON and read back, and that no
// registered field is left out of the tables. Each row goes through BuildAndCheck, which creates
// the component through its registry entry, attaches it to a new object, then sets and reads its
// fields one at a time. The two tests fill their own registry, run their table, and then use the
// built components for checks specific to a type. A field added to a registered type needs an
// entry in its row, or the count no longer matches.
struct TypeCase {
    // Must match both the key in the registry and what the component's typeName() returns.
    const char* type;
    const char* values;                   // every plain field, in the form GetField writes back
    std::vector<const char*> references;  // fields that need live objects
};

// Sets every value on a new component of the type and reads it back.
Component& BuildAndCheck(Engine& e, const ComponentRegistry& reg, const TypeCase& c) {
    const ComponentType* type = reg.Find(c.type);
    EXPECT_NE(type, nullptr) << c.type;
    GameObject& go = e.CreateObject(c.type);
    // The component comes from the registry's own factory, so the test covers creation by name as
    // well as the field list.
    Component& comp = e.AttachComponent(go, type->create());
    EXPECT_EQ(comp.typeName(), c.type);
    json values = json::parse(c.values);
    // The JSON library iterates object members in sorted key order, not in the order written in
    // the table. A setter therefore can't count on another field having been set first.
    for (auto& [name, v] : values.items()) {
        const FieldInfo* f = type->FindField(name);
        if (!f) {
            ADD_FAILURE() << c.type << "." << name << " is not registered";
            // Reports the missing name and goes on, so one run lists all the missing fields of a
            // row.
            continue;
        }
        std::string why;
        EXPECT_TRUE(SetField(comp, *f, v, nullptr, &why)) << c.type << "." << name << ": " << why;
        // The comparison is exact, so the tables use fractions that a float holds exactly, such as
        // 0.25. A value like 0.1 in a float field would come back as a slightly different double.
        EXPECT_EQ(GetField(comp, *f), v) << c.type << "." << name;
    }
    // These are only looked up by name; no value is set on them.
    for (const char* name : c.references)
        EXPECT_NE(type->FindField(name), nullptr) << c.type << "." << name;
    // The names above were looked up one by one, so equal counts mean that nothing registered is
    // missing from the row. Slider, for example, has six values and two references, so it must
    // register eight fields.
    EXPECT_EQ(type->fields.size(), values.size() + c.references.size())
        << c.type << ": a registered field is missing from the table";
    // The component sits on an object of e, so the reference is good only while that engine lives.
    return comp;
}

TEST(LooksRegistry, RegistersEveryLooksComponentAndField) {
    ComponentRegistry reg;
    RegisterLooksComponents(reg);
    Engine e;
    const TypeCase cases[] = {
        {"Animator",
         R"({"speed": 0.5, "controller": {"parameters": [{"name": "Speed", "type": "float", "default": 0.0}],
             "states": [{"name": "Idle", "clip": "hero/idle", "frames": 4, "fps": 8.0, "loop": true}],
             "defaultState": "Idle", "transitions": []}})",
         {}},
        {"SpriteRenderer",
         R"({"sprite": "hero/run", "frame": 2, "color": [1.0, 0.5, 0.0, 1.0], "flipX": true, "flipY": false,
             "sortingLayer": 1, "sortingOrder": 5, "fitSheet": "hero/idle", "fitFeet": [0.0, -1.0],
             "fitHeight": 2.0, "materialFloats": {"_Fade": 1.0}})",
         {}},
        {"ParticleSystem",
         R"({"playOnAwake": false, "loop": false, "duration": 2.0, "emissionRate": 8.0, "burstCount": 3,
             "maxParticles": 50, "startLifetime": [0.5, 1.0], "startSpeed": [1.0, 2.0], "startSize": [0.25, 0.5],
             "startColor": [1.0, 1.0, 0.0, 1.0], "startColor2": [1.0, 0.0, 0.0, 0.0], "randomColor": true,
             "gravityModifier": 0.5, "direction": [0.0, -1.0], "spreadAngle": 45.0, "shapeRadius": 0.25,
             "isPlaying": false})",
         {}},
        {"LineRenderer",
         R"({"positions": [[0.0, 0.0, 0.0], [1.0, 2.0, 0.0]], "width": 0.25, "color": [1.0, 0.0, 0.0, 1.0],
             "useWorldSpace": false, "sortingOrder": 3})",
         {}},
        {"Camera", R"({"orthographicSize": 6.0, "backgroundColor": [0.0, 0.0, 0.25, 1.0]})", {}},
        {"VirtualCamera",
         R"({"offset": [0.0, 1.5], "damping": [0.5, 0.25], "deadZone": [1.0, 0.5], "lookAheadTime": 0.75,
             "lookAheadMax": 6.0, "lookAheadSmoothing": 0.5, "deadZoneDown": 0.25, "dampingDown": 0.125,
             "lookDownTime": 0.25, "lookDownMin": 1.5, "lookDownMax": 3.0, "lookDownSmoothing": 0.125, "settleTime": 0.125,
             "snapOnStart": false, "confineToMap": true,
             "amplitudeGain": 0.0, "frequencyGain": 2.0, "noiseAmplitude": 0.25, "noiseFrequency": 1.5})",
         {"follow"}},
    };
    // Kept in table order, because the checks below pick components by index: 0 is the Animator
    // and 1 the SpriteRenderer. Inserting a row above them shifts these indices.
    std::vector<Component*> built;
    for (const TypeCase& c : cases) built.push_back(&BuildAndCheck(e, reg, c));

    auto* anim = dynamic_cast<Animator*>(built[0]);
    ASSERT_NE(anim, nullptr);
    // Setting the controller alone puts the animator in its default state; nothing has been
    // activated or stepped.
    EXPECT_EQ(anim->currentState(), "Idle");
    // A value set through the materialFloats field must be the one GetFloat returns.
    EXPECT_EQ(dynamic_cast<SpriteRenderer&>(*built[1]).GetFloat("_Fade"), 1.f);

    std::string why;
    const FieldInfo* ctrl = reg.Find("Animator")->FindField("controller");
    // The misspelt key must make the whole set fail and be named in the message, so that a typing
    // error in data is reported and not silently dropped.
    EXPECT_FALSE(SetField(*anim, *ctrl, json::parse(R"({"states": [{"name": "A", "fsp": 3}]})"),
                          nullptr, &why));
    EXPECT_NE(why.find("unknown key 'fsp'"), std::string::npos) << why;
}

TEST(UiRegistry, RegistersEveryUiComponentAndField) {
    ComponentRegistry reg;
    RegisterUiComponents(reg);
    Engine e;
    const TypeCase cases[] = {
        {"UiRect",
         R"({"anchorMin": [0.0, 1.0], "anchorMax": [0.5, 1.0], "pivot": [0.0, 0.5], "anchoredPosition": [10.0, -20.0],
             "sizeDelta": [200.0, 80.0], "raycastTarget": true, "alpha": 0.5})",
         {}},
        {"Text",
         R"({"text": "Score", "fontSize": 32, "color": [1.0, 1.0, 1.0, 1.0], "alignment": "MiddleCenter",
             "outline": [0.0, 0.0, 0.25, 1.0], "key": "hud.score", "languages": "Lines"})",
         {}},
        {"Image",
         R"({"sprite": "ui/energy", "color": [0.0, 1.0, 0.0, 1.0], "fillAmount": 0.75})",
         {}},
        {"Button",
         R"({"interactable": false, "navigable": false, "focusWhenOff": true, "cancel": true, "defaultFocus": true, "keyPrompt": "Jump", "normalColor": [1.0, 1.0, 1.0, 1.0],
             "pressedColor": [0.5, 0.5, 0.5, 1.0], "disabledColor": [0.5, 0.5, 0.5, 0.5]})",
         {"onClick"}},
        {"Slider",
         R"({"minValue": 1.0, "maxValue": 10.0, "wholeNumbers": true, "value": 50.0, "interactable": false,
             "navigable": false})",
         {"onValueChanged", "fillRect"}},
        {"Toggle",
         R"({"isOn": false, "interactable": true, "navigable": false})",
         {"onValueChanged"}},
        {"OnScreenJoystick", R"({"mode": "Floating", "radius": 120.0, "deadZone": 0.25})", {}},
    };
    std::vector<Component*> built;
    for (const TypeCase& c : cases) built.push_back(&BuildAndCheck(e, reg, c));

    // Slider is the fifth row, hence index 4; the reference cast throws if the rows are reordered.
    auto& slider = dynamic_cast<Slider&>(*built[4]);
    // The table sets 50 with a maximum of 10, and it reads back as 50 before activation. Clamping
    // waits until then because the fields arrive one by one, and a value could come before the
    // range it belongs to.
    e.Activate(slider.gameObject());
    EXPECT_EQ(slider.value(), 10) << "kept in range once built";
}

}  // namespace
}  // namespace jb
