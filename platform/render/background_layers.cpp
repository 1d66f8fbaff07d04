// The parallax layers behind the world, each screen pixel drawn about once:
// parts that nearer layers or opaque ground tiles hide are left out, opaque
// parts are copied without blending, and the clear colour is skipped when
// nothing of it would show. A software renderer pays for every pixel it touches.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/render/draw_internal.h"
#include "platform/render/screen_cover.h"

namespace jb {
namespace {

using Cover = AtlasSheet::Cover;
constexpr int kBlock = AtlasSheet::kCoverBlock;

struct Layer {
    const AtlasSheet* sheet = nullptr;
    float scale = 1, width = 0;
    float top = 0;          // screen y of the picture's first row
    std::vector<float> xs;  // left edge of each copy
};

// Rows of a span of blocks of picture columns, drawn as one piece.
struct Run {
    int block = 0, blockEnd = 0;
    int first = 0, end = 0;  // picture rows
    bool opaque = false;
};

struct Rect {
    float x0, y0, x1, y1;
};

Layer Place(const WorldView& view, const AtlasSheet& sheet, int index) {
    Layer l;
    l.sheet = &sheet;
    // Far layers move with a small share of the camera, near ones with more.
    float share = 0.1f + 0.2f * static_cast<float>(index);
    // The world's pixel size, or the smallest whole multiple of it that fills
    // the screen's height; a taller picture is cut at the top.
    float art = view.artPixel();
    float h = static_cast<float>(sheet.height);
    l.scale = art * std::max(1.f, std::ceil(view.screen.y / (h * art) - 1e-3f));
    l.width = static_cast<float>(sheet.width) * l.scale;
    l.top = view.screen.y - h * l.scale;
    float shift = std::floor(std::fmod(view.centre.x * view.pixelsPerUnit() * share, l.width));
    if (shift < 0) shift += l.width;
    for (float x = -shift; x < view.screen.x; x += l.width) {
        l.xs.push_back(std::floor(x));
        if (!sheet.repeatX) break;
    }
    return l;
}

// Where rows of blocks of one copy land on screen.
Rect BlockRect(const Layer& l, float x, int block, int blockEnd, int first, int end) {
    int c0 = block * kBlock, c1 = std::min(l.sheet->width, blockEnd * kBlock);
    return {x + static_cast<float>(c0) * l.scale, l.top + static_cast<float>(first) * l.scale,
            x + static_cast<float>(c1) * l.scale, l.top + static_cast<float>(end) * l.scale};
}

// Whether a block of a row and its neighbours are all opaque, or all empty: a
// pixel on a block's edge may sample the neighbour when it falls exactly
// between two picture pixels (the window scale can make it so).
bool AllAround(const AtlasSheet& sheet, int row, int block, Cover cover) {
    const AtlasRect& rows = sheet.drawn;
    for (int r = std::max(rows.y, row - 1); r <= std::min(rows.y + rows.height - 1, row + 1); ++r)
        for (int b = std::max(0, block - 1); b <= std::min(sheet.coverBlocks - 1, block + 1); ++b)
            if (sheet.CoverAt(r, b) != cover) return false;
    return true;
}

// The parts of one copy still to draw, grouped by whether they blend.
std::vector<Run> ShownRuns(const Layer& l, float x, const ScreenCover& covered) {
    std::vector<Run> runs;
    const AtlasRect& rows = l.sheet->drawn;
    for (int b = 0; b < l.sheet->coverBlocks; ++b)
        for (int r = rows.y; r < rows.y + rows.height; ++r) {
            Rect at = BlockRect(l, x, b, b + 1, r, r + 1);
            if (AllAround(*l.sheet, r, b, Cover::None) || covered.Hides(at.x0, at.y0, at.x1, at.y1))
                continue;
            bool opaque = AllAround(*l.sheet, r, b, Cover::Whole);
            Run* last = runs.empty() ? nullptr : &runs.back();
            if (last && last->block == b && last->end == r && last->opaque == opaque)
                ++last->end;
            else
                runs.push_back({b, b + 1, r, r + 1, opaque});
        }
    // Side by side blocks with the same rows go as one piece.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return std::tie(a.first, a.end, a.opaque, a.block) <
               std::tie(b.first, b.end, b.opaque, b.block);
    });
    std::vector<Run> merged;
    for (const Run& run : runs) {
        Run* last = merged.empty() ? nullptr : &merged.back();
        if (last && last->blockEnd == run.block && last->first == run.first &&
            last->end == run.end && last->opaque == run.opaque)
            last->blockEnd = run.blockEnd;
        else
            merged.push_back(run);
    }
    return merged;
}

// One copy of a layer as drawn whole: the band of rows with something to show.
DrawItem WholeLayer(const Layer& l, float x) {
    const AtlasRect& rows = l.sheet->drawn;
    DrawItem d = SpriteItem(*l.sheet, 0, {0, 0}, l.scale, Color::white());
    d.x = x;
    d.y = l.top + static_cast<float>(rows.y) * l.scale;
    d.src.y += rows.y;
    d.src.height = rows.height;
    d.h = static_cast<float>(rows.height) * l.scale;
    d.cx = d.cy = 0;
    return d;
}

}  // namespace

void AddBackground(const WorldView& view, const SpriteAtlas& atlas, const std::string& theme,
                   bool skipHidden, const std::vector<DrawItem>& over, DrawList& list) {
    std::vector<Layer> layers;
    for (int i = 0;; ++i) {
        const AtlasSheet* sheet = atlas.Find("bg/" + theme + "/" + std::to_string(i));
        if (!sheet) break;
        if (sheet->drawn.height > 0) layers.push_back(Place(view, *sheet, i));
    }
    if (!skipHidden) {
        // Every layer whole and blended: the picture the rest must match.
        for (const Layer& l : layers)
            for (float x : l.xs) list.items.push_back(WholeLayer(l, x));
        list.layerItems = list.items.size();
        return;
    }
    ScreenCover covered(view.screen);
    for (const DrawItem& d : over)
        if (HidesBelow(d)) covered.Add(d.x, d.y, d.x + d.w, d.y + d.h);
    // Nearest first, so each layer knows what hides it; drawn back to front.
    std::vector<std::vector<DrawItem>> pieces(layers.size());
    for (size_t i = layers.size(); i-- > 0;) {
        const Layer& l = layers[i];
        std::vector<std::pair<float, std::vector<Run>>> copies;
        for (float x : l.xs) copies.emplace_back(x, ShownRuns(l, x, covered));
        for (const auto& [x, runs] : copies)
            for (const Run& run : runs) {
                Rect at = BlockRect(l, x, run.block, run.blockEnd, run.first, run.end);
                DrawItem d = WholeLayer(l, x);
                d.clipX = at.x0, d.clipY = at.y0;
                d.clipW = at.x1 - at.x0, d.clipH = at.y1 - at.y0;
                d.opaque = run.opaque;
                pieces[i].push_back(d);
                if (run.opaque) covered.Add(at.x0, at.y0, at.x1, at.y1);
            }
    }
    for (const auto& p : pieces) list.items.insert(list.items.end(), p.begin(), p.end());
    list.clearHidden = covered.Full();
}

}  // namespace jb
