// The used-in index of a design: for every instance, the instances that
// refer to it (from their attributes or raw parameters, at any depth), each
// once, in the design's order. Built in two passes over every reference, so
// a search costs the number of referring instances.
#pragma once

#include <deque>
#include <vector>

namespace step {

class Instance;
class Object;

class UsedInIndex {
 public:
  explicit UsedInIndex(const std::deque<Instance>& instances);

  std::vector<Object*> Find(const Instance& target) const;

 private:
  template <class Visit>
  static void ForEachReference(const Instance& instance, const Visit& visit);

  const std::deque<Instance>& m_instances;
  std::vector<unsigned> m_first;      // by ordinal, into m_referrers; one more at the end
  std::vector<unsigned> m_referrers;  // ordinals
};

}  // namespace step
