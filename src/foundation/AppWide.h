#pragma once

#include <atomic>

#include "foundation/Application.h"

namespace bramble {

/// The application's one T: what would otherwise be a singleton or a mutable static.
/// Finding it is safe on any thread; T guards its own contents.
template <class T>
class AppWide {
public:
    /// The T, default-constructed on first use.
    static T& Get() {
        T* existing = Find();
        return existing ? *existing : Create();
    }

    /// The T if it has been made, without making it.
    static T* Find() { return instance.load(std::memory_order_acquire); }

    /// Destroys the T now; the next Get makes a new one.
    static void Reset() {
        delete Find();
        instance.store(nullptr, std::memory_order_release);
    }

private:
    static T& Create() {
        const std::scoped_lock guard(Application::CreationLock());
        if (!Find()) {
            instance.store(new T(), std::memory_order_release);
            Application::Adopt(&Reset);
        }
        return *Find();
    }

    static inline std::atomic<T*> instance = nullptr;
};

}  // namespace bramble
