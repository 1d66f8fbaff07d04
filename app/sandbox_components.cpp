#include "app/sandbox_components.h"

#include "app/component_list.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"

namespace jb {

void TriggerLogger::OnTriggerEnter2D(Collider2D& other) {
    ++enterCount;
    Log::Info(label + " begin " + other.gameObject().name());
}

void TriggerLogger::OnTriggerStay2D(Collider2D& /*other*/) {
    // Every step of every overlap would drown the log; the count is in the dumps.
    ++stayCount;
}

void TriggerLogger::OnTriggerExit2D(Collider2D& other) {
    ++exitCount;
    Log::Info(label + " end " + other.gameObject().name() + " after " + std::to_string(stayCount) +
              " continues");
}

void RegisterSandboxComponents(ComponentRegistry& r) {
    r.Add<TriggerLogger>("TriggerLogger")
        .Field("label", &TriggerLogger::label)
        .Field("enterCount", &TriggerLogger::enterCount)
        .Field("stayCount", &TriggerLogger::stayCount)
        .Field("exitCount", &TriggerLogger::exitCount);
}

}  // namespace jb
