/*
 * Keeps a sliding window of frame times and one timed note, and turns both into draw items laid
 * over the game's list. Text is rebuilt from the engine at each call, so it shows the hero as it
 * is now. The note has its own end time and shows whether or not the overlay is toggled on.
 */
#include "platform/window/frame_overlay.h"

#include <cstdio>
#include <numeric>

#include "platform/core/engine.h"
#include "platform/looks/animator.h"
#include "platform/physics/rigidbody2d.h"
#include "vocabulary/tags.h"

namespace jb {
namespace {

// Two seconds at 60 fps.
constexpr size_t kFramesKept = 120;

DrawItem Panel(float x, float y, float w, float h) {
    DrawItem d;
    d.kind = DrawKind::FillRect;
    d.x = x, d.y = y, d.w = w, d.h = h;
    d.color = {0.1f, 0.11f, 0.17f, 0.8f};
    return d;
}

DrawItem Line(const std::string& text, float x, float y, float w, float h) {
    DrawItem d;
    d.kind = DrawKind::Text;
    d.x = x, d.y = y, d.w = w, d.h = h;
    d.text = text;
    d.fontSize = 20;
    d.color = {0.96f, 0.96f, 0.96f, 1};
    return d;
}

}  // namespace

void FrameOverlay::AddFrame(double seconds) {
    frames_.push_back(seconds);
    if (frames_.size() > kFramesKept) frames_.pop_front();
}

void FrameOverlay::Note(std::string text, double now, double seconds) {
    note_ = std::move(text);
    // A new note replaces the old one at once. `now` must come from the clock that AppendTo is
    // given.
    noteUntil_ = now + seconds;
}

std::string FrameOverlay::Text(Engine& engine) const {
    double total = std::accumulate(frames_.begin(), frames_.end(), 0.0);
    double avg = frames_.empty() ? 0 : total / static_cast<double>(frames_.size());
    double worst = 0;
    for (double f : frames_) worst = std::max(worst, f);
    char buf[256];
    // The rate is the inverse of the average time, not an average of rates: frames of 10 and 30 ms
    // give 20 ms and 50 fps. With no frames yet it prints 0 instead of dividing by zero.
    std::snprintf(buf, sizeof buf, "%.0f fps  %.1f ms (max %.1f)", avg > 0 ? 1 / avg : 0,
                  avg * 1000, worst * 1000);
    std::string out = buf;
    GameObject* hero = engine.FindWithTag(tags::Player);
    if (!hero) return out + "\nno hero in this scene";
    Vector3 p = hero->transform().position();
    std::snprintf(buf, sizeof buf, "\nhero %.2f, %.2f", p.x, p.y);
    out += buf;
    if (auto* body = hero->GetComponent<Rigidbody2D>()) {
        Vector2 v = body->velocity();
        std::snprintf(buf, sizeof buf, "  speed %.2f, %.2f", v.x, v.y);
        out += buf;
    }
    if (auto* animator = hero->GetComponentInChildren<Animator>();
        animator && !animator->currentState().empty())
        out += "\nstate " + animator->currentState();
    return out;
}

void FrameOverlay::AppendTo(DrawList& list, Engine& engine, double now) const {
    if (visible_) {
        // Below the HUD's top row.
        list.items.push_back(Panel(8, 128, 680, 112));
        // Pushed after its panel so that it lies on top, inset 10 pixels at each side (680 - 20 =
        // 660).
        list.items.push_back(Line(Text(engine), 18, 134, 660, 104));
    }
    if (now < noteUntil_) {
        // Two lines' room: a long path wraps.
        list.items.push_back(Panel(8, 644, 1264, 68));
        list.items.push_back(Line(note_, 18, 648, 1244, 60));
    }
}

}  // namespace jb
