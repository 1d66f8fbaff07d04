/*
 * Stores a polyline's points, sized first and then set by index or replaced as a whole, and hands
 * them out in world space.
 */
#include "platform/looks/line_renderer.h"

namespace jb {

void LineRenderer::setPositionCount(int count) {
    // Cast straight to size_t, a negative count would ask for an enormous vector, so it empties
    // the line instead.
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)]
                                                 : Vector3{};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (Vector3 p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace jb
