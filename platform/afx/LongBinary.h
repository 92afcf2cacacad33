// CLongBinary: a block of binary data of any length held in global memory,
// as the ODBC record set reads a long binary column into it.
#pragma once

#include "platform/afx/Object.h"
#include "platform/win/WinTypes.h"

class CLongBinary : public CObject {
  DECLARE_DYNAMIC(CLongBinary)
 public:
  CLongBinary() = default;
  ~CLongBinary() override;  // frees the block

  // Takes ownership of a block, freeing the one held before (reading into a
  // CLongBinary a second time must not leak the first data).
  void Attach(HGLOBAL hData, DWORD dwDataLength);

  HGLOBAL m_hData = nullptr;  // GlobalAlloc'ed, owned
  DWORD m_dwDataLength = 0;
};
