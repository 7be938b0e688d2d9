#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/TableErrors.h"

namespace cfg {

template <class K>
struct KeyHash {
    std::size_t operator()(const K& key) const { return std::hash<K>{}(key); }
};

template <class A, class B>
struct KeyHash<std::pair<A, B>> {
    std::size_t operator()(const std::pair<A, B>& key) const {
        std::size_t h = KeyHash<A>{}(key.first);
        return h ^ (KeyHash<B>{}(key.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};

// Key text for error messages.
inline std::string KeyText(const std::string& key) { return "\"" + key + "\""; }
template <class K>
requires std::is_integral_v<K> || std::is_enum_v<K> std::string KeyText(K key) {
    return std::to_string(static_cast<long long>(key));
}
template <class A, class B>
std::string KeyText(const std::pair<A, B>& key) {
    return "(" + KeyText(key.first) + "," + KeyText(key.second) + ")";
}

// Hash map that iterates in insertion order, as the tables' maps do: file order for rows, first appearance
// for grouping indexes. Values live in a vector, so references are invalidated by later insertions.
template <class K, class V, class Hash = KeyHash<K>>
class Dict {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    void Reserve(std::size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }

    // Throws DuplicateKeyError when the key is present.
    V& Add(K key, V value) {
        if (index_.contains(key)) throw DuplicateKeyError(KeyText(key));
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return entries_.back().second;
    }

    // Adds, or replaces the value of a present key (keeping its position).
    V& Set(K key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return entries_[it->second].second;
        }
        return Add(std::move(key), std::move(value));
    }

    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const K& key) const { return index_.contains(key); }
    bool TryGetValue(const K& key, V& out) const {
        const V* found = Find(key);
        if (found) out = *found;
        return found != nullptr;
    }

    // Throws KeyNotFoundError when the key is absent.
    const V& At(const K& key) const {
        const V* found = Find(key);
        if (!found) throw KeyNotFoundError(KeyText(key));
        return *found;
    }
    const V& operator[](const K& key) const { return At(key); }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace cfg
