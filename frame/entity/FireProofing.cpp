/*
 * Holds the fireproofing settings of an entity: codes, thickness, setbacks, texts, values and a
 * set of short marks in fixed-size buffers. Construction goes through Init, which fills in the
 * default marks by way of SetMark, so that defaults and later texts obey the same length limit.
 * Serialize writes the mark buffers as one block of raw bytes, which is why SetMark clears the
 * whole buffer before it copies.
 */
#include "frame/entity/FireProofing.h"

#include <cstring>

#include "platform/win/CodePage.h"

namespace {

// Listed by mark index, the same index that GetMark and SetMark take.
const char* const kDefaultMarks[CFireProofing::MARK_COUNT] = {"[FP]",  "{FP}",  "[FP]",  "{FP}",    "[FFP]",
                                                               "{FFP}", "[FFP]", "{FFP}", "FP-SHOP", "FP-FIELD"};

}  // namespace

CFireProofing::CFireProofing() { Init(); }

CFireProofing::CFireProofing(const CFireProofing& other)
    : m_sText1(other.m_sText1),
      m_sText2(other.m_sText2),
      m_sText3(other.m_sText3),
      m_sText4(other.m_sText4),
      m_dValue1(other.m_dValue1),
      m_dValue2(other.m_dValue2),
      m_dValue3(other.m_dValue3),
      m_dValue4(other.m_dValue4),
      m_dValue5(other.m_dValue5),
      m_dValue6(other.m_dValue6),
      m_nType(other.m_nType),
      m_nSetbackMode(other.m_nSetbackMode),
      m_nCodeA(other.m_nCodeA),
      m_nCodeB(other.m_nCodeB),
      m_nCodeC(other.m_nCodeC),
      m_nShort1(other.m_nShort1),
      m_nShort2(other.m_nShort2),
      m_nShort3(other.m_nShort3),
      m_dThickness(other.m_dThickness),
      m_dSetbackLength1(other.m_dSetbackLength1),
      m_dSetbackLength2(other.m_dSetbackLength2),
      m_dSetbackRatio(other.m_dSetbackRatio) {
  // An array member cannot be initialised from another array in the list above, so the marks are
  // copied here.
  std::memcpy(m_szMark, other.m_szMark, sizeof m_szMark);
}

void CFireProofing::Init() {
  m_nType = 0;
  m_nSetbackMode = 0;
  m_nCodeA = 0;
  m_nCodeB = 0;
  m_nCodeC = 0;
  m_nShort1 = m_nShort2 = m_nShort3 = 0;
  m_dThickness = 0.05;
  m_dSetbackLength1 = 0;
  m_dSetbackLength2 = 0;
  m_dSetbackRatio = 0;
  std::memset(m_szMark, 0, sizeof m_szMark);
  for (int i = 0; i < MARK_COUNT; ++i) SetMark(i, kDefaultMarks[i]);
}

CFireProofing& CFireProofing::operator=(const CFireProofing& other) {
  if (this == &other) return *this;
  m_nType = other.m_nType;
  m_nSetbackMode = other.m_nSetbackMode;
  m_nCodeA = other.m_nCodeA;
  m_nCodeB = other.m_nCodeB;
  m_nCodeC = other.m_nCodeC;
  m_nShort1 = other.m_nShort1;
  m_nShort2 = other.m_nShort2;
  m_nShort3 = other.m_nShort3;
  m_dThickness = other.m_dThickness;
  m_dSetbackLength1 = other.m_dSetbackLength1;
  m_dSetbackLength2 = other.m_dSetbackLength2;
  m_dSetbackRatio = other.m_dSetbackRatio;
  m_sText1 = other.m_sText1;
  m_sText2 = other.m_sText2;
  m_sText3 = other.m_sText3;
  m_sText4 = other.m_sText4;
  m_dValue1 = other.m_dValue1;
  m_dValue2 = other.m_dValue2;
  m_dValue3 = other.m_dValue3;
  m_dValue4 = other.m_dValue4;
  m_dValue5 = other.m_dValue5;
  return *this;
}

// Numbers are compared exactly, without a tolerance: thicknesses 0.05 and 0.0500001 count as
// different.
BOOL CFireProofing::operator==(const CFireProofing& other) const {
  bool same = m_nType == other.m_nType && m_nSetbackMode == other.m_nSetbackMode && m_nCodeA == other.m_nCodeA &&
              m_nCodeB == other.m_nCodeB && m_nCodeC == other.m_nCodeC && m_nShort1 == other.m_nShort1 &&
              m_nShort2 == other.m_nShort2 && m_nShort3 == other.m_nShort3 && m_dThickness == other.m_dThickness &&
              m_dSetbackLength1 == other.m_dSetbackLength1 && m_dSetbackLength2 == other.m_dSetbackLength2 &&
              m_dSetbackRatio == other.m_dSetbackRatio && m_sText1 == other.m_sText1 && m_sText2 == other.m_sText2 &&
              m_sText3 == other.m_sText3 && m_sText4 == other.m_sText4 && m_dValue1 == other.m_dValue1 &&
              m_dValue2 == other.m_dValue2 && m_dValue3 == other.m_dValue3 && m_dValue4 == other.m_dValue4 &&
              m_dValue5 == other.m_dValue5;
  return same ? TRUE : FALSE;
}

// Derived from operator==, so the two cannot disagree.
BOOL CFireProofing::operator!=(const CFireProofing& other) const { return *this == other ? FALSE : TRUE; }

void CFireProofing::Serialize(CArchive& ar) {
  // The marks go character position first: byte j of every mark, then byte j + 1.
  BYTE marks[MARK_SIZE * MARK_COUNT];
  // Storing writes version 1, which has m_dValue6 after the other values. Any change in order or
  // width here must be matched in the reading part below.
  if (ar.IsStoring()) {
    ar << 1;
    ar << static_cast<WORD>(m_nType) << static_cast<WORD>(m_nSetbackMode) << static_cast<WORD>(m_nCodeA)
       << static_cast<WORD>(m_nCodeB) << static_cast<WORD>(m_nCodeC);
    ar << m_nShort1 << m_nShort2 << m_nShort3;
    ar << m_dThickness << m_dSetbackLength1 << m_dSetbackLength2 << m_dSetbackRatio;
    ar << m_sText1 << m_sText2 << m_sText3 << m_sText4;
    ar << m_dValue1 << m_dValue2 << m_dValue3 << m_dValue4 << m_dValue5;
    ar << m_dValue6;
    // The block therefore begins with the first character of every mark. With the default marks
    // that is [ { [ { and so on, not the whole text [FP].
    for (int j = 0; j < MARK_SIZE; ++j)
      for (int i = 0; i < MARK_COUNT; ++i) marks[j * MARK_COUNT + i] = static_cast<BYTE>(m_szMark[i][j]);
    ar.Write(marks, sizeof marks);
    return;
  }
  int version;
  ar >> version;
  WORD field[5];
  for (WORD& w : field) ar >> w;
  // Each word is cut to the width of its field.
  m_nType = field[0] & 0xF;
  // The masks keep 4 bits for the type, the setback mode and code C, and 2 bits for codes A and B.
  // A stored 18 is read as 2 in a 4-bit field, and a stored 5 as 1 in a 2-bit field.
  m_nSetbackMode = field[1] & 0xF;
  m_nCodeA = field[2] & 0x3;
  m_nCodeB = field[3] & 0x3;
  m_nCodeC = field[4] & 0xF;
  ar >> m_nShort1 >> m_nShort2 >> m_nShort3;
  ar >> m_dThickness >> m_dSetbackLength1 >> m_dSetbackLength2 >> m_dSetbackRatio;
  ar >> m_sText1 >> m_sText2 >> m_sText3 >> m_sText4;
  ar >> m_dValue1 >> m_dValue2 >> m_dValue3 >> m_dValue4 >> m_dValue5;
  // Version 0 data has no such value; reading it anyway would take 8 bytes of the marks and shift
  // all that follows. The member then keeps what it held.
  if (version > 0) ar >> m_dValue6;
  // Read returns the number of bytes it got, so a short block has to be turned into an exception
  // here. The marks are still unchanged then, but the fields above have already been replaced.
  if (ar.Read(marks, sizeof marks) != sizeof marks) AfxThrowArchiveException(CArchiveException::endOfFile);
  for (int j = 0; j < MARK_SIZE; ++j)
    for (int i = 0; i < MARK_COUNT; ++i) m_szMark[i][j] = static_cast<char>(marks[j * MARK_COUNT + i]);
}

CString CFireProofing::GetMark(int index) const {
  if (index < 0 || index >= MARK_COUNT) return CString();
  const char* mark = m_szMark[index];
  // The length is bounded by the buffer, since a mark loaded from an archive may fill all its
  // bytes without a terminator.
  return CString(mark, static_cast<int>(strnlen(mark, MARK_SIZE)));
}

// Stores as much of text as fits, leaving room for the terminator and never cutting a double-byte
// character in half. A null text empties the mark; an index out of range changes nothing.
void CFireProofing::SetMark(int index, LPCTSTR text) {
  if (index < 0 || index >= MARK_COUNT) return;
  size_t length = 0;
  if (text != nullptr) {
    for (size_t step; text[length] != '\0'; length += step) {
      // A lead byte right before the terminator counts as one byte, so that the loop cannot step
      // over the end of the text.
      step = qz::IsCp949LeadByte(static_cast<unsigned char>(text[length])) && text[length + 1] != '\0' ? 2 : 1;
      // With one byte of room left, a double-byte character is dropped whole, and the copy ends at
      // the character before it.
      if (length + step > MARK_SIZE - 1) break;
    }
  }
  // Clears the rest of a longer earlier mark, which would otherwise follow the new text and be
  // archived with it.
  std::memset(m_szMark[index], 0, MARK_SIZE);
  if (length > 0) std::memcpy(m_szMark[index], text, length);
}
