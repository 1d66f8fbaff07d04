#pragma once
// A call that game code makes without knowing who answers it (play a cue, end
// the run). Components take it when they are created; the first one still
// alive, active and enabled answers, as a look-up of its type would find it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace jb {

template <class... Args>
class Request {
public:
    using Fn = std::function<void(Args...)>;

    void Answer(const Component& by, Fn fn) {
        answers_.push_back({&by, by.lifetime().watch(), std::move(fn)});
    }
    // False when nobody is there to answer.
    bool operator()(Args... args) {
        std::erase_if(answers_, [](const A& a) { return a.watch.expired(); });
        for (const A& a : answers_) {
            if (!a.by->isActiveAndEnabled()) continue;
            Fn fn = a.fn;  // the answer may take more requests while it runs
            fn(args...);
            return true;
        }
        return false;
    }

private:
    struct A {
        const Component* by;
        std::weak_ptr<char> watch;
        Fn fn;
    };
    std::vector<A> answers_;
};

// The engine's service of type T, made on first use.
template <class T>
T& ServiceOf(Engine& engine) {
    if (T* s = engine.service<T>()) return *s;
    return engine.setService(std::make_unique<T>());
}

}  // namespace jb
