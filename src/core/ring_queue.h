// RingQueue<T>: a first-in-first-out queue over one growable ring buffer.
// Push and pop never touch the heap while the queue stays within its
// capacity (std::deque allocates and frees chunks as it cycles), so pools
// can cycle in steady play. Owned by value; not thread-safe.
#pragma once
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace tt {

template <class T>
class RingQueue {
public:
    bool Empty() const { return count == 0; }
    std::size_t Size() const { return count; }
    std::size_t Capacity() const { return slots.size(); }

    void Reserve(std::size_t capacity) {
        if (capacity > slots.size()) Regrow(capacity);
    }
    void Push(T value) {
        if (count == slots.size()) Regrow(slots.empty() ? 8 : slots.size() * 2);
        slots[(head + count) % slots.size()] = std::move(value);
        ++count;
    }
    T Pop() {
        assert(count > 0 && "Pop on an empty RingQueue");
        T value = std::move(slots[head]);
        slots[head] = T{};
        head = (head + 1) % slots.size();
        --count;
        return value;
    }
    // Oldest first.
    const T& operator[](std::size_t i) const { return slots[(head + i) % slots.size()]; }

    // Removes every element pred accepts, keeping the order of the rest; returns how many.
    template <class Pred>
    std::size_t RemoveIf(Pred pred) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            T& from = slots[(head + i) % slots.size()];
            if (pred(static_cast<const T&>(from))) continue;
            if (kept != i) slots[(head + kept) % slots.size()] = std::move(from);
            ++kept;
        }
        for (std::size_t i = kept; i < count; ++i) slots[(head + i) % slots.size()] = T{};
        const std::size_t removed = count - kept;
        count = kept;
        return removed;
    }

private:
    void Regrow(std::size_t capacity) {
        std::vector<T> grown(capacity);
        for (std::size_t i = 0; i < count; ++i) grown[i] = std::move(slots[(head + i) % slots.size()]);
        slots.swap(grown);
        head = 0;
    }

    std::vector<T> slots;
    std::size_t head = 0;
    std::size_t count = 0;
};

}  // namespace tt
