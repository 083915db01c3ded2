/*
 * Hands items from one thread to another in the order they were added. `Add` wakes one waiting
 * `Remove`, and one mutex guards every access to the deque.
 */
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace bramble {

template <class T>
class BlockingQueue {
public:
    void Add(T item) {
        const std::scoped_lock guard(lock);
        q.push_back(std::move(item));
        added.notify_one();
    }

    /// Waits for the first item; gives none when asked to stop instead.
    std::optional<T> Remove(const std::stop_token& stop) {
        std::unique_lock guard(lock);
        // A stop request wins even when items are queued; they stay in the queue for `GetItems` or
        // `Clear`.
        if (!added.wait(guard, stop, [this] { return !q.empty(); }) || stop.stop_requested()) return std::nullopt;
        T item = std::move(q.front());
        q.pop_front();
        return item;
    }

    void Clear() {
        const std::scoped_lock guard(lock);
        q.clear();
    }

    std::vector<T> GetItems() const {
        const std::scoped_lock guard(lock);
        // A copy, so the caller can go through it without holding the lock.
        return {q.begin(), q.end()};
    }

    std::size_t Count() const {
        const std::scoped_lock guard(lock);
        return q.size();
    }

private:
    mutable std::mutex lock;
    // The `_any` variant is the one whose wait accepts a stop token.
    std::condition_variable_any added;
    std::deque<T> q;
};

}  // namespace bramble
