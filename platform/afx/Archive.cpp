/*
 * Buffers reads and writes between the caller and a file, in one direction fixed at construction.
 * m_cur walks through the buffer towards m_max, whose meaning depends on the mode: the end of the
 * free room when storing, the end of the bytes read when loading. Texts and counts carry length
 * prefixes that grow with the value, and a loaded text length is checked against the remaining
 * bytes before memory is taken for it. Close, called directly or by the destructor, writes out
 * what is still buffered.
 */
#include "platform/afx/Archive.h"

#include <climits>
#include <string>

#include "platform/win/CodePage.h"

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode) {
  // A caller's buffer smaller than 128 bytes is not used: the archive allocates its own of 128.
  if (nBufSize < 128) {
    nBufSize = 128;
    lpBuf = nullptr;
  }
  m_nBufSize = static_cast<UINT>(nBufSize);
  if (lpBuf != nullptr) {
    m_buf = static_cast<BYTE*>(lpBuf);
  } else {
    m_own.resize(m_nBufSize);
    m_buf = m_own.data();
  }
  m_cur = m_buf;
  m_max = IsStoring() ? m_buf + m_nBufSize : m_buf;
}

CArchive::~CArchive() {
  if (m_pFile == nullptr) return;
  if (m_nMode & bNoFlushOnDelete) {
    Abort();
    return;
  }
  // An exception must not leave a destructor, so a failed final flush goes unreported here; call
  // Close directly to see it.
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
    m_pFile = nullptr;
  }
}

void CArchive::Fail(int cause) const {
  CString name;
  if (m_pFile != nullptr) name = m_pFile->GetFilePath();
  AfxThrowArchiveException(cause, name);
}

void CArchive::CheckMode(bool storing) const {
  if (m_pFile == nullptr) Fail(CArchiveException::genericException);
  if (storing && IsLoading()) Fail(CArchiveException::readOnly);
  if (!storing && IsStoring()) Fail(CArchiveException::writeOnly);
}

UINT CArchive::FillBuffer() {
  m_cur = m_buf;
  m_max = m_buf + m_pFile->Read(m_buf, m_nBufSize);
  return static_cast<UINT>(m_max - m_cur);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  CheckMode(false);
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nMax) {
    UINT inBuffer = static_cast<UINT>(m_max - m_cur);
    if (inBuffer == 0) {
      UINT left = nMax - done;
      if (left >= m_nBufSize) {  // a large block goes straight from the file
        UINT got = m_pFile->Read(out + done, left);
        done += got;
        break;
      }
      if (FillBuffer() == 0) break;
      continue;
    }
    UINT n = std::min(inBuffer, nMax - done);
    std::memcpy(out + done, m_cur, n);
    m_cur += n;
    done += n;
  }
  return done;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount) {
  if (Read(lpBuf, nCount) != nCount) Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  CheckMode(true);
  const BYTE* in = static_cast<const BYTE*>(lpBuf);
  // With a 4096-byte buffer holding 1000 bytes, a write of 10000 copies 3096, flushes, then sends
  // the remaining 6904 straight to the file.
  while (nMax > 0) {
    UINT room = static_cast<UINT>(m_max - m_cur);
    if (room == 0) {
      Flush();
      if (nMax >= m_nBufSize) {  // a large block goes straight to the file
        m_pFile->Write(in, nMax);
        return;
      }
      continue;
    }
    UINT n = std::min(room, nMax);
    std::memcpy(m_cur, in, n);
    m_cur += n;
    in += n;
    nMax -= n;
  }
}

void CArchive::Flush() {
  if (m_pFile == nullptr) return;
  if (IsStoring()) {
    if (m_cur != m_buf) {
      UINT n = static_cast<UINT>(m_cur - m_buf);
      // Emptied before the write, so that a write that throws is not repeated by the flush in
      // Close or the destructor.
      m_cur = m_buf;
      m_pFile->Write(m_buf, n);
    }
  } else {
    // The file has been read ahead of the caller; seeking back by the unread bytes puts it where
    // the caller stopped.
    if (m_cur != m_max) m_pFile->Seek(-static_cast<LONGLONG>(m_max - m_cur), CFile::current);
    m_cur = m_max = m_buf;
  }
}

void CArchive::Close() {
  if (m_pFile == nullptr) return;
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
  m_cur = m_buf;
  m_max = IsStoring() ? m_buf + m_nBufSize : m_buf;
}

int CArchive::PeekByte() {
  if (m_cur == m_max && FillBuffer() == 0) return -1;
  return *m_cur;
}

BOOL CArchive::ReadString(CString& rString) {
  CheckMode(false);
  std::string line;
  bool any = false;
  int c;
  while ((c = PeekByte()) >= 0) {
    ++m_cur;
    any = true;
    if (c == '\n') break;
    // A carriage return ends the line only with a newline after it; alone it stays in the text. An
    // empty line gives TRUE with an empty string, the end of the file FALSE.
    if (c == '\r' && PeekByte() == '\n') {
      ++m_cur;
      break;
    }
    line += static_cast<char>(c);
  }
  rString = CString(line.data(), static_cast<int>(line.size()));
  return any ? TRUE : FALSE;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
  CheckMode(false);
  if (lpsz == nullptr || nMax == 0) return nullptr;
  UINT n = 0;
  int c;
  // One place is kept for the terminator, and unlike the CString form the line end is stored, as a
  // single newline.
  while (n + 1 < nMax && (c = PeekByte()) >= 0) {
    ++m_cur;
    if (c == '\r' && PeekByte() == '\n') {
      ++m_cur;
      c = '\n';
    }
    lpsz[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  return n > 0 ? lpsz : nullptr;
}

void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz != nullptr) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

DWORD_PTR CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD d;
  *this >> d;
  return d;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
  // 65534 takes two bytes; 65535 is the escape value, so it is written as 0xFFFF plus a DWORD, six
  // bytes in all.
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
  } else {
    if (dwCount > 0xFFFFFFFFu) Fail(CArchiveException::badIndex);
    *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
  }
}

ULONGLONG CArchive::GetBytesLeft() {
  CheckMode(false);
  ULONGLONG length = m_pFile->GetLength();
  ULONGLONG position = m_pFile->GetPosition();
  return static_cast<ULONGLONG>(m_max - m_cur) + (length > position ? length - position : 0);
}

void CArchive::CheckCount(LONGLONG nCount, ULONGLONG nMinElementSize) {
  if (nCount < 0) Fail(CArchiveException::badIndex);
  if (nMinElementSize == 0) return;
  CheckMode(false);
  // Most counts fit in the bytes already buffered: the file's length and
  // position (two system calls on a real file) are asked only when not.
  if (static_cast<ULONGLONG>(nCount) <= static_cast<ULONGLONG>(m_max - m_cur) / nMinElementSize) return;
  // Dividing the bytes left avoids the overflow that count * size could have: 1000 elements of 8
  // bytes fail if 7999 bytes are left, since 7999 / 8 is 999.
  if (static_cast<ULONGLONG>(nCount) > GetBytesLeft() / nMinElementSize) Fail(CArchiveException::endOfFile);
}

void CArchive::NoteRepair(LPCTSTR lpszText) {
  ++m_nRepairCount;
  if (static_cast<int>(m_repairTexts.size()) < kRepairTextsKept) m_repairTexts.emplace_back(lpszText);
}

CArchive& CArchive::operator<<(const CString& str) {
  UINT n = static_cast<UINT>(str.GetLength());
  // Most texts are short and fit in the buffer: copied straight into it.
  if (n < 0xFF && IsStoring() && m_pFile != nullptr && static_cast<size_t>(m_max - m_cur) > n) {
    *m_cur++ = static_cast<BYTE>(n);
    std::memcpy(m_cur, str.GetString(), n);
    m_cur += n;
    return *this;
  }
  // 254 characters need a one-byte prefix, 300 need 0xFF and a WORD. 65534 already takes the DWORD
  // form, because a WORD of 0xFFFE announces UTF-16 when read.
  if (n < 0xFF) {
    *this << static_cast<BYTE>(n);
  } else if (n < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
  } else {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
  }
  Write(str.GetString(), n);
  return *this;
}

CArchive& CArchive::operator<<(LPCTSTR lpsz) { return *this << CString(lpsz != nullptr ? lpsz : ""); }

CArchive& CArchive::operator>>(CString& str) {
  // Most texts are short and lie whole in the buffer: copied straight from it.
  if (IsLoading() && m_cur < m_max && *m_cur < 0xFF && static_cast<size_t>(m_max - m_cur) > *m_cur) {
    const int n = *m_cur++;
    if (n == 0) {
      str.Empty();
    } else {
      std::memcpy(str.GetBufferSetLength(n), m_cur, static_cast<size_t>(n));
      m_cur += n;
    }
    return *this;
  }
  // The prefix: a byte below 0xFF; else a WORD below 0xFFFE; else (0xFFFF)
  // a DWORD. A WORD of 0xFFFE marks UTF-16 text, whose own prefix follows.
  ULONGLONG charSize = 1;
  ULONGLONG length;
  BYTE b;
  WORD w;
  *this >> b;
  if (b < 0xFF) {
    length = b;
  } else {
    *this >> w;
    if (w == 0xFFFE) {
      charSize = 2;
      *this >> b;
      if (b < 0xFF) {
        length = b;
      } else {
        *this >> w;
        length = w;
      }
    } else {
      length = w;
    }
    if (length == 0xFFFF) {
      DWORD d;
      *this >> d;
      length = d;
    }
  }
  // Checked before the allocation, so a damaged length throws instead of asking for gigabytes. The
  // INT_MAX limit also keeps the doubled UTF-16 size, at most 4294967294, within the UINT passed
  // to ReadExact.
  if (length > static_cast<ULONGLONG>(INT_MAX)) Fail(CArchiveException::badIndex);
  CheckCount(static_cast<LONGLONG>(length), charSize);
  std::string bytes(static_cast<size_t>(length * charSize), '\0');
  ReadExact(&bytes[0], static_cast<UINT>(bytes.size()));
  if (charSize == 1) {
    str = CString(bytes.data(), static_cast<int>(bytes.size()));
  } else {
    // Each unit is built low byte first, whatever the host's byte order, then converted through
    // UTF-8 to code page 949.
    std::u16string units(static_cast<size_t>(length), u'\0');
    for (size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) | (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
    std::string text = qz::Utf8ToCp949(qz::Utf16ToUtf8(units));
    str = CString(text.data(), static_cast<int>(text.size()));
  }
  return *this;
}
