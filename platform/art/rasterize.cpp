/*
 * Turns a sheet's shape lists into pixels and hashes finished pictures. RasterizeFrame paints the
 * base shapes, then the frame's own, each through DrawShape, so later shapes overwrite earlier
 * ones without blending. The outline comes last because it depends on the final silhouette.
 */
#include "platform/art/rasterize.h"

#include <algorithm>
#include <cmath>

namespace jb {

uint64_t PixelImage::Hash() const {
    uint64_t h = 1469598103934665603ull;
    // Bytes are taken from the low end by shifting, not read from memory, so byte order does not
    // affect the result.
    auto mix = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<uint32_t>(width));
    mix(static_cast<uint32_t>(height));
    for (Pixel p : pixels) mix(p);
    return h;
}

namespace {

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    // t is the nearest point's position along the segment, clamped to its ends. A zero-length line
    // takes t = 0 and is measured as a point, which avoids dividing by zero.
    float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.f, 1.f) : 0.f;
    float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

bool InPolygon(float px, float py, const std::vector<std::pair<float, float>>& pts) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        // Each edge crossed by a ray going right from the point flips the answer, so an odd count
        // means inside. The first test skips horizontal edges, which keeps yj - yi from being zero
        // in the division.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

void DrawShape(PixelImage& img, const ArtShape& s) {
    // Bounding box and the row where the shadow starts (the lower third).
    float minX, minY, maxX, maxY;
    // A rect or line must bring four values, a circle three, and a polygon at least one point,
    // since they are read by index here.
    const auto& v = s.values;
    switch (s.kind) {
        case ShapeKind::Rect:
            minX = v[0], minY = v[1], maxX = v[0] + v[2], maxY = v[1] + v[3];
            break;
        case ShapeKind::Circle:
            minX = v[0] - v[2], minY = v[1] - v[2], maxX = v[0] + v[2], maxY = v[1] + v[2];
            break;
        case ShapeKind::Line: {
            // At least half a pixel of reach on each side, so thin lines do not fall between pixel
            // centres. The fill test below uses the same minimum.
            float r = std::max(s.width / 2, 0.5f);
            minX = std::min(v[0], v[2]) - r, maxX = std::max(v[0], v[2]) + r;
            minY = std::min(v[1], v[3]) - r, maxY = std::max(v[1], v[3]) + r;
            break;
        }
        case ShapeKind::Poly:
        default:
            minX = maxX = s.points[0].first;
            minY = maxY = s.points[0].second;
            for (auto [x, y] : s.points) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
            break;
    }
    // A rect with y 3 and height 9 spans 3 to 12, so shading starts at 9 and rows 9 to 11 get the
    // shadow colour.
    float shadeFrom = minY + (maxY - minY) * (2.f / 3.f);
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(img.width - 1, static_cast<int>(std::ceil(maxX)));
    int y1 = std::min(img.height - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Coverage is decided at the pixel's centre: a rect with x 2 and width 3 fills columns
            // 2, 3 and 4.
            float cx = x + 0.5f, cy = y + 0.5f;
            bool in = false;
            switch (s.kind) {
                case ShapeKind::Rect:
                    in = cx >= minX && cx < maxX && cy >= minY && cy < maxY;
                    break;
                case ShapeKind::Circle: {
                    float dx = cx - v[0], dy = cy - v[1];
                    in = dx * dx + dy * dy <= v[2] * v[2];
                    break;
                }
                case ShapeKind::Line:
                    in = SegmentDistance(cx, cy, v[0], v[1], v[2], v[3]) <=
                         std::max(s.width / 2, 0.5f);
                    break;
                case ShapeKind::Poly:
                    in = InPolygon(cx, cy, s.points);
                    break;
            }
            if (in) img.set(x, y, cy >= shadeFrom ? s.shadow : s.color);
        }
}

}  // namespace

void AddOutline(PixelImage& image) {
    // Neighbours are tested on an untouched copy; otherwise fresh ink would count as filled and
    // spread across the picture.
    PixelImage src = image;
    auto filled = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < src.width && y < src.height && src.at(x, y) != kClearPixel;
    };
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            if (!filled(x, y) &&
                (filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1)))
                image.set(x, y, kInkPixel);
}

PixelImage RasterizeFrame(const SheetDesc& sheet, int frame) {
    PixelImage img(sheet.width, sheet.height);
    for (const ArtShape& s : sheet.base) DrawShape(img, s);
    // A frame index out of range draws the base shapes alone.
    if (frame >= 0 && frame < static_cast<int>(sheet.frames.size()))
        for (const ArtShape& s : sheet.frames[static_cast<size_t>(frame)]) DrawShape(img, s);
    if (sheet.outline) AddOutline(img);
    return img;
}

}  // namespace jb
