#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "foundation/Tracked.h"

namespace bramble {

[[noreturn]] void ThrowEmptyRef();

/// A weak handle to a Tracked object: it tests false once the object is gone, and throws if used then.
/// T may be incomplete wherever the Ref is only stored, tested or copied.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : object(target), life(target) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const std::shared_ptr<U>& target) : Ref(target.get()) {}

    /// Watches `target` through its `owner`: for an interface or a member that is not Tracked itself.
    Ref(T* target, const Tracked* owner) : object(target), life(owner) {}

    /// The object, or null once it is gone.
    T* Get() const { return life.IsAlive() ? object : nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* target = Get();
        if (!target) ThrowEmptyRef();
        return target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    T* object = nullptr;
    Lifetime life;
};

}  // namespace bramble
