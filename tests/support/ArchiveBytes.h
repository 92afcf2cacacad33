// Stores an object into bytes and loads one from bytes through an archive
// on a memory file, for the record tests.
#pragma once

#include <utility>
#include <vector>

#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"

namespace qztest {

using Bytes = std::vector<BYTE>;

// Runs write on a storing archive; the bytes it wrote once the archive is gone.
template <class F>
Bytes StoreWith(F&& write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
  }
  Bytes out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// Runs read on a loading archive over the bytes; the bytes it left unread.
template <class F>
ULONGLONG LoadWith(Bytes bytes, F&& read) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  read(ar);
  return ar.GetBytesLeft();
}

template <class T>
Bytes StoreBytes(T& object) {
  return StoreWith([&](CArchive& ar) { object.Serialize(ar); });
}

// Loads from the bytes; returns the bytes the record left unread.
template <class T>
ULONGLONG LoadBytes(T& object, Bytes bytes) {
  return LoadWith(std::move(bytes), [&](CArchive& ar) { object.Serialize(ar); });
}

}  // namespace qztest
