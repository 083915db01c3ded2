#pragma once

#include <cstddef>
#include <utility>

namespace bramble {

[[noreturn]] void ThrowAbsentRecord();

// A sub-record that may be absent. It behaves as a value: copying the box copies what it holds.
template <class T>
class Box {
public:
    Box() = default;
    Box(std::nullptr_t) {}
    Box(const T& value) : held(new T(value)) {}
    Box(T&& value) : held(new T(std::move(value))) {}
    Box(const Box& other) : held(other.held ? new T(*other.held) : nullptr) {}
    Box(Box&& other) noexcept : held(std::exchange(other.held, nullptr)) {}
    ~Box() { delete held; }

    // By value, so that assigning something that lives inside the held record is safe.
    Box& operator=(Box other) noexcept {
        std::swap(held, other.held);
        return *this;
    }

    explicit operator bool() const { return held != nullptr; }
    bool IsSet() const { return held != nullptr; }

    // A peer may leave out any sub-record, so using an absent one throws instead of crashing.
    T* operator->() { return Checked(); }
    const T* operator->() const { return Checked(); }
    T& operator*() { return *Checked(); }
    const T& operator*() const { return *Checked(); }

    // Null when absent.
    T* Get() { return held; }
    const T* Get() const { return held; }

    // The held record, or one with every field at its default.
    const T& OrDefault() const {
        if (held) return *held;
        static const T defaults{};
        return defaults;
    }

    // The held record, created first when absent.
    T& Ensure() {
        if (!held) held = new T();
        return *held;
    }

    void Reset() { delete std::exchange(held, nullptr); }

    bool operator==(const Box& other) const { return held && other.held ? *held == *other.held : held == other.held; }
    bool operator==(std::nullptr_t) const { return held == nullptr; }

private:
    T* Checked() const {
        if (!held) ThrowAbsentRecord();
        return held;
    }

    T* held = nullptr;
};

}  // namespace bramble
