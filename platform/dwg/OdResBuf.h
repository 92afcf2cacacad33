// The DWG kit's result buffer: one group of extended data (a group code and
// its value), chained to the next. Of its value fields the one the code's
// type names counts (qz::dxf::TypeOf): the text, the integer, the real, the
// point (for the point codes, such as 1010) or the handle (1005). A buffer
// owns the rest of its chain.
#pragma once

#include <memory>

#include "platform/dwg/OdDbObjectId.h"
#include "platform/dwg/OdGePoint3d.h"
#include "platform/dwg/OdString.h"

class OdResBuf {
 public:
  explicit OdResBuf(int code = 0) : m_code(code) {}
  OdResBuf(const OdResBuf&) = delete;
  OdResBuf& operator=(const OdResBuf&) = delete;

  int restype() const { return m_code; }
  void setRestype(int code) { m_code = code; }

  const OdString& getString() const { return m_text; }
  void setString(const OdString& text) { m_text = text; }
  std::int64_t getInt() const { return m_integer; }
  void setInt(std::int64_t value) { m_integer = value; }
  double getDouble() const { return m_real; }
  void setDouble(double value) { m_real = value; }
  const OdGePoint3d& getPoint3d() const { return m_point; }
  void setPoint3d(const OdGePoint3d& point) { m_point = point; }
  OdDbHandle getHandle() const { return m_handle; }
  void setHandle(const OdDbHandle& handle) { m_handle = handle; }

  OdResBuf* next() const { return m_next.get(); }
  // Replaces the rest of the chain; returns the new next buffer.
  OdResBuf* setNext(std::unique_ptr<OdResBuf> next);
  // A copy of this buffer and the rest of its chain.
  std::unique_ptr<OdResBuf> copyChain() const;

 private:
  int m_code;
  OdString m_text;
  std::int64_t m_integer = 0;
  double m_real = 0.0;
  OdGePoint3d m_point;
  OdDbHandle m_handle;
  std::unique_ptr<OdResBuf> m_next;
};
