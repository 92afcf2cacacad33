/*
 * Keeps two maps in step: one from a pair of reference handles to its connections, the other from
 * each connection to the key and handle it was filed with. Add and Update both go through File,
 * which removes the old entry first, so a connection is never listed twice.
 */
#include "frame/manager/ConnectionIndex.h"

#include <algorithm>

#include "frame/component/QzEttCompConnect.h"

namespace qz {

void ConnectionIndex::Add(CQzEttCompConnect* connection) { File(connection, connection->m_nHandle); }

void ConnectionIndex::File(CQzEttCompConnect* connection, DWORD handle) {
  Remove(connection);
  const uint64_t key = Key(connection->GetReferenceHandle(0), connection->GetReferenceHandle(1));
  m_byPair[key].push_back(Entry{connection, handle});
  m_where.emplace(connection, Where{key, handle});
}

void ConnectionIndex::Remove(const CQzEttCompConnect* connection) {
  auto at = m_where.find(connection);
  if (at == m_where.end()) return;
  // The bucket comes from the stored key, since the connection's slots may have changed since
  // filing.
  auto bucket = m_byPair.find(at->second.key);
  if (bucket != m_byPair.end()) {
    std::vector<Entry>& entries = bucket->second;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [connection](const Entry& e) { return e.connection == connection; }),
                  entries.end());
    // Dropping empty buckets lets Find answer null for a pair without connections.
    if (entries.empty()) m_byPair.erase(bucket);
  }
  m_where.erase(at);
}

void ConnectionIndex::Update(CQzEttCompConnect* connection) {
  // The handle it was filed under stays: a record being read onto a filed
  // connection changes its handle field before the model sees it again.
  auto at = m_where.find(connection);
  // The handle is passed by value, so it outlives the entry that File erases.
  if (at != m_where.end()) File(connection, at->second.handle);
}

void ConnectionIndex::Clear() {
  m_byPair.clear();
  m_where.clear();
}

// Order matters: a connection filed under (5, 7) is not found as (7, 5). The list is destroyed
// once its last connection is removed.
const std::vector<ConnectionIndex::Entry>* ConnectionIndex::Find(LONG main, LONG connected) const {
  auto at = m_byPair.find(Key(main, connected));
  return at != m_byPair.end() ? &at->second : nullptr;
}

}  // namespace qz
