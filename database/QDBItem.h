// The registered data items of a record table (CQDBTable): a member variable
// of the derived object, its column, and how its value moves between the
// variable and SQLite.
#pragma once

#include <vector>

#include "database/QDBRecordSet.h"
#include "database/QDBStatement.h"
#include "platform/afx/Map.h"
#include "platform/afx/String.h"

class CObject;

// The type of the variable behind an item, and so its column type.
enum QDBITEM_TYPE : int {
  QDBITEM_BOOL = 1,     // bool (one byte)                 INTEGER
  QDBITEM_CHAR = 2,     // signed 8-bit                    INTEGER
  QDBITEM_SHORT = 3,    // signed 16-bit                   INTEGER
  QDBITEM_INT = 4,      // signed 32-bit                   INTEGER
  QDBITEM_LONG = 5,     // signed 32-bit, as QDBITEM_INT   INTEGER
  QDBITEM_INT64 = 6,    // signed 64-bit                   INTEGER
  QDBITEM_FLOAT = 7,    // float                           REAL
  QDBITEM_DOUBLE = 8,   // double                          REAL
  QDBITEM_STRING = 9,   // CString                         TEXT (UTF-8)
  QDBITEM_OBJECT = 10,  // CObject with Serialize          BLOB (its archive bytes)
  QDBITEM_BLOB = 11,    // CQDBBlob                        BLOB
};

struct QDBITEM {
  CString szName;         // upper case
  int nFieldIndex = -1;   // 0-based column in the table; -1 until the layout check finds it
  QDBITEM_TYPE nType = static_cast<QDBITEM_TYPE>(0);
  int nIndex = 0;         // registration index: the number of items registered before it
  void* pData = nullptr;  // the derived object's member variable
};

// A column alias of a view. A set flag hides the column when the alias is
// empty or "ROWID".
struct QDBALIAS_ITEM {
  CString szAlias;  // upper case once stored
  bool bFlag = false;
};

// Items by upper-case name, walked in the map's own (MFC) order.
typedef CMap<CString, LPCTSTR, QDBITEM, const QDBITEM&> QDBITEM_MAP;

namespace qz {

// "INTEGER", "REAL", "TEXT" or "BLOB"; null for a type outside 1 to 11.
LPCTSTR QDBItemColumnType(QDBITEM_TYPE nType);

// The bytes an object writes with Serialize into a storing archive.
std::vector<BYTE> QDBSerializeObject(CObject* pObject);

// Binds the item's value to one parameter: integers as 64-bit values (bool
// unsigned, the others sign-extended), float widened to double, text as
// UTF-8, objects as their archive bytes, blobs as their bytes. An object
// that writes nothing, a blob without data and an unknown type bind NULL,
// and the result is then false.
bool QDBBindItem(CQDBStatement& stmt, int nParam, const QDBITEM& item);

// Reads the item from column nFieldIndex of the set's current row.
void QDBLoadItem(const CQDBRecordSet& rs, const QDBITEM& item);

// Resets the variable: zero, an empty text, a clean blob; objects stay.
void QDBClearItem(const QDBITEM& item);

}  // namespace qz
