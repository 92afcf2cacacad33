/*
 * Describes one font map entry: a number, a byte count, an offset, a name and a byte array. The
 * number comes in directly or as text, hexadecimal or decimal, and each constructor then derives
 * the name from it. SetNameFromNumber therefore has to run after m_nNumber is set.
 */
#include "frame/exchange/drawing/QzObFontMap.h"

#include <climits>

#include "platform/win/CRuntime.h"

IMPLEMENT_DYNAMIC(CQzObFontMap, CObject)

namespace {

// atol as the Windows runtime has it: 32 bits, clamped on overflow.
LONG Atol(LPCTSTR text) {
  const LONGLONG v = _atoi64(text);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<LONG>(v);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// A missing field reads as empty text, which Atol turns into 0.
CString Field(const CStringArray& fields, int index) { return index < fields.GetSize() ? fields.GetAt(index) : CString(); }

}  // namespace

CQzObFontMap::CQzObFontMap() : m_nNumber(0), m_nByteCount(0), m_nOffset(0) { SetNameFromNumber(); }

CQzObFontMap::CQzObFontMap(LONG number, LONG byteCount, int, LONG offset)
    : m_nNumber(number), m_nByteCount(byteCount), m_nOffset(offset) {
  SetNameFromNumber();
}

// A first field of "41" gives 65 when decimal is 0, and 41 otherwise.
CQzObFontMap::CQzObFontMap(const CStringArray& fields, int decimal) : m_nNumber(0), m_nByteCount(0), m_nOffset(0) {
  CString number = Field(fields, 0);
  if (number.GetLength() % 2 != 0) number.Insert(0, '0');
  m_nNumber = decimal != 0 ? Atol(number) : static_cast<LONG>(HexValue(number));
  m_nByteCount = Atol(Field(fields, 1));
  SetNameFromNumber();
}

CQzObFontMap::~CQzObFontMap() = default;

CQzObFontMap& CQzObFontMap::operator=(const CQzObFontMap& other) {
  if (this == &other) return *this;
  m_nNumber = other.m_nNumber;
  m_nByteCount = other.m_nByteCount;
  m_sName = other.m_sName;
  m_arrBytes.Copy(other.m_arrBytes);
  return *this;
}

DWORD CQzObFontMap::HexValue(const CString& text) {
  CString digits = text;
  if (digits.GetLength() % 2 != 0) digits.Insert(0, '0');
  DWORD value = 0;
  for (int i = 0; i + 1 < digits.GetLength(); i += 2) {
    // Each pair of digits is one byte, highest first: "1F4" is padded to "01F4" and gives 1 * 256
    // + 244 = 500.
    value = value * 256u + static_cast<DWORD>(16 * HexDigit(digits.GetAt(i)) + HexDigit(digits.GetAt(i + 1)));
  }
  return value;
}

// Formatted as unsigned, so a stored -1 is named "4294967295".
void CQzObFontMap::SetNameFromNumber() { m_sName.Format("%u", static_cast<UINT>(m_nNumber)); }
