/*
 * Builds a reverse index from instances to those that refer to them. The constructor walks all
 * references twice: once to count the referrers of each target, once to write their ordinals into
 * a single array, where m_first marks each target's range. Find reads one such range. It relies on
 * each instance's ordinal being its position in the deque.
 */
#include "platform/step/UsedInIndex.h"

#include <limits>

#include "platform/step/Instance.h"
#include "platform/step/Object.h"

namespace step {

namespace {

template <class Visit>
void VisitValue(const Value& value, const Visit& visit) {
  switch (value.GetKind()) {
    case Value::kReference: visit(*value.GetInstance()); break;
    case Value::kList:
      for (const Value& item : value.GetList()) VisitValue(item, visit);
      break;
    case Value::kTyped: VisitValue(value.GetInner(), visit); break;
    default: break;
  }
}

}  // namespace

template <class Visit>
void UsedInIndex::ForEachReference(const Instance& instance, const Visit& visit) {
  for (const Value& v : instance.values) VisitValue(v, visit);
  if (instance.extra) {
    for (const RawPart& part : instance.extra->parts) {
      for (const Value& v : part.parameters) VisitValue(v, visit);
    }
  }
}

UsedInIndex::UsedInIndex(const std::deque<Instance>& instances) : m_instances(instances) {
  const size_t n = instances.size();
  constexpr unsigned kNone = std::numeric_limits<unsigned>::max();
  // The last referrer counted for each target, so that each counts once.
  std::vector<unsigned> last(n, kNone);
  std::vector<unsigned> count(n + 1, 0);
  auto ordinalOf = [&](const Instance& target) -> unsigned {
    // An instance outside this deque may carry an ordinal that is in range, so the address must
    // match too.
    return target.ordinal < n && &instances[target.ordinal] == &target ? target.ordinal : kNone;
  };
  for (const Instance& referrer : instances) {
    ForEachReference(referrer, [&](const Instance& target) {
      const unsigned t = ordinalOf(target);
      if (t == kNone || last[t] == referrer.ordinal) return;
      last[t] = referrer.ordinal;
      ++count[t];
    });
  }
  m_first.assign(n + 1, 0);
  // Counts 2, 0, 3 give m_first 0, 2, 2, 5: target 1 has an empty range and target 2 owns entries
  // 2 to 4.
  for (size_t t = 0; t < n; ++t) m_first[t + 1] = m_first[t] + count[t];
  m_referrers.resize(m_first[n]);
  std::vector<unsigned> fill(m_first.begin(), m_first.end() - 1);
  // Without this reset, a target with a single referrer would lose it, since last still names that
  // referrer from the counting pass.
  last.assign(n, kNone);
  for (const Instance& referrer : instances) {
    ForEachReference(referrer, [&](const Instance& target) {
      const unsigned t = ordinalOf(target);
      if (t == kNone || last[t] == referrer.ordinal) return;
      last[t] = referrer.ordinal;
      // Referrers are written in deque order, so Find returns them in that order.
      m_referrers[fill[t]++] = referrer.ordinal;
    });
  }
}

std::vector<Object*> UsedInIndex::Find(const Instance& target) const {
  std::vector<Object*> out;
  const unsigned t = target.ordinal;
  if (t + 1 >= m_first.size() || &m_instances[t] != &target) return out;
  out.reserve(m_first[t + 1] - m_first[t]);
  for (unsigned k = m_first[t]; k < m_first[t + 1]; ++k) out.push_back(m_instances[m_referrers[k]].GetView());
  return out;
}

}  // namespace step
