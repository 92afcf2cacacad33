// CQDBBlob: an owned byte buffer for binary columns. Copies are deep.
#pragma once

#include "platform/win/WinTypes.h"

class CQDBBlob {
 public:
  CQDBBlob() = default;
  CQDBBlob(const CQDBBlob& other);
  CQDBBlob& operator=(const CQDBBlob& other);
  virtual ~CQDBBlob();

  // Replaces the bytes with a copy of size bytes of data (none for null or 0).
  void SetData(const BYTE* data, UINT size);
  void Clean();
  const BYTE* GetData() const { return m_nSize != 0 ? m_pData : nullptr; }
  UINT GetSize() const { return m_nSize; }

 private:
  BYTE* m_pData = nullptr;
  UINT m_nSize = 0;
};
