// Stores an object into bytes and loads one from bytes, for the record tests.
#pragma once

#include <vector>

#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"

namespace qztest {

using Bytes = std::vector<BYTE>;

template <class T>
Bytes StoreBytes(T& object) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
  }
  Bytes out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// Loads from the bytes; returns the bytes the record left unread.
template <class T>
ULONGLONG LoadBytes(T& object, Bytes bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  object.Serialize(ar);
  return ar.GetBytesLeft();
}

}  // namespace qztest
