/*
 * Moves the value of one registered member variable between the variable and SQLite, choosing the
 * conversion by the item's nType. Binding copies the variable into a statement parameter, loading
 * writes a result column into the variable, and clearing resets it; the column type function gives
 * the matching SQL type when a table is created. Binding, loading and clearing reach the variable
 * through the untyped pData pointer, so the registered type must agree with the variable's real
 * type.
 */
#include "database/QDBItem.h"

#include <cstring>

#include "database/QDBBlob.h"
#include "database/QDBException.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"
#include "platform/afx/Object.h"

namespace {

// The cast is unchecked: T has to be the real type of the variable behind pData, or its bytes are
// read and written as something else. The reference lets loading assign through an item that is
// itself const.
template <class T>
T& Var(const QDBITEM& item) {
  return *static_cast<T*>(item.pData);
}

// The integer items as the 64-bit value they are stored as.
LONGLONG IntegerOf(const QDBITEM& item) {
  switch (item.nType) {
    case QDBITEM_BOOL:
      return Var<unsigned char>(item);  // the byte as it stands, unsigned
    case QDBITEM_CHAR:
      // Sign-extended: a byte 0xFF gives -1 here, while the same byte in a bool item gives 255.
      return Var<signed char>(item);
    case QDBITEM_SHORT:
      return Var<short>(item);
    case QDBITEM_INT:
    case QDBITEM_LONG:
      return Var<int>(item);
    default:
      return Var<LONGLONG>(item);
  }
}

}  // namespace

namespace qz {

LPCTSTR QDBItemColumnType(QDBITEM_TYPE nType) {
  switch (nType) {
    case QDBITEM_BOOL:
    case QDBITEM_CHAR:
    case QDBITEM_SHORT:
    case QDBITEM_INT:
    case QDBITEM_LONG:
    case QDBITEM_INT64:
      return "INTEGER";
    case QDBITEM_FLOAT:
    case QDBITEM_DOUBLE:
      return "REAL";
    case QDBITEM_STRING:
      return "TEXT";
    case QDBITEM_OBJECT:
    case QDBITEM_BLOB:
      return "BLOB";
  }
  // Reached for values outside the enum, such as the 0 of a fresh QDBITEM; CreateTable and FullAdd
  // test for null and leave such an item out.
  return nullptr;
}

std::vector<BYTE> QDBSerializeObject(CObject* pObject) {
  CMemFile file(1024);
  {
    // The archive buffers its output and refers to the file, so the inner scope ends it before the
    // file is read back.
    CArchive ar(&file, CArchive::store, 4096);
    pObject->Serialize(ar);
    ar.Flush();
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty()) bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  return bytes;
}

bool QDBBindItem(CQDBStatement& stmt, int nParam, const QDBITEM& item) {
  switch (item.nType) {
    case QDBITEM_BOOL:
    case QDBITEM_CHAR:
    case QDBITEM_SHORT:
    case QDBITEM_INT:
    case QDBITEM_LONG:
    case QDBITEM_INT64:
      stmt.Bind(nParam, IntegerOf(item));
      return true;
    case QDBITEM_FLOAT:
      stmt.Bind(nParam, static_cast<double>(Var<float>(item)));
      return true;
    case QDBITEM_DOUBLE:
      stmt.Bind(nParam, Var<double>(item));
      return true;
    case QDBITEM_STRING:
      stmt.Bind(nParam, Var<CString>(item));  // converted to UTF-8 by the bind, once
      return true;
    case QDBITEM_OBJECT: {
      // pData is cast straight to CObject, so it must hold the address of the CObject part; this
      // matters for a class with several bases.
      std::vector<BYTE> bytes = QDBSerializeObject(&Var<CObject>(item));
      if (bytes.empty()) break;
      stmt.Bind(nParam, bytes.data(), static_cast<int>(bytes.size()));
      return true;
    }
    case QDBITEM_BLOB: {
      const CQDBBlob& blob = Var<CQDBBlob>(item);
      if (blob.GetData() == nullptr) break;
      stmt.Bind(nParam, blob.GetData(), static_cast<int>(blob.GetSize()));
      return true;
    }
  }
  // Each break above lands here. NULL is bound explicitly because SQLite keeps earlier bindings
  // across a reset, and a repeated statement would otherwise store the old value.
  stmt.BindNull(nParam);
  return false;
}

void QDBLoadItem(const CQDBRecordSet& rs, const QDBITEM& item) {
  if (item.pData == nullptr) ThrowQDBException(kQDBOwnError, "Null data item found.");
  const int col = item.nFieldIndex;
  switch (item.nType) {
    case QDBITEM_BOOL:
      Var<bool>(item) = rs.GetValueInt64(col) != 0;
      return;
    case QDBITEM_CHAR:
      // Narrowing keeps the low bits: a column value of 300 arrives as 44.
      Var<signed char>(item) = static_cast<signed char>(rs.GetValueInt64(col));
      return;
    case QDBITEM_SHORT:
      Var<short>(item) = static_cast<short>(rs.GetValueInt64(col));
      return;
    case QDBITEM_INT:
    case QDBITEM_LONG:
      Var<int>(item) = static_cast<int>(rs.GetValueInt64(col));
      return;
    case QDBITEM_INT64:
      Var<LONGLONG>(item) = rs.GetValueInt64(col);
      return;
    case QDBITEM_FLOAT:
      Var<float>(item) = static_cast<float>(rs.GetValueDouble(col));
      return;
    case QDBITEM_DOUBLE:
      Var<double>(item) = rs.GetValueDouble(col);
      return;
    case QDBITEM_STRING:
      Var<CString>(item) = rs.GetValueText(col);
      return;
    case QDBITEM_OBJECT: {
      int size = 0;
      const void* bytes = rs.GetValueBlob(col, size);
      // A NULL or zero-length column never reaches Serialize, since a loading archive throws when
      // it runs out of bytes.
      if (size < 1) return;
      CMemFile file(1024);
      file.Write(bytes, static_cast<UINT>(size));
      // Writing left the position at the end; loading has to start at byte 0.
      file.SeekToBegin();
      CArchive ar(&file, CArchive::load, 4096);
      Var<CObject>(item).Serialize(ar);
      return;
    }
    case QDBITEM_BLOB: {
      int size = 0;
      const void* bytes = rs.GetValueBlob(col, size);
      // An empty column sets nothing here; LoadRecord has already cleaned the blob through
      // QDBClearItem.
      if (size >= 1) Var<CQDBBlob>(item).SetData(static_cast<const BYTE*>(bytes), static_cast<UINT>(size));
      return;
    }
  }
}

void QDBClearItem(const QDBITEM& item) {
  if (item.pData == nullptr) return;
  switch (item.nType) {
    case QDBITEM_BOOL:
    case QDBITEM_CHAR:
      std::memset(item.pData, 0, 1);
      return;
    case QDBITEM_SHORT:
      std::memset(item.pData, 0, 2);
      return;
    case QDBITEM_INT:
    case QDBITEM_LONG:
    case QDBITEM_FLOAT:
      std::memset(item.pData, 0, 4);
      return;
    case QDBITEM_INT64:
    case QDBITEM_DOUBLE:
      std::memset(item.pData, 0, 8);
      return;
    case QDBITEM_STRING:
      Var<CString>(item).Empty();
      return;
    case QDBITEM_BLOB:
      Var<CQDBBlob>(item).Clean();
      return;
    case QDBITEM_OBJECT:
      return;
  }
}

}  // namespace qz
