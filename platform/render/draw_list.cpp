/*
 * Turns the scene into one flat list of screen-space draws, ordered back to front. BuildDrawList
 * gathers the active objects outside the UI into a scratch list, as groups tagged with layer and
 * order, then sorts the groups and puts the background before them and the UI after. The tile
 * groups that sort first are counted, because the background can leave out what they hide. The
 * world helpers share one view, so their draws line up.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/looks/line_renderer.h"
#include "platform/looks/particle_system.h"
#include "platform/looks/screen.h"
#include "platform/looks/sprite_renderer.h"
#include "platform/physics/colliders.h"
#include "platform/render/draw_internal.h"
#include "platform/render/motion_interpolator.h"
#include "platform/scene/tile_layer.h"
#include "platform/ui/ui_rect.h"
#include "vocabulary/anim_params.h"

namespace jb {

// World y points up and screen y down, hence the swapped subtraction. At 100 pixels per unit on a
// 1920x1080 screen, a point one unit right of and one above the centre lands at (1060, 440).
Vector2 WorldView::ToScreen(Vector2 world) const {
    float ppu = pixelsPerUnit();
    return {(world.x - centre.x) * ppu + screen.x / 2, screen.y / 2 - (world.y - centre.y) * ppu};
}

WorldView ComputeWorldView(Engine& engine) {
    WorldView v;
    v.screen = ScreenSize(engine);
    if (Camera* cam = Camera::Main(engine)) {
        Vector3 p = cam->transform().position();
        v.centre = {p.x, p.y};
        v.halfHeight = cam->halfExtents().y;
        return v;
    }
    // No camera (sandbox and test maps): frame the first tile layer's height.
    for (TileLayer* t : engine.FindObjectsOfType<TileLayer>()) {
        Vector3 o = t->transform().position();
        float w = t->width * t->tileSize, h = t->height * t->tileSize;
        // The layer's position is its top left corner, so the centre lies h / 2 below it.
        // Sideways, a wide map starts at the screen's left edge and a narrow one is centred: with
        // h 10 on a 16:9 screen the view is about 17.8 wide, so a map 40 wide gives x + 8.9 and
        // one 12 wide gives x + 6, before the height is snapped.
        v.centre = {o.x + std::min(w, h * v.screen.x / v.screen.y) / 2, o.y - h / 2};
        // At least 1, so a tiny or empty layer still gives a usable view.
        v.halfHeight = SnappedHalfHeight(std::max(1.f, h / 2), v.screen.y);
        break;
    }
    return v;
}

// cx and cy are the pivot's distance from the item's top left corner in screen pixels. A 32x32
// sheet with pivot (16, 32) at scale 2, placed on (100, 200), starts at (68, 136).
DrawItem SpriteItem(const AtlasSheet& sheet, int frame, Vector2 p, float scale, Color tint) {
    DrawItem d;
    d.kind = DrawKind::Sprite;
    d.src = sheet.Frame(frame);
    d.w = static_cast<float>(sheet.width) * scale;
    d.h = static_cast<float>(sheet.height) * scale;
    d.cx = sheet.pivotX * scale;
    d.cy = sheet.pivotY * scale;
    d.x = p.x - d.cx;
    d.y = p.y - d.cy;
    d.color = tint;
    return d;
}

void AddPlaceholder(DrawList& list, float x, float y, float w, float h) {
    Color magenta{1, 0, 1, 1};
    DrawItem box;
    box.kind = DrawKind::OutlineRect;
    box.x = x, box.y = y, box.w = w, box.h = h;
    box.color = magenta;
    box.width = 2;
    list.items.push_back(box);
    DrawItem cross;
    cross.kind = DrawKind::Line;
    cross.color = magenta;
    cross.width = 1;
    cross.x = x, cross.y = y, cross.x2 = x + w, cross.y2 = y + h;
    list.items.push_back(cross);
    // Only the x ends swap; y and y2 stay from the first diagonal.
    cross.x = x + w, cross.x2 = x;
    list.items.push_back(cross);
    // Counts the three items as one placeholder.
    ++list.placeholders;
}

namespace {

// One object's draws, kept together while sorting. seq is the order of gathering and settles ties.
struct Sorted {
    int layer, order;
    size_t seq;
    size_t first, count;  // items range in a scratch list
    bool tiles = false;   // a tile layer: it only moves with the camera
};

// The collider's world box, for placeholders: 1x1 without one.
void ColliderBox(const GameObject& go, Vector2 offset, Vector2& centre, Vector2& size) {
    // The first of box, circle and capsule found sets the size. Rotation does not change it, and
    // the absolute scale keeps it positive on mirrored objects. A circle of radius 0.5 under scale
    // (2, 1) gives 2x1.
    const Transform& t = go.transform();
    Vector3 s = t.lossyScale();
    Vector2 local{0, 0}, extent{1, 1};
    if (auto* b = go.GetComponent<BoxCollider2D>())
        local = b->offset, extent = b->size;
    else if (auto* c = go.GetComponent<CircleCollider2D>())
        local = c->offset, extent = {c->radius * 2, c->radius * 2};
    else if (auto* k = go.GetComponent<CapsuleCollider2D>())
        local = k->offset, extent = k->size;
    Vector3 p = t.TransformPoint({local.x, local.y, 0});
    centre = Vector2{p.x, p.y} + offset;
    size = {extent.x * std::fabs(s.x), extent.y * std::fabs(s.y)};
}

void AddTiles(const TileLayer& t, const WorldView& view, const SpriteAtlas& atlas, DrawList& out) {
    const AtlasSheet* sheet = atlas.Find("tiles/" + t.tileset);
    Vector3 o = t.transform().position();
    float ppu = view.pixelsPerUnit();
    float size = t.tileSize * ppu;
    // Only tiles on screen.
    Vector2 tl = view.ToScreen({o.x, o.y});
    // The ranges are half open and clamped to the map. With tl.x -100 and size 32 the first column
    // is 3, whose left edge is at -4; on a 1920 wide screen the end is 64. A layer wholly off
    // screen gives an empty range.
    int x0 = std::max(0, static_cast<int>(std::floor(-tl.x / size)));
    int x1 = std::min(t.width, static_cast<int>(std::ceil((view.screen.x - tl.x) / size)));
    int y0 = std::max(0, static_cast<int>(std::floor(-tl.y / size)));
    int y1 = std::min(t.height, static_cast<int>(std::ceil((view.screen.y - tl.y) / size)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Id 0 is an empty cell; the others count from 1, so the frame is id - 1.
            int id = t.TileAt(x, y);
            if (!id) continue;
            // Whole pixels and one extra so neighbouring tiles never show a seam.
            float sx = std::floor(tl.x + static_cast<float>(x) * size);
            float sy = std::floor(tl.y + static_cast<float>(y) * size);
            // The far edge is computed just as the next tile computes its near edge, so the two
            // meet exactly and widths vary by a pixel. With size 33.3 from 0, the edges are 0, 33,
            // 66, 99 and 133, so the fourth tile is 34 wide.
            float ex = std::floor(tl.x + static_cast<float>(x + 1) * size);
            float ey = std::floor(tl.y + static_cast<float>(y + 1) * size);
            if (!sheet) {
                AddPlaceholder(out, sx, sy, ex - sx, ey - sy);
                continue;
            }
            DrawItem d;
            d.src = sheet->Frame(id - 1);
            d.opaque = sheet->FrameOpaque(id - 1);
            d.x = sx, d.y = sy, d.w = ex - sx, d.h = ey - sy;
            out.items.push_back(d);
        }
}

void AddSprite(const SpriteRenderer& r, const WorldView& view, const SpriteAtlas& atlas,
               Vector2 offset, DrawList& out) {
    const GameObject& go = r.gameObject();
    const AtlasSheet* sheet = atlas.Find(r.sprite);
    float ppu = view.pixelsPerUnit();
    if (!sheet) {
        Vector2 c, s;
        ColliderBox(go, offset, c, s);
        // The top left corner in the world is at minus half the width and plus half the height, as
        // y points up there.
        Vector2 p = view.ToScreen({c.x - s.x / 2, c.y + s.y / 2});
        AddPlaceholder(out, p.x, p.y, s.x * ppu, s.y * ppu);
        return;
    }
    Affine2D m = go.transform().worldAffine();
    Vector2 ax = m.ax;
    bool flipX = r.flipX, flipY = r.flipY;
    // A mirrored transform is no pure rotation, so the mirroring moves into flipX. With scale (-1,
    // 1) the x axis is (-1, 0), which would read as a 180 degree turn; negated it gives angle 0
    // and a flip. A sprite already flipped comes out unflipped.
    if (m.Mirrored()) {  // the half turn about the vertical axis
        ax = -ax;
        flipX = !flipX;
    }
    float scaleX = ax.magnitude(), scaleY = m.ay.magnitude();
    float angle = std::atan2(ax.y, ax.x) * 180.f / std::numbers::pi_v<float>;
    float unitsPerPixel = 1.f / static_cast<float>(SpriteAtlas::kPixelsPerUnit);
    float pivotX = sheet->pivotX, pivotY = sheet->pivotY;
    Vector2 anchor = m.t;
    const AtlasSheet* fit = r.fitSheet.empty() ? nullptr : atlas.Find(r.fitSheet);
    // Scale and pivot come from the fit sheet's drawn area, not from the sheet being shown, so
    // sheets sharing one fitSheet and fitHeight keep the same scale. A height of 1.8 over 36 drawn
    // pixels gives 0.05 units per pixel.
    if (fit && fit->drawn.height > 0 && r.fitHeight > 0) {
        // The visible part's bottom centre on the feet, its height the body's.
        unitsPerPixel = r.fitHeight / static_cast<float>(fit->drawn.height);
        pivotX = static_cast<float>(fit->drawn.x) + static_cast<float>(fit->drawn.width) / 2;
        pivotY = static_cast<float>(fit->drawn.y + fit->drawn.height);
        // Uses m.ax rather than the negated ax, so the feet offset mirrors with the object.
        anchor = m.t + m.ax * r.fitFeet.x + m.ay * r.fitFeet.y;
    }
    Vector2 p = view.ToScreen(anchor + offset);
    float k = ppu * unitsPerPixel;
    // Supplies the frame, the unscaled size and the tint. The pivot and position it sets are
    // replaced below, since it knows nothing of fitting, flips or axis scale.
    DrawItem d = SpriteItem(*sheet, r.frame, p, k, r.color);
    // Non-uniform scale and flips move the pivot with the picture.
    d.w *= scaleX, d.h *= scaleY;
    // A flip reflects the pivot within the sheet: pivot 10 on a sheet 32 wide becomes 22. The
    // anchor therefore stays on the same spot of the picture.
    d.cx = (flipX ? static_cast<float>(sheet->width) - pivotX : pivotX) * k * scaleX;
    d.cy = (flipY ? static_cast<float>(sheet->height) - pivotY : pivotY) * k * scaleY;
    d.x = p.x - d.cx, d.y = p.y - d.cy;
    // Negated because y runs down on screen.
    d.angle = -angle;
    d.flipX = flipX, d.flipY = flipY;
    if (r.HasFloat(anim::Fade)) d.fade = std::clamp(r.GetFloat(anim::Fade), 0.f, 1.f);
    out.items.push_back(d);
}

void AddParticles(const ParticleSystem& ps, const WorldView& view, DrawList& out) {
    float ppu = view.pixelsPerUnit();
    // Whole art pixels, like everything else in the world.
    float art = view.artPixel();
    for (const Particle& p : ps.particles()) {
        Vector2 s = view.ToScreen(p.position);
        DrawItem d;
        d.kind = DrawKind::FillRect;
        // Rounded to art pixels, with at least one so small particles stay visible. At 4 screen
        // pixels per art pixel, a size of 9 becomes 2 art pixels, drawn 8 wide.
        float size = std::max(1.f, std::round(p.size * ppu / art)) * art;
        d.x = s.x - size / 2, d.y = s.y - size / 2, d.w = d.h = size;
        d.color = p.color;
        out.items.push_back(d);
    }
}

void AddLine(const LineRenderer& lr, const WorldView& view, DrawList& out) {
    auto pts = lr.WorldPositions();
    // Each pair of neighbouring points gives one segment, so fewer than two points draw nothing.
    for (size_t i = 1; i < pts.size(); ++i) {
        Vector2 a = view.ToScreen({pts[i - 1].x, pts[i - 1].y});
        Vector2 b = view.ToScreen({pts[i].x, pts[i].y});
        DrawItem d;
        d.kind = DrawKind::Line;
        d.x = a.x, d.y = a.y, d.x2 = b.x, d.y2 = b.y;
        d.width = std::max(1.f, lr.width * view.pixelsPerUnit());
        d.color = lr.color;
        out.items.push_back(d);
    }
}

// World draws gathered per object into a scratch list, each group with its
// sorting layer and order.
struct WorldDraws {
    DrawList scratch;
    std::vector<Sorted> order;

    // Begin and End must pair up without nesting: the group starts at the current end of scratch
    // with count 0, and End sets the count of the last group opened.
    void Begin(int layer, int ord, bool tiles = false) {
        order.push_back({layer, ord, order.size(), scratch.items.size(), 0, tiles});
    }
    void End() { order.back().count = scratch.items.size() - order.back().first; }
};

void GatherObject(GameObject& go, const WorldView& view, const SpriteAtlas& atlas,
                  const DrawListOptions& options, WorldDraws& out) {
    if (auto* t = go.GetComponent<TileLayer>(); t && t->isActiveAndEnabled()) {
        // The low base order puts tile layers before sprites of ordinary order in layer 0; a
        // sprite in a negative sorting layer still goes behind them.
        out.Begin(0, -10000 + t->order, true);
        AddTiles(*t, view, atlas, out.scratch);
        out.End();
    }
    for (const auto& c : go.components()) {
        if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) {
            if (!r->visible()) continue;
            out.Begin(r->sortingLayer, r->sortingOrder);
            // Shifts the drawn position only; the object's transform is left alone. Without motion
            // the offset is zero.
            Vector2 offset = options.motion ? options.motion->Offset(go) : Vector2{};
            AddSprite(*r, view, atlas, offset, out.scratch);
            out.End();
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
            if (!ps->isActiveAndEnabled()) continue;
            // Particles share one fixed order in layer 0, so sprites there with an order above
            // 1000 cover them.
            out.Begin(0, 1000);
            AddParticles(*ps, view, out.scratch);
            out.End();
        } else if (auto* lr = dynamic_cast<LineRenderer*>(c.get())) {
            if (!lr->visible()) continue;
            out.Begin(0, lr->sortingOrder);
            AddLine(*lr, view, out.scratch);
            out.End();
        }
    }
}

// In drawing order; returns how many of the first belong to the backdrop (tile
// layers below everything else).
size_t AppendSorted(WorldDraws& world, DrawList& list) {
    list.placeholders += world.scratch.placeholders;
    std::stable_sort(world.order.begin(), world.order.end(), [](const Sorted& a, const Sorted& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    bool backdrop = true;
    size_t backdropItems = 0;
    for (const Sorted& s : world.order) {
        // Once a group that is not tiles appears, the flag stays false. For tiles, tiles, sprite,
        // tiles, only the first two groups count as backdrop.
        backdrop = backdrop && s.tiles;
        for (size_t i = 0; i < s.count; ++i) list.items.push_back(world.scratch.items[s.first + i]);
        if (backdrop) backdropItems = list.items.size();
    }
    return backdropItems;
}

// A map's tileset names its theme: its backdrop, when the art has one.
std::string BackgroundTheme(Engine& engine, const SpriteAtlas& atlas,
                            const DrawListOptions& options) {
    // The first layer found decides, and its tileset counts only if the atlas has picture 0 of
    // that theme, because AddBackground numbers its layers from 0 and stops at the first gap.
    if (auto* tiles = engine.FindObjectOfType<TileLayer>())
        if (atlas.Find("bg/" + tiles->tileset + "/0")) return tiles->tileset;
    return options.backgroundTheme;
}

}  // namespace

DrawList BuildDrawList(Engine& engine, const SpriteAtlas& atlas, const DrawListOptions& options) {
    WorldView view = ComputeWorldView(engine);
    WorldDraws world;
    for (GameObject* go : engine.AllObjects())
        if (go->activeInHierarchy() && !go->GetComponent<UiRect>())
            GatherObject(*go, view, atlas, options, world);
    // The world is sorted into its own list because the background goes before it but cannot be
    // built until the ground tiles are known.
    DrawList sorted;
    size_t ground = AppendSorted(world, sorted);

    // The background goes first; the ground tiles over it hide some of it.
    DrawList list;
    if (Camera* cam = Camera::Main(engine)) list.clearColor = cam->backgroundColor;
    list.placeholders = sorted.placeholders;
    std::vector<DrawItem> over(sorted.items.begin(),
                               sorted.items.begin() + static_cast<std::ptrdiff_t>(ground));
    AddBackground(view, atlas, BackgroundTheme(engine, atlas, options), options.skipHidden, over,
                  list);
    // Taken before the world items are added, so it is the length of the leading part: 30
    // background pieces and 200 tile draws give 230.
    list.backdropItems = list.items.size() + ground;
    list.items.insert(list.items.end(), sorted.items.begin(), sorted.items.end());

    // Added last, so the UI is drawn over the world.
    AddUi(engine, atlas, options, list);
    return list;
}

}  // namespace jb
