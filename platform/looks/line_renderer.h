#pragma once
// A polyline of points drawn with one width and colour (aim lines, lasers).
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace jb {

class LineRenderer : public Component {
public:
    float width = 0.1f;  // world units
    Color color;
    bool useWorldSpace = true;  // else the points move with the object
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin, or drops the last ones.
    void setPositionCount(int count);
    // Out-of-range indices are ignored, as a stray index must not crash a frame.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }
    // The points in world space, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;

    bool visible() const { return isActiveAndEnabled(); }

private:
    std::vector<Vector3> positions_;
};

}  // namespace jb
