/*
 * Reads DXF text from memory as pairs of lines, a group code and then its value, and checks each
 * value against the type TypeOf gives the code. Next draws its lines from Line, which counts them
 * for the error messages. It drops comments, follows the section markers and stops at the EOF
 * marker. A group's text is a view into the input, so the input must outlive the groups read from
 * it.
 */
#include "platform/dxf/GroupReader.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace qz::dxf {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool ReadInteger(std::string_view s, long long& value) {
  // from_chars takes a minus sign but no plus, so a leading plus is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: "12x" fails although 12 was read, and so does a number too
  // large for the type.
  return error == std::errc() && end == s.data() + s.size();
}

bool ReadReal(std::string_view s, double& value) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", which isfinite turns away.
  return error == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

bool IsHex(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

bool ReadHandle(std::string_view s, std::uint64_t& value) {
  // Sixteen hexadecimal digits fill the 64 bits; a longer handle fails even if it starts with
  // zeros.
  if (!IsHex(s) || s.size() > 16) return false;
  return std::from_chars(s.data(), s.data() + s.size(), value, 16).ec == std::errc();
}

}  // namespace

FormatError::FormatError(const char* what, int line) : std::runtime_error(what), m_line(line) {}

bool GroupReader::Line(std::string_view& line) {
  if (m_pos >= m_size) return false;
  const char* start = m_data + m_pos;
  const void* lf = std::memchr(start, '\n', m_size - m_pos);
  // A last line without a line feed runs to the end of the data.
  std::size_t length = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : m_size - m_pos;
  m_pos += length + (lf != nullptr ? 1 : 0);
  // Dropping the carriage return makes CR LF and plain LF files read alike.
  if (length > 0 && start[length - 1] == '\r') --length;
  line = std::string_view(start, length);
  ++m_line;
  return true;
}

bool GroupReader::Next(Group& group) {
  for (;;) {
    std::string_view codeLine;
    // Once m_ended is set, further calls return false again and read nothing.
    if (m_ended || !Line(codeLine)) {
      // Data may end without an EOF marker outside a section; inside one it counts as cut short.
      // The error names the line after the last one read.
      if (m_inSection && !m_ended) throw FormatError("the file ends inside a section", m_line + 1);
      m_ended = true;
      return false;
    }
    // Filled apart from the caller's group, which stays untouched when the call ends in false or
    // an error.
    Group g;
    g.line = m_line;
    long long code = 0;
    // The bounds are tested on the long long, before the narrowing to int below.
    if (!ReadInteger(Trimmed(codeLine), code) || code < -5 || code > 1071) {
      throw FormatError("a group code that is not one", m_line);
    }
    g.code = static_cast<int>(code);
    g.type = TypeOf(g.code);
    std::string_view value;
    if (!Line(value)) throw FormatError("a group code without its value", m_line + 1);

    bool ok = true;
    switch (g.type) {
      case ValueType::Text:
      case ValueType::Comment:
        // Text keeps its leading and trailing blanks; the other types are trimmed before they are
        // read.
        g.text = value;
        break;
      case ValueType::Real:
        g.text = Trimmed(value);
        ok = ReadReal(g.text, g.real);
        break;
      case ValueType::Int16:
      case ValueType::Int32:
      case ValueType::Int64:
      case ValueType::Bool:
        g.text = Trimmed(value);
        ok = ReadInteger(g.text, g.integer);
        break;
      case ValueType::Handle:
        g.text = Trimmed(value);
        ok = ReadHandle(g.text, g.handle);
        break;
      case ValueType::Binary:
        g.text = Trimmed(value);
        // Binary data may be empty, whereas an empty number or handle is an error.
        ok = g.text.empty() || IsHex(g.text);
        break;
    }
    if (!ok) throw FormatError("a value that does not read as its group code's type", m_line);
    if (g.type == ValueType::Comment) continue;

    // SECTION and ENDSEC also reach the caller as groups; EOF does not, and whatever follows it
    // stays unread.
    if (g.code == 0) {
      const std::string_view marker = Trimmed(g.text);
      if (marker == "SECTION") {
        m_inSection = true;
      } else if (marker == "ENDSEC") {
        m_inSection = false;
      } else if (marker == "EOF") {
        m_inSection = false;
        m_ended = true;
        return false;
      }
    }
    group = g;
    return true;
  }
}

}  // namespace qz::dxf
