// CQzObFontMap: one glyph of a shape font: its character code and its shape
// command bytes without the shape name. The bytes are read from index 0 up
// to the first 0 byte (or the end of the array); interpreting them is the
// vector text's business.
#pragma once

#include "platform/afx/ByteArray.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"
#include "platform/win/WinTypes.h"

class CQzObFontMap : public CObject {
  DECLARE_DYNAMIC(CQzObFontMap)
 public:
  CQzObFontMap();
  // type is the font's type; it is not kept.
  CQzObFontMap(LONG number, LONG byteCount, int type, LONG offset);
  // From the fields of a shape's header line: the number from field 0
  // (decimal when decimal is non-zero, else hexadecimal digits in pairs,
  // see HexValue), the byte count from field 1; no offset. A missing field
  // reads as empty.
  CQzObFontMap(const CStringArray& fields, int decimal);
  ~CQzObFontMap() override;

  // Number, byte count, name and bytes; not the offset.
  CQzObFontMap& operator=(const CQzObFontMap& other);
  CQzObFontMap(const CQzObFontMap&) = delete;

  // The value of hexadecimal text as shape files write it: an odd-length
  // text gets a leading "0", then digits are taken two at a time, value =
  // value x 256 + 16 x first + second, where only '0' to '9' and 'A' to 'F'
  // count and any other character counts 0. Wraps at 32 bits.
  static DWORD HexValue(const CString& text);

  LONG m_nNumber;     // character code
  LONG m_nByteCount;  // the definition length as the file states it
  LONG m_nOffset;     // file offset of the definition (big fonts), else 0
  CString m_sName;    // the number written with "%u"
  CByteArray m_arrBytes;

 private:
  void SetNameFromNumber();
};
