// A file that takes a budget of bytes and then fails as a full disk does,
// for the tests of writers that must survive a failed write.
#pragma once

#include <algorithm>

#include "platform/afx/File.h"
#include "platform/afx/FileException.h"

namespace qztest {

class FillingFile : public CFile {
 public:
  explicit FillingFile(UINT budget) : m_budget(budget) {}
  void Write(const void* lpBuf, UINT nCount) override {
    const UINT n = std::min(nCount, m_budget);
    CFile::Write(lpBuf, n);
    m_budget -= n;
    if (n < nCount) CFileException::ThrowOsError(ERROR_DISK_FULL, GetFilePath());
  }

 private:
  UINT m_budget;
};

}  // namespace qztest
