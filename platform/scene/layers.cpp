/*
 * Translates between layer names and numbers by scanning one small table, so a row added there
 * serves both directions.
 */
#include "platform/scene/layers.h"

namespace jb::layers {
namespace {
struct Named {
    const char* name;
    int layer;
};
// A layer constant without a row here is unknown to both lookups: its name gives -1 and its number
// "".
constexpr Named kLayers[] = {{"Default", Default}, {"Ignore Raycast", IgnoreRaycast},
                             {"UI", UI},           {"Ground", Ground},
                             {"Player", Player},   {"Enemy", Enemy},
                             {"Pickup", Pickup},   {"Trigger", Trigger},
                             {"Shot", Shot},       {"Scenery", Scenery},
                             {"Drop", Drop}};
}  // namespace

int FromName(std::string_view name) {
    for (const Named& n : kLayers)
        if (name == n.name) return n.layer;
    return -1;
}

const char* Name(int layer) {
    for (const Named& n : kLayers)
        if (layer == n.layer) return n.name;
    return "";
}

}  // namespace jb::layers
