// CFireProofing: the fire-proofing of a structural member: its type, how
// the protected length is set back from the member ends, the coating
// thickness and the ten mark texts that drawings and exchange files print.
#pragma once

#include "platform/afx/Archive.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CFireProofing {
 public:
  enum { MARK_COUNT = 10, MARK_SIZE = 12 };

  CFireProofing();
  CFireProofing(const CFireProofing& other);
  virtual ~CFireProofing() = default;

  // Type, codes and shorts 0, thickness 0.05, no setback, the default marks;
  // texts and values stay.
  void Init();

  // Copies what is compared: the bit fields, shorts, thickness, setbacks,
  // texts 1 to 4 and values 1 to 5. Value 6 and the marks stay.
  CFireProofing& operator=(const CFireProofing& other);
  BOOL operator==(const CFireProofing& other) const;
  BOOL operator!=(const CFireProofing& other) const;

  // Version 1; value 6 is read only from records above version 0.
  virtual void Serialize(CArchive& ar);

  // A mark as text: up to its zero byte, at most MARK_SIZE bytes (a mark
  // read from a file need not end in a zero). Indexes outside give "".
  CString GetMark(int index) const;
  // Keeps at most MARK_SIZE - 1 bytes, never half a double-byte character.
  void SetMark(int index, LPCTSTR text);

  CString m_sText1, m_sText2, m_sText3, m_sText4;
  double m_dValue1 = 0, m_dValue2 = 0, m_dValue3 = 0, m_dValue4 = 0, m_dValue5 = 0;
  double m_dValue6 = 0;  // stored and copy-constructed only

  // One 16-bit word: type in bits 0-3, setback mode 4-7, code a 8-9,
  // code b 10-11, code c 12-15.
  WORD m_nType : 4;         // 0 none; the member reads the others
  WORD m_nSetbackMode : 4;  // 0 full length, 1 cutback, 2 setback lengths, 3 setback ratio
  WORD m_nCodeA : 2;
  WORD m_nCodeB : 2;
  WORD m_nCodeC : 4;

  short m_nShort1 = 0, m_nShort2 = 0, m_nShort3 = 0;
  double m_dThickness;       // coating thickness, model units
  double m_dSetbackLength1;  // at the end the member's end argument 1 selects (mode 2)
  double m_dSetbackLength2;  // at the other end (mode 2)
  double m_dSetbackRatio;    // fraction of the length removed (mode 3)
  char m_szMark[MARK_COUNT][MARK_SIZE];
};
