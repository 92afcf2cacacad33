/*
 * Formats values as text for diagnostic dumps and sends each piece through Output, which picks the
 * CFile given at construction or standard error. The narrow integer operators and the float one
 * widen their value and forward, so each kind of number is formatted in one place. Operators
 * return the context so that calls chain, and dumping an object passes this same context to its
 * Dump.
 */
#include "platform/afx/DumpContext.h"

#include <cstdio>
#include <cstring>

#include "platform/afx/File.h"
#include "platform/afx/Object.h"

CDumpContext afxDump;

void CDumpContext::Output(const char* text, size_t length) {
  if (m_pFile != nullptr) {
    m_pFile->Write(text, static_cast<UINT>(length));
  } else {
    std::fwrite(text, 1, length, stderr);
  }
}

CDumpContext& CDumpContext::operator<<(LPCTSTR lpsz) {
  if (lpsz == nullptr) lpsz = "(NULL)";
  Output(lpsz, std::strlen(lpsz));
  return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp) {
  char buf[32];
  int n = std::snprintf(buf, sizeof buf, "$%p", lp);
  Output(buf, static_cast<size_t>(n));
  return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
  if (pOb == nullptr) return *this << "NULL";
  pOb->Dump(*this);
  return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob) { return *this << &ob; }

CDumpContext& CDumpContext::operator<<(BYTE by) { return *this << static_cast<UINT>(by); }
CDumpContext& CDumpContext::operator<<(WORD w) { return *this << static_cast<UINT>(w); }
CDumpContext& CDumpContext::operator<<(int n) { return *this << static_cast<LONGLONG>(n); }
CDumpContext& CDumpContext::operator<<(UINT u) { return *this << static_cast<ULONGLONG>(u); }

CDumpContext& CDumpContext::operator<<(LONGLONG n) {
  // The longest value, -9223372036854775808, takes 20 characters and a terminator, so 32 bytes
  // never cut it.
  char buf[32];
  int len = std::snprintf(buf, sizeof buf, "%lld", n);
  Output(buf, static_cast<size_t>(len));
  return *this;
}

CDumpContext& CDumpContext::operator<<(ULONGLONG n) {
  char buf[32];
  int len = std::snprintf(buf, sizeof buf, "%llu", n);
  Output(buf, static_cast<size_t>(len));
  return *this;
}

CDumpContext& CDumpContext::operator<<(float f) { return *this << static_cast<double>(f); }

CDumpContext& CDumpContext::operator<<(double d) {
  // %f writes out every integer digit: the largest double has 309, and sign, point and six
  // decimals bring it to 317 characters.
  char buf[512];
  int len = std::snprintf(buf, sizeof buf, "%f", d);
  Output(buf, static_cast<size_t>(len));
  return *this;
}

void CDumpContext::HexDump(LPCTSTR lpszLine, const BYTE* pby, int nBytes, int nWidth) {
  // A width of zero would never move the outer loop forward.
  if (nWidth <= 0) nWidth = 16;
  // With 20 bytes and a width of 16 this gives two lines, the second holding 4 bytes; with no
  // bytes it writes nothing, not even lpszLine.
  for (int i = 0; i < nBytes; i += nWidth) {
    *this << lpszLine;
    for (int j = i; j < nBytes && j < i + nWidth; ++j) {
      char buf[4];
      std::snprintf(buf, sizeof buf, " %02X", pby[j]);
      Output(buf, 3);
    }
    *this << "\n";
  }
}

void CDumpContext::Flush() {
  if (m_pFile != nullptr) {
    m_pFile->Flush();
  } else {
    std::fflush(stderr);
  }
}
