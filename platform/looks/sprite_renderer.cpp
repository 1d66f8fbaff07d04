/*
 * Keeps the material floats in a list searched by name; SetFloat overwrites a match before it
 * would append, so each name appears once.
 */
#include "platform/looks/sprite_renderer.h"

namespace jb {

void SpriteRenderer::SetFloat(std::string_view name, float value) {
    for (auto& [n, v] : floats_)
        if (n == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float SpriteRenderer::GetFloat(std::string_view name) const {
    for (const auto& [n, v] : floats_)
        if (n == name) return v;
    // A float set to 0 reads the same; HasFloat tells them apart.
    return 0;
}

bool SpriteRenderer::HasFloat(std::string_view name) const {
    for (const auto& [n, v] : floats_)
        if (n == name) return true;
    return false;
}

}  // namespace jb
