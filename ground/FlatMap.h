// FlatMap: small ordered map with unique keys on a sorted vector, for the
// per-insertion bookkeeping of the triangulation (cavity, border, cut and
// removal lists), which hold a handful of entries and are cleared often.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace qz {

template <class K, class V>
class FlatMap {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }
  std::size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  void clear() { m_items.clear(); }
  const value_type& front() const { return m_items.front(); }
  const value_type& back() const { return m_items.back(); }
  const value_type& operator[](std::size_t i) const { return m_items[i]; }

  const_iterator find(const K& key) const {
    auto it = LowerBound(key);
    return it != m_items.end() && !(key < it->first) ? it : m_items.end();
  }
  std::size_t count(const K& key) const { return find(key) != end() ? 1 : 0; }

  // Adds the entry unless the key is held (the first one inserted stays).
  bool Insert(const K& key, const V& value) { return InsertAt(key, value) >= 0; }
  // The same, giving the position of the new entry, or -1.
  std::ptrdiff_t InsertAt(const K& key, const V& value) {
    auto it = LowerBound(key);
    if (it != m_items.end() && !(key < it->first)) return -1;
    std::ptrdiff_t pos = it - m_items.begin();
    m_items.insert(it, value_type(key, value));
    return pos;
  }
  // Appends an entry whose key is above every held key.
  void Append(const K& key, const V& value) { m_items.emplace_back(key, value); }
  // Sets the value of a key, adding the key when it is not held.
  void Set(const K& key, const V& value) {
    auto it = LowerBound(key);
    if (it != m_items.end() && !(key < it->first)) {
      m_items[it - m_items.begin()].second = value;
    } else {
      m_items.insert(it, value_type(key, value));
    }
  }
  V* FindValue(const K& key) {
    auto it = find(key);
    return it == end() ? nullptr : &m_items[it - m_items.begin()].second;
  }
  bool ContainsValue(const V& value) const {
    return std::any_of(m_items.begin(), m_items.end(), [&](const value_type& e) { return e.second == value; });
  }
  void EraseAt(std::size_t i) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i)); }

 private:
  typename std::vector<value_type>::iterator LowerBound(const K& key) {
    return std::lower_bound(m_items.begin(), m_items.end(), key,
                            [](const value_type& e, const K& k) { return e.first < k; });
  }
  const_iterator LowerBound(const K& key) const {
    return std::lower_bound(m_items.begin(), m_items.end(), key,
                            [](const value_type& e, const K& k) { return e.first < k; });
  }

  std::vector<value_type> m_items;
};

}  // namespace qz
