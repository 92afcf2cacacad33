#include "frame/exchange/drawing/QzObShp.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <vector>

#include "frame/exchange/drawing/QzObFontMap.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/win/CRuntime.h"

IMPLEMENT_SERIAL(CQzObShp, CObject, 1)

namespace {

const int kSchema = 0;
const int kHeaderTextBytes = 25;
const int kFixedHeaderBytes = 31;  // header text, type byte, 3 bytes skipped, range count
const UINT kArchiveBuffer = 4096;

// The refusal of a Unicode-style font is reported once per process.
std::atomic<bool> g_bRefusalShown{false};

int Atoi(LPCTSTR text) {
  const LONGLONG v = _atoi64(text);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

CString FieldOf(const CStringArray& fields, int index) {
  return index < fields.GetSize() ? fields.GetAt(index) : CString();
}

// Reads and drops count bytes; FALSE when the data ends first.
BOOL Skip(CArchive& ar, UINT count) {
  BYTE scratch[256];
  while (count > 0) {
    const UINT chunk = std::min<UINT>(count, sizeof scratch);
    if (ar.Read(scratch, chunk) != chunk) return FALSE;
    count -= chunk;
  }
  return TRUE;
}

// The archive reads next from offset target of the file.
void SeekTo(CArchive& ar, CFile& file, ULONGLONG target) {
  ar.Flush();
  file.Seek(static_cast<LONGLONG>(target), CFile::begin);
}

// The archive's reading position moved to an offset of the file: a short
// way forward by reading, otherwise by a seek. position is where the archive
// reads next and follows the move (it stops at the end of the file).
void MoveTo(CArchive& ar, CFile& file, ULONGLONG& position, ULONGLONG target) {
  if (target >= position && target - position <= kArchiveBuffer) {
    BYTE scratch[kArchiveBuffer];
    const UINT want = static_cast<UINT>(target - position);
    position += ar.Read(scratch, want);
    return;
  }
  SeekTo(ar, file, target);
  position = target;
}

}  // namespace

CQzObShp::CQzObShp()
    : m_nType(0), m_nAbove(0), m_nWidth(0), m_nBelow(0), m_nModes(0), m_nRangeCount(0), m_bStored(1), m_mapGlyph(10) {
  m_mapGlyph.InitHashTable(GLYPH_HASH_SIZE);
}

CQzObShp::~CQzObShp() { RemoveAllGlyphs(); }

CQzObShp& CQzObShp::operator=(const CQzObShp& other) {
  if (this == &other) return *this;
  m_nAbove = other.m_nAbove;
  m_nWidth = other.m_nWidth;
  m_nBelow = other.m_nBelow;
  m_nModes = other.m_nModes;
  m_sName = other.m_sName;
  m_sHeader = other.m_sHeader;
  m_nType = other.m_nType;
  m_bStored = other.m_bStored;
  RemoveAllGlyphs();
  for (auto [code, value] : qz::Entries(other.m_mapGlyph)) {
    CQzObFontMap* copy = new CQzObFontMap;
    *copy = *static_cast<const CQzObFontMap*>(value);
    m_mapGlyph.SetAt(code, copy);
  }
  return *this;
}

void CQzObShp::RemoveAllGlyphs() {
  for (auto [code, value] : qz::Entries(m_mapGlyph)) delete static_cast<CQzObFontMap*>(value);
  m_mapGlyph.RemoveAll();
}

CQzObFontMap* CQzObShp::GetGlyph(WORD code) const {
  void* value = nullptr;
  return m_mapGlyph.Lookup(code, value) ? static_cast<CQzObFontMap*>(value) : nullptr;
}

BOOL CQzObShp::IsLeadByte(BYTE byte) const {
  const int n = std::min({m_nRangeCount, m_arrRangeStart.GetSize(), m_arrRangeEnd.GetSize()});
  for (int i = 0; i < n; ++i) {
    if (byte >= m_arrRangeStart.GetAt(i) && byte <= m_arrRangeEnd.GetAt(i)) return TRUE;
  }
  return FALSE;
}

BOOL CQzObShp::AddGlyph(CQzObFontMap* glyph) {
  const WORD code = static_cast<WORD>(glyph->m_nNumber);
  if (GetGlyph(code) != nullptr) {
    delete glyph;
    return FALSE;
  }
  m_mapGlyph.SetAt(code, glyph);
  return TRUE;
}

CString CQzObShp::NameOfShxPath(const CString& path) {
  CString upper = path;
  upper.MakeUpper();
  const int slash = upper.ReverseFind('\\');
  CString name = upper.Mid(slash >= 1 ? slash + 1 : 1);
  name.Replace(".SHX", "");
  return name;
}

// Compiled fonts.

int CQzObShp::LoadSHXFontFile(CString& path) {
  m_sName = NameOfShxPath(path);
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return 0;
  CArchive ar(&file, CArchive::load, kArchiveBuffer);
  WORD rangeCount = 0;
  try {
    char header[kHeaderTextBytes];
    if (ar.Read(header, kHeaderTextBytes) != kHeaderTextBytes) return 0;
    m_sHeader = CString(header, static_cast<int>(strnlen(header, kHeaderTextBytes)));
    BYTE type = 0;
    BYTE skippedByte = 0;
    WORD skippedWord = 0;
    ar >> type >> skippedByte >> skippedWord >> rangeCount;
    m_nType = type == 4 ? TYPE_UNIFONT : (type == 8 ? TYPE_BIGFONT : TYPE_UNICODE);
    m_nRangeCount = rangeCount;
  } catch (CException* e) {
    e->Delete();  // cut inside the first 31 bytes
    return 0;
  }
  if (m_nType == TYPE_BIGFONT) return ReadBigFont(ar, file, rangeCount);
  return ReadUnicodeFont(ar, path, rangeCount);
}

int CQzObShp::ReadBigFont(CArchive& ar, CFile& file, int rangeCount) {
  try {
    ar.CheckCount(rangeCount, 4);
    for (int i = 0; i < rangeCount; ++i) {
      WORD first = 0;
      WORD last = 0;
      ar >> first >> last;
      m_arrRangeStart.Add(first);
      m_arrRangeEnd.Add(last);
    }
  } catch (CException* e) {
    e->Delete();  // the range table is cut short
    return 0;
  }

  // The index: entries of code, length and offset up to the font information.
  std::vector<CQzObFontMap*> reading;
  bool haveInfo = false;
  DWORD info = 0;
  try {
    WORD skipped = 0;
    ar >> skipped >> skipped >> info;
    haveInfo = true;
    ULONGLONG position = kFixedHeaderBytes + 4ull * static_cast<ULONGLONG>(rangeCount) + 8;
    WORD code = 0;
    ar >> code;
    position += 2;
    while (code == 0) {
      ar >> code;
      position += 2;
    }
    for (bool first = true;; first = false) {
      if (!first) {
        ar >> code;
        position += 2;
      }
      WORD length = 0;
      DWORD offset = 0;
      ar >> length >> offset;
      position += 6;
      // The entry whose end reaches the information is not a glyph.
      if (position >= info) break;
      if (code == 0) continue;
      if (length == 0) {
        ar >> length >> offset;
        position += 6;
      }
      CQzObFontMap* glyph = new CQzObFontMap(code, length, m_nType, static_cast<LONG>(offset));
      if (AddGlyph(glyph)) reading.push_back(glyph);
    }
  } catch (CException* e) {
    e->Delete();  // a cut index keeps the entries read so far
  }

  if (haveInfo) {
    try {
      SeekTo(ar, file, info);
      BYTE b = 0;
      while (ar.Read(&b, 1) == 1 && b != 0) {
      }
      BYTE above = 0;
      BYTE skipped = 0;
      BYTE width = 0;
      ar >> above;
      m_nAbove = above;
      ar >> skipped >> skipped >> width;
      m_nWidth = width;
      ar >> skipped;
    } catch (CException* e) {
      e->Delete();  // errors in the font information are ignored
    }
  }

  try {
    ar.Flush();
    ULONGLONG position = file.GetPosition();
    std::vector<BYTE> bytes;
    for (CQzObFontMap* glyph : reading) {
      // The definition's first byte (its empty name) is passed over.
      MoveTo(ar, file, position, static_cast<ULONGLONG>(static_cast<DWORD>(glyph->m_nOffset)) + 1);
      bytes.resize(static_cast<size_t>(static_cast<WORD>(glyph->m_nByteCount)));
      const UINT got = bytes.empty() ? 0 : ar.Read(bytes.data(), static_cast<UINT>(bytes.size()));
      position += got;
      glyph->m_arrBytes.SetSize(static_cast<int>(got));
      if (got > 0) std::memcpy(glyph->m_arrBytes.GetData(), bytes.data(), got);
    }
  } catch (CException* e) {
    e->Delete();  // a file error ends the reading of the later definitions
  }
  return 1;
}

int CQzObShp::ReadUnicodeFont(CArchive& ar, const CString& path, int infoLength) {
  if (infoLength < 6) {
    if (!g_bRefusalShown.exchange(true)) AfxMessageBox(path + " 폰트는 현재 버전에서 지원하지 않습니다.", MB_OK);
    return 0;
  }
  try {
    // The font's name is not kept.
    if (!Skip(ar, static_cast<UINT>(infoLength - 6))) return 0;
    BYTE above = 0;
    BYTE below = 0;
    BYTE modes = 0;
    ar >> above >> below >> modes;
    if (!Skip(ar, 3)) return 0;
    m_nAbove = above;
    m_nBelow = below;
    m_nModes = modes;
    m_nWidth = 0;
  } catch (CException* e) {
    e->Delete();  // cut inside the information block
    return 0;
  }

  std::vector<BYTE> record;
  for (;;) {
    WORD code = 0;
    WORD length = 0;
    try {
      ar >> code >> length;
    } catch (CException* e) {
      e->Delete();  // the end of the file
      break;
    }
    record.resize(length);
    const UINT got = length == 0 ? 0 : ar.Read(record.data(), length);
    CQzObFontMap* glyph = new CQzObFontMap(code, length, m_nType, 0);
    // The first byte (the shape's name) is dropped, and so are the zero
    // bytes before the first command byte.
    for (UINT i = 1; i < got; ++i) {
      if (record[i] == 0 && glyph->m_arrBytes.IsEmpty()) continue;
      glyph->m_arrBytes.Add(record[i]);
    }
    AddGlyph(glyph);
    if (got < length) break;  // a record cut short by the end of the file keeps what it had
  }
  return 1;
}

// Text font sources.

void CQzObShp::SeperateStr(const CString& line, CStringArray& fields) {
  fields.RemoveAll();
  int start = 0;
  while (start <= line.GetLength()) {
    int comma = line.Find(',', start);
    if (comma < 0) comma = line.GetLength();
    CString field = line.Mid(start, comma - start);
    field.Trim(" \t");
    if (!field.IsEmpty()) fields.Add(field);
    start = comma + 1;
  }
}

void CQzObShp::SeperateStr(const CString& line, CByteArray& bytes) {
  CStringArray fields;
  SeperateStr(line, fields);
  for (int i = 0; i < fields.GetSize(); ++i) {
    const CString& field = fields.GetAt(i);
    if (field.GetAt(0) == '0') {
      bytes.Add(static_cast<BYTE>(CQzObFontMap::HexValue(field)));
    } else if (field.GetAt(0) == '(') {
      bytes.Add(static_cast<BYTE>(Atoi(field.Mid(1))));
    } else {
      bytes.Add(static_cast<BYTE>(Atoi(field)));
    }
  }
}

void CQzObShp::ReadFontInfo(const CString& line, int) {
  CStringArray fields;
  SeperateStr(line, fields);
  m_nAbove = Atoi(FieldOf(fields, 0));
  m_nBelow = Atoi(FieldOf(fields, 1));
  m_nModes = Atoi(FieldOf(fields, 2));
}

BOOL CQzObShp::LoadSHPFontFile(CString& path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return FALSE;
  CArchive ar(&file, CArchive::load, kArchiveBuffer);
  CString line;
  CStringArray fields;
  while (ar.ReadString(line)) {
    if (line.IsEmpty() || line.GetAt(0) != '*') continue;
    SeperateStr(line.Mid(1), fields);
    if (m_sName.IsEmpty()) {
      m_sName = FieldOf(fields, 2);
      m_sHeader = FieldOf(fields, 0);
      if (m_sHeader == "UNIFONT") m_nType = 0;
      if (m_sHeader == "BIGFONT") m_nType = 1;
      CString info;
      ar.ReadString(info);
      ReadFontInfo(info, 0);
      continue;
    }
    if ((m_nType == 0 && fields.GetSize() < 3) || (m_nType == 1 && fields.GetSize() < 2)) break;
    CQzObFontMap* glyph = new CQzObFontMap(fields, m_nType == 1 ? 1 : 0);
    const int stated = Atoi(FieldOf(fields, 1));
    CString bytesLine;
    while (glyph->m_arrBytes.GetSize() != stated) {
      if (!ar.ReadString(bytesLine) || bytesLine.IsEmpty()) break;
      SeperateStr(bytesLine, glyph->m_arrBytes);
    }
    AddGlyph(glyph);
  }
  return TRUE;
}

// Archive form.

void CQzObShp::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << m_nAbove << m_nWidth << m_nBelow << m_nModes;
    ar << m_sName << m_sHeader;
    ar << m_nType << m_bStored;
    return;
  }
  int schema = 0;
  ar >> schema >> m_nAbove >> m_nWidth >> m_nBelow >> m_nModes;
  ar >> m_sName >> m_sHeader;
  ar >> m_nType >> m_bStored;
}
