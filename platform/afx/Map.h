// CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>: MFC's hash map, with MFC's iteration
// order and an index of our own for fast look-ups.
//
// Order: the map has a fixed array of buckets (17 unless InitHashTable gives
// another size; never rehashed). A key goes to bucket HashKey(key) % size and
// is put at the front of that bucket; a walk visits the buckets in ascending
// order and each bucket from its newest entry. Replacing a value keeps the
// entry where it is. HashKey is MFC's: h = h * 33 + c over the signed bytes
// of a string, the low 32 bits of an integer or pointer shifted right by 4.
//
// Speed: buckets are doubly linked and every entry is also filed in a hash
// index that grows with the map, so that Lookup, SetAt and RemoveKey take
// constant time however long the buckets get. The index is one flat table
// (open addressing, linear probing, at most half full); for keys and values
// of up to 8 bytes that are plain data (numbers, pointers) a slot holds
// copies of both beside the entry, so that a Lookup reads one slot and not
// the entry. Integer and pointer keys that differ only in their low four
// bits share one run of 16 slots: keys made in sequence (handles, indexes)
// are looked up in sequence at the speed of a plain array.
//
// Archive form (maps of numbers and CString only; calling Serialize on a
// pointer map does not compile): the count, then key and value of every
// entry in walk order. Loading adds the stored entries with SetAt: values of
// keys already present are replaced and the other entries stay.
//
// GetNextAssoc at a null position throws CInvalidArgException, as in MFC 8
// and later.
//
// CompareWalkOrder (ours) tells which of two keys a walk reaches first
// without walking: the lower bucket, or in one bucket the newer entry.
// MoveToFront (ours) puts an entry where it would be if just added.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/afx/Exception.h"
#include "platform/afx/NodePool.h"
#include "platform/afx/OpenTable.h"
#include "platform/afx/Position.h"
#include "platform/afx/SerializeElements.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

// MFC's hash of a map key. Specialise it for a key type of your own.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  if constexpr (std::is_pointer_v<ARG_KEY>) {
    return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key)) >> 4;
  } else {
    return static_cast<UINT>(static_cast<DWORD_PTR>(key)) >> 4;
  }
}

namespace qz {

// The hash of a text key: each byte is added as a signed char, as MFC reads
// it, so code page 949 bytes above 0x7F count negative. A null text hashes
// as the empty one.
inline UINT HashText(const char* key) {
  UINT nHash = 0;
  if (key == nullptr) return nHash;
  while (*key != '\0') {
    nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<signed char>(*key++));
  }
  return nHash;
}

}  // namespace qz

template <>
inline UINT HashKey<LPCTSTR>(LPCTSTR key) {
  return qz::HashText(key);
}
template <>
inline UINT HashKey<const CString&>(const CString& key) {
  return qz::HashText(key);
}
template <>
inline UINT HashKey<CString>(CString key) {
  return qz::HashText(key);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
 public:
  typedef KEY BASE_KEY;
  typedef ARG_KEY BASE_ARG_KEY;
  typedef VALUE BASE_VALUE;
  typedef ARG_VALUE BASE_ARG_VALUE;

  explicit CMap(int nBlockSize = 10) : m_pool(nBlockSize) {}
  CMap(const CMap&) = delete;  // MFC's collections are not copyable
  CMap& operator=(const CMap&) = delete;
  ~CMap() { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }
  int GetBlockSize() const { return m_pool.GetBlockSize(); }

  UINT GetHashTableSize() const { return m_nHashTableSize; }

  // Sets the number of buckets (0 counts as 1). MFC requires an empty map;
  // here entries already present are filed again, in walk order, into the
  // new buckets.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    std::vector<std::pair<KEY, VALUE>> entries;
    if (m_nCount > 0) {
      entries.reserve(static_cast<size_t>(m_nCount));
      for (CAssoc* a = First(); a != nullptr; a = Next(a)) entries.emplace_back(a->key, a->value);
      RemoveAll();
    }
    m_nHashTableSize = hashSize > 0 ? hashSize : 1;
    m_buckets.clear();
    if (bAllocNow || !entries.empty()) m_buckets.assign(m_nHashTableSize, nullptr);
    for (auto& e : entries) SetAt(e.first, e.second);
  }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    const std::size_t at = FindSlot(key);
    if (at == Index::kNone) return FALSE;
    const Slot& slot = m_index[at];
    if constexpr (kInline) {
      if (!slot.ValueStale()) {
        rValue = slot.value;
        return TRUE;
      }
    }
    rValue = slot.Node()->value;
    return TRUE;
  }

  // The value under key; a missing key is added first with a value-initialised value.
  VALUE& operator[](ARG_KEY key) {
    Slot& slot = m_index[FindOrAdd(key)];
    // The caller may write through the reference at any later time, so the
    // slot's copy of the value is never read again.
    if constexpr (kInline) slot.MarkValueStale();
    return slot.Node()->value;
  }

  void SetAt(ARG_KEY key, ARG_VALUE newValue) {
    Slot& slot = m_index[FindOrAdd(key)];
    CAssoc* assoc = slot.Node();
    assoc->value = newValue;
    if constexpr (kInline) slot.value = assoc->value;
  }

  BOOL RemoveKey(ARG_KEY key) {
    const std::size_t at = FindSlot(key);
    if (at == Index::kNone) return FALSE;
    CAssoc* assoc = m_index[at].Node();
    m_index.Remove(at);
    if (assoc->pPrev != nullptr) {
      assoc->pPrev->pNext = assoc->pNext;
    } else {
      m_buckets[assoc->nHashValue] = assoc->pNext;
    }
    if (assoc->pNext != nullptr) assoc->pNext->pPrev = assoc->pPrev;
    m_pool.Destroy(assoc);
    if (--m_nCount == 0) RemoveAll();  // as MFC: an emptied map frees its storage
    return TRUE;
  }

  // Empties the map; the hash table size stays.
  void RemoveAll() {
    for (CAssoc* head : m_buckets) {
      for (CAssoc* a = head; a != nullptr;) {
        CAssoc* next = a->pNext;
        m_pool.Destroy(a);
        a = next;
      }
    }
    m_buckets.clear();
    m_index.Clear();
    m_nCount = 0;
    m_pool.ReleaseAll();
  }

  void Serialize(CArchive& ar) {
    static_assert(qz::kIsArchiveValue<KEY> && qz::kIsArchiveValue<VALUE>,
                  "only maps of numbers and CString have an archive form");
    if (ar.IsStoring()) {
      ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
      for (CAssoc* a = First(); a != nullptr; a = Next(a)) {
        SerializeElements<KEY>(ar, &a->key, 1);
        SerializeElements<VALUE>(ar, &a->value, 1);
      }
    } else {
      int nCount = qz::ReadCheckedCount(ar, qz::kArchiveMinBytes<KEY> + qz::kArchiveMinBytes<VALUE>);
      while (nCount-- > 0) {
        KEY newKey{};
        VALUE newValue{};
        SerializeElements<KEY>(ar, &newKey, 1);
        SerializeElements<VALUE>(ar, &newValue, 1);
        SetAt(newKey, newValue);
      }
    }
  }

  // Negative when a walk reaches key a before key b, positive when after,
  // 0 for the same key; constant time. A key not in the map throws
  // CInvalidArgException.
  int CompareWalkOrder(ARG_KEY a, ARG_KEY b) const {
    const CAssoc* x = Find(a);
    const CAssoc* y = Find(b);
    if (x == nullptr || y == nullptr) AfxThrowInvalidArgException();
    if (x == y) return 0;
    if (x->nHashValue != y->nHashValue) return x->nHashValue < y->nHashValue ? -1 : 1;
    return x->nSequence > y->nSequence ? -1 : 1;  // newest first within a bucket
  }

  // Puts the entry of key at the front of its bucket, where the key would
  // go if it were added now (ours): moving every key of a map, in some
  // order, gives the walk that adding them to an empty map in that order
  // gives. FALSE when the key is not in the map.
  BOOL MoveToFront(ARG_KEY key) {
    CAssoc* assoc = Find(key);
    if (assoc == nullptr) return FALSE;
    CAssoc*& head = m_buckets[assoc->nHashValue];
    assoc->nSequence = ++m_nSequence;
    if (head == assoc) return TRUE;
    assoc->pPrev->pNext = assoc->pNext;
    if (assoc->pNext != nullptr) assoc->pNext->pPrev = assoc->pPrev;
    assoc->pPrev = nullptr;
    assoc->pNext = head;
    head->pPrev = assoc;
    head = assoc;
    return TRUE;
  }

  // Null for an empty map, else BEFORE_START_POSITION.
  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

  // The entry at rNextPosition; rNextPosition moves to the next one, null after the last.
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    if (rNextPosition == nullptr) AfxThrowInvalidArgException();
    CAssoc* assoc = rNextPosition == BEFORE_START_POSITION ? First() : reinterpret_cast<CAssoc*>(rNextPosition);
    if (assoc == nullptr) AfxThrowInvalidArgException();
    rNextPosition = reinterpret_cast<POSITION>(Next(assoc));
    rKey = assoc->key;
    rValue = assoc->value;
  }

 private:
  struct CAssoc {
    template <class Arg>
    explicit CAssoc(Arg&& k) : key(std::forward<Arg>(k)), value() {}
    CAssoc* pNext = nullptr;       // bucket chain, towards older entries
    CAssoc* pPrev = nullptr;       // bucket chain, towards newer entries
    UINT nHashValue = 0;           // the bucket
    std::uint64_t nSequence = 0;   // when the entry was made: its place in the bucket
    KEY key;
    VALUE value;
  };

  typedef std::remove_cv_t<std::remove_reference_t<ARG_KEY>> ArgKey;
  static constexpr bool kNumberKey =
      std::is_integral_v<ArgKey> || std::is_enum_v<ArgKey> ||
      (std::is_pointer_v<ArgKey> && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<ArgKey>>, char>);
  // Key and value copied into the index.
  static constexpr bool kInline = kNumberKey && std::is_trivially_copyable_v<KEY> &&
                                  std::is_trivially_copyable_v<VALUE> && sizeof(KEY) <= 8 && sizeof(VALUE) <= 8;

  // The entry's node; the low bit of its address (nodes are aligned) marks
  // a value copy that may be out of date.
  struct SlotBase {
    std::uintptr_t node = 0;  // 0: empty
    CAssoc* Node() const { return reinterpret_cast<CAssoc*>(node & ~std::uintptr_t{1}); }
    bool Empty() const { return node == 0; }
    bool ValueStale() const { return (node & 1) != 0; }
    void MarkValueStale() { node |= 1; }
  };
  struct InlineSlot : SlotBase {
    KEY key;
    VALUE value;
  };
  struct HashSlot : SlotBase {
    std::size_t hash;
  };
  typedef std::conditional_t<kInline, InlineSlot, HashSlot> Slot;

  // Integers and pointers by their whole value (MFC's hash drops the low
  // four bits): the bits above the low four choose a run of 16 slots, the
  // low bits (mixed with the next eight) the place in it. Other keys by
  // their MFC hash.
  static std::size_t IndexHash(ARG_KEY key) {
    if constexpr (kNumberKey) {
      std::uint64_t v;
      if constexpr (std::is_pointer_v<ArgKey>) {
        v = reinterpret_cast<std::uintptr_t>(key);
      } else {
        v = static_cast<std::uint64_t>(key);
      }
      return static_cast<std::size_t>((qz::MixBits(v >> 4) << 4) ^ ((v ^ (v >> 4) ^ (v >> 8)) & 15));
    } else {
      return static_cast<std::size_t>(qz::MixBits(HashKey<ARG_KEY>(key)));
    }
  }

  struct SlotHash {
    std::size_t operator()(const Slot& slot) const {
      if constexpr (kInline) {
        return IndexHash(slot.key);
      } else {
        return slot.hash;
      }
    }
  };
  typedef qz::OpenTable<Slot, SlotHash> Index;

  std::size_t FindSlot(ARG_KEY key) const {
    const std::size_t hash = IndexHash(key);
    return m_index.Find(hash, [&](const Slot& slot) {
      if constexpr (kInline) {
        return slot.key == key;
      } else {
        return slot.hash == hash && slot.Node()->key == key;
      }
    });
  }

  CAssoc* Find(ARG_KEY key) const {
    const std::size_t at = FindSlot(key);
    return at == Index::kNone ? nullptr : m_index[at].Node();
  }

  // The slot of key, with a new entry (front of its bucket) made when
  // there is none.
  std::size_t FindOrAdd(ARG_KEY key) {
    std::size_t at = FindSlot(key);
    if (at != Index::kNone) return at;
    if (m_buckets.empty()) m_buckets.assign(m_nHashTableSize, nullptr);
    CAssoc* assoc = m_pool.Create(key);
    assoc->nHashValue = HashKey<ARG_KEY>(key) % m_nHashTableSize;
    assoc->nSequence = ++m_nSequence;
    // Newest first within the bucket.
    CAssoc*& head = m_buckets[assoc->nHashValue];
    assoc->pNext = head;
    if (head != nullptr) head->pPrev = assoc;
    head = assoc;
    ++m_nCount;
    Slot slot{};
    slot.node = reinterpret_cast<std::uintptr_t>(assoc);
    const std::size_t hash = IndexHash(key);
    if constexpr (kInline) {
      slot.key = assoc->key;
      slot.value = assoc->value;
    } else {
      slot.hash = hash;
    }
    return m_index.Add(hash, slot);
  }

  CAssoc* FirstFrom(UINT nBucket) const {
    for (; nBucket < m_buckets.size(); ++nBucket) {
      if (m_buckets[nBucket] != nullptr) return m_buckets[nBucket];
    }
    return nullptr;
  }
  CAssoc* First() const { return FirstFrom(0); }
  CAssoc* Next(const CAssoc* assoc) const {
    return assoc->pNext != nullptr ? assoc->pNext : FirstFrom(assoc->nHashValue + 1);
  }

  std::vector<CAssoc*> m_buckets;  // MFC's hash table; empty until first needed
  Index m_index;                   // ours
  UINT m_nHashTableSize = 17;
  int m_nCount = 0;
  std::uint64_t m_nSequence = 0;  // entries made so far
  qz::NodePool<CAssoc> m_pool;
};
