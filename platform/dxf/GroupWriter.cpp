/*
 * Formats DXF groups into a fixed buffer and passes the bytes on to a sink when the next piece
 * might not fit. Code reserves room and writes the code line, and the value method then appends
 * its own line. Bytes reach the sink in call order, and the tail stays in the buffer until Flush.
 */
#include "platform/dxf/GroupWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/afx/Exception.h"

namespace qz::dxf {

void GroupWriter::Room(std::size_t size) {
  if (m_used + size > kBufferSize) Flush();
}

void GroupWriter::EndLine() {
  m_buffer[m_used++] = '\r';
  m_buffer[m_used++] = '\n';
}

void GroupWriter::Code(int code) {
  // This reservation also covers a number's value line: a code takes at most 11 characters, a long
  // long 20 and a double 24, plus line ends, which is under 64.
  Room(kLineRoom);
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
  const std::size_t n = static_cast<std::size_t>(end - digits);
  for (std::size_t i = n; i < 3; ++i) m_buffer[m_used++] = ' ';
  std::memcpy(m_buffer + m_used, digits, n);
  m_used += n;
  EndLine();
}

void GroupWriter::Text(int code, std::string_view value) {
  Code(code);
  while (!value.empty()) {
    Room(kLineRoom);
    // Two bytes stay free for the line end. With 64 reserved, a pass copies at least 62 bytes or
    // the rest of the text.
    const std::size_t n = std::min(value.size(), kBufferSize - m_used - 2);
    for (std::size_t i = 0; i < n; ++i) {
      const char c = value[i];
      m_buffer[m_used++] = (c == '\r' || c == '\n') ? ' ' : c;
    }
    value.remove_prefix(n);
  }
  Room(2);
  EndLine();
}

void GroupWriter::Int(int code, long long value) {
  Code(code);
  m_used = static_cast<std::size_t>(std::to_chars(m_buffer + m_used, m_buffer + kBufferSize, value).ptr - m_buffer);
  EndLine();
}

void GroupWriter::Real(int code, double value) {
  // Checked before Code, so a refused value leaves no code line behind.
  if (!std::isfinite(value)) AfxThrowInvalidArgException();
  if (value == 0.0) value = 0.0;  // no "-0"
  Code(code);
  char* const start = m_buffer + m_used;
  char* end = std::to_chars(start, m_buffer + kBufferSize, value).ptr;
  if (std::find_if(start, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
    *end++ = '.';
    *end++ = '0';
  }
  m_used = static_cast<std::size_t>(end - m_buffer);
  EndLine();
}

void GroupWriter::Point(int code, double x, double y, double z) {
  Real(code, x);
  Real(code + 10, y);
  Real(code + 20, z);
}

void GroupWriter::Handle(int code, std::uint64_t handle) {
  Code(code);
  char* end = std::to_chars(m_buffer + m_used, m_buffer + kBufferSize, handle, 16).ptr;
  for (char* p = m_buffer + m_used; p != end; ++p) {
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
  }
  m_used = static_cast<std::size_t>(end - m_buffer);
  EndLine();
}

void GroupWriter::Flush() {
  if (m_used == 0) return;
  const std::size_t n = m_used;
  // Reset before the write, so a sink that throws is not given the same bytes again.
  m_used = 0;
  m_sink.Write(m_buffer, n);
}

}  // namespace qz::dxf
