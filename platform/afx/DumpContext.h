// CDumpContext: the text sink of the CObject::Dump diagnostics, written to a
// CFile or, with none, to the standard error stream.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CFile;
class CObject;

class CDumpContext {
 public:
  explicit CDumpContext(CFile* pFile = nullptr) : m_pFile(pFile) {}
  CDumpContext(const CDumpContext&) = delete;
  CDumpContext& operator=(const CDumpContext&) = delete;

  int GetDepth() const { return m_nDepth; }
  void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

  CDumpContext& operator<<(LPCTSTR lpsz);
  CDumpContext& operator<<(const CString& str) { return *this << str.GetString(); }
  CDumpContext& operator<<(const void* lp);  // "$" and the address in hex
  CDumpContext& operator<<(const CObject* pOb);  // "NULL" or the object's Dump
  CDumpContext& operator<<(const CObject& ob);
  CDumpContext& operator<<(BYTE by);
  CDumpContext& operator<<(WORD w);
  CDumpContext& operator<<(int n);
  CDumpContext& operator<<(UINT u);
  CDumpContext& operator<<(LONGLONG n);
  CDumpContext& operator<<(ULONGLONG n);
  CDumpContext& operator<<(float f);
  CDumpContext& operator<<(double d);

  // Lines of nWidth bytes in hex, each beginning with lpszLine.
  void HexDump(LPCTSTR lpszLine, const BYTE* pby, int nBytes, int nWidth);
  void Flush();

 private:
  void Output(const char* text, size_t length);

  CFile* m_pFile;
  int m_nDepth = 0;
};

// The dump context of the process, on the standard error stream.
extern CDumpContext afxDump;
