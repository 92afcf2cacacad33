// CStdioFile: a buffered file on a C stream, in text mode unless typeBinary
// is given. Text mode works as the Windows runtime does: "\n" is written as
// "\r\n", and "\r\n" is read as "\n" (a lone "\r" is kept).
#pragma once

#include <cstdio>

#include "platform/afx/File.h"

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
 public:
  CStdioFile();
  // A stream opened elsewhere (taken as text); not closed by the destructor.
  explicit CStdioFile(FILE* pOpenStream);
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);  // throws CFileException
  ~CStdioFile() override;

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  // Writes the text (throws on failure).
  virtual void WriteString(LPCTSTR lpsz);
  // Up to nMax - 1 bytes or to the end of the line, keeping the "\n"; null at the end.
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  // One line without its line end; FALSE at the end of the file.
  virtual BOOL ReadString(CString& rString);

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  FILE* m_pStream;

 private:
  int GetChar();  // one character after text-mode translation, or EOF
  void PutBytes(const char* p, size_t n);
  [[noreturn]] void ThrowStreamError() const;

  bool m_bText;
};
