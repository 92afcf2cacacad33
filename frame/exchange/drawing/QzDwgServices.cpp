/*
 * Implements the services and progress meter that the drawing kit calls back into, mostly by
 * converting arguments and forwarding to the platform layer. File queries report failure by value,
 * as false or -1. The meter keeps its state between calls: setLimit restarts the count,
 * meterProgress advances it, and each line goes through Print, which picks the output encoding.
 */
#include "frame/exchange/drawing/QzDwgServices.h"

#include <unistd.h>

#include <cstdio>

#include "frame/exchange/drawing/DwgFileStreams.h"
#include "frame/exchange/drawing/TrueTypeFontLookup.h"
#include "platform/afx/File.h"
#include "platform/dwg/OdCodePage.h"
#include "platform/dwg/OdError.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileSystem.h"
#include "platform/win/FindFile.h"

namespace {

// The texts of the codes of OdResult, in its order.
const char* const kMessages[] = {
    "No error",
    "File not found",
    "File access error",
    "Unexpected end of file",
    "Damaged DXF file",
    "Unsupported drawing format: DWG files are neither read nor written, drawings are exchanged as DXF files",
    "Invalid input",
};
// Derived from the table, so a new text extends the range by itself; its position must equal its
// code.
constexpr int kMessageCount = static_cast<int>(sizeof kMessages / sizeof kMessages[0]);

OdString Ascii(const char* text) { return qz::OdStringFromAnsi(text); }

}  // namespace

CQzDwgServices::CQzDwgServices() : CQzDwgServices(GetACP()) {}

CQzDwgServices::CQzDwgServices(UINT ansiCodePage) : m_codePage(qz::OdCodePageOfSystem(ansiCodePage)) {}

CQzDwgServices::~CQzDwgServices() = default;

OdStreamBufPtr CQzDwgServices::createFile(const char* path, unsigned access, Share share, Creation creation) {
  return qz::OpenDwgFileStream(*this, path, access, share, creation);
}

bool CQzDwgServices::accessFile(const char* path, unsigned access) {
  if (path == nullptr || *path == '\0') return false;
  DWORD attributes = GetFileAttributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  // Read asks for 4 and write for 2, so both give 6. With neither bit the mode is 0, which only
  // tests that the file exists.
  int mode = ((access & kRead) != 0 ? 4 : 0) | ((access & kWrite) != 0 ? 2 : 0);
  return _access(path, mode) == 0;
}

std::int64_t CQzDwgServices::getFileCTime(const char* path) {
  CFileStatus status;
  return path != nullptr && CFile::GetStatus(path, status) ? static_cast<std::int64_t>(status.m_ctime.GetTime()) : -1;
}

std::int64_t CQzDwgServices::getFileMTime(const char* path) {
  CFileStatus status;
  return path != nullptr && CFile::GetStatus(path, status) ? static_cast<std::int64_t>(status.m_mtime.GetTime()) : -1;
}

std::int64_t CQzDwgServices::getFileSize(const char* path) {
  CFileStatus status;
  return path != nullptr && CFile::GetStatus(path, status) ? static_cast<std::int64_t>(status.m_size) : -1;
}

OdString CQzDwgServices::formatMessage(int code) const {
  // Codes 0 to 6 have a text here; anything else, such as 7 or -1, gets the numbered fallback.
  if (code >= 0 && code < kMessageCount) return Ascii(kMessages[code]);
  char text[64];
  std::snprintf(text, sizeof text, "Unknown message (code: %d)", code);
  return Ascii(text);
}

OdString CQzDwgServices::findTrueTypeFontFile(const OdString& faceName, bool bold, bool italic, int charset) {
  return qz::OdStringFromAnsi(qz::FindTrueTypeFontFile(qz::OdStringToAnsi(faceName), bold, italic, charset));
}

void CQzDwgServices::start(const OdString& text) { Print(m_meterPrefix + u"------- Started " + text + u"\n"); }

void CQzDwgServices::stop() { Print(m_meterPrefix + u"------- Stopped\n"); }

// Both counters restart with the limit, since the last printed step would be meaningless against a
// new total.
void CQzDwgServices::setLimit(int limit) {
  m_meterLimit = limit;
  m_meterCount = 0;
  m_meterLastPrinted = 0;
  Print(m_meterPrefix + Ascii(("Meter Limit: " + std::to_string(limit) + "\n").c_str()));
}

void CQzDwgServices::meterProgress() {
  ++m_meterCount;
  // With no limit set the percentages are not numbers and no line is due.
  if (m_meterLimit <= 0) return;
  // The cast prevents integer division, which would give 0 for every step below the limit.
  const double percent = static_cast<double>(m_meterCount) / m_meterLimit * 100;
  const double printed = static_cast<double>(m_meterLastPrinted) / m_meterLimit * 100;
  // With a limit of 200 each step is 0.5 percent, so every second step prints a line.
  if (percent - printed > 0.7) {
    char line[64];
    std::snprintf(line, sizeof line, "Progress: %2.2lf%%\n", percent);
    Print(m_meterPrefix + Ascii(line));
    m_meterLastPrinted = m_meterCount;
  }
}

void CQzDwgServices::Print(const OdString& text) const {
  if (m_meterDisabled) return;
  const std::string utf8 = qz::Utf16ToUtf8(text);
  const std::string bytes = isatty(STDOUT_FILENO) ? utf8 : qz::Utf8ToCp949(utf8);
  // Written as raw bytes, since progress lines contain a percent sign and must not serve as a
  // printf format. The flush makes each line appear at once even when output is buffered.
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}
