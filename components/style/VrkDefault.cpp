/*
 * Loads, stores and resets the default style records and the part-to-section map, and moves the
 * data centre's current style set to and from per-style files. Each Serialize routine serves both
 * directions, the archive deciding which. The two default readers go through LoadFile, whose
 * result decides between keeping what was read, falling back to factory values and rewriting the
 * file. RecordSet gives the default records and the current records one shared order and one bit
 * per record. The style-file routines need m_pVrkDataCenter, which is null after construction;
 * until it is set they do nothing.
 */
#include "components/style/VrkDefault.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "components/style/VrkDataCenter.h"
#include "components/style/VrkRecordArchive.h"
#include "database/QDB.h"
#include "database/QDBException.h"
#include "database/QDBRecordSet.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/SaveReplacing.h"
#include "platform/afx/WinApp.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileSystem.h"
#include "platform/win/OsPath.h"

namespace qz {

// Walks the text character by character and stops before the first one that would pass 19 bytes.
// With 18 single-byte letters followed by a double-byte character, kept stays at 18, because 18 +
// 2 is over 19; a single-byte letter in that place would still fit.
void CopyStyleText(char (&field)[20], const CString& text) {
  const std::string& bytes = text.Bytes();
  size_t kept = 0;
  while (kept < bytes.size()) {
    // A lead byte at the very end of the text has no partner, so it counts as one byte and kept
    // cannot pass the end of the text.
    const size_t width = IsCp949LeadByte(static_cast<unsigned char>(bytes[kept])) && kept + 1 < bytes.size() ? 2 : 1;
    if (kept + width > sizeof field - 1) break;
    kept += width;
  }
  // Clearing all 20 bytes first supplies the terminator and also removes the tail of a longer
  // earlier text.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, bytes.data(), kept);
}

}  // namespace qz

namespace {

// strnlen stops at the field's size, so a field without a terminating zero is read to its end and
// no further.
CString FieldText(const char* field, size_t size) {
  return CString(field, static_cast<int>(strnlen(field, size)));
}

// Every record of a set with its mask bit, in file order.
struct RecordSet {
  _handrail_type1& hr1;
  _handrail_type2& hr2;
  _handrail_type3& hr3;
  _handrail_type4& hr4;
  _handrail_type5& hr5;
  _handrail_type6& hr6;
  _handrail_type7& hr7;
  _handrail_type8& hr8;
  _handrail_type9& hr9;
  _handrail_type10& hr10;
  _handrail_connection_1& hrConn;
  _stair_type1& st1;
  _stair_type2& st2;
  _stair_type3& st3;
  _stair_connection_1& stConn;
  _cage_ladder_type1& cl1;
  _cage_ladder_type2& cl2;
  _cage_ladder_type3& cl3;
  _cage_ladder_connection_1& clConn;

  // The comma operator runs the calls strictly left to right, so this is the record order of the
  // default file and of a style file. Bits 0x1 and 0x2 belong to no record; 0x2 is
  // kVrkMaskSections. Reordering the calls or changing a bit would make existing files read
  // wrongly. F is called with nineteen different types, so it has to be a generic callable.
  template <class F>
  void ForEach(F f) {
    f(0x4, hr1), f(0x8, hr2), f(0x10, hr3), f(0x20, hr4), f(0x40, hr5), f(0x80, hr6), f(0x100, hr7);
    f(0x200, hr8), f(0x400, hr9), f(0x800, hr10), f(0x1000, hrConn);
    f(0x2000, st1), f(0x4000, st2), f(0x8000, st3), f(0x10000, stConn);
    f(0x20000, cl1), f(0x40000, cl2), f(0x80000, cl3), f(0x100000, clConn);
  }
};

// Filled by position, so the list has to follow the member order of RecordSet. The nineteen types
// all differ, so a swapped pair does not compile. The result holds references only and must not
// outlive d.
RecordSet DefaultSet(CVrkDefault& d) {
  return {d.m_stHandrailType1,   d.m_stHandrailType2,   d.m_stHandrailType3,   d.m_stHandrailType4,
          d.m_stHandrailType5,   d.m_stHandrailType6,   d.m_stHandrailType7,   d.m_stHandrailType8,
          d.m_stHandrailType9,   d.m_stHandrailType10,  d.m_stHandrailConn1,   d.m_stStairType1,
          d.m_stStairType2,      d.m_stStairType3,      d.m_stStairConn1,      d.m_stCageLadderType1,
          d.m_stCageLadderType2, d.m_stCageLadderType3, d.m_stCageLadderConn1};
}

// The same order over the data centre's current records, so a bit stands for the same record type
// in both sets.
RecordSet CurrentSet(CVrkDataCenter& c) {
  return {c.m_stCurHandrailType1,   c.m_stCurHandrailType2,   c.m_stCurHandrailType3,   c.m_stCurHandrailType4,
          c.m_stCurHandrailType5,   c.m_stCurHandrailType6,   c.m_stCurHandrailType7,   c.m_stCurHandrailType8,
          c.m_stCurHandrailType9,   c.m_stCurHandrailType10,  c.m_stCurHandrailConn1,   c.m_stCurStairType1,
          c.m_stCurStairType2,      c.m_stCurStairType3,      c.m_stCurStairConn1,      c.m_stCurCageLadderType1,
          c.m_stCurCageLadderType2, c.m_stCurCageLadderType3, c.m_stCurCageLadderConn1};
}

// The smallest archived map entry: two int32 and two empty strings.
constexpr ULONGLONG kMinEntryBytes = 10;
// "default.vrksec" holds exactly this many entries.
constexpr int kDefaultMapEntries = 76;

// One factory row. A text of more than 19 bytes would be cut by CopyStyleText when the row is
// added to the map.
struct FactoryEntry {
  unsigned int style;
  const char* component;
  const char* section;
};

// 31 rows for styles 0 to 7: 5, 5, 3, 5, 1, 5, 4 and 3. Adding or removing one changes the total
// that kDefaultMapEntries has to match.
const FactoryEntry kFactoryMap[] = {
    {0, "Top Rail", "SGP 1 1/4"}, {0, "Post", "L50X50X5"},     {0, "Mid Bar", "FB50X6"},
    {0, "Toe Plate", "FB100X5"},  {0, "Post Socket", "L65X65X5"},
    {1, "Top Rail", "SGP 1 1/4"}, {1, "Post", "SGP 1 1/4"},    {1, "Mid Bar", "SGP 1 1/4"},
    {1, "Toe Plate", "FB100X5"},  {1, "Post Socket", "SGP 1 1/2"},
    {2, "Top Rail", "SGP 1 1/4"}, {2, "Post", "SGP 1 1/4"},    {2, "Post Socket", "SGP 1 1/2"},
    {3, "Top Rail", "SGP 1 1/4"}, {3, "Post", "L50X50X5"},     {3, "Mid Bar", "FB50X6"},
    {3, "Toe Plate", "FB100X5"},  {3, "Post Socket", "L65X65X5"},
    {4, "Top Rail", "SGP 1 1/4"},
    {5, "Top Rail", "SGP 1 1/4"}, {5, "Post", "L50X50X5"},     {5, "Mid Bar", "FB50X6"},
    {5, "Toe Plate", "FB100X5"},  {5, "Post Socket", "L65X65X5"},
    {6, "Stringer", "C200X90"},   {6, "Treads", "PL200X5"},    {6, "Footing", "FT330X350"},
    {6, "Connection", "L100X100X10"},
    {7, "Stringer", "C200X90"},   {7, "Treads", "PL200X5"},    {7, "Connection", "L100X100X10"},
};

// The eleven parts of every cage-ladder style, in slot order.
const FactoryEntry kLadderParts[] = {
    {0, "Side Rail 1", "L50X50X5"}, {0, "Side Rail 2", "L50X50X5"},  {0, "Rung", "SGP 1 1/4"},
    {0, "Top Side", "L50X50X5"},    {0, "Support", "FB100X5"},       {0, "Footing", "FT330X350"},
    {0, "Cage", "FB50X6"},          {0, "Vertical Cage", "FB50X6"},  {0, "Hoop Cage", "SGP 1 1/4"},
    {0, "Bottom Cage", "SGP 1 1/4"}, {0, "Bottom Connection", "L100X100X10"},
};

// The readers' next step hangs on this value: empty leads to writing factory values, fileError
// leaves the file alone, damaged has it moved aside first. A file that could not be opened also
// counts as empty.
enum class Loaded { ok, empty, fileError, damaged };

// Opens a style file for reading as the readers do (created when missing,
// never truncated) and loads it; what went wrong is the result.
Loaded LoadFile(CFile& file, const CString& path, const std::function<void(CArchive&)>& load) {
  if (!file.Open(path, CFile::modeRead | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyWrite))
    return Loaded::empty;
  try {
    // A file that Open has just created has length 0 and ends here too, together with one that was
    // left empty.
    if (file.GetLength() == 0) {
      file.Close();
      return Loaded::empty;
    }
    // The archive lives inside the outer try, so it is gone before the handlers below abort the
    // file it reads from.
    CArchive ar(&file, CArchive::load, 4096);
    try {
      load(ar);
      ar.Close();
    } catch (...) {
      // The archive lets go of the file first; the rethrow then leaves the choice of result to the
      // outer handlers.
      ar.Abort();
      throw;
    }
    file.Close();
    return Loaded::ok;
  } catch (CArchiveException* e) {
    // CArchiveException has to be caught ahead of its base class CException, or damage would be
    // reported as a file error. These exceptions are thrown as pointers, so the handler that ends
    // one has to Delete it.
    e->Delete();
    file.Abort();
    return Loaded::damaged;
  } catch (CException* e) {
    // Exceptions outside the CException family are not turned into a result; they go on to the
    // caller.
    e->Delete();
    file.Abort();
    return Loaded::fileError;
  }
}

bool RenameReplacing(const CString& from, const CString& to) {
  return MoveFileEx(from, to, MOVEFILE_REPLACE_EXISTING) != FALSE;
}

// The result of the removal is dropped, so a file that does not exist is no error.
void RemoveQuietly(const CString& path) { std::remove(qz::ToOsPath(path).c_str()); }

}  // namespace

// SetZero gives the records defined values; the section map stays empty until it is read or set.
CVrkDefault::CVrkDefault() : m_pVrkDataCenter(nullptr) { SetZero(); }

CVrkDefault::~CVrkDefault() = default;

// These nineteen wrappers forward to the ArchiveRecord overload of their record type, which also
// handles the record's version number. p is dereferenced unchecked and must not be null.
void CVrkDefault::SerializeHR_Type1(CArchive& ar, _handrail_type1* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Type2(CArchive& ar, _handrail_type2* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Type3(CArchive& ar, _handrail_type3* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Type4(CArchive& ar, _handrail_type4* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Type5(CArchive& ar, _handrail_type5* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Type6(CArchive& ar, _handrail_type6* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Type7(CArchive& ar, _handrail_type7* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Type8(CArchive& ar, _handrail_type8* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Type9(CArchive& ar, _handrail_type9* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Type10(CArchive& ar, _handrail_type10* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeHR_Conn1(CArchive& ar, _handrail_connection_1* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeST_Type1(CArchive& ar, _stair_type1* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeST_Type2(CArchive& ar, _stair_type2* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeST_Type3(CArchive& ar, _stair_type3* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeST_Conn1(CArchive& ar, _stair_connection_1* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeCL_Type1(CArchive& ar, _cage_ladder_type1* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeCL_Type2(CArchive& ar, _cage_ladder_type2* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeCL_Type3(CArchive& ar, _cage_ladder_type3* p) { qz::ArchiveRecord(ar, *p); }
void CVrkDefault::SerializeCL_Conn1(CArchive& ar, _cage_ladder_connection_1* p) { qz::ArchiveRecord(ar, *p); }

// Both directions use the same four values in the same order. Loading reads them all into locals
// before touching *p, so an archive that ends inside an entry leaves *p as it was.
void CVrkDefault::Serialize_Vrk_MatchComp2Sec(CArchive& ar, _match_component_to_section* p) {
  if (ar.IsStoring()) {
    ar << 0 << static_cast<int>(p->style);
    ar << FieldText(p->component, sizeof p->component) << FieldText(p->section, sizeof p->section);
    return;
  }
  // The leading number is read to move past it; its value has no effect.
  int leading = 0;
  int style = 0;
  CString component;
  CString section;
  ar >> leading >> style >> component >> section;
  p->style = style;
  qz::CopyStyleText(p->component, component);
  qz::CopyStyleText(p->section, section);
}

// Assigning {} value-initialises each record whatever its type; the bit is not needed here.
void CVrkDefault::SetZero() {
  DefaultSet(*this).ForEach([](LONG, auto& record) { record = {}; });
}

// Starts from zero, so a field not named below has the factory value 0. That covers the whole of
// handrail types 6 and 8 and of the handrail and stair connection records, which get no assignment
// here.
void CVrkDefault::SetMyDefault() {
  SetZero();
  _handrail_type1& h1 = m_stHandrailType1;
  h1.max_piece_length = 3750;
  h1.max_post_spacing = 1500;
  h1.piece_gap_on = 1;
  h1.piece_gap = 100;
  h1.joint_rail_extension = 40;
  h1.top_rail_on = 1;
  h1.top_rail_height = 1100;
  h1.mid_bar_on = 1;
  h1.mid_bar_height = 600;
  h1.toe_plate_on = 1;
  h1.toe_plate_level = 15;

  m_stHandrailType2.socket_on = 1;
  m_stHandrailType2.socket_value = 125;

  m_stHandrailType3.start_margin = 20;
  m_stHandrailType3.start_rail_extension = 60;
  m_stHandrailType3.end_margin = 20;
  m_stHandrailType3.end_rail_extension = 60;

  m_stHandrailType4.start_margin = 20;
  m_stHandrailType4.end_margin = 20;
  m_stHandrailType4.rail_extension = 50;

  m_stHandrailType5.top_rail_height = 1100;
  m_stHandrailType5.lower_rail_height = 600;
  m_stHandrailType5.rail_extension = 50;

  // The post spacing and the rail, bar and plate values repeat those of type 1 (1500, 1100, 600,
  // 15). They are separate fields, so a change to one set does not reach the other.
  _handrail_type7& h7 = m_stHandrailType7;
  h7.fMaxSpacingBwtPosts = 1500;
  h7.top_rail_on = 1;
  h7.top_rail_height = 1100;
  h7.mid_bar_on = 1;
  h7.mid_bar_height = 600;
  h7.toe_plate_on = 1;
  h7.toe_plate_level = 15;
  h7.top_rail_option_length = 150;
  h7.top_rail_option_2 = 1;
  h7.value_11 = 50;

  m_stHandrailType9.value_1 = 150;
  m_stHandrailType9.value_2 = 1;
  m_stHandrailType9.value_3 = 50;

  m_stHandrailType10.post_layout_value = 5;

  _stair_type1& s1 = m_stStairType1;
  s1.footing_on = 1;
  s1.footing_size_1 = 150;
  s1.footing_size_2 = 125;
  s1.vertical_stringer_on = 1;
  s1.vertical_stringer_length = 100;
  s1.stringer_leg_1 = 2700;
  s1.stringer_leg_2 = 3000;
  s1.stair_width = 600;
  s1.landing_on = 1;
  s1.landing_length = 500;
  s1.tread_top_allowance = 5;

  _stair_type2& s2 = m_stStairType2;
  s2.landing_1_on = 1;
  s2.landing_1_length = 500;
  s2.tread_bottom_allowance = 5;
  s2.stair_width = 600;
  s2.stringer_leg_1 = 2700;
  s2.stringer_leg_2 = 3000;
  s2.landing_2_on = 1;
  s2.landing_2_length = 500;
  s2.tread_top_allowance = 5;

  m_stStairType3.value_5 = 1;
  m_stStairType3.tread_count = 10;
  m_stStairType3.reference_option_1 = 1;

  _cage_ladder_type1& c1 = m_stCageLadderType1;
  c1.footing_on = 1;
  c1.footing_size_1 = 200;
  c1.ladder_width = 400;
  c1.first_rung_min_height = 200;
  c1.first_rung_max_height = 400;
  c1.first_rung_height = 300;
  c1.rung_spacing = 300;
  c1.ladder_min_height = 4.0;
  c1.ladder_max_height = 9.0;

  _cage_ladder_type2& c2 = m_stCageLadderType2;
  c2.cage_kind = 2;
  c2.cage_value_1 = 1200;
  c2.cage_value_3 = 400;
  c2.cage_width = 400;
  c2.cage_value_4 = 200;
  c2.vertical_bar_angle_1 = 45;
  c2.vertical_bar_angle_2 = 90;
  // Only slots 0, 4 and 9 get a value; the others keep the 0 from SetZero.
  c2.section_values[0] = 2400;
  c2.section_values[4] = 2400;
  c2.section_values[9] = 2400;

  // The hoops are 100 wider than the cage.
  m_stCageLadderType3.hoop_size_1 = c2.cage_width + 100;
  // 400 + 100 gives 500 for both hoop sizes. They read c2.cage_width, so the cage width has to be
  // assigned before them.
  m_stCageLadderType3.hoop_size_2 = c2.cage_width + 100;

  _cage_ladder_connection_1& cc = m_stCageLadderConn1;
  cc.first_support_position = 200;
  cc.support_option_1 = 1;
  cc.support_option_2 = 1;
  cc.support_length = 200;
  cc.bottom_connection_1_on = 1;
  cc.bottom_cutback_1 = 10;
  cc.bottom_connection_2_on = 1;
  cc.bottom_cutback_2 = 10;
  cc.bottom_bolt_diameter_1 = 16;
  cc.bottom_bolt_diameter_2 = 16;
  cc.bottom_plate.size_1 = 120;
  cc.bottom_plate.size_2 = 120;
  cc.bottom_plate.size_3 = 6;
  cc.bottom_bolt_diameter_3 = 16;
}

// The row count has to come to kDefaultMapEntries: 31 from kFactoryMap, 44 for the cage ladders
// and this last one make 76. Rows beyond that number would be in memory but would not be stored by
// Serialize_Vrk_Sections.
void CVrkDefault::SetMyDefaultCompSection() {
  m_arrCompSection.RemoveAll();
  for (const FactoryEntry& e : kFactoryMap) AddMatchComp2SectData(e.style, e.component, e.section);
  // The style number inside kLadderParts is ignored; the loop supplies 8 to 11, so the eleven
  // parts are added four times.
  for (unsigned int style = 8; style <= 11; ++style)
    for (const FactoryEntry& e : kLadderParts) AddMatchComp2SectData(style, e.component, e.section);
  AddMatchComp2SectData(12, "Hole PL", "FB50X6");
}

// Keeps the full number of rows, each with style 0 and empty texts, so the map still has the
// length of the file form.
void CVrkDefault::SetCompSectionZero() {
  m_arrCompSection.RemoveAll();
  for (int i = 0; i < kDefaultMapEntries; ++i) m_arrCompSection.Add(_match_component_to_section{});
}

// Appends without looking for a row of the same style and part, so a caller that rebuilds the map
// has to empty it first.
void CVrkDefault::AddMatchComp2SectData(unsigned int style, CString component, CString section) {
  _match_component_to_section entry{};
  entry.style = static_cast<LONG>(style);
  qz::CopyStyleText(entry.component, component);
  qz::CopyStyleText(entry.section, section);
  m_arrCompSection.Add(entry);
}

// Rebuilds the section list, the type list and the joined type string together. The section list
// keeps the order in which the query returns its rows; the types pass through a std::set, which
// drops repeats and sorts them by bytes.
int CVrkDefault::InitSectionVars() {
  m_arrSectionList.RemoveAll();
  m_arrSectionTypes.RemoveAll();
  std::set<std::string> types;
  try {
    CQDB db;
    if (m_pVrkDataCenter != nullptr) {
      m_pVrkDataCenter->OpenSectionDB(db);
    } else {
      // A fresh in-memory database has no SECTIONS table, so without a data centre no rows are
      // read and the lists come out empty.
      db.OpenDB(":memory:", false);
    }
    CString sql;
    sql.Format(" SELECT TYPE, NAME FROM [%s]; ", "SECTIONS");
    CQDBRecordSet rs = db.ExecQuery(sql);
    while (!rs.IsEOF()) {
      _section_type_name row;
      // The column numbers follow the SELECT: 0 is TYPE, 1 is NAME.
      row.type = rs.GetValueText(0);
      row.name = rs.GetValueText(1);
      m_arrSectionList.Add(row);
      types.insert(row.type.Bytes());
      rs.MoveNext();
    }
    rs.Finalize();
  } catch (CQDBException* e) {
    e->Delete();  // ends the rows; those read so far stay
  }
  // Runs after a failed query too, so the types match the rows that were read.
  for (const std::string& type : types) m_arrSectionTypes.Add(CString(type.c_str(), static_cast<int>(type.size())));
  m_sSectionTypes = MakeOneString(m_arrSectionTypes, "!");
  return 1;
}

// The separator goes between items only: A, B and C joined with "!" give A!B!C, one item gives
// itself and an empty array gives an empty string.
CString CVrkDefault::MakeOneString(CStringArray& arr, CString separator) {
  CString joined;
  for (int i = 0; i < arr.GetSize(); ++i) {
    if (i > 0) joined += separator;
    joined += arr[i];
  }
  return joined;
}

// A linear search in which the first row with the name wins; an unknown name gives an empty
// string. The query asks for no order, so which of two equal names comes first is up to the
// database.
CString CVrkDefault::GetTypeBySection(CString section) {
  for (int i = 0; i < m_arrSectionList.GetSize(); ++i)
    if (m_arrSectionList[i].name == section) return m_arrSectionList[i].type;
  return CString();
}

// first receives the first match in list order, or the text Unknown when the type has no section;
// the returned list is then empty.
CString CVrkDefault::GetSectionListByType(CString type, CString& first) {
  CStringArray names;
  for (int i = 0; i < m_arrSectionList.GetSize(); ++i)
    if (m_arrSectionList[i].type == type) names.Add(m_arrSectionList[i].name);
  first = names.GetSize() > 0 ? names[0] : CString("Unknown");
  return MakeOneString(names, "!");
}

// Each mask is the sum of the ForEach bits of the style's records, plus 0x2 for the section list
// and 0x1, which selects no record. For style 0, 0x101F is 0x1000 + 0x10 + 0x8 + 0x4 + 0x2 + 0x1:
// the handrail connection, handrail types 3, 2 and 1, and the list. An unknown style gives 0, so
// neither list nor records are stored for it.
LONG CVrkDefault::GetVrkDataSetMask(LONG style) {
  switch (style) {
    case 0: return 0x101F;
    case 1: return 0x102F;
    case 2: return 0x10CB;
    case 3: return 0x130B;
    case 4: return 0x403;
    case 5: return 0x180F;
    case 6:
    // The four stair bits, 0x2000 to 0x10000, plus 0x3.
    case 7: return 0x1E003;
    case 8:
    case 9:
    case 10:
    // The four cage-ladder bits, 0x20000 to 0x100000, plus 0x3.
    case 11: return 0x1E0003;
    default: return 0;
  }
}

// Takes the style from the data centre's current component type and derives the mask from it.
// Without a data centre the header stays all zero; text_1 and text_2 are left empty in either
// case.
void CVrkDefault::MakeVrkDataSetHeaderFromVrkDC(_vrk_component_data_header* pHeader) {
  *pHeader = _vrk_component_data_header{};
  if (m_pVrkDataCenter == nullptr) return;
  pHeader->style = m_pVrkDataCenter->m_nCurWorkingComponentType;
  pHeader->mask = GetVrkDataSetMask(pHeader->style);
  pHeader->count = m_pVrkDataCenter->GetCurCompSectionCount();
}

// There is no file-level header: the records stand back to back, each led by its own version
// number. A change in the form of one record therefore shifts all those behind it.
void CVrkDefault::Serialize_Vrk_Defaults(CArchive& ar) {
  DefaultSet(*this).ForEach([&ar](LONG, auto& record) { qz::ArchiveRecord(ar, record); });
}

// The file has one leading number and then the entries, with no count of its own, so the reader
// relies on kDefaultMapEntries. A longer map is stored cut to that number.
void CVrkDefault::Serialize_Vrk_Sections(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 0;
    for (int i = 0; i < kDefaultMapEntries; ++i) {
      // A map shorter than 76 (only after a caller emptied it) pads with zero entries.
      _match_component_to_section entry = i < m_arrCompSection.GetSize() ? m_arrCompSection[i]
                                                                           : _match_component_to_section{};
      Serialize_Vrk_MatchComp2Sec(ar, &entry);
    }
    return;
  }
  int version = 0;
  ar >> version;
  // Read whole before the map changes: a short file leaves it as it was.
  std::vector<_match_component_to_section> entries(kDefaultMapEntries);
  for (_match_component_to_section& entry : entries) Serialize_Vrk_MatchComp2Sec(ar, &entry);
  m_arrCompSection.RemoveAll();
  for (const _match_component_to_section& entry : entries) m_arrCompSection.Add(entry);
}

// File order: a 0, mask, style, count, two texts, the section list, then the records picked by the
// mask. When storing, the style comes from the data centre's current type and the argument is not
// used; when loading, the argument is compared with the stored style.
void CVrkDefault::Serialize_Vrk_Style(CArchive& ar, LONG style) {
  if (m_pVrkDataCenter == nullptr) return;
  CVrkDataCenter& dc = *m_pVrkDataCenter;
  if (ar.IsStoring()) {
    _vrk_component_data_header header;
    MakeVrkDataSetHeaderFromVrkDC(&header);
    // The casts make each header number an int, matching the int variables the loading branch
    // reads.
    ar << 0 << static_cast<int>(header.mask) << static_cast<int>(header.style) << static_cast<int>(header.count);
    ar << FieldText(header.text_2, sizeof header.text_2) << FieldText(header.text_1, sizeof header.text_1);
    if ((header.mask & qz::kVrkMaskSections) != 0)
      for (int i = 0; i < header.count; ++i) Serialize_Vrk_MatchComp2Sec(ar, &dc.m_arrCurCompSection[i]);
    CurrentSet(dc).ForEach([&](LONG bit, auto& record) {
      if ((header.mask & bit) != 0) qz::ArchiveRecord(ar, record);
    });
    return;
  }

  int version = 0;
  int mask = 0;
  int stored = 0;
  ar >> version >> mask >> stored;
  // The rest stays unread, and this is a normal return, so ReadVrkData still reports 1.
  if (stored != style) return;  // another style's file changes nothing
  int count = 0;
  CString text2;
  CString text1;
  ar >> count >> text2 >> text1;

  // Everything is read into scratch copies first and applied only once the
  // whole body was read, so that a damaged file changes nothing.
  const bool hasList = (mask & qz::kVrkMaskSections) != 0;
  std::vector<_match_component_to_section> list;
  if (hasList) {
    // count comes from the file, so it is checked against the least room an entry can take before
    // it sizes the vector.
    ar.CheckCount(count, kMinEntryBytes);
    list.resize(static_cast<size_t>(count));
    for (_match_component_to_section& entry : list) Serialize_Vrk_MatchComp2Sec(ar, &entry);
  }
  std::vector<std::function<void()>> apply;
  // The mask stored in the file decides which records follow, not GetVrkDataSetMask.
  CurrentSet(dc).ForEach([&](LONG bit, auto& record) {
    if ((mask & bit) == 0) return;
    // The stored step holds record by reference and copy by value. record names a member of the
    // data centre, so the step still works after this call and the temporary RecordSet have ended.
    auto copy = record;
    qz::ArchiveRecord(ar, copy);
    apply.push_back([&record, copy] { record = copy; });
  });

  // The archive is not touched from here on. Records whose bit is missing in the mask, and the
  // list when 0x2 is missing, keep their current content.
  dc.m_nCurWorkingComponentType = stored;
  if (hasList) {
    dc.RemoveAllCurCompSectionData();
    for (const _match_component_to_section& entry : list) dc.AddCurCompSectionData(&entry);
  }
  for (const auto& step : apply) step();
}

std::unique_ptr<CFile> CVrkDefault::NewReadFile() { return std::make_unique<CFile>(); }

std::unique_ptr<CFile> CVrkDefault::NewWriteFile() { return std::make_unique<CFile>(); }

BOOL CVrkDefault::WriteFile(CString path) {
  std::unique_ptr<CFile> file = NewWriteFile();
  return qz::StoreReplacing(*file, path, [this](CArchive& ar) { Serialize_Vrk_Defaults(ar); });
}

BOOL CVrkDefault::WriteCompSectionFile(CString path) {
  std::unique_ptr<CFile> file = NewWriteFile();
  return qz::StoreReplacing(*file, path, [this](CArchive& ar) { Serialize_Vrk_Sections(ar); });
}

int CVrkDefault::WriteVrkData(CString path, LONG style) {
  // Without this return Serialize_Vrk_Style would write nothing, and an empty file would replace
  // the old one.
  if (m_pVrkDataCenter == nullptr) return 0;
  std::unique_ptr<CFile> file = NewWriteFile();
  return qz::StoreReplacing(*file, path, [this, style](CArchive& ar) { Serialize_Vrk_Style(ar, style); }) ? 1 : 0;
}

// The file has to be closed already, which LoadFile sees to by aborting it. An earlier damaged
// copy is removed first, so just the latest is kept. The message box comes up before the caller
// rewrites the file.
bool CVrkDefault::KeepDamagedFile(const CString& path) {
  const CString kept = path + ".damaged";
  RemoveQuietly(kept);
  // A file that cannot be moved aside stays where it is, under its own name.
  const bool moved = RenameReplacing(path, kept);
  CString text;
  text.Format("The style file '%s' is damaged. Factory values are used; the damaged file is kept as '%s'.",
              static_cast<LPCTSTR>(path), static_cast<LPCTSTR>(moved ? kept : path));
  AfxMessageBox(text, MB_OK | MB_ICONWARNING);
  return moved;
}

// The records are loaded in place, so a failure halfway leaves a mix of read and zero values;
// SetMyDefault then overwrites that mix.
void CVrkDefault::ReadFile(CString path) {
  std::unique_ptr<CFile> file = NewReadFile();
  const Loaded loaded = LoadFile(*file, path, [this](CArchive& ar) {
    SetZero();
    Serialize_Vrk_Defaults(ar);
  });
  if (loaded == Loaded::ok) return;
  SetMyDefault();
  if (loaded == Loaded::fileError) return;  // the file may be sound: it stays
  if (loaded == Loaded::damaged) {
    if (!KeepDamagedFile(path)) return;  // not moved aside: not overwritten either
  }
  // Reached for an empty file or for a damaged one already moved aside. The result is not used:
  // the factory values are in memory even when the write fails.
  WriteFile(path);
}

// Same course as ReadFile, but Serialize_Vrk_Sections replaces the map only after reading all of
// it, so the lambda needs no clearing step.
void CVrkDefault::ReadCompSectionFile(CString path) {
  std::unique_ptr<CFile> file = NewReadFile();
  const Loaded loaded = LoadFile(*file, path, [this](CArchive& ar) { Serialize_Vrk_Sections(ar); });
  if (loaded == Loaded::ok) return;
  SetMyDefaultCompSection();
  if (loaded == Loaded::fileError) return;
  if (loaded == Loaded::damaged) {
    if (!KeepDamagedFile(path)) return;
  }
  WriteCompSectionFile(path);
}

// Does not use LoadFile, because damage has to reach the caller as an exception and not as a
// result. A missing file is created empty by Open and then gives 0.
int CVrkDefault::ReadVrkData(CString path, LONG style) {
  if (m_pVrkDataCenter == nullptr) return 0;
  std::unique_ptr<CFile> owned = NewReadFile();
  CFile& file = *owned;
  if (!file.Open(path, CFile::modeRead | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyWrite)) return 0;
  try {
    if (file.GetLength() == 0) {
      file.Close();
      return 0;
    }
    CArchive ar(&file, CArchive::load, 4096);
    try {
      Serialize_Vrk_Style(ar, style);
      ar.Close();
    } catch (...) {
      ar.Abort();
      throw;
    }
    file.Close();
    return 1;
  } catch (CArchiveException*) {
    // The pointer is rethrown without Delete, so whoever catches it has to Delete it.
    file.Abort();
    throw;  // damage goes to the host; nothing was applied
  } catch (CException* e) {
    e->Delete();
    file.Abort();
    return 0;
  }
}
