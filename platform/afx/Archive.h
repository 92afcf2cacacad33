// CArchive: the buffered binary stream that the model classes store
// themselves in, byte for byte as MFC's archives: little-endian integers,
// IEEE floats, BOOL and int as 4 bytes, and MFC's length prefix of strings
// and counts.
//
// There is no operator for C++ long or bool: their width differs from the
// stored one, so using them is a compile error. Objects are never archived
// through pointers here, so there is no WriteObject or ReadObject.
//
// Reading past the end of the data throws CArchiveException (endOfFile) from
// the typed operators, ReadCount and strings; Read returns the bytes it got.
// A count read from the data goes through CheckCount before anything is
// allocated for it.
//
// A reader that finds well-formed but inconsistent derived data (data that
// the model rebuilds anyway) repairs it, notes the repair on the archive with
// one short text and reads on; whoever loaded the archive reports the notes.
#pragma once

#include <cstring>
#include <vector>

#include "platform/afx/ArchiveException.h"
#include "platform/afx/File.h"
#include "platform/afx/String.h"

class CDocument;

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // nBufSize is the size of the buffer (at least 128 bytes are used); lpBuf,
  // when given, is the caller's buffer of that size.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  ~CArchive();  // closes unless bNoFlushOnDelete; failures are dropped there
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0 ? TRUE : FALSE; }
  BOOL IsStoring() const { return (m_nMode & load) == 0 ? TRUE : FALSE; }
  BOOL IsBufferEmpty() const { return m_cur == m_max ? TRUE : FALSE; }
  CFile* GetFile() const { return m_pFile; }

  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Storing: writes the buffer to the file. Loading: drops the bytes read
  // ahead and moves the file back to the first byte not yet used.
  void Flush();
  void Close();
  void Abort();  // detaches from the file without writing

  // A line up to "\n": the CString form drops the line end ("\r\n" or
  // "\n") and is FALSE at the end; the buffer form keeps "\n" and is null at
  // the end. WriteString writes the text as it is.
  BOOL ReadString(CString& rString);
  LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  void WriteString(LPCTSTR lpsz);

  // A WORD below 0xFFFF, else 0xFFFF and a DWORD.
  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR dwCount);

  // The check of every count read from the data: a negative count
  // (badIndex) or one whose elements, at nMinElementSize bytes each, would
  // not fit in the bytes left (endOfFile) throws CArchiveException.
  void CheckCount(LONGLONG nCount, ULONGLONG nMinElementSize);
  // Bytes of data left: what the buffer holds and the file has after it.
  ULONGLONG GetBytesLeft();

  // Repairs made while loading: every note counts, the first
  // kRepairTextsKept texts are kept in the order they came.
  static constexpr int kRepairTextsKept = 8;
  void NoteRepair(LPCTSTR lpszText);
  int GetRepairCount() const { return m_nRepairCount; }
  const std::vector<CString>& GetRepairTexts() const { return m_repairTexts; }

  CArchive& operator<<(BYTE by) { return WriteValue(by); }
  CArchive& operator<<(char ch) { return WriteValue(ch); }
  CArchive& operator<<(WORD w) { return WriteValue(w); }
  CArchive& operator<<(short w) { return WriteValue(w); }
  CArchive& operator<<(int i) { return WriteValue(i); }  // also LONG and BOOL
  CArchive& operator<<(UINT u) { return WriteValue(u); }  // also DWORD
  CArchive& operator<<(LONGLONG n) { return WriteValue(n); }
  CArchive& operator<<(ULONGLONG n) { return WriteValue(n); }
  CArchive& operator<<(float f) { return WriteValue(f); }
  CArchive& operator<<(double d) { return WriteValue(d); }
  CArchive& operator<<(const CString& str);
  CArchive& operator<<(LPCTSTR lpsz);  // in the CString form
  CArchive& operator<<(bool) = delete;
  CArchive& operator<<(long) = delete;
  CArchive& operator<<(unsigned long) = delete;
  CArchive& operator<<(signed char) = delete;
  CArchive& operator<<(wchar_t) = delete;
  CArchive& operator<<(char16_t) = delete;

  CArchive& operator>>(BYTE& by) { return ReadValue(by); }
  CArchive& operator>>(char& ch) { return ReadValue(ch); }
  CArchive& operator>>(WORD& w) { return ReadValue(w); }
  CArchive& operator>>(short& w) { return ReadValue(w); }
  CArchive& operator>>(int& i) { return ReadValue(i); }
  CArchive& operator>>(UINT& u) { return ReadValue(u); }
  CArchive& operator>>(LONGLONG& n) { return ReadValue(n); }
  CArchive& operator>>(ULONGLONG& n) { return ReadValue(n); }
  CArchive& operator>>(float& f) { return ReadValue(f); }
  CArchive& operator>>(double& d) { return ReadValue(d); }
  CArchive& operator>>(CString& str);  // a Unicode-marked string becomes code page 949
  CArchive& operator>>(bool&) = delete;
  CArchive& operator>>(long&) = delete;
  CArchive& operator>>(unsigned long&) = delete;
  CArchive& operator>>(signed char&) = delete;
  CArchive& operator>>(wchar_t&) = delete;
  CArchive& operator>>(char16_t&) = delete;

  CDocument* m_pDocument = nullptr;

 private:
  // The common case stays inline: the value fits in the buffer.
  template <typename T>
  CArchive& WriteValue(T value) {
    if ((m_nMode & load) == 0 && static_cast<size_t>(m_max - m_cur) >= sizeof value) {
      std::memcpy(m_cur, &value, sizeof value);
      m_cur += sizeof value;
    } else {
      Write(&value, sizeof value);
    }
    return *this;
  }
  template <typename T>
  CArchive& ReadValue(T& value) {
    if ((m_nMode & load) != 0 && static_cast<size_t>(m_max - m_cur) >= sizeof value) {
      std::memcpy(&value, m_cur, sizeof value);
      m_cur += sizeof value;
    } else {
      ReadExact(&value, sizeof value);
    }
    return *this;
  }
  int PeekByte();  // the next byte without taking it, or -1 at the end
  void ReadExact(void* lpBuf, UINT nCount);  // all of it, or endOfFile
  UINT FillBuffer();                         // bytes now in the buffer
  [[noreturn]] void Fail(int cause) const;
  void CheckMode(bool storing) const;

  CFile* m_pFile;
  UINT m_nMode;
  std::vector<BYTE> m_own;
  BYTE* m_buf;
  UINT m_nBufSize;
  BYTE* m_cur;  // storing: next free byte; loading: next byte to read
  BYTE* m_max;  // storing: end of the buffer; loading: end of the bytes read
  int m_nRepairCount = 0;
  std::vector<CString> m_repairTexts;
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "archives are little-endian, as is this machine");
