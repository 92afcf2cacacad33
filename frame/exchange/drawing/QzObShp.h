// CQzObShp: one shape font: its metrics and name, and one CQzObFontMap per
// glyph looked up by a 16-bit character code. It reads compiled fonts (.SHX)
// in both layouts, big fonts with double-byte codes and Unicode-style fonts,
// and text font sources (.SHP). For a big font the escape ranges mark the
// lead bytes of double-byte characters.
//
// Font files are outside input: every count is checked against the bytes
// left before anything is read for it, and no read leaves the file.
#pragma once

#include "platform/afx/ByteArray.h"
#include "platform/afx/MapWordToPtr.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/WordArray.h"
#include "platform/win/WinTypes.h"

class CArchive;
class CFile;
class CQzObFontMap;

class CQzObShp : public CObject {
  DECLARE_SERIAL(CQzObShp)
 public:
  enum { TYPE_UNICODE = 0, TYPE_UNIFONT = 1, TYPE_BIGFONT = 2 };
  enum { GLYPH_HASH_SIZE = 10 };

  // Every number 0 but the stored flag (1); texts and lists empty.
  CQzObShp();
  // Frees the glyphs.
  ~CQzObShp() override;
  CQzObShp(const CQzObShp&) = delete;

  // Above, width, below, modes, name, header text, type and stored flag, and
  // new copies of the glyphs in place of its own; the range lists and the
  // range count stay as they are.
  CQzObShp& operator=(const CQzObShp& other);

  // The name of a compiled font file: upper case, the text after the last
  // backslash found at position 1 or later (the whole text less its first
  // character when there is none), every ".SHX" removed.
  static CString NameOfShxPath(const CString& path);

  // Reads a compiled font. The name is set first. 1 when the file was opened
  // and read; 0 when it cannot be opened, is refused (a Unicode-style
  // information block shorter than 6 bytes: a message box the first time in
  // the process), or ends inside its first 31 bytes, inside a big font's
  // range table or inside a Unicode-style information block. A big font cut
  // short later keeps the glyphs read up to there.
  int LoadSHXFontFile(CString& path);
  // Reads a text font source; TRUE when the file was opened.
  BOOL LoadSHPFontFile(CString& path);

  // Schema 0, above, width, below, modes, name, header text, type, stored
  // flag. Glyphs and ranges are not stored: a font read back has no glyphs.
  void Serialize(CArchive& ar) override;

  // The glyph of a code; null when the font has none.
  CQzObFontMap* GetGlyph(WORD code) const;
  // The byte lies within one of the escape ranges.
  BOOL IsLeadByte(BYTE byte) const;
  // Frees every glyph and empties the map.
  void RemoveAllGlyphs();

  int m_nType;  // SHX: 1 for byte 25 = 4, 2 for 8, else 0; SHP: 0, or 1 for "BIGFONT"
  int m_nAbove;  // height of capitals above the base line, in shape units
  int m_nWidth;  // a big font's character width, else 0
  int m_nBelow;
  int m_nModes;
  CString m_sName;
  CString m_sHeader;
  CWordArray m_arrRangeStart;  // first lead byte of each escape range
  CWordArray m_arrRangeEnd;    // last lead byte of each escape range, inclusive
  int m_nRangeCount;  // SHX: the 16-bit value at byte 29; SHP: 0
  int m_bStored;
  CMapWordToPtr m_mapGlyph;  // code -> CQzObFontMap*, owned

 private:
  // Adds the glyph under its number unless that code has one already, in
  // which case the glyph is freed. TRUE when it was added.
  BOOL AddGlyph(CQzObFontMap* glyph);
  int ReadBigFont(CArchive& ar, CFile& file, int rangeCount);
  int ReadUnicodeFont(CArchive& ar, const CString& path, int infoLength);

  // Fields 0, 1 and 2 of the line become above, below and modes; number is not used.
  void ReadFontInfo(const CString& line, int number);
  // The non-empty comma-separated fields of the line, blanks trimmed.
  static void SeperateStr(const CString& line, CStringArray& fields);
  // Each field of the line as one byte: a field starting with "0" in
  // hexadecimal, one starting with "(" the number after it, any other its
  // decimal value, truncated to a byte.
  static void SeperateStr(const CString& line, CByteArray& bytes);
};
