#pragma once

#include <utility>

namespace bramble {

class Tracked;

/// Says whether a Tracked object still exists. Main thread only.
class Lifetime {
public:
    Lifetime() = default;
    explicit Lifetime(const Tracked* object);
    Lifetime(const Lifetime& other) : token(other.token) {
        if (token) ++token->holders;
    }
    Lifetime(Lifetime&& other) noexcept : token(std::exchange(other.token, nullptr)) {}
    Lifetime& operator=(Lifetime other) noexcept {
        std::swap(token, other.token);
        return *this;
    }
    ~Lifetime() {
        if (token) Release();
    }

    bool IsAlive() const { return token && token->alive; }
    bool Watches(const Tracked* object) const;

private:
    friend class Tracked;

    struct Token {
        int holders = 1;
        bool alive = true;
    };

    void Release();

    Token* token = nullptr;
};

/// Base of anything that can be watched by a Ref, own event handlers or guard a callback.
/// It costs one pointer, and allocates only once somebody watches. A copy is a new object with no watchers.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() { ReleaseWatchers(); }

protected:
    /// Makes the object read as gone, to present and future watchers, ahead of its destructor.
    void Expire();

    /// Makes the object read as gone to its present watchers only, as a pooled object needs between two uses.
    void ReleaseWatchers() {
        if (life.token) life.token->alive = false;
        life = {};
    }

private:
    friend class Lifetime;

    mutable Lifetime life;
};

}  // namespace bramble
