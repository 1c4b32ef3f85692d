// Copies still to nest: part type -> count, in the order the types were
// first entered. The order matters: the search numbers its angle plans and
// deals out its start candidates by walking this list, and every worker
// process must walk it the same way. Two lists are equal when they hold the
// same types with the same counts, whatever their order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velmorak {

class Kalanlar {
public:
    using value_type = std::pair<int, int>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    Kalanlar() = default;
    // A repeated type keeps its first place and its last count.
    Kalanlar(std::initializer_list<value_type> l) {
        for (const auto& [t, n] : l) (*this)[t] = n;
    }
    // From a sorted map (the job's own count of copies still to place).
    Kalanlar(const std::map<int, int>& m) {  // NOLINT: implicit on purpose
        ogeler_.assign(m.begin(), m.end());
    }

    // The count of type t; a new type is appended with count 0.
    int& operator[](int t) {
        if (auto it = find(t); it != end()) return it->second;
        ogeler_.emplace_back(t, 0);
        return ogeler_.back().second;
    }
    int at(int t) const {
        const auto it = find(t);
        if (it == end()) throw std::out_of_range("Kalanlar: tür yok");
        return it->second;
    }
    iterator find(int t) {
        return std::find_if(ogeler_.begin(), ogeler_.end(), [t](const value_type& v) { return v.first == t; });
    }
    const_iterator find(int t) const {
        return std::find_if(ogeler_.begin(), ogeler_.end(), [t](const value_type& v) { return v.first == t; });
    }
    std::size_t count(int t) const { return find(t) != end() ? 1 : 0; }
    bool contains(int t) const { return count(t) != 0; }
    std::size_t erase(int t) {
        const auto it = find(t);
        if (it == end()) return 0;
        ogeler_.erase(it);
        return 1;
    }

    iterator begin() { return ogeler_.begin(); }
    iterator end() { return ogeler_.end(); }
    const_iterator begin() const { return ogeler_.begin(); }
    const_iterator end() const { return ogeler_.end(); }
    std::size_t size() const { return ogeler_.size(); }
    bool empty() const { return ogeler_.empty(); }
    void clear() { ogeler_.clear(); }

    long long toplam() const {
        long long n = 0;
        for (const auto& [t, a] : ogeler_) n += a;
        return n;
    }

    friend bool operator==(const Kalanlar& a, const Kalanlar& b) {
        if (a.size() != b.size()) return false;
        for (const auto& [t, n] : a) {
            const auto it = b.find(t);
            if (it == b.end() || it->second != n) return false;
        }
        return true;
    }

private:
    std::vector<value_type> ogeler_;
};

}  // namespace velmorak
