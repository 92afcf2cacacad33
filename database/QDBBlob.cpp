/*
 * Keeps a private heap copy of some bytes; copying and assigning go through SetData, and Clean
 * restores the empty state of null and 0.
 */
#include "database/QDBBlob.h"

#include <cstring>

CQDBBlob::CQDBBlob(const CQDBBlob& other) { SetData(other.m_pData, other.m_nSize); }

CQDBBlob& CQDBBlob::operator=(const CQDBBlob& other) {
  if (this != &other) SetData(other.m_pData, other.m_nSize);
  return *this;
}

CQDBBlob::~CQDBBlob() { Clean(); }

void CQDBBlob::SetData(const BYTE* data, UINT size) {
  // Copy before freeing: data may point into the buffer being replaced.
  BYTE* copy = nullptr;
  if (data != nullptr && size != 0) {
    // If this allocation throws, the old bytes are still in place.
    copy = new BYTE[size];
    std::memcpy(copy, data, size);
  }
  Clean();
  m_pData = copy;
  m_nSize = copy != nullptr ? size : 0;
}

void CQDBBlob::Clean() {
  delete[] m_pData;
  m_pData = nullptr;
  m_nSize = 0;
}
