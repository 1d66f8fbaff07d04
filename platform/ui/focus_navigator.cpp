#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/looks/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "vocabulary/input_names.h"

namespace jb {
namespace {

struct Direction {
    const char* input;
    Vector2 step;  // screen convention, y down
};

constexpr Direction kDirections[] = {
    {input::UiUp, {0, -1}},
    {input::UiDown, {0, 1}},
    {input::UiLeft, {-1, 0}},
    {input::UiRight, {1, 0}},
};

// Something drawn behind a group of widgets: a backdrop image or a pointer blocker.
bool IsPanel(const GameObject& go) {
    const UiRect* rect = go.GetComponent<UiRect>();
    if (!rect || !rect->enabled()) return false;
    const Image* img = go.GetComponent<Image>();
    return rect->raycastTarget || (img && img->enabled());
}

bool IsAncestorOf(const GameObject& a, const GameObject& b) {
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

Rect RectOf(const GameObject& go) {
    return go.GetComponent<UiRect>()->ScreenRect();
}

// Where a rect begins (near) or ends (far) along a direction.
float Extent(const Rect& r, Vector2 dir, bool far) {
    float a = r.x * dir.x + r.y * dir.y;
    float b = (r.x + r.width) * dir.x + (r.y + r.height) * dir.y;
    return far ? std::max(a, b) : std::min(a, b);
}

template <class T>
const T* Enabled(const GameObject& go) {
    const T* c = go.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace

bool IsNavigableWidget(const GameObject& go) {
    if (go.destroyPending() || !go.activeInHierarchy()) return false;
    if (!Enabled<UiRect>(go)) return false;
    if (const Button* b = Enabled<Button>(go))
        return (b->interactable || b->focusWhenOff) && b->navigable;
    if (const Slider* s = Enabled<Slider>(go)) return s->interactable && s->navigable;
    if (const Toggle* t = Enabled<Toggle>(go)) return t->interactable && t->navigable;
    return false;
}

std::vector<GameObject*> NavigableWidgets(const Engine& engine) {
    struct Widget {
        GameObject* go;
        Vector2 centre;
        size_t order;
    };
    // Only objects with a button, slider or toggle can be widgets, far fewer than the UI rects
    // (every label and icon); ids follow the order objects were made in, the order they are
    // drawn and found in.
    std::vector<GameObject*> all;
    auto add = [&all](Component* c) {
        all.push_back(&c->gameObject());
        return true;
    };
    engine.ForEachObjectOfType<Button>(add, true);
    engine.ForEachObjectOfType<Slider>(add, true);
    engine.ForEachObjectOfType<Toggle>(add, true);
    auto byId = [](const GameObject* a, const GameObject* b) { return a->id() < b->id(); };
    std::sort(all.begin(), all.end(), byId);
    all.erase(std::unique(all.begin(), all.end()), all.end());
    auto order = [](const GameObject& go) { return go.destroyPending() ? 0 : go.id(); };
    std::vector<Widget> widgets;
    Vector2 screen = ScreenSize(engine);
    for (GameObject* go : all) {
        if (!IsNavigableWidget(*go)) continue;
        Rect r = RectOf(*go);
        Vector2 c = r.center();
        if (r.width <= 0 || r.height <= 0 || c.x < 0 || c.y < 0 || c.x >= screen.x ||
            c.y >= screen.y)
            continue;
        widgets.push_back({go, c, order(*go)});
    }
    // Panels that hold widgets; one drawn later over a widget's centre hides it (a modal).
    std::unordered_set<GameObject*> seen;
    struct Panel {
        GameObject* go;
        Rect rect;
        size_t order;
    };
    std::vector<Panel> panels;
    for (const Widget& w : widgets)
        for (Transform* t = w.go->transform().parent(); t; t = t->parent()) {
            GameObject& p = t->gameObject();
            if (IsPanel(p) && seen.insert(&p).second) panels.push_back({&p, RectOf(p), order(p)});
        }
    std::vector<GameObject*> out;
    for (const Widget& w : widgets) {
        bool covered = std::any_of(panels.begin(), panels.end(), [&](const Panel& p) {
            return p.order > w.order && p.rect.Contains(w.centre) && !IsAncestorOf(*p.go, *w.go);
        });
        if (!covered) out.push_back(w.go);
    }
    return out;
}

GameObject* FirstWidget(const std::vector<GameObject*>& widgets) {
    if (widgets.empty()) return nullptr;
    // The top row is every widget spanning the highest centre line.
    float top = RectOf(*widgets.front()).center().y;
    for (GameObject* w : widgets) top = std::min(top, RectOf(*w).center().y);
    GameObject* best = nullptr;
    float bestX = 0;
    for (GameObject* w : widgets) {
        Rect r = RectOf(*w);
        if (r.y > top) continue;
        if (!best || r.x < bestX) best = w, bestX = r.x;
    }
    return best;
}

GameObject* DefaultWidget(const std::vector<GameObject*>& widgets) {
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (const Button* b = (*it)->GetComponent<Button>(); b && b->defaultFocus) return *it;
    return nullptr;
}

GameObject* NeighbourWidget(const std::vector<GameObject*>& widgets, const GameObject& from,
                            Vector2 dir) {
    const Rect r0 = RectOf(from);
    const Vector2 c0 = r0.center();
    const bool vertical = dir.x == 0;
    const Button* fromButton = from.GetComponent<Button>();
    const bool rowOnly = !vertical && fromButton && fromButton->stayInRow;
    GameObject* best = nullptr;
    bool bestInBeam = false;
    float bestScore = 0;
    for (GameObject* w : widgets) {
        if (w == &from) continue;
        const Rect r = RectOf(*w);
        Vector2 v = r.center() - c0;
        float along = v.x * dir.x + v.y * dir.y;
        float side = std::fabs(v.x * dir.y - v.y * dir.x);
        // It lies that way when it begins and ends further that way than this one: a row
        // neighbour is not "below", a small button of the row above a wide one is not to its
        // right.
        if (along < 1 || !(Extent(r, dir, false) > Extent(r0, dir, false) &&
                           Extent(r, dir, true) > Extent(r0, dir, true)))
            continue;
        // In the beam: its rect overlaps this one across the direction, so it lies straight
        // that way (a wide button below, the next of a row), beats any off to the side, and
        // the nearest along the way wins, its sideways offset only breaking ties.
        bool inBeam = vertical ? r.x < r0.x + r0.width && r0.x < r.x + r.width
                               : r.y < r0.y + r0.height && r0.y < r.y + r.height;
        if ((bestInBeam || rowOnly) && !inBeam) continue;
        float score = along + (inBeam ? 0.1f : 2.f) * side;
        if (!best || (inBeam && !bestInBeam) || score < bestScore)
            best = w, bestScore = score, bestInBeam = inBeam;
    }
    return best;
}

Button* CancelButton(const Engine& engine) {
    std::vector<GameObject*> widgets = NavigableWidgets(engine);
    std::vector<Button*> cancels;
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (Button* b = (*it)->GetComponent<Button>(); b && b->enabled() && b->cancel)
            cancels.push_back(b);
    if (cancels.empty()) return nullptr;
    // A box opened inside a window answers first: the cancel button nearest the focus, by the
    // closest panel holding both, so one Escape closes one level (the box, then the window).
    const FocusNavigator* nav = engine.service<FocusNavigator>();
    const GameObject* focus = nav ? nav->focused() : nullptr;
    if (focus && IsNavigableWidget(*focus))
        for (const Transform* t = focus->transform().parent(); t; t = t->parent())
            for (Button* b : cancels)
                if (IsAncestorOf(t->gameObject(), b->gameObject())) return b;
    return cancels.front();
}

GameObject* FocusNavigator::shownFocus() const {
    GameObject* f = focus_.get();
    return show_ && f && IsNavigableWidget(*f) ? f : nullptr;
}

void FocusNavigator::Remember(GameObject& lost) {
    constexpr size_t kKept = 8;  // screens opened one over another
    std::erase_if(before_, [&](const Ref<GameObject>& r) { return !r || r.get() == &lost; });
    if (before_.size() >= kKept) before_.erase(before_.begin());
    before_.emplace_back(&lost);
}

GameObject* FocusNavigator::Returning(const std::vector<GameObject*>& widgets) {
    for (size_t i = before_.size(); i-- > 0;) {
        GameObject* go = before_[i].get();
        if (go && std::find(widgets.begin(), widgets.end(), go) != widgets.end()) {
            // Back on its screen: what was opened from here is gone.
            before_.resize(i);
            return go;
        }
    }
    return nullptr;
}

void FocusNavigator::SetFocus(GameObject* go, bool show) {
    focus_ = go;
    show_ = show && go;
}

Vector2 FocusNavigator::TakeInputs() {
    constexpr size_t kKept = 8;  // a burst longer than this is mashing, not a plan
    const Input& in = engine_.input();
    // Struck within one frame, each counts: the moves first, then the click they lead to.
    for (const char* n :
         {input::UiUp, input::UiDown, input::UiLeft, input::UiRight, input::Submit, input::Cancel})
        if (in.GetButtonDown(n) && queue_.size() < kKept) queue_.push_back(n);
    return queue_.empty() ? RepeatThisFrame() : Vector2{};
}

Vector2 FocusNavigator::RepeatThisFrame() {
    const Input& in = engine_.input();
    if (!held_) return {};
    if (!in.GetButton(held_)) {
        held_ = nullptr;
        return {};
    }
    heldFor_ += engine_.time().unscaledDeltaTime();
    if (heldFor_ < nextRepeat_) return {};
    nextRepeat_ += kRepeatInterval;
    for (const Direction& d : kDirections)
        if (d.input == held_) return d.step;
    return {};
}

void FocusNavigator::Click(GameObject& go) {
    // Down and up in this frame's pointer pass: exactly what a tap on it does.
    engine_.QueuePointerOnObject(go, kPointer, true);
    engine_.QueuePointerOnObject(go, kPointer, false);
}

bool FocusNavigator::FocusOnScreen(const std::vector<GameObject*>& widgets) {
    GameObject* cur = focus_.get();
    // The screen changed under the focus: the widget that had it before this screen opened
    // takes it back, else the screen's main button, else (on keys) its top-left widget.
    if (cur && std::find(widgets.begin(), widgets.end(), cur) == widgets.end()) {
        Remember(*cur);
        focus_.reset();
        cur = nullptr;
    }
    if (!cur) {
        GameObject* next = Returning(widgets);
        if (!next) next = DefaultWidget(widgets);
        if (!next && keys_) next = FirstWidget(widgets);
        if (next) SetFocus(next, keys_);
        return next != nullptr;
    }
    return false;
}

bool FocusNavigator::Act(const char* input, const std::vector<GameObject*>& widgets,
                         bool justPlaced) {
    const bool shown = show_ && !justPlaced;
    keys_ = true;
    if (input == input::Cancel) {
        Button* b = CancelButton(engine_);
        if (b) Click(b->gameObject());
        return b != nullptr;
    }
    GameObject* cur = focus_.get();
    if (!cur) {
        // Nothing had the focus: the first input starts it at the top-left.
        SetFocus(FirstWidget(widgets), true);
        return false;
    }
    show_ = true;
    // Unseen, or placed in this very frame, it only shows where it is: no key acts from a
    // place the player has not seen.
    if (!shown && (input == input::Submit || justPlaced)) return false;
    if (input == input::Submit) {
        Click(*cur);
        return true;
    }
    for (const Direction& d : kDirections)
        if (d.input == input) {
            held_ = input;
            heldFor_ = 0;
            nextRepeat_ = kRepeatDelay;
            Move(d.step, widgets);
        }
    return false;
}

void FocusNavigator::Move(Vector2 dir, const std::vector<GameObject*>& widgets) {
    GameObject* cur = focus_.get();
    if (!cur) return;
    if (dir.y == 0) {
        if (Slider* s = cur->GetComponent<Slider>(); s && s->enabled() && s->interactable) {
            float step = (s->maxValue() - s->minValue()) * kSliderStep;
            if (s->wholeNumbers())
                step = std::copysign(std::max(1.f, std::round(std::fabs(step))), step);
            s->setValue(s->value() + dir.x * step);
            return;
        }
    }
    if (GameObject* next = NeighbourWidget(widgets, *cur, dir)) focus_ = next;
}

void FocusNavigator::Update() {
    Input& in = engine_.input();
    // A pointer press hides the outline; pressing a widget makes it the focus. Only presses
    // count: a pointer resting over a widget neither takes nor holds the focus.
    for (const Input::PointerEvent& e : in.pointerEvents()) {
        if (!e.down) continue;
        show_ = keys_ = false;
        queue_.clear();
        GameObject* hit = engine_.uiHitTest ? engine_.uiHitTest(e.screen) : nullptr;
        if (hit && IsNavigableWidget(*hit)) focus_ = hit;
    }
    if (settle_ > 0) {
        settle_ -= engine_.time().unscaledDeltaTime();
        queue_.clear();
        held_ = nullptr;
        if (keys_) FocusOnScreen(NavigableWidgets(engine_));
        return;
    }
    const Vector2 repeat = TakeInputs();
    // Only a player on keys or pad needs a new screen's focus found before the next input.
    if (queue_.empty() && repeat == Vector2{} && !keys_) return;

    std::vector<GameObject*> widgets = NavigableWidgets(engine_);
    bool justPlaced = FocusOnScreen(widgets);
    while (!queue_.empty()) {
        const char* next = queue_.front();
        queue_.pop_front();
        if (Act(next, widgets, justPlaced)) return;
        justPlaced = false;
    }
    if (repeat != Vector2{} && show_) Move(repeat, widgets);
}

void InstallFocusNavigation(Engine& engine) {
    auto& nav = engine.setService<FocusNavigator>(std::make_unique<FocusNavigator>(engine));
    engine.onUiNavigation = [&nav] { nav.Update(); };
}

}  // namespace jb
