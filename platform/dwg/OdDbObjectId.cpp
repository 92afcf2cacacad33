/*
 * Converts handles to and from hexadecimal text and reaches objects through identifiers. An
 * identifier is a bare pointer, so it may be used only while the database owning its object lives.
 */
#include "platform/dwg/OdDbObjectId.h"

#include <charconv>

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdDbObject.h"

OdDbHandle::OdDbHandle(const OdString& text) {
  std::string ascii;
  for (char16_t c : text) {
    const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    // Leaves the handle null, so "1G" gives 0 and not 1.
    if (!hex) return;
    ascii += static_cast<char>(c);
  }
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, 16);
  // "1F" gives 31. Empty text, or a number too large for 64 bits, makes from_chars report an error
  // and the handle stays null.
  if (error == std::errc() && end == ascii.data() + ascii.size()) m_value = value;
}

OdString OdDbHandle::ascii() const {
  // A 64-bit value needs at most 16 hexadecimal digits, so the buffer is large enough.
  char digits[20];
  char* end = std::to_chars(digits, digits + sizeof digits, m_value, 16).ptr;
  OdString text;
  // to_chars writes lower-case letters: 31 comes out as "1f" and is raised to "1F" here.
  for (char* p = digits; p != end; ++p) text += static_cast<char16_t>(*p >= 'a' ? *p - 'a' + 'A' : *p);
  return text;
}

bool OdDbObjectId::isErased() const { return m_object != nullptr && m_object->isErased(); }

OdDbHandle OdDbObjectId::getHandle() const { return m_object != nullptr ? m_object->handle() : OdDbHandle(); }

OdDbDatabase* OdDbObjectId::database() const { return m_object != nullptr ? m_object->database() : nullptr; }

OdDbObject* OdDbObjectId::openObject(OdDb::OpenMode, bool openErased) const {
  if (m_object == nullptr || (m_object->isErased() && !openErased)) return nullptr;
  return m_object;
}

OdDbObject* OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const {
  OdDbObject* object = openObject(mode, openErased);
  if (object == nullptr) qz::ThrowOdError(OdResult::InvalidInput);
  return object;
}
