// qz::ConnectionIndex: the connections of a model by the handles in their
// reference slots 0 and 1, so that finding the connection of two members
// costs the same at any model size. Each connection is held with its own
// handle, so that a look-up can tell a connection the model still files
// under that handle before it reads anything of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/win/WinTypes.h"

class CQzEttCompConnect;

namespace qz {

class ConnectionIndex {
 public:
  struct Entry {
    CQzEttCompConnect* connection;
    DWORD handle;  // the connection's handle when it was filed
  };

  // Files the connection under its present slots 0 and 1; one held
  // already is filed anew.
  void Add(CQzEttCompConnect* connection);
  // Nothing for a connection that is not held; the connection is not read.
  void Remove(const CQzEttCompConnect* connection);
  // Files a held connection anew under its present slots, keeping the
  // handle it was filed with; nothing for one not held.
  void Update(CQzEttCompConnect* connection);
  void Clear();
  bool Contains(const CQzEttCompConnect* connection) const { return m_where.count(connection) != 0; }
  size_t GetCount() const { return m_where.size(); }
  // The connections filed under (slot 0 handle, slot 1 handle).
  const std::vector<Entry>* Find(LONG main, LONG connected) const;

 private:
  static uint64_t Key(LONG main, LONG connected) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(main)) << 32) | static_cast<uint32_t>(connected);
  }

  struct Where {
    uint64_t key;
    DWORD handle;
  };
  void File(CQzEttCompConnect* connection, DWORD handle);

  std::unordered_map<uint64_t, std::vector<Entry>> m_byPair;
  std::unordered_map<const CQzEttCompConnect*, Where> m_where;
};

}  // namespace qz
