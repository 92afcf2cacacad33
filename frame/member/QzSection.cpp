/*
 * Describes one cross-section by a type code, names and nine dimensions, and derives its outline
 * polygon, area and girth from them. Type texts become codes through a map shared by all sections
 * and filled on the first lookup. The code then selects the shape function in the outline, area
 * and girth switches, and a type without a case yields no points or 0. What a dimension slot means
 * depends on the type, so each shape function unpacks the slots for itself. Outlines lie in the
 * plane z = 0 and are appended to the caller's arrays, except user outlines, which replace them.
 */
#include "frame/member/QzSection.h"

#include <cmath>
#include <vector>

#include "geometry/PlanLines.h"
#include "platform/afx/Archive.h"

CMap<CString, LPCTSTR, int, int> CQzSection::m_mapSectionType;
int CQzSection::m_bSectionTypeMapReady = 0;

namespace {

// Schema 0 ends with the flags, schema 1 adds the two user outlines, and schema 2 drops an integer
// that stood between the dimensions and the flags.
const int kSchema = 2;

// The catalogue's type texts in table order, with their codes.
struct TypeText {
  const char* text;
  int code;
};
// Texts must be in upper case, because the lookup raises its key to upper case first, and unique,
// because a repeated text would overwrite the earlier code in the map.
const TypeText kTypeTexts[] = {
    {"BEAM", 0},          {"HB", 0},          {"H SHAPE", 0},       {"HD SHAPE", 0},     {"HE SHAPE", 0},
    {"HL SHAPE", 0},      {"HP", 0},          {"HP SHAPE", 0},      {"I", 0},            {"I SHAPE", 0},
    {"IE SHAPE", 0},      {"IR SHAPE", 0},    {"IS SHAPE", 0},      {"IPE SHAPE", 0},    {"IPN SHAPE", 0},
    {"M", 0},             {"M SHAPE", 0},     {"S", 0},             {"S SHAPE", 0},      {"UB SHAPE", 0},
    {"UC SHAPE", 0},      {"UP SHAPE", 0},    {"W", 0},             {"W SHAPE", 0},      {"JO SHAPE", 0},
    {"WB SHAPE", 0},      {"WC SHAPE", 0},    {"WW SHAPE", 0},      {"DIL SHAPE", 0},    {"B SHAPE", 0},
    {"K SHAPE", 0},       {"SH SHAPE", 0},    {"PG SHAPE", 0},      {"C1", 1},           {"C CHANNEL", 1},
    {"CE CHANNEL", 1},    {"CHANNEL", 1},     {"MC CHANNEL", 1},    {"U CHANNEL", 1},    {"UAP CHANNEL", 1},
    {"UPE CHANNEL", 1},   {"UPN SHAPE", 1},   {"UPN CHANNEL", 1},   {"C2", 2},           {"DOUBLECHANNEL", 2},
    {"CT", 3},            {"CT SHAPE", 3},    {"T", 3},             {"T SHAPE", 3},      {"WT SHAPE", 3},
    {"L1", 4},            {"ANGLE", 4},       {"LD ANGLE", 4},      {"LI ANGLE", 4},     {"L2", 5},
    {"DOUBLEANGLE", 5},   {"BX", 6},          {"HSS RECTANGLE", 6}, {"SOLID SQUARE", 6}, {"PP", 7},
    {"PIPE", 7},          {"PIPERUNG", 7},    {"OC PIPE", 7},       {"TUBE", 7},         {"OR TUBE", 7},
    {"OR TUBE R", 7},     {"HSS ROUND", 7},   {"SOLID ROUND", 7},   {"RT", 8},           {"FLAT BAR", 8},
    {"PLATE STRIP", 8},   {"FB", 8},          {"PL", 8},            {"FOOTING", 8},      {"CC", 9},
    {"LC", 10},           {"ZB", 11},         {"HAT", 12},          {"FBX", 13},         {"SC1", 14},
    {"SC2", 15},          {"SBX", 16},        {"MCO", 17},          {"PPF", 18},         {"SHEET", 19},
    {"CONE", 20},         {"USER", 21},
};
static_assert(sizeof kTypeTexts / sizeof kTypeTexts[0] == 87, "the catalogue knows 87 type texts");

// Indexed by type code, so the order must follow the codes. Each text also stands in kTypeTexts
// with the same code, which lets a written type text be read back to the code it came from.
const char* const kCanonical[SECTION_TYPE_COUNT] = {"HB",  "C1",  "C2",  "CT",  "L1",  "L2",    "BX",   "PP",
                                                    "RT",  "CC",  "LC",  "ZB",  "HAT", "FBX",   "SC1",  "SC2",
                                                    "SBX", "MCO", "PPF", "SHEET", "CONE", "USER"};

// The position in this table is both the public property index and the storage order in the
// archive, so reordering it would change the meaning of existing records and of callers' indices.
double CQzSection::* const kDims[CQzSection::DIM_COUNT] = {&CQzSection::JW1, &CQzSection::JW2, &CQzSection::JW3,
                                                           &CQzSection::JW4, &CQzSection::JW5, &CQzSection::JW6,
                                                           &CQzSection::JW7, &CQzSection::JW8, &CQzSection::JW9};

// The pipe and circle polygons step clockwise by this angle.
const double kStep = 0.39269908169872414;  // π / 8
// Deck sheet: web angles of 83 and 97 degrees, and the inset of the rib top.
const double kSheetLeftAngle = 1.4486232791552938;
const double kSheetRightAngle = 1.6929693744344996;
const double kSheetInset = 0.065;

void AddPoint(CVectorArray& arr, double x, double y) { arr.Add(CVector(x, y, 0.0)); }

}  // namespace

CQzSection::CQzSection() { Init(); }

CQzSection::~CQzSection() {
  m_vArrUser1.RemoveAll();
  m_vArrUser2.RemoveAll();
}

// Resets names, dimensions, type, property code and flags. The user outlines are not touched.
void CQzSection::Init() {
  for (CString& name : m_strName) name.Empty();
  for (double CQzSection::*dim : kDims) this->*dim = 0.0;
  m_nSectionType = SECTION_NONE;
  m_strPropCode.Empty();
  m_bCone = 0;
  m_bForceProperty = 0;
  m_bSkipAnalysis = 0;
}

// Reading must follow the writing order field by field, as the record carries no field marks. Only
// the schema number at its head tells which fields follow.
void CQzSection::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << m_nSectionType << m_strPropCode;
    for (const CString& name : m_strName) ar << name;
    for (double CQzSection::*dim : kDims) ar << this->*dim;
    ar << m_bCone << m_bForceProperty << m_bSkipAnalysis;
    m_vArrUser1.Serialize(ar);
    m_vArrUser2.Serialize(ar);
    return;
  }
  int schema;
  ar >> schema >> m_nSectionType >> m_strPropCode;
  for (CString& name : m_strName) ar >> name;
  for (double CQzSection::*dim : kDims) ar >> this->*dim;
  // The value has to be consumed even though it is not kept, otherwise the flags behind it would
  // be read from the wrong bytes.
  if (schema < 2) {
    int dropped;  // a value the older records kept after the dimensions
    ar >> dropped;
  }
  ar >> m_bCone >> m_bForceProperty >> m_bSkipAnalysis;
  // For a schema 0 record the outlines keep whatever the object held before loading.
  if (schema >= 1) {
    m_vArrUser1.Serialize(ar);
    m_vArrUser2.Serialize(ar);
  }
}

CQzSection& CQzSection::operator=(const CQzSection& other) {
  if (this == &other) return *this;
  m_nSectionType = other.m_nSectionType;
  m_strPropCode = other.m_strPropCode;
  for (int i = 0; i < NAME_COUNT; ++i) m_strName[i] = other.m_strName[i];
  for (double CQzSection::*dim : kDims) this->*dim = other.*dim;
  m_bCone = other.m_bCone;
  m_bSkipAnalysis = other.m_bSkipAnalysis;
  m_bForceProperty = other.m_bForceProperty;
  m_vArrUser1 = other.m_vArrUser1;
  m_vArrUser2 = other.m_vArrUser2;
  return *this;
}

// Dimensions are compared exactly, without a tolerance, so values that differ only by rounding
// make two sections different. The user outlines and the force-property and skip-analysis flags
// take no part in the comparison.
BOOL CQzSection::SameExceptPropCode(const CQzSection& other) const {
  if (m_nSectionType != other.m_nSectionType) return FALSE;
  for (int i = 0; i < NAME_COUNT; ++i) {
    if (m_strName[i] != other.m_strName[i]) return FALSE;
  }
  for (double CQzSection::*dim : kDims) {
    if (this->*dim != other.*dim) return FALSE;
  }
  return m_bCone == other.m_bCone ? TRUE : FALSE;
}

BOOL CQzSection::operator==(const CQzSection& other) const {
  if (m_strPropCode != other.m_strPropCode) return FALSE;
  return SameExceptPropCode(other);
}

// Unlike operator==, this counts sections as the same when only their property codes differ.
BOOL CQzSection::IsSameSection(const CQzSection& other) const { return SameExceptPropCode(other); }

// The pointer leads into the section's own string, so it holds only until that name is changed or
// the section is destroyed.
LPCTSTR CQzSection::GetName(int index) const {
  if (index < 0 || index >= NAME_COUNT) return "";
  return m_strName[index];
}

void CQzSection::SetName(int index, LPCTSTR name) {
  if (index < 0 || index >= NAME_COUNT) return;
  m_strName[index] = name;
}

void CQzSection::SetNameAll(LPCTSTR name) {
  for (CString& slot : m_strName) slot = name;
}

// An index out of range reads as 0.0, which a caller cannot tell from a dimension that is really
// zero.
double CQzSection::GetProperty(int index) const {
  if (index < 0 || index >= DIM_COUNT) return 0.0;
  return this->*kDims[index];
}

void CQzSection::SetSectionPropValue(int index, double value) {
  if (index < 0 || index >= DIM_COUNT) return;
  this->*kDims[index] = value;
}

void CQzSection::SetSectionPropValue(const double values[DIM_COUNT]) {
  for (int i = 0; i < DIM_COUNT; ++i) this->*kDims[i] = values[i];
}

// Fills the first six dimensions and leaves JW7 to JW9 as they were. Of the setters this is the
// one that also raises m_bForceProperty.
void CQzSection::SetSectionPropValue(double v1, double v2, double v3, double v4, double v5, double v6) {
  JW1 = v1;
  JW2 = v2;
  JW3 = v3;
  JW4 = v4;
  JW5 = v5;
  JW6 = v6;
  m_bForceProperty = 1;
}

// Stores the code unchecked, so SECTION_NONE from an unknown text is accepted too. The cone code
// also raises m_bCone; other codes leave that flag as it is.
int CQzSection::SetSectionType(int code) {
  m_nSectionType = code;
  if (code == SECTION_CONE) m_bCone = 1;
  return m_nSectionType;
}

void CQzSection::SetSectionTypeByString(LPCTSTR text) { SetSectionType(GetSectionTypeFromString(text)); }

void CQzSection::InitSectionTypes() {
  if (m_bSectionTypeMapReady != 0) return;
  m_mapSectionType.RemoveAll();
  for (const TypeText& t : kTypeTexts) m_mapSectionType.SetAt(t.text, t.code);
  m_bSectionTypeMapReady = 1;
}

// Several texts share a code, so going from text to code and back can change the text: "W SHAPE"
// gives 0, and 0 gives "HB".
CString CQzSection::GetSectionTypeString(int code) {
  if (code < 0 || code >= SECTION_TYPE_COUNT) return CString();
  return CString(kCanonical[code]);
}

// The match ignores case but is otherwise exact: "Pipe" becomes "PIPE" and gives 7, while a text
// with a leading blank gives SECTION_NONE. The map starts empty, so it must be filled before the
// lookup.
int CQzSection::GetSectionTypeFromString(LPCTSTR text) {
  CString key(text);
  key.MakeUpper();
  InitSectionTypes();
  int code;
  if (!m_mapSectionType.Lookup(key, code)) return SECTION_NONE;
  return code;
}

void CQzSection::GetSupportedSectionTypes(CStringArray& out) {
  out.RemoveAll();
  // Codes are added in ascending order, so an entry's index in the list is its type code.
  for (int code = 0; code < SECTION_TYPE_COUNT; ++code) out.Add(GetSectionTypeString(code));
}

// ---------------------------------------------------------------------------
// Outlines

void CQzSection::GetSectionPointArray(CVectorArray& outer, CVectorArray& inner, int bMirror) {
  // C2 and L2 yield the outline of a single channel or angle, and bMirror flips it about x = 0.
  // Only the pipe and user cases write to inner; a type without a case leaves both arrays as they
  // came.
  switch (m_nSectionType) {
    case SECTION_HB:
      GetArrHBeam(outer);
      break;
    case SECTION_C1:
    case SECTION_C2:
      GetArrCBeam(outer, bMirror);
      break;
    case SECTION_CT:
      GetArrTBeam(outer);
      break;
    case SECTION_L1:
    case SECTION_L2:
      GetArrLBeam(outer, bMirror);
      break;
    case SECTION_PP:
      GetArrPipe(outer, inner, 0);
      break;
    case SECTION_RT:
      GetArrSoildRect(outer);
      break;
    case SECTION_CC:
      GetArrCircle(outer);
      break;
    case SECTION_SHEET:
      GetArrSheet(outer);
      break;
    case SECTION_USER:
      outer = m_vArrUser1;
      inner = m_vArrUser2;
      break;
    default:
      break;
  }
}

void CQzSection::GetSectionPointArray(CVectorArray& arr1, CVectorArray& arr2, CVectorArray& arr3,
                                      CVectorArray& arr4) {
  // A cone needs an outer and an inner ring for each end, so it is served here and gets nothing
  // from the two-array form.
  if (m_nSectionType == SECTION_CONE) GetArrCone(arr1, arr2, arr3, arr4);
}

void CQzSection::GetArrHBeam(CVectorArray& arr) const {
  const double D = JW1, B = JW2, tf = JW3, tw = JW4;
  // The web faces are found from the flange tips by the outstand, and the
  // inner flange faces from each other by the web height.
  const double outstand = (B - tw) / 2.0;
  const double web = D - 2.0 * tf;
  // The walk goes clockwise from the lower right corner. With D = 400, B = 200, tf = 13 and tw = 8
  // the outstand is 96 and the web 374, so it passes (-100, -187), (-4, -187) and (-4, 187) on the
  // left side.
  double x = B / 2.0, y = -D / 2.0;
  AddPoint(arr, x, y);
  x = -B / 2.0;
  AddPoint(arr, x, y);
  y = -D / 2.0 + tf;
  AddPoint(arr, x, y);
  x += outstand;
  AddPoint(arr, x, y);
  y += web;
  AddPoint(arr, x, y);
  x -= outstand;
  AddPoint(arr, x, y);
  y = D / 2.0;
  AddPoint(arr, x, y);
  x = B / 2.0;
  AddPoint(arr, x, y);
  y = D / 2.0 - tf;
  AddPoint(arr, x, y);
  x -= outstand;
  AddPoint(arr, x, y);
  y -= web;
  AddPoint(arr, x, y);
  x += outstand;
  AddPoint(arr, x, y);
  // Computed afresh rather than from the running x and y, so the closing point equals the first
  // one exactly, without their rounding.
  AddPoint(arr, B / 2.0, -D / 2.0);
}

// The channel stands beside the axis, not on it: with B = 80 and tw = 8 the web spans x from 40 to
// 48 and the flange tips lie at 120. Mirroring negates x but keeps the point order, so the winding
// turns from clockwise to counter-clockwise.
void CQzSection::GetArrCBeam(CVectorArray& arr, int bMirror) const {
  const double D = JW1, B = JW2, tf = JW3, tw = JW4;
  const double s = bMirror != 0 ? -1.0 : 1.0;
  AddPoint(arr, s * B / 2.0, -D / 2.0);
  AddPoint(arr, s * B / 2.0, D / 2.0);
  AddPoint(arr, 3.0 * s * B / 2.0, D / 2.0);
  AddPoint(arr, 3.0 * s * B / 2.0, D / 2.0 - tf);
  AddPoint(arr, s * (B / 2.0 + tw), D / 2.0 - tf);
  AddPoint(arr, s * (B / 2.0 + tw), -D / 2.0 + tf);
  AddPoint(arr, 3.0 * s * B / 2.0, -D / 2.0 + tf);
  AddPoint(arr, 3.0 * s * B / 2.0, -D / 2.0);
  AddPoint(arr, s * B / 2.0, -D / 2.0);
}

// The flange is at the top, and the origin is at half the depth and on the stem's centre line, not
// at the centroid.
void CQzSection::GetArrTBeam(CVectorArray& arr) const {
  const double D = JW1, B = JW2, tf = JW3, tw = JW4;
  AddPoint(arr, -tw / 2.0, -D / 2.0);
  AddPoint(arr, -tw / 2.0, D / 2.0 - tf);
  AddPoint(arr, -B / 2.0, D / 2.0 - tf);
  AddPoint(arr, -B / 2.0, D / 2.0);
  AddPoint(arr, B / 2.0, D / 2.0);
  AddPoint(arr, B / 2.0, D / 2.0 - tf);
  AddPoint(arr, tw / 2.0, D / 2.0 - tf);
  AddPoint(arr, tw / 2.0, -D / 2.0);
  AddPoint(arr, -tw / 2.0, -D / 2.0);
}

// The heel is at (-B/2, -D/2). JW3 is the thickness of the upright leg and JW4 that of the lying
// one. As with the channel, mirroring reverses the winding.
void CQzSection::GetArrLBeam(CVectorArray& arr, int bMirror) const {
  const double D = JW1, B = JW2, t1 = JW3, t2 = JW4;
  const double s = bMirror != 0 ? -1.0 : 1.0;
  AddPoint(arr, s * (-B / 2.0 + t1), D / 2.0);
  AddPoint(arr, s * (-B / 2.0 + t1), -D / 2.0 + t2);
  AddPoint(arr, s * B / 2.0, -D / 2.0 + t2);
  AddPoint(arr, s * B / 2.0, -D / 2.0);
  AddPoint(arr, -s * B / 2.0, -D / 2.0);
  AddPoint(arr, -s * B / 2.0, D / 2.0);
  AddPoint(arr, s * (-B / 2.0 + t1), D / 2.0);
}

// End 1 takes its diameter and wall from JW4 and JW3, any other value from JW1 and JW2. Both rings
// get 17 points, the last repeating the first exactly, and points of equal index lie on the same
// ray. The wall must be less than half the diameter, or the inner radius is not positive.
void CQzSection::GetArrPipe(CVectorArray& outer, CVectorArray& inner, int nEnd) const {
  const double dia = nEnd == 1 ? JW4 : JW1;
  const double wall = nEnd == 1 ? JW3 : JW2;
  const double ro = dia / 2.0;
  const double ri = ro - wall;
  AddPoint(outer, ro, 0.0);
  AddPoint(inner, ri, 0.0);
  double a = 0.0;
  for (int i = 1; i < 16; ++i) {
    a -= kStep;
    AddPoint(outer, ro * std::cos(a), ro * std::sin(a));
    AddPoint(inner, ri * std::cos(a), ri * std::sin(a));
  }
  AddPoint(outer, ro, 0.0);
  AddPoint(inner, ri, 0.0);
}

// The first two arrays are the outer and inner rings of one end, the last two those of the other.
// All start at the same angle with the same count, so the ends correspond point by point.
void CQzSection::GetArrCone(CVectorArray& arr1, CVectorArray& arr2, CVectorArray& arr3, CVectorArray& arr4) const {
  GetArrPipe(arr1, arr2, 0);
  GetArrPipe(arr3, arr4, 1);
}

void CQzSection::GetArrSoildRect(CVectorArray& arr) const {
  const double D = JW1, B = JW2;
  AddPoint(arr, B / 2.0, -D / 2.0);
  AddPoint(arr, -B / 2.0, -D / 2.0);
  AddPoint(arr, -B / 2.0, D / 2.0);
  AddPoint(arr, B / 2.0, D / 2.0);
  AddPoint(arr, B / 2.0, -D / 2.0);
}

void CQzSection::GetArrCircle(CVectorArray& arr) const {
  // The width is the diameter, so the polygon's bounding rectangle is the
  // section's width square about the origin.
  const double r = JW2 / 2.0;
  AddPoint(arr, r, 0.0);
  double a = 0.0;
  CVector last;
  // Sixteen steps of π/8 make a full turn, so the last step comes back to the start apart from
  // rounding.
  for (int i = 0; i < 16; ++i) {
    a -= kStep;
    last = CVector(r * std::cos(a), r * std::sin(a), 0.0);
    arr.Add(last);
  }
  arr.Add(last);
}

void CQzSection::GetArrSheet(CVectorArray& arr) const {
  const double H = JW1, P = JW2, t = JW3;
  // Half the width of the rib top: a pitch of 0.3 gives 0.15 - 0.065 = 0.085. The pitch must
  // exceed 0.13 for the top to have any width.
  const double c = P / 2.0 - kSheetInset;
  const CDPoint dirLeft(std::cos(kSheetLeftAngle), std::sin(kSheetLeftAngle));
  const CDPoint dirRight(std::cos(kSheetRightAngle), std::sin(kSheetRightAngle));
  const CDPoint bottomL(-P / 2.0, 0.0), bottomR(P / 2.0, 0.0);
  const CDPoint topL(-c, H), topR(c, H);

  std::vector<CDPoint> outerChain;
  outerChain.push_back(bottomL);
  CDPoint l0, r0;
  // The left web's line, drawn through the top corner, is cut with the bottom line. For H = 0.075
  // and P = 0.3 it meets it at x = -0.085 - 0.075 / tan 83° = -0.0942.
  if (GetCrossSegToLine(bottomL, bottomR, topL, dirLeft, &l0)) outerChain.push_back(l0);
  outerChain.push_back(topL);
  outerChain.push_back(topR);
  if (GetCrossSegToLine(bottomL, bottomR, topR, dirRight, &r0)) outerChain.push_back(r0);
  outerChain.push_back(bottomR);

  // The webs' under faces: each web segment moved by t to its right, into the rib.
  CDPoint leftA = l0, leftB = topL;
  OffsetLine(&leftA, &leftB, t);
  // The right web runs from top to foot, opposite to the left one, so that its right side also
  // faces into the rib. With its ends exchanged it would move outwards.
  CDPoint rightA = topR, rightB = r0;
  OffsetLine(&rightA, &rightB, t);

  const CDPoint innerBottomL(-P / 2.0, -t), innerBottomR(P / 2.0, -t);
  const CDPoint innerTopL(-c, H - t), innerTopR(c, H - t);
  CDPoint l1, l2, r1, r2;
  const BOOL hasL1 = GetCrossSegToLine(innerTopL, innerTopR, leftA, dirLeft, &l1);
  // Starts from l1, so it means something only when that crossing was found. If it was not, the
  // inner chain stays short of six points and the whole outline is dropped below.
  const BOOL hasL2 = GetCrossSegToLine(innerBottomL, innerBottomR, l1, dirLeft, &l2);
  const BOOL hasR1 = GetCrossSegToLine(innerTopL, innerTopR, rightA, dirRight, &r1);
  const BOOL hasR2 = GetCrossSegToLine(innerBottomL, innerBottomR, r1, dirRight, &r2);

  std::vector<CDPoint> innerChain;
  innerChain.push_back(innerBottomL);
  if (hasL2) innerChain.push_back(l2);
  if (hasL1) innerChain.push_back(l1);
  if (hasR1) innerChain.push_back(r1);
  if (hasR2) innerChain.push_back(r2);
  innerChain.push_back(innerBottomR);

  // The outer face runs left to right, the inner face comes back right to left, and the first
  // point closes the loop: 6 + 6 + 1 = 13 points.
  if (outerChain.size() == 6 && innerChain.size() == 6) {
    for (const CDPoint& p : outerChain) arr.Add(CVector(p));
    for (auto it = innerChain.rbegin(); it != innerChain.rend(); ++it) arr.Add(CVector(*it));
    arr.Add(CVector(outerChain.front()));
  }
  // The count covers the whole array, so arr must come in empty; points already in it would make
  // the total differ from 13 and everything would be cleared.
  if (arr.GetSize() != 13) arr.RemoveAll();
}

// ---------------------------------------------------------------------------
// Areas and girths

double CQzSection::GetArea(UINT nMode, double dThick) const {
  // Only the H beam uses nMode and dThick. The other shapes ignore both and return the bare
  // section's area whatever mode is asked for. C2 and L2 have no case and give 0.
  switch (m_nSectionType) {
    case SECTION_HB:
      return GetArea_HBeam(nMode, dThick);
    case SECTION_C1:
      return GetArea_CBeam(nMode, dThick);
    case SECTION_CT:
      return GetArea_TBeam(nMode, dThick);
    case SECTION_L1:
      return GetArea_LBeam(nMode, dThick);
    case SECTION_PP:
      return GetArea_PPBeam(nMode, dThick);
    case SECTION_RT:
      return GetArea_SRBeam(nMode, dThick);
    case SECTION_CC:
      return GetArea_SCBeam(nMode, dThick);
    default:
      return 0.0;
  }
}

double CQzSection::GetGirth(UINT nMode, double dThick) const {
  switch (m_nSectionType) {
    case SECTION_HB:
      return GetGirth_HBeam(nMode, dThick);
    case SECTION_C1:
      return GetGirth_CBeam(nMode, dThick);
    case SECTION_CT:
      return GetGirth_TBeam(nMode, dThick);
    case SECTION_L1:
      return GetGirth_LBeam(nMode, dThick);
    case SECTION_PP:
      return GetGirth_PPBeam(nMode, dThick);
    case SECTION_RT:
      return GetGirth_SRBeam(nMode, dThick);
    case SECTION_CC:
      return GetGirth_SCBeam(nMode, dThick);
    default:
      return 0.0;
  }
}

// Modes 1 to 4 give the fire-proofing's own cross-section: contour on four
// or three sides, box on four or three sides. Mode 0 is the bare steel.
double CQzSection::GetArea_HBeam(UINT nMode, double dThick) const {
  const double D = JW1, B = JW2, tf = JW3, tw = JW4, r = JW5, t = dThick;
  // The web counts only between the flanges, so no steel is counted twice. With D = 400, B = 200,
  // tf = 13, tw = 8 and r = 0 this is 374 × 8 + 2 × 200 × 13 = 8192.
  const double as = (D - 2.0 * tf) * tw + 2.0 * B * tf + 0.8584 * (r * r);
  // The coated outline with its steel: flanges grow to tf + 2t, the web to tw + 2t. With t = 25
  // the same beam gives 2 × 250 × 63 + 324 × 58 = 50292, so mode 1 returns 42100.
  const double ac = 2.0 * (B + 2.0 * t) * (2.0 * t + tf) + (D + 2.0 * t - 2.0 * (2.0 * t + tf)) * (2.0 * t + tw);
  const double ab = (D + 2.0 * t) * (B + 2.0 * t);
  // The layer over one flange face, side covers included. Leaving it out turns four sides into
  // three: 25 × 250 = 6250 here.
  const double st = t * (B + 2.0 * t);
  switch (nMode) {
    case 0:
      return as;
    case 1:
      return ac - as;
    case 2:
      return ac - st - as;
    case 3:
      return ab - as;
    case 4:
      return ab - st - as;
    default:
      return 0.0;
  }
}

double CQzSection::GetGirth_HBeam(UINT nMode, double dThick) const {
  const double D = JW1, B = JW2, tw = JW4, t = dThick;
  // The bare girth formula with every dimension grown by 2t, which adds 8t in all. The beam above
  // has 1584 bare and 1784 with t = 25.
  const double g1 = 4.0 * (B + 2.0 * t) - 2.0 * (tw + 2.0 * t) + 2.0 * (D + 2.0 * t);
  switch (nMode) {
    case 0:
      return 4.0 * B - 2.0 * tw + 2.0 * D;
    case 1:
      return g1;
    case 2:
      return g1 - 2.0 * t - B;
    case 3:
      return 2.0 * (D + B);
    case 4:
      return 2.0 * (D + B) - 2.0 * t - B;
    default:
      return 0.0;
  }
}

double CQzSection::GetArea_CBeam(UINT, double) const {
  const double D = JW1, B = JW2, tf = JW3, tw = JW4, r1 = JW5, r2 = JW6;
  // The web counts over the full depth, so the flanges add only their outstands B - tw. With D =
  // 200, B = 80, tf = 11, tw = 7.5 and equal radii the area is 1595 + 1500 = 3095.
  return 2.0 * (B - tw) * tf + 0.4292 * (r1 * r1 - r2 * r2) + tw * D;
}

double CQzSection::GetGirth_CBeam(UINT, double) const {
  const double D = JW1, B = JW2, tf = JW3, tw = JW4, r1 = JW5, r2 = JW6;
  return 2.0 * (D - 2.0 * r1 - 2.0 * tf) + (2.0 * B + 4.0 * tw) + 2.0 * (B - 2.0 * r1 - tw) + M_PI * (r1 + r2);
}

double CQzSection::GetArea_TBeam(UINT, double) const {
  const double D = JW1, B = JW2, tf = JW3, tw = JW4, r = JW5;
  // Here the flange counts over its full width and the stem only below it, over D - tf.
  return (D - tf) * tw + tf * B + 0.4292 * (r * r);
}

double CQzSection::GetGirth_TBeam(UINT, double) const {
  const double D = JW1, B = JW2, tf = JW3, tw = JW4, r = JW5;
  // With r = 0 the terms reduce to 2(B + D). Each of the two root curves replaces 2r of straight
  // edge by a quarter circle of πr/2.
  return B + (B - 2.0 * r - tw + 2.0 * tf) + (tw + 2.0 * (D - tf - r)) + M_PI * r;
}

double CQzSection::GetArea_LBeam(UINT, double) const {
  const double D = JW1, B = JW2, t = JW4, r1 = JW5, r2 = JW6;
  // Both legs take JW4 as thickness, and the corner square counts once, with the leg of length D.
  // A 100 by 100 angle of thickness 10 gives 900 + 1000 = 1900 before the radius terms.
  return 0.2146 * (r1 * r1) - 2.0 * 0.2146 * (r2 * r2) + t * (B - t) + t * D;
}

double CQzSection::GetGirth_LBeam(UINT, double) const {
  const double D = JW1, B = JW2, t = JW4, r1 = JW5, r2 = JW6;
  return 2.0 * (B - t - r1 - r2) + (B + D) + 2.0 * (t - r2) + M_PI * r2;
}

double CQzSection::GetArea_PPBeam(UINT, double) const {
  const double D = JW1;
  const double id = D - 2.0 * JW4;
  // The full disc less the bore: D = 100 and id = 90 give 1900 × π / 4, about 1492.
  return (D * D - id * id) * M_PI / 4.0;
}

double CQzSection::GetGirth_PPBeam(UINT, double) const { return M_PI * JW1; }

double CQzSection::GetArea_SRBeam(UINT, double) const { return JW1 * JW2; }

double CQzSection::GetGirth_SRBeam(UINT, double) const { return 2.0 * (JW1 + JW2); }

double CQzSection::GetArea_SCBeam(UINT, double) const { return M_PI * (JW1 * JW1); }

double CQzSection::GetGirth_SCBeam(UINT, double) const { return 2.0 * M_PI * JW1; }
