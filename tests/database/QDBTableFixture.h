// A record table for tests: the items are given as a list of names and types,
// each backed by a slot of its own, and reached by name.
#pragma once

#include <deque>
#include <vector>

#include "QDBFixture.h"
#include "database/QDBBlob.h"
#include "database/QDBTable.h"
#include "platform/afx/Archive.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

namespace qztest {

// An object item: a name and a count, archived as they are.
class CShape : public CObject {
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << szName << nCorners;
    } else {
      ar >> szName >> nCorners;
    }
  }
  CString szName;
  int nCorners = 0;
};

// An object item that writes nothing.
class CSilent : public CObject {
 public:
  void Serialize(CArchive&) override {}
};

struct ItemSpec {
  const char* szName;
  QDBITEM_TYPE nType;
  bool bSilent = false;  // an object item of CSilent
};
typedef std::vector<ItemSpec> ItemList;

struct ItemSlot {
  CString szName;
  bool b = false;
  signed char c = 0;
  short s = 0;
  int i = 0;
  LONG l = 0;
  LONGLONG n = 0;
  float f = 0;
  double d = 0;
  CString text;
  CShape shape;
  CSilent silent;
  CQDBBlob blob;

  void* For(const ItemSpec& spec) {
    switch (spec.nType) {
      case QDBITEM_BOOL: return &b;
      case QDBITEM_CHAR: return &c;
      case QDBITEM_SHORT: return &s;
      case QDBITEM_INT: return &i;
      case QDBITEM_LONG: return &l;
      case QDBITEM_INT64: return &n;
      case QDBITEM_FLOAT: return &f;
      case QDBITEM_DOUBLE: return &d;
      case QDBITEM_STRING: return &text;
      case QDBITEM_OBJECT: return spec.bSilent ? static_cast<void*>(&silent) : static_cast<void*>(&shape);
      case QDBITEM_BLOB: return &blob;
    }
    return &n;
  }
};

class CTestTable : public CQDBTable {
 public:
  explicit CTestTable(const ItemList& items, const char* szTable = "T") {
    RegisterTable(szTable);
    for (const ItemSpec& spec : items) Register(spec);
  }

  void Register(const ItemSpec& spec) {
    m_slots.emplace_back();
    m_slots.back().szName = spec.szName;
    RegisterDataItem(spec.szName, spec.nType, m_slots.back().For(spec));
  }
  // The newest slot registered under the name (ignoring case).
  ItemSlot& operator[](const char* szName) {
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it)
      if (it->szName.CompareNoCase(szName) == 0) return *it;
    ADD_FAILURE() << "no item " << szName;
    return m_slots.front();
  }
  void SetNotify(void (*pfn)(int)) { m_pfnNotify = pfn; }

 private:
  std::deque<ItemSlot> m_slots;
};

// One of every item type. Item-map order: TINY, OBJ, WIDTH, SMALL, RATIO,
// COUNT, FLAG, ID, BIG, NAME, BLOB.
inline ItemList PartItems() {
  return {{"ID", QDBITEM_INT},       {"NAME", QDBITEM_STRING}, {"FLAG", QDBITEM_BOOL},    {"TINY", QDBITEM_CHAR},
          {"SMALL", QDBITEM_SHORT},  {"COUNT", QDBITEM_LONG},  {"BIG", QDBITEM_INT64},    {"RATIO", QDBITEM_FLOAT},
          {"WIDTH", QDBITEM_DOUBLE}, {"OBJ", QDBITEM_OBJECT},  {"BLOB", QDBITEM_BLOB}};
}

// Three integer and text items: ID, NAME, FLAG (map order FLAG, ID, NAME).
inline ItemList SmallItems() { return {{"ID", QDBITEM_INT}, {"NAME", QDBITEM_STRING}, {"FLAG", QDBITEM_INT}}; }

}  // namespace qztest
