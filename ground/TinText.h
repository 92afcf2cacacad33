// Text helpers of the TIN and point list files: number forms, fields of a
// line, and whole-file reads and writes through the system's path form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qz {

// The shortest text that reads back as the same double ("300000.25", "1e+20", "inf").
void AppendShortest(std::string& out, double v);
// Six significant digits, the shorter of plain and exponential form, as "%g".
void AppendSixDigits(std::string& out, double v);
// The six-digit form where it reads back as the same double ("11.1803"),
// else the shortest one that does ("4100012.3457"): values that six digits
// hold keep their old text.
void AppendSixDigitsOrShortest(std::string& out, double v);
void AppendInt(std::string& out, int v);
// trunc(v * 10000 + 0.5) / 10000: circle values are written to four decimals.
double RoundToFourDecimals(double v);

// The blank- or tab-separated fields of one line (a trailing CR is dropped).
void SplitFields(std::string_view line, std::vector<std::string_view>& fields);
bool ParseInt(std::string_view text, int& value);
// A finite decimal or exponential number, with an optional leading '+':
// "inf", "nan" and values beyond the double range are refused.
bool ParseDouble(std::string_view text, double& value);
// The same, "inf" and "nan" included: the circle of a degenerate triangle is
// unbounded and is written so.
bool ParseAnyDouble(std::string_view text, double& value);

// A system path ('\' or '/', code page 949) read whole or written whole;
// a failed write leaves the file it would have replaced as it was.
bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Walks the lines of a text, LF or CR LF; `number` counts from 1.
class TextLineReader {
 public:
  explicit TextLineReader(std::string_view text) : m_text(text) {}
  bool Next(std::string_view& line);
  int Number() const { return m_number; }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
  int m_number = 0;
};

}  // namespace qz
