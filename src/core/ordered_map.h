// OrderedMap: a small map that keeps insertion order. The saved game writes
// its dictionaries in the order entries were added (players' saves and the
// format depend on it), so a sorted or hashed map will not do. Lookups are
// linear: these maps hold a handful of entries.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace tt {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    V* Find(const K& key) {
        for (auto& e : entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const K& key) const {
        for (auto& e : entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    // Inserts a default value at the end when the key is new.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    bool TryGet(const K& key, V& out) const {
        if (const V* v = Find(key)) {
            out = *v;
            return true;
        }
        return false;
    }
    bool Remove(const K& key) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.first == key; });
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }
    void Clear() { entries.clear(); }
    void Reserve(std::size_t n) { entries.reserve(n); }
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries;
};

}  // namespace tt
