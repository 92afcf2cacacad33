// The DXF group-code writer: one group a call, each as its two lines, code
// and value, in the form every DXF reader takes:
// - codes right-aligned in three columns (a four-digit code fills four);
// - reals in the shortest form that reads back as the same double, with
//   ".0" added to a whole number and never "-0"; a value that is not finite
//   throws CInvalidArgException, as no reader could take it;
// - a line break inside a text written as a blank, since it would end the
//   value early; texts go out as the bytes they are (code page 949 in this
//   system);
// - handles in upper-case hexadecimal;
// - lines ending in CR LF, as the DXF files of Windows programs do.
//
// The lines are formatted straight into a buffer of the writer's, which goes
// to the sink whenever it fills and on Flush: no text object is made per
// value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz::dxf {

// Where the writer's bytes go.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
};

// Appends to a string.
class StringSink : public Sink {
 public:
  explicit StringSink(std::string& text) : m_text(text) {}
  void Write(const char* data, std::size_t size) override { m_text.append(data, size); }

 private:
  std::string& m_text;
};

class GroupWriter {
 public:
  explicit GroupWriter(Sink& sink) : m_sink(sink) {}
  GroupWriter(const GroupWriter&) = delete;
  GroupWriter& operator=(const GroupWriter&) = delete;
  // What is still buffered is not written: call Flush.
  ~GroupWriter() = default;

  void Text(int code, std::string_view value);
  void Text(int code, const char* value) { Text(code, std::string_view(value)); }
  void Int(int code, long long value);
  void Real(int code, double value);
  // x, y and z as code, code + 10 and code + 20.
  void Point(int code, double x, double y, double z);
  void Handle(int code, std::uint64_t handle);
  // Hands everything buffered to the sink.
  void Flush();

 private:
  static constexpr std::size_t kBufferSize = 8192;
  // Room for one line of a code or a number (a text is copied in pieces).
  static constexpr std::size_t kLineRoom = 64;

  void Code(int code);
  void Room(std::size_t size);
  void EndLine();

  Sink& m_sink;
  char m_buffer[kBufferSize];
  std::size_t m_used = 0;
};

}  // namespace qz::dxf
