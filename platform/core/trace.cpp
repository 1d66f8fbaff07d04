/*
 * Keeps two in-memory logs of text, cues and services, in one state made on first use. Readers
 * either look at a log in place or take it, which swaps it out and leaves it empty.
 */
#include "platform/core/trace.h"

namespace jb {
namespace {
struct TraceState {
    std::vector<std::string> cues, services;
};
TraceState& State() {
    static TraceState s;
    return s;
}
// At 100000 entries the oldest 50000 go in one batch, leaving 50001 after the add, so the costly
// shift is rare.
void Add(std::vector<std::string>& v, std::string_view text) {
    // Bounded for long windowed sessions that never read them.
    if (v.size() >= 100000) v.erase(v.begin(), v.begin() + 50000);
    v.emplace_back(text);
}
}  // namespace

void Trace::Cue(std::string_view cue) {
    Add(State().cues, cue);
}
void Trace::Service(std::string_view call) {
    Add(State().services, call);
}
const std::vector<std::string>& Trace::Cues() {
    return State().cues;
}
const std::vector<std::string>& Trace::Services() {
    return State().services;
}
std::vector<std::string> Trace::TakeCues() {
    std::vector<std::string> out;
    out.swap(State().cues);
    return out;
}
std::vector<std::string> Trace::TakeServices() {
    std::vector<std::string> out;
    out.swap(State().services);
    return out;
}
void Trace::Clear() {
    State().cues.clear();
    State().services.clear();
}

}  // namespace jb
