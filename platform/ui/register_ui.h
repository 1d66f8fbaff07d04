#pragma once
// Field registrations of the UI components, and a Gradient field for any
// component that keeps one (energy bars colour their image from one). The
// hit test that routes pointers to them comes along (InstallUiHitTest).
#include <string>

#include "platform/scene/registry.h"
#include "platform/ui/gradient.h"
#include "platform/ui/hit_test.h"

namespace jb {

void RegisterUiComponents(ComponentRegistry& registry);

template <class T>
TypeBuilder<T>& GradientField(TypeBuilder<T>& builder, const char* name, Gradient T::*member) {
    return builder.Custom(
        name,
        [member](T& c, const nlohmann::json& j, std::string* error) {
            return GradientFromJson(j, c.*member, error);
        },
        [member](T& c, nlohmann::json& j) { GradientToJson(c.*member, j); });
}

}  // namespace jb
