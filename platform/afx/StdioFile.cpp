/*
 * Runs the CFile interface over a C stream. Open lets CFile make the descriptor and wraps it with
 * fdopen; after that, reading, writing and seeking go through m_pStream, whose buffer direct use
 * of the descriptor would bypass. In text mode GetChar and PutBytes convert the line ends for the
 * public methods built on them. Those methods clear errno first, so that ThrowStreamError does not
 * report a stale cause.
 */
#include "platform/afx/StdioFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/win/CodePage.h"

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(nullptr), m_bText(true) {}

CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream), m_bText(true) {
  if (pOpenStream != nullptr) m_hFile = qz::HandleFromFd(fileno(pOpenStream));
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CStdioFile() { OpenOrThrow(lpszFileName, nOpenFlags); }

CStdioFile::~CStdioFile() {
  if (m_pStream != nullptr && m_bCloseOnDelete) CloseQuietly();
  m_hFile = hFileNull;  // the base never closes what the stream owned
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_pStream != nullptr) Abort();
  m_pStream = nullptr;
  // The descriptor is opened, created or truncated as CFile does; the stream
  // mode then only says whether every write goes to the end.
  if (!CFile::Open(lpszFileName, nOpenFlags & ~static_cast<UINT>(typeText | typeBinary), pError)) return FALSE;
  // Writes always go to the end when the file is kept (modeNoTruncate) or
  // opened for writing without modeCreate, as the Windows runtime's "a" mode.
  bool append = (nOpenFlags & modeCreate) ? (nOpenFlags & modeNoTruncate) != 0 : (nOpenFlags & modeWrite) != 0;
  const char* mode;
  switch (nOpenFlags & 3) {
    case modeRead: mode = "r"; break;
    // fdopen never truncates, so "w" does no harm to a file CFile has kept. modeCreate with
    // modeWrite gives "w"; modeWrite alone gives "a".
    case modeWrite: mode = append ? "a" : "w"; break;
    default: mode = append ? "a+" : "r+"; break;
  }
  m_pStream = fdopen(Fd(), mode);
  if (m_pStream == nullptr) {
    // Saved before Abort, whose own calls may change errno.
    LONG code = qz::OsErrorFromErrno(errno);
    // The base version is named on purpose: this class's Abort closes only a stream, and with none
    // made the descriptor would stay open.
    CFile::Abort();
    return OpenFailed(code, lpszFileName, pError);
  }
  m_bText = (nOpenFlags & typeBinary) == 0;
  return TRUE;
}

void CStdioFile::ThrowStreamError() const {
  // A stream can fail with errno still 0; EIO then stands in, so an error is always thrown.
  int err = errno != 0 ? errno : EIO;
  CFileException::ThrowErrno(err, m_strFileName);
}

int CStdioFile::GetChar() {
  int c = std::getc(m_pStream);
  if (c == '\r' && m_bText) {
    // Looks one byte ahead: "\r\n" becomes "\n", while a lone "\r" is returned and the byte after
    // it pushed back for the next read.
    int next = std::getc(m_pStream);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, m_pStream);
  }
  return c;
}

void CStdioFile::PutBytes(const char* p, size_t n) {
  if (!m_bText) {
    if (std::fwrite(p, 1, n, m_pStream) != n) ThrowStreamError();
    return;
  }
  // start marks the first byte not yet written: "ab\ncd" goes out as "ab", "\r\n" and "cd".
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != '\n') continue;
    if (std::fwrite(p + start, 1, i - start, m_pStream) != i - start || std::fwrite("\r\n", 1, 2, m_pStream) != 2)
      ThrowStreamError();
    start = i + 1;
  }
  if (std::fwrite(p + start, 1, n - start, m_pStream) != n - start) ThrowStreamError();
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz == nullptr) AfxThrowNotSupportedException();
  errno = 0;
  PutBytes(lpsz, std::strlen(lpsz));
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == nullptr || nMax == 0) return nullptr;
  errno = 0;
  UINT n = 0;
  // Keeps room for the terminator: nMax 4 takes at most three characters, and the rest of a longer
  // line waits for the next call. The "\n" is stored, unlike in the CString overload.
  while (n + 1 < nMax) {
    int c = GetChar();
    if (c == EOF) break;
    lpsz[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  if (n == 0) {
    if (std::ferror(m_pStream)) ThrowStreamError();
    return nullptr;
  }
  return lpsz;
}

BOOL CStdioFile::ReadString(CString& rString) {
  errno = 0;
  std::string line;
  int c = EOF;
  while ((c = GetChar()) != EOF && c != '\n') line += static_cast<char>(c);
  if (c == EOF && std::ferror(m_pStream)) ThrowStreamError();
  rString = CString(line.data(), static_cast<int>(line.size()));
  // An empty line still gives TRUE, as c is then "\n"; FALSE means the end came before any
  // character.
  return (c != EOF || !line.empty()) ? TRUE : FALSE;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  errno = 0;
  char* p = static_cast<char*>(lpBuf);
  UINT n = 0;
  if (!m_bText) {
    n = static_cast<UINT>(std::fread(p, 1, nCount, m_pStream));
  } else {
    // nCount limits the bytes after conversion, so a "\r\n" in the file fills one byte of the
    // buffer.
    int c;
    while (n < nCount && (c = GetChar()) != EOF) p[n++] = static_cast<char>(c);
  }
  if (n < nCount && std::ferror(m_pStream)) ThrowStreamError();
  return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  errno = 0;
  PutBytes(static_cast<const char*>(lpBuf), nCount);
}

ULONGLONG CStdioFile::GetPosition() const {
  long pos = std::ftell(m_pStream);
  if (pos < 0) ThrowStreamError();
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  // Any origin other than begin or current counts from the end.
  int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
  if (std::fseek(m_pStream, static_cast<long>(lOff), whence) != 0) {
    if (errno == EINVAL) AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
    ThrowStreamError();
  }
  return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const {
  // Written data may still sit in the stream's buffer, where fstat would not count it.
  if (std::fflush(m_pStream) != 0) ThrowStreamError();
  struct stat st;
  if (fstat(fileno(m_pStream), &st) != 0) ThrowStreamError();
  return static_cast<ULONGLONG>(st.st_size);
}

void CStdioFile::Flush() {
  if (m_pStream != nullptr && std::fflush(m_pStream) != 0) ThrowStreamError();
}

void CStdioFile::Close() {
  int rc = 0;
  int err = 0;
  if (m_pStream != nullptr) {
    rc = std::fclose(m_pStream);
    err = errno;
  }
  // The stream is gone even when fclose fails, so the members are reset before the throw and a
  // later Close or Abort does not touch it again.
  m_pStream = nullptr;
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  // Copied before the member is emptied, so the exception can still name the file.
  CString name = m_strFileName;
  m_strFileName.Empty();
  if (rc != 0) CFileException::ThrowErrno(err != 0 ? err : EIO, name);
}

void CStdioFile::Abort() {
  // Ignores a failed close, unlike Close, and merely lets go of a stream not marked for closing.
  if (m_pStream != nullptr && m_bCloseOnDelete) std::fclose(m_pStream);
  m_pStream = nullptr;
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}
