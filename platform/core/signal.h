#pragma once
// A notification with listeners that belong to an owner: a listener whose
// owner is gone is skipped and dropped, so nothing calls into a destroyed
// component.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"

namespace jb {

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    // owner: the lifetime that bounds the listener; nullptr for a listener that lives forever.
    void Connect(const Lifetime* owner, Fn fn) {
        listeners_.push_back(
            {owner ? owner->watch() : std::weak_ptr<char>{}, owner != nullptr, std::move(fn)});
    }
    void DisconnectAll(const Lifetime& owner) {
        auto w = owner.watch().lock();
        std::erase_if(listeners_, [&](const L& l) { return l.owned && l.owner.lock() == w; });
    }
    void Emit(Args... args) {
        // Listeners may connect more while we run; those wait for the next emit.
        size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            if (listeners_[i].owned && listeners_[i].owner.expired()) continue;
            Fn fn = listeners_[i].fn;
            fn(args...);
        }
        std::erase_if(listeners_, [](const L& l) { return l.owned && l.owner.expired(); });
    }
    size_t size() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

private:
    struct L {
        std::weak_ptr<char> owner;
        bool owned;
        Fn fn;
    };
    std::vector<L> listeners_;
};

}  // namespace jb
