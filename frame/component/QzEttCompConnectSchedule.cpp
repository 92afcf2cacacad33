// CQzEttCompConnect's schedule look-up and the parsers of the schedule's
// bolt and plate texts.
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "database/QDB.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/TextFields.h"

namespace {

// The known column names of each table, by position from 2 on.
const char* const kBasePlate[] = {"C", "D", "E", "F", "G", "J", "t3", "S", "QTY", "DIA", "txL"};
const char* const kHinge[] = {"nws", "tr", "tg", "Sr", "nwd", "td", "ts", "d"};
const char* const kBtcFix[] = {"t3", "tg", "d", "nws"};
const char* const kBtcEndPlate[] = {"D", "BoltType", "W", "tb", "Pf", "P1", "C1", "C2", "G1", "G2", "t4", "hsb", "t3"};
const char* const kSpliceBeam[] = {"Nf", "BoltType", "t3", "t4", "a", "b", "c", "d", "e", "f", "Nw", "t5", "g"};
const char* const kSpliceColumn[] = {"Nf", "BoltType", "t3", "t4", "a",  "b",  "c",  "d", "e",
                                     "f",  "g",        "LxN", "M", "J", "t5", "t6", "txh"};
const char* const kPtb[] = {"DIA",    "PBA_QTY", "PBA_C",  "PBA_D",   "PBA_g1", "PBA_g2", "PBB_QTY",
                            "PBB_C",  "PBB_D",   "PBB_g1", "PBB_g2",  "PBC_QTY", "PBC_C", "PBC_D",
                            "PBC_g1", "PBC_g2",  "BASE_THK", "RIB_THK"};
const char* const kHBracing[] = {"HSB", "THK", "L", "W", "e", "P", "S", "G"};
const char* const kVBracing[] = {"HSB", "THK", "L", "W", "e", "P", "S", "G", "MAX_SL", "FILLER_PLATE"};
const char* const kVbh[] = {"A", "B", "C", "RIB_PL_ta", "S1", "S2"};
const char* const kTubBasePlate[] = {"C", "D", "t", "S", "QTY", "DIA", "txL"};

struct ColumnList {
  const char* const* names;
  int count;
};

template <int N>
constexpr ColumnList List(const char* const (&names)[N]) {
  return ColumnList{names, N};
}

// The column's position in the code's table: 2 and up for a listed name
// (any letter case), 0 for any other name or code.
int ColumnPosition(const CString& column, LONG code) {
  static const ColumnList kTables[] = {List(kBasePlate),   List(kHinge),       List(kBtcFix),    List(kBtcEndPlate),
                                       List(kSpliceBeam),  List(kSpliceColumn), List(kPtb),      List(kHBracing),
                                       List(kVBracing),    List(kVbh),          List(kTubBasePlate)};
  if (code < DB_BASEPLATE || code > DB_TUB_BASEPLATE) return 0;
  const ColumnList& list = kTables[code];
  for (int i = 0; i < list.count; ++i) {
    if (column.CompareNoCase(list.names[i]) == 0) return i + 2;
  }
  return 0;
}

// Closes the database however the look-up ends; a failing close is
// dropped (the look-up's answer stands).
class CloseGuard {
 public:
  explicit CloseGuard(CQDB& db) : m_db(db) {}
  CloseGuard(const CloseGuard&) = delete;
  CloseGuard& operator=(const CloseGuard&) = delete;
  ~CloseGuard() {
    try {
      m_db.CloseDB();
    } catch (CQDBException* e) {
      e->Delete();
    }
  }

 private:
  CQDB& m_db;
};

// The C library's reading of a number prefix: leading blanks skipped, 0
// when there is none.
double Number(const CString& field) { return std::strtod(static_cast<LPCTSTR>(field), nullptr); }

// A count read through a floating-point number, truncated toward zero
// (held to the range of a count).
LONG Count(const CString& field) {
  const double v = std::trunc(Number(field));
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<LONG>(v);
}

// A count read by integer conversion (held to the range of a count).
LONG WholeNumber(const CString& field) {
  errno = 0;
  const long v = std::strtol(static_cast<LPCTSTR>(field), nullptr, 10);
  if (v > 2147483647L) return 2147483647;
  if (v < -2147483647L - 1) return -2147483647 - 1;
  return static_cast<LONG>(v);
}

// The fields of text at separator ("//" on ignored, trimmed, empty fields
// kept); none for a text of nothing but blanks.
void Split(CStringArray& fields, const CString& text, char separator) {
  fields.RemoveAll();
  SplitString(fields, text, separator, "//", FALSE);
}

}  // namespace

CString CQzEttCompConnect::GetConnectionSchedule(CString column, CQzEttElement* member, LONG code) {
  if (member == nullptr || member->GetSection() == nullptr) return CString();
  const int position = ColumnPosition(column, code);
  const char* table = qz::ConnectScheduleTableName(static_cast<int>(code));
  if (table == nullptr) return CString();
  CQDB db;
  try {
    if (!db.OpenDB(MakeExeFullPath(qz::kScheduleDbFileName), false)) return CString();
    CloseGuard guard(db);
    CString sql;
    sql.Format("SELECT * FROM [%s] WHERE NAME = ?", table);
    CQDBStatement query = db.CompilePreparedQuery(sql);
    query.Bind(1, CString(member->GetSection()->GetName(0)));
    CQDBRecordSet row = query.ExecQuery();
    if (row.IsEOF()) return CString();
    return row.GetValueText(position);
  } catch (CQDBException* e) {
    e->Delete();
  }
  return CString();
}

void CQzEttCompConnect::GetJewonBolt(CString text, LONG& count, double& diameter, double& length) {
  if (text.GetLength() <= 7) return;
  text.Remove('M');
  if (text.IsEmpty()) return;
  CStringArray a;
  Split(a, text, '-');
  if (a.GetSize() > 0) count = Count(a[0]);
  if (a.GetSize() < 2) return;
  CStringArray b;
  Split(b, a[1], 'X');
  if (b.GetSize() == 1) Split(b, a[1], 'x');
  if (b.GetSize() > 0) diameter = Number(b[0]);
  if (b.GetSize() > 1) length = Number(b[1]);
}

void CQzEttCompConnect::GetJewonBoltHSB(CString text, LONG& count, double& diameter) {
  text.Remove('M');
  if (text.IsEmpty()) return;
  CStringArray a;
  Split(a, text, '-');
  if (a.GetSize() > 0) count = Count(a[0]);
  if (a.GetSize() > 1) diameter = Number(a[1]);
}

void CQzEttCompConnect::GetJewonBoltLN(CString text, LONG& first, LONG& second, double& third, double& fourth) {
  text.Remove('M');
  if (text.IsEmpty()) return;
  CStringArray a;
  Split(a, text, '-');
  if (a.GetSize() > 0) {
    CStringArray b;
    Split(b, a[0], 'X');
    if (b.GetSize() > 0) first = Count(b[0]);
    if (b.GetSize() > 1) second = Count(b[1]);
  }
  if (a.GetSize() > 1) {
    CStringArray c;
    Split(c, a[1], 'X');
    if (c.GetSize() > 0) third = Number(c[0]);
    if (c.GetSize() > 1) fourth = Number(c[1]);
  }
}

void CQzEttCompConnect::GetJewonRibPL(CString text, LONG& count, double& first, double& second) {
  text.Replace('-', 'X');
  if (text.IsEmpty()) return;
  CStringArray a;
  Split(a, text, 'X');
  if (a.GetSize() == 0) return;
  if (a.GetSize() == 3) {
    count = 2;
    first = Number(a[1]);
    second = Number(a[2]);
    return;
  }
  count = 1;
  first = Number(a[0]);
  if (a.GetSize() > 1) second = Number(a[1]);
}

void CQzEttCompConnect::GetJewonAnchor(CString text, LONG& count, double& diameter) {
  if (text.IsEmpty()) return;
  CStringArray a;
  Split(a, text, '-');
  if (a.GetSize() > 0) count = WholeNumber(a[0]);
  if (a.GetSize() > 1) diameter = Number(a[1]);
}
