/*
 * Owns one global memory block; attaching a different handle frees the old block, while attaching
 * the same handle only updates the length.
 */
#include "platform/afx/LongBinary.h"

#include "platform/win/GlobalMemory.h"

IMPLEMENT_DYNAMIC(CLongBinary, CObject)

CLongBinary::~CLongBinary() {
  if (m_hData != nullptr) GlobalFree(m_hData);
}

void CLongBinary::Attach(HGLOBAL hData, DWORD dwDataLength) {
  if (m_hData != nullptr && m_hData != hData) GlobalFree(m_hData);
  m_hData = hData;
  m_dwDataLength = dwDataLength;
}
