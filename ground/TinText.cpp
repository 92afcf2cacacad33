/*
 * Turns numbers into text and back for the TIN and point list files, and moves whole files between
 * disk and memory. Numbers go through to_chars and from_chars, which ignore the locale, so a
 * decimal comma setting cannot change a file. TextLineReader and SplitFields hand out views into
 * the caller's text, which must outlive them.
 */
#include "ground/TinText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/afx/File.h"
#include "platform/afx/SaveReplacing.h"
#include "platform/win/OsPath.h"

namespace qz {

void AppendShortest(std::string& out, double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void AppendSixDigits(std::string& out, double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  out.append(buf, res.ptr);
}

// 11.1803 survives six digits and stays so; 4100012.3457 would become 4.10001e+06, which reads
// back as another value, so the shortest form is taken. NaN is tested apart because it never
// equals itself, and the sign bit tells -0 from 0.
void AppendSixDigitsOrShortest(std::string& out, double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  double back = 0.0;
  const auto read = std::from_chars(buf, res.ptr, back);
  const bool same = read.ec == std::errc() && (back == v || (std::isnan(back) && std::isnan(v))) &&
                    std::signbit(back) == std::signbit(v);
  if (same) {
    out.append(buf, res.ptr);
  } else {
    AppendShortest(out, v);
  }
}

void AppendInt(std::string& out, int v) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

// 1.23456 gives 12345.6, then 12346.1 with the half added, cut to 12346 and so 1.2346.
double RoundToFourDecimals(double v) { return std::trunc(v * 10000 + 0.5) / 10000; }

void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
}

bool ParseInt(std::string_view text, int& value) {
  // from_chars does not accept a leading plus sign, so it is taken off here.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole field: "12a" is refused rather than read as 12.
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

bool ParseAnyDouble(std::string_view text, double& value) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return false;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& value) {
  // The caller's value is written only on success, so a refused field leaves it as it was.
  double v = 0.0;
  if (!ParseAnyDouble(text, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::string os = ToOsPath(path.c_str());
  if (os.empty()) return false;
  std::FILE* f = std::fopen(os.c_str(), "rb");
  if (f == nullptr) return false;
  bytes.clear();
  char buf[1 << 16];
  std::size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
  // fread returns 0 at the end and on an error alike; only ferror tells them apart.
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  return SaveReplacing(path.c_str(), [&](CFile& file) {
           // One write call takes at most UINT bytes.
           constexpr std::size_t kChunk = std::size_t{1} << 30;
           for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
             file.Write(bytes.data() + at, static_cast<UINT>(std::min(kChunk, bytes.size() - at)));
           }
         }) != FALSE;
}

bool TextLineReader::Next(std::string_view& line) {
  if (m_pos >= m_text.size()) return false;
  std::size_t end = m_text.find('\n', m_pos);
  if (end == std::string_view::npos) end = m_text.size();
  line = m_text.substr(m_pos, end - m_pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // For a last line without a line feed this lands beyond the text, which ends the next call. A
  // text that closes with a line feed yields no extra empty line.
  m_pos = end + 1;
  ++m_number;
  return true;
}

}  // namespace qz
