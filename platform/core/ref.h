#pragma once
// Weak references between scene objects and components. A destroyed target
// reads as null, the way game code expects a destroyed object to compare,
// instead of leaving a dangling pointer behind.
#include <memory>

namespace jb {

// Owned by every GameObject and Component; references watch it. The token
// is made when first watched: most objects never are, and then neither
// making nor destroying them allocates for it.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    std::weak_ptr<char> watch() const {
        if (alive_ && !token_) token_ = std::make_shared<char>(0);
        return token_;
    }
    // Called when the owner is destroyed, before its memory goes.
    void expire() {
        alive_ = false;
        token_.reset();
    }
    bool alive() const { return alive_; }

private:
    mutable std::shared_ptr<char> token_;
    bool alive_ = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        watch_ = target ? lifetimeOf(target).watch() : std::weak_ptr<char>{};
    }
    T* get() const { return ptr_ && !watch_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace jb
