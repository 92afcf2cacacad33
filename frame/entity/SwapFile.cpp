/*
 * Text is queued in m_arrRec by Write and reaches CFile::Write only through ExcuteWritting.
 */
#include "frame/entity/SwapFile.h"

#include <cstring>

CSwapFile::CSwapFile(int hFile) : CFile(qz::HandleFromFd(hFile)) {}

CSwapFile::CSwapFile(const char* lpszFileName, UINT nOpenFlags) : CFile(lpszFileName, nOpenFlags) {}

void CSwapFile::Write(const void* lpBuf, UINT nCount) {
  const char* text = static_cast<const char*>(lpBuf);
  // The count bounds the scan, so unterminated text is fine; "ab", a zero byte and "cd" with
  // nCount 5 give length 2.
  size_t length = text == nullptr ? 0 : strnlen(text, nCount);
  m_arrRec.Add(CString(text, static_cast<int>(length)));
}

void CSwapFile::ExcuteWritting() {
  for (int i = 0; i < m_arrRec.GetSize(); ++i) {
    const CString& piece = m_arrRec.GetAt(i);
    CFile::Write(piece.GetString(), static_cast<UINT>(piece.GetLength()));
  }
  // Skipped when a write throws, so a repeated call starts again from the first piece.
  RemoveRec();
}

void CSwapFile::RemoveRec() { m_arrRec.RemoveAll(); }
