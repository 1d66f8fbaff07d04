// The UI half of the draw list: images, button looks, texts, sliders,
// toggles and the on-screen joystick, in creation order (later on top), then
// the keyboard focus outline over all of it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/looks/screen.h"
#include "platform/render/button_look.h"
#include "platform/render/draw_internal.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"

namespace jb {
namespace {

constexpr const char* kButtonFace = "ui/face";

enum class Control { None, Joystick, ActionButton, InsideAction, KeyHint };

// Action buttons carry an animator; the joystick is its own component. A button
// with a key prompt and no animator only points at a key (a rope's "shoot it").
Control ControlKind(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (o.GetComponent<OnScreenJoystick>()) return Control::Joystick;
        if (const auto* b = o.GetComponent<Button>()) {
            if (o.GetComponent<Animator>())
                return &o == &go ? Control::ActionButton : Control::InsideAction;
            if (&o == &go && !b->keyPrompt.empty()) return Control::KeyHint;
        }
    }
    return Control::None;
}

// On-screen controls keep the world's art pixel: a whole multiple of their sheet
// (the nearest to the size the layout asks for), centred where the layout puts
// it, its corner on the art grid.
Rect OnArtGrid(const AtlasSheet& sheet, Vector2 centre, float wantedWidth) {
    constexpr float px = kScreenPixelsPerArtPixel;
    const float k = std::max(1.f, std::round(wantedWidth / (static_cast<float>(sheet.width) * px)));
    const float w = static_cast<float>(sheet.width) * px * k;
    const float h = static_cast<float>(sheet.height) * px * k;
    return {std::round((centre.x - w / 2) / px) * px, std::round((centre.y - h / 2) / px) * px, w,
            h};
}

DrawItem Stretched(const AtlasSheet& sheet, int frame, const Rect& r, Color tint) {
    DrawItem d;
    d.src = sheet.Frame(frame);
    d.x = r.x, d.y = r.y, d.w = r.width, d.h = r.height;
    d.color = tint;
    return d;
}

// A sliced sheet keeps its border at the screen's art pixel size (frames stay one
// thickness on every button and panel) and stretches only the middle.
void AddSliced(const AtlasSheet& sheet, int frame, const Rect& r, Color tint, DrawList& list) {
    AtlasRect f = sheet.Frame(frame);
    int b = sheet.slice;
    float bx = std::min(static_cast<float>(b) * kScreenPixelsPerArtPixel, r.width / 2);
    float by = std::min(static_cast<float>(b) * kScreenPixelsPerArtPixel, r.height / 2);
    const float xs[4] = {r.x, r.x + bx, r.x + r.width - bx, r.x + r.width};
    const float ys[4] = {r.y, r.y + by, r.y + r.height - by, r.y + r.height};
    const int sx[4] = {f.x, f.x + b, f.x + f.width - b, f.x + f.width};
    const int sy[4] = {f.y, f.y + b, f.y + f.height - b, f.y + f.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            DrawItem d;
            d.src = {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            d.x = xs[i], d.y = ys[j], d.w = xs[i + 1] - xs[i], d.h = ys[j + 1] - ys[j];
            d.color = tint;
            list.items.push_back(d);
        }
}

void Fill(DrawList& list, const Rect& r, Color c) {
    DrawItem d;
    d.kind = DrawKind::FillRect;
    d.x = r.x, d.y = r.y, d.w = r.width, d.h = r.height;
    d.color = c;
    list.items.push_back(d);
}

int NamedOr(const AtlasSheet& s, const char* name, int fallback) {
    int f = s.FrameNamed(name);
    return f >= 0 ? f : fallback;
}

void AddImage(const Image& img, const Rect& rect, const SpriteAtlas& atlas, float alpha,
              bool onScreenControl, DrawList& list) {
    const GameObject& go = img.gameObject();
    Color tint = img.color;
    int frame = 0;
    if (auto* b = go.GetComponent<Button>()) tint = tint * b->currentColor();
    float fill = std::clamp(img.fillAmount, 0.f, 1.f);
    Rect r = rect;
    r.width *= fill;
    tint.a *= alpha;
    // A flat-colour button gets the game's bevelled face, tinted to its colour.
    const bool flatButton = img.sprite.empty() && go.GetComponent<Button>();
    const AtlasSheet* sheet = atlas.Find(flatButton ? kButtonFace : img.sprite);
    if (img.sprite.empty() && !sheet) {
        Fill(list, r, tint);
        return;
    }
    if (!sheet) {
        AddPlaceholder(list, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    if (auto* b = go.GetComponent<Button>()) {
        const char* look = ButtonLook(b->interactable, b->isPressed(), go.GetComponent<Animator>());
        int named = sheet->FrameNamed(look);
        if (named >= 0) {
            frame = named;
            tint = img.color;  // the look replaces the colour tint
            tint.a *= alpha;
        }
    }
    if (sheet->slice > 0 && fill >= 1) {
        AddSliced(*sheet, frame, rect, tint, list);
        return;
    }
    const Rect shown =
        onScreenControl && fill >= 1
            ? OnArtGrid(*sheet, {rect.x + rect.width / 2, rect.y + rect.height / 2}, rect.width)
            : rect;
    DrawItem d = Stretched(*sheet, frame, shown, tint);
    if (fill < 1) {
        d.w = r.width;
        d.src.width = std::max(0, static_cast<int>(static_cast<float>(d.src.width) * fill));
    }
    list.items.push_back(d);
}

void AddSlider(const Slider& s, const Rect& r, const SpriteAtlas& atlas, float alpha,
               DrawList& list) {
    float t = s.normalizedValue();
    float th = std::max(4.f, r.height / 3);
    Rect track{r.x, r.y + (r.height - th) / 2, r.width, th};
    // The slider's own knob geometry, so the knob drawn is where a drag puts it.
    float knob = Slider::KnobSize(r);
    float cx = Slider::KnobCentreX(r, t), cy = r.y + r.height / 2;
    Rect fill{track.x, track.y, cx - track.x, th};
    Rect handle{cx - knob / 2, cy - knob / 2, knob, knob};
    Color c{1, 1, 1, alpha * (s.interactable ? 1.f : 0.5f)};
    if (s.fillRect) {
        // A bar: its fill rect draws itself over the whole-height track.
        Fill(list, r, {0.1f, 0.11f, 0.17f, alpha * 0.85f});
        if (s.interactable) Fill(list, handle, {0.96f, 0.96f, 0.96f, c.a});
        return;
    }
    if (const AtlasSheet* sheet = atlas.Find("ui/slider")) {
        list.items.push_back(Stretched(*sheet, NamedOr(*sheet, "track", 0), track, c));
        if (fill.width > 0)
            list.items.push_back(Stretched(*sheet, NamedOr(*sheet, "fill", 0), fill, c));
        // The knob is a circle of radius 5 at (6, 6) in its 64x12 frame: the frame is
        // placed so that circle lands on the knob's square, round, not stretched.
        float px = knob / 10;
        Rect frame{cx - 6 * px, cy - 6 * px, 64 * px, 12 * px};
        list.items.push_back(Stretched(*sheet, NamedOr(*sheet, "handle", 0), frame, c));
        return;
    }
    Fill(list, track, {0.2f, 0.24f, 0.34f, c.a});
    Fill(list, fill, {0.45f, 0.94f, 0.97f, c.a});
    Fill(list, handle, {0.96f, 0.96f, 0.96f, c.a});
}

void AddToggle(const Toggle& t, const Rect& r, const SpriteAtlas& atlas, float alpha,
               DrawList& list) {
    float s = std::min(r.width, r.height);
    Rect box{r.x, r.y + (r.height - s) / 2, s, s};
    Color c{1, 1, 1, alpha * (t.interactable ? 1.f : 0.5f)};
    if (const AtlasSheet* sheet = atlas.Find("ui/toggle")) {
        list.items.push_back(
            Stretched(*sheet, NamedOr(*sheet, t.isOn() ? "on" : "off", 0), box, c));
        return;
    }
    Fill(list, box, {0.96f, 0.96f, 0.96f, c.a});
    if (t.isOn())
        Fill(list, {box.x + s / 4, box.y + s / 4, s / 2, s / 2}, {0.22f, 0.72f, 0.39f, c.a});
}

// A white ring with a dark inner rim, so it reads on dark screens, light panels and
// against the button's own colour alike.
void AddFocusOutline(const Rect& r, DrawList& list) {
    auto ring = [&](float grow, float width, Color c) {
        DrawItem d;
        d.kind = DrawKind::OutlineRect;
        d.x = r.x - grow, d.y = r.y - grow, d.w = r.width + 2 * grow, d.h = r.height + 2 * grow;
        d.width = width;
        d.color = c;
        list.items.push_back(d);
    };
    ring(10, 5, {0.96f, 0.96f, 0.96f, 1});  // the palette's white
    ring(5, 3, {0.1f, 0.11f, 0.17f, 1});    // ink
}

void AddJoystick(const OnScreenJoystick& j, const SpriteAtlas& atlas, float alpha, DrawList& list) {
    Vector2 base = j.baseCenter(), knob = j.handlePosition();
    float rb = j.radius * 1.25f, rk = j.radius * 0.55f;
    Color c{1, 1, 1, alpha * (j.isHeld() ? 0.9f : 0.6f)};
    auto circle = [&](const char* name, Vector2 p, float r, Color fallback) {
        Rect rect{p.x - r, p.y - r, 2 * r, 2 * r};
        if (const AtlasSheet* s = atlas.Find(name))
            list.items.push_back(Stretched(*s, 0, OnArtGrid(*s, p, 2 * r), c));
        else
            Fill(list, rect, fallback);
    };
    circle("ui/joystick_base", base, rb, {0.2f, 0.24f, 0.34f, c.a});
    circle("ui/joystick_knob", knob, rk, {0.58f, 0.69f, 0.76f, c.a});
}

// Keys or a pad play: nobody presses the buttons, but their prompts teach the keys.
// Each becomes a small icon (its look still tells ready, recharging or off) beside a
// key cap naming what plays it, lined up in a see-through strip along the bottom-left
// edge: behind the hero, away from the right-hand side where hazards come from.
constexpr float kPromptIconAlpha = 0.6f, kPromptCapAlpha = 0.45f, kPromptTextAlpha = 0.8f;
constexpr float kStripMargin = 6, kStripGap = 14, kCapGap = 4;
constexpr float kGlyph = 16, kCapPad = 8, kCapHeight = 30;  // the pixel font at size 20

struct PromptSlot {
    const GameObject* go;
    Vector2 order;  // where the layout puts the button: the strip keeps its left-to-right order
    float x = 0;    // the slot's left edge in the strip
    float icon = 0;
    std::string label;
};

float IconSize(const Image& img, const SpriteAtlas& atlas) {
    // A quarter of the art grid's scale: one screen pixel per art pixel.
    const AtlasSheet* sheet = atlas.Find(img.sprite);
    return sheet ? static_cast<float>(sheet->width) * kScreenPixelsPerArtPixel / 4 : 38;
}

float CapWidth(const std::string& label) {
    return static_cast<float>(label.size()) * kGlyph + 2 * kCapPad;
}

std::vector<PromptSlot> LayOutPrompts(Engine& engine, const SpriteAtlas& atlas,
                                      const DrawListOptions& options) {
    std::vector<PromptSlot> slots;
    for (GameObject* go : engine.AllObjects()) {
        if (!go->activeInHierarchy() || ControlKind(*go) != Control::ActionButton) continue;
        auto* rt = go->GetComponent<UiRect>();
        auto* img = go->GetComponent<Image>();
        if (!rt || !img || !img->isActiveAndEnabled()) continue;
        const Button& b = *go->GetComponent<Button>();
        PromptSlot slot{go, rt->ScreenRect().center(), 0, 0, {}};
        slot.icon = IconSize(*img, atlas);
        if (options.prompt && !b.keyPrompt.empty()) slot.label = options.prompt(b.keyPrompt);
        slots.push_back(std::move(slot));
    }
    std::stable_sort(slots.begin(), slots.end(), [](const PromptSlot& a, const PromptSlot& b) {
        return a.order.x != b.order.x ? a.order.x < b.order.x : a.order.y < b.order.y;
    });
    float x = kStripMargin;
    for (PromptSlot& slot : slots) {
        slot.x = x;
        x += slot.icon + (slot.label.empty() ? 0 : kCapGap + CapWidth(slot.label)) + kStripGap;
    }
    return slots;
}

// The icon, and beside it a key cap naming what plays it.
void AddIconAndCap(const Image& img, const Button& b, Rect icon, const std::string& label,
                   const SpriteAtlas& atlas, DrawList& list) {
    AddImage(img, icon, atlas, kPromptIconAlpha, false, list);
    if (label.empty()) return;
    const float w = CapWidth(label);
    Rect cap{icon.x + icon.width + kCapGap, std::round(icon.y + icon.height / 2 - kCapHeight / 2),
             w, kCapHeight};
    const float dim = b.interactable ? 1.f : 0.6f;
    Fill(list, cap, {0.1f, 0.11f, 0.17f, kPromptCapAlpha * dim});
    DrawItem rim;
    rim.kind = DrawKind::OutlineRect;
    rim.x = cap.x, rim.y = cap.y, rim.w = cap.width, rim.h = cap.height;
    rim.width = 2;
    rim.color = {0.96f, 0.96f, 0.96f, kPromptTextAlpha * dim};
    list.items.push_back(rim);
    DrawItem t;
    t.kind = DrawKind::Text;
    t.x = cap.x, t.y = cap.y, t.w = cap.width, t.h = cap.height;
    t.text = label;
    t.fontSize = 20;
    t.alignment = TextAlignment::MiddleCenter;
    t.color = {0.96f, 0.96f, 0.96f, kPromptTextAlpha * dim};
    list.items.push_back(t);
}

void AddPrompted(const Image& img, const Button& b, const PromptSlot& slot,
                 const SpriteAtlas& atlas, DrawList& list) {
    const float bottom = kDefaultScreenSize.y - kStripMargin;
    const float s = slot.icon;
    AddIconAndCap(img, b, {std::round(slot.x), std::round(bottom - s), s, s}, slot.label, atlas,
                  list);
}

// A key hint stands where its rect is, the icon on the rect's centre.
void AddKeyHint(const GameObject& go, const SpriteAtlas& atlas, const DrawListOptions& options,
                DrawList& list) {
    const auto* img = go.GetComponent<Image>();
    const auto* rt = go.GetComponent<UiRect>();
    if (!img || !img->isActiveAndEnabled() || !rt) return;
    const Button& b = *go.GetComponent<Button>();
    const std::string label = options.prompt ? options.prompt(b.keyPrompt) : std::string();
    const float s = IconSize(*img, atlas);
    const Vector2 c = rt->ScreenRect().center();
    AddIconAndCap(*img, b, {std::round(c.x - s / 2), std::round(c.y - s / 2), s, s}, label, atlas,
                  list);
}

}  // namespace

void AddUi(Engine& engine, const SpriteAtlas& atlas, const DrawListOptions& options,
           DrawList& list) {
    std::vector<PromptSlot> prompts;
    if (options.controlsHidden) prompts = LayOutPrompts(engine, atlas, options);
    // Key hints point into the world: under the HUD and every panel (keys and pads only).
    if (options.controlsHidden)
        for (GameObject* go : engine.AllObjects())
            if (go->activeInHierarchy() && ControlKind(*go) == Control::KeyHint)
                AddKeyHint(*go, atlas, options, list);
    for (GameObject* go : engine.AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        auto* rt = go->GetComponent<UiRect>();
        if (!rt) continue;
        Rect r = rt->ScreenRect();
        const Control kind = ControlKind(*go);
        const bool control = kind != Control::None;
        const float alpha = rt->shownAlpha();
        if (kind == Control::KeyHint) continue;  // drawn first, above
        if (options.controlsHidden) {
            if (kind == Control::Joystick || kind == Control::InsideAction) continue;
            if (kind == Control::ActionButton) {
                auto slot = std::find_if(prompts.begin(), prompts.end(),
                                         [go](const PromptSlot& p) { return p.go == go; });
                if (slot != prompts.end())
                    AddPrompted(*go->GetComponent<Image>(), *go->GetComponent<Button>(), *slot,
                                atlas, list);
                continue;
            }
        }
        if (auto* img = go->GetComponent<Image>(); img && img->isActiveAndEnabled())
            AddImage(*img, r, atlas, alpha, control, list);
        if (auto* s = go->GetComponent<Slider>(); s && s->isActiveAndEnabled())
            AddSlider(*s, r, atlas, alpha, list);
        if (auto* t = go->GetComponent<Toggle>(); t && t->isActiveAndEnabled())
            AddToggle(*t, r, atlas, alpha, list);
        if (auto* j = go->GetComponent<OnScreenJoystick>(); j && j->isActiveAndEnabled())
            AddJoystick(*j, atlas, alpha, list);
        if (auto* t = go->GetComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty()) {
            DrawItem d;
            d.kind = DrawKind::Text;
            d.x = r.x, d.y = r.y, d.w = r.width, d.h = r.height;
            d.text = t->text;
            d.fontSize = t->fontSize;
            d.alignment = t->alignment;
            d.color = t->color;
            d.color.a *= alpha;
            d.outline = t->outline;
            d.outline.a *= alpha;
            list.items.push_back(d);
        }
    }
    if (const auto* nav = engine.service<FocusNavigator>())
        if (const GameObject* f = nav->shownFocus())
            AddFocusOutline(f->GetComponent<UiRect>()->ScreenRect(), list);
}

}  // namespace jb
