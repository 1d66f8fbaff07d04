#pragma once
// A stage marker of the arcade run: passing it raises the stage count and
// speeds the sweeping wall up; the last one (`finish`) wins the run.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class Barrido;
class SpriteRenderer;
class Text;
class manager;

class MarcadoresArcade : public Component {
public:
    static void Register(ComponentRegistry& r);
    // Shared by every marker of the run.
    static int level;
    static void ResetStatics() { level = 1; }

    Ref<Text> levelText;
    bool finish = false;
    Ref<GameObject> barridoObject;
    bool done = false;
    Ref<SpriteRenderer> m_Sprite;
    Ref<manager> access2manager;
    Ref<Barrido> barrido;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace jb
