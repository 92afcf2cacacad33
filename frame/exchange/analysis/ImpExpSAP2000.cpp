// Reading a SAP2000 text input file: joints (with LGEN generations),
// restraints, frame sections and frames. Blocks the model has no use for
// (loads, springs, combinations, materials, links, modes) are passed by.
#include "frame/exchange/analysis/ImpExpSAP2000.h"

#include <climits>
#include <cstring>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/exchange/TextNumbers.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/SectionNameScope.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/FileException.h"
#include "platform/afx/StdioFile.h"

namespace {

// The codes are the TYPE_ values of the class. Blocks that LoadData passes by are listed too,
// because a header missing here reads as TYPE_DATA and its block would be fed to the reader of the
// block before it.
const struct {
  const char* header;
  int code;
} kHeaders[] = {
    {"JOINT", 0}, {"JOINTS", 0}, {"FRAME", 1},        {"RESTRAINT", 2}, {"RESTRAINTS", 2}, {"LOAD", 3},
    {"SPRINGS", 4}, {"COMBO", 5}, {"SEC_MATERIAL", 6}, {"NLLINK", 7},    {"MODE", 8},       {"FRAME SECTION", 9},
};

// FX, FY, FZ, MX, MY, MZ: the lettered and the numbered direction words.
const char* const kLetteredWords[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
const char* const kNumberedWords[6] = {"U1", "U2", "U3", "R1", "R2", "R3"};

// The direction (0 to 5) the word names exactly; -1 for none.
int Direction(const CString& word) {
  for (int d = 0; d < 6; ++d)
    if (word == kLetteredWords[d] || word == kNumberedWords[d]) return d;
  return -1;
}

// Left stops at the end of a shorter text, so a text shorter than the prefix compares unequal and
// needs no length test.
bool StartsWith(const CString& text, const char* prefix) {
  return text.Left(static_cast<int>(std::strlen(prefix))) == prefix;
}

// A file number's per-kind index (number + shift) that the model can hold.
bool ToIndex(long long number, long long shift, LONG& index) {
  // The sum is taken in 64 bits, so a number at either end of the int range cannot wrap. With
  // shift -1, number 1 gives index 0 and number 0 gives -1, which is refused. On failure index
  // keeps its old value.
  const long long value = number + shift;
  if (value < 0 || value > INT_MAX) return false;
  index = static_cast<LONG>(value);
  return true;
}

// Null when the number has no valid index or the model returns no joint for it. A number left at 0
// by a missing value ends here as null as well.
CQzEttJoint* JointOfNumber(const CQzEttManage* model, long long number) {
  LONG index = 0;
  return ToIndex(number, -1, index) ? model->GetJoint(index) : nullptr;
}

// A section shape of "SH=": its type code and how many values "T=" holds.
struct Shape {
  int type;
  int values;
  bool fourDimensions;  // dimensions 1 to 4 are t1, t2, t4, t3
};

// The word must match whole, so "2L" is not taken for "L". On false, shape is left as the caller
// set it.
bool FindShape(const CString& word, Shape& shape) {
  static const struct {
    const char* word;
    Shape shape;
  } kShapes[] = {
      {"I", {0, 6, true}},  {"C", {1, 4, true}},  {"T", {3, 4, true}}, {"L", {4, 4, true}},
      {"2L", {5, 5, false}}, {"B", {6, 4, true}}, {"R", {8, 4, false}},
  };
  for (const auto& s : kShapes)
    if (word == s.word) {
      shape = s.shape;
      return true;
    }
  return false;
}

}  // namespace

CImpExpSAP2000::CImpExpSAP2000(CQzEttManage* manage) : m_pManage(manage) {}

// The copy works on the same model but starts with no budget used and nothing reported, through
// the member initializers.
CImpExpSAP2000::CImpExpSAP2000(const CImpExpSAP2000& other) : m_pManage(other.m_pManage) {}

// The budget counters stay as they are; LoadData resets them before it reads.
CImpExpSAP2000& CImpExpSAP2000::operator=(const CImpExpSAP2000& other) {
  m_pManage = other.m_pManage;
  return *this;
}

CImpExpSAP2000::~CImpExpSAP2000() = default;

std::unique_ptr<CStdioFile> CImpExpSAP2000::NewFile() { return std::make_unique<CStdioFile>(); }

BOOL CImpExpSAP2000::ReadOneLine(CStdioFile& file, CString& line) {
  while (file.ReadString(line)) {
    // The test is on the first character as read, so a ";" behind a blank does not make a comment.
    // Blank lines are returned like any other.
    if (!StartsWith(line, ";")) return TRUE;
  }
  line.Empty();
  return FALSE;
}

int CImpExpSAP2000::GetType(const CString& line) {
  CString trimmed = line;
  trimmed.Trim(' ');
  for (const auto& h : kHeaders)
    if (trimmed == h.header) return h.code;
  return TYPE_DATA;
}

int CImpExpSAP2000::GetCommandData(const CString& line) {
  if (StartsWith(line, "LGEN")) return 0;
  if (StartsWith(line, "GEN")) return 1;
  return 2;
}

// Example: from "J=12,13 SEC=W1", keep 1 takes "J=" and then keep 0 takes "12" and "13", leaving
// "SEC=W1". Two separators in a row give an empty word, which keeps later values in their places.
// A call on a line that is not empty always shortens it, and the parsing loops below rely on that
// to end.
CString CImpExpSAP2000::GetStringSeperate(CString& line, int keep) {
  line.TrimLeft(' ');
  const int end = line.FindOneOf(" ,=");
  CString word;
  if (end < 0) {
    word = line;
    line.Empty();
  } else {
    word = line.Left(end + 1);
    line = line.Mid(end + 1);
  }
  word.TrimRight(' ');
  if (keep == 0 && !word.IsEmpty()) {
    const char last = word[word.GetLength() - 1];
    if (last == ',' || last == '=') word = word.Left(word.GetLength() - 1);
  }
  return word;
}

// Commas and "=" stay in the word, so a list such as "U1,R3" comes off in one piece. The blank
// after it stays at the front of line, for the next call to trim.
CString CImpExpSAP2000::GetStringSeperateInSpace(CString& line) {
  line.TrimLeft(' ');
  const int end = line.Find(' ');
  CString word = end < 0 ? line : line.Left(end);
  line = end < 0 ? CString() : line.Mid(end);
  return word;
}

int CImpExpSAP2000::LoadData(CString path) {
  std::unique_ptr<CStdioFile> file = NewFile();
  if (!file->Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return 0;
  // The budget and its single report count for one read, so a second LoadData on the same object
  // starts afresh.
  m_nEntitiesUsed = 0;
  m_bBudgetReported = false;
  // Frames look their sections up by name, 10^5 frames in 10^3 sections.
  qz::SectionNameScope names(*m_pManage);
  try {
    CString line;
    BOOL more = ReadOneLine(*file, line);
    while (more) {
      switch (GetType(line)) {
        case TYPE_JOINT: InsertJoint(*file, line); break;
        case TYPE_FRAME: InsertFrame(*file, line); break;
        case TYPE_RESTRAINT: InsertRestraint(*file, line); break;
        case TYPE_FRAME_SECTION: InsertFrameSection(*file, line); break;
        // The continue skips the test for an empty line below: here a blank line is just one more
        // line to pass by, not the end of the file.
        default: more = ReadOneLine(*file, line); continue;
      }
      // The block reader left the header that ended it, or an empty line at
      // the end of the file.
      more = line.IsEmpty() ? FALSE : TRUE;
    }
  } catch (CFileException* e) {
    // A read error ends the reading; what was read stays.
    e->Delete();
    // Abort closes the file without throwing, so no second exception can leave the handler.
    file->Abort();
    return 0;
  }
  file->Abort();
  return 1;
}

// Reading replaces the header in line with the data lines. The header that ends the block must
// stay in line, since LoadData dispatches on it without reading again.
template <class OnData>
void CImpExpSAP2000::ReadBlock(CStdioFile& file, CString& line, OnData onData) {
  while (ReadOneLine(file, line)) {
    if (GetType(line) != TYPE_DATA) return;
    onData(line);
  }
  line.Empty();
}

// Lines are handled in file order, so an LGEN line finds its two end joints only if they are
// already in the model.
void CImpExpSAP2000::InsertJoint(CStdioFile& file, CString& line) {
  ReadBlock(file, line, [this](const CString& data) {
    if (GetCommandData(data) == 0) GenerateJoints(data);
    else InsertJointLine(data);
  });
}

// The line is taken by value because the parsing eats it up. "5 X=1 Y=2 Z=3" splits into 5, X, 1,
// Y, 2, Z, 3 and puts the joint at index 4 and point (1, 2, 3). Missing values read as 0.
void CImpExpSAP2000::InsertJointLine(CString line) {
  const long long number = qz::TextToInt(GetStringSeperate(line, 0));
  LONG index = 0;
  // Number 0 stands for text without a number, such as a blank line; negative numbers fail in
  // ToIndex.
  if (number == 0 || !ToIndex(number, -1, index)) return;
  double xyz[3] = {};
  // The values are the 3rd, 5th and 7th words, whatever their keys read.
  for (double& v : xyz) {
    GetStringSeperate(line, 0);
    v = qz::TextToDouble(GetStringSeperate(line, 0));
  }
  m_pManage->AddJoint(index, CVector(xyz[0], xyz[1], xyz[2]), "Joint", 0);
}

// Fills in the joints strictly between two existing ones on a straight line. With i1 = 1 at x = 0,
// i2 = 5 at x = 8 and inc = 1, step is 8 / 4 * 1 = 2, and joints 2, 3 and 4 get x = 2, 4 and 6 at
// indexes 1, 2 and 3.
void CImpExpSAP2000::GenerateJoints(CString line) {
  // Kept for the budget report, since the words are cut off line as they are read.
  const CString whole = line;
  GetStringSeperate(line, 0);
  const long long i1 = qz::TextToInt(GetStringSeperate(line, 0));
  const long long i2 = qz::TextToInt(GetStringSeperate(line, 0));
  const long long inc = qz::TextToInt(GetStringSeperate(line, 0));
  const CQzEttJoint* first = JointOfNumber(m_pManage, i1);
  const CQzEttJoint* last = JointOfNumber(m_pManage, i2);
  // A difference below 2 leaves no number in between. The test also covers a reversed pair and
  // keeps the division for step away from zero.
  if (inc < 0 || first == nullptr || last == nullptr || i2 - i1 < 2) return;
  // The whole count is taken before the first joint is added, so a range past the budget adds
  // nothing.
  if (!TakeEntities(i2 - i1 - 1, whole)) return;
  const CVector p1 = first->GetPoint();
  const CVector p2 = last->GetPoint();
  const CVector direction = (p2 - p1).Unit();
  const double step = (p2 - p1).GetLength() / static_cast<double>(i2 - i1) * static_cast<double>(inc);
  // Each generated joint takes the index of its own number, as joint lines
  // do, so that frames naming it find it.
  for (long long k = i1 + 1; k < i2; ++k)
    m_pManage->AddJoint(static_cast<LONG>(k - 1), p1 + direction * (step * static_cast<double>(k - i1)), "Joint", 0);
}

bool CImpExpSAP2000::TakeEntities(long long count, const CString& line) {
  // The limit is the entity setting shared with the STADD reader. The flag lives as long as the
  // read, so later refusals stay silent.
  return qz::TakeImportBudget(m_nEntitiesUsed, qz::StaddImportBudgetSettings().entities, static_cast<double>(count),
                              m_bBudgetReported, line);
}

void CImpExpSAP2000::InsertFrame(CStdioFile& file, CString& line) {
  ReadBlock(file, line, [this](const CString& data) { InsertFrameLine(data); });
}

// Collects the values of the line first and builds the member afterwards, so the keys may come in
// any order. Unlike joints, a frame's index is its number without a shift.
void CImpExpSAP2000::InsertFrameLine(CString line) {
  LONG index = 0;
  const long long number = qz::TextToInt(GetStringSeperate(line, 0));
  if (number == 0 || !ToIndex(number, 0, index)) return;
  long long a = 0;
  long long b = 0;
  CString section;
  CString startRelease;
  CString endRelease;
  double angle = 0.0;
  bool segmentsGiven = false;
  LONG segments = 0;
  while (!line.IsEmpty()) {
    // With keep 1 the "=" stays on the key, so a value that happens to read "J" is not taken for
    // the key "J=". Words that match no key are passed by one at a time.
    const CString key = GetStringSeperate(line, 1);
    if (key == "J=") {
      a = qz::TextToInt(GetStringSeperate(line, 0));
      b = qz::TextToInt(GetStringSeperate(line, 0));
    } else if (key == "SEC=") {
      // A frame without a section is written "SEC=" and a blank: the next
      // word is then a key of its own, not the name.
      if (!line.IsEmpty() && line[0] != ' ') section = GetStringSeperate(line, 0);
    } else if (key == "LOCAL=" || key == "ANG=") {
      angle = qz::TextToDouble(GetStringSeperate(line, 0));
    } else if (key == "PLDIR=") {
      GetStringSeperate(line, 0);
      GetStringSeperate(line, 0);
    } else if (key == "NSEG=") {
      segments = qz::TextToInt(GetStringSeperate(line, 0));
      segmentsGiven = true;
    } else if (key == "IREL=") {
      // The release list has commas of its own, so it is read up to the blank; GetStringSeperate
      // would stop after the first direction.
      startRelease = GetStringSeperateInSpace(line);
    } else if (key == "JREL=") {
      endRelease = GetStringSeperateInSpace(line);
    }
  }
  // An end whose number is missing or unknown is passed as a null joint; the member is still
  // created.
  auto* member = new CQzEttElement(index, JointOfNumber(m_pManage, a), JointOfNumber(m_pManage, b));
  m_pManage->AddEtt(member, 1, 1);
  // The name is looked up at once, so a section must be in the model before the frame that uses
  // it; one defined further down the file is not found.
  CQzSection* found = m_pManage->GetSectionBySectionName(section);
  if (found != nullptr) member->SetSection(found, 0);
  member->SetBetaAngle(angle);
  // The flag tells "NSEG=0" from a line without the key, which leaves the member's own value.
  if (segmentsGiven) member->m_nAnalysisSegment = segments;
  // Walks a comma list: "U1,R3" sets directions 0 and 5. Empty items and unknown words give -1 and
  // are skipped.
  auto release = [member](CString words, BOOL start) {
    while (!words.IsEmpty()) {
      const int comma = words.Find(',');
      const CString word = comma < 0 ? words : words.Left(comma);
      words = comma < 0 ? CString() : words.Mid(comma + 1);
      const int d = Direction(word);
      if (d >= 0) member->SetEndRelease(start, d);
    }
  };
  release(startRelease, TRUE);
  release(endRelease, FALSE);
}

void CImpExpSAP2000::InsertRestraint(CStdioFile& file, CString& line) {
  ReadBlock(file, line, [this](const CString& data) { InsertRestraintLine(data); });
}

// In "ADD=5 DOF=U1,U2" the first word is dropped, 5 is the joint, and the rest is scanned for
// directions. "DOF" itself names none and falls through. Flags are set and never cleared, so
// several lines for one joint add up.
void CImpExpSAP2000::InsertRestraintLine(CString line) {
  GetStringSeperate(line, 0);
  const long long number = qz::TextToInt(GetStringSeperate(line, 0));
  if (number == 0) return;
  CQzEttJoint* joint = JointOfNumber(m_pManage, number);
  if (joint == nullptr) return;
  while (!line.IsEmpty()) {
    const CString word = GetStringSeperate(line, 0);
    if (StartsWith(word, "ALL")) {
      // All six directions, the moment about Z included.
      for (LONG& flag : joint->m_nBC) flag = 1;
      continue;
    }
    // The first two characters decide, so anything after the direction in the same word is
    // ignored.
    const int d = Direction(word.Left(2));
    if (d >= 0) joint->m_nBC[d] = 1;
  }
}

void CImpExpSAP2000::InsertFrameSection(CStdioFile& file, CString& line) {
  ReadBlock(file, line, [this](const CString& data) {
    CString trimmed = data;
    // Without this test a blank line would add a section with an empty name.
    if (!trimmed.Trim(' ').IsEmpty()) InsertFrameSectionLine(data);
  });
}

// Dimensions come from the shape's T= values or, when SEC= names a section already in the model,
// from that section, whose dimensions and type then replace those set from the shape.
void CImpExpSAP2000::InsertFrameSectionLine(CString line) {
  CString name;
  CString source;
  Shape shape{0, 0, true};
  bool shaped = false;
  double t[CQzSection::DIM_COUNT] = {};
  while (!line.IsEmpty()) {
    const CString key = GetStringSeperate(line, 1);
    if (key == "NAME=") {
      name = GetStringSeperate(line, 0);
    } else if (key == "MAT=" || key == "A=" || key == "J=" || key == "TYPE=") {
      GetStringSeperate(line, 0);
    } else if (key == "I=" || key == "EIVAR=") {
      GetStringSeperate(line, 0);
      GetStringSeperate(line, 0);
    } else if (key == "SEC=") {
      source = GetStringSeperate(line, 0);
      GetStringSeperate(line, 0);
    } else if (key == "SH=") {
      shaped = FindShape(GetStringSeperate(line, 0), shape);
      // An unknown shape falls back to type 0 and also undoes an earlier SH= on the line, so a
      // following T= is ignored.
      if (!shaped) shape = Shape{0, 0, true};
    } else if (key == "T=" && shaped) {
      // The shape sets how many values follow, so SH= must come before T=. The largest count in
      // FindShape is 6, and t must be at least that long.
      for (int i = 0; i < shape.values; ++i) t[i] = qz::TextToDouble(GetStringSeperate(line, 0));
    }
  }
  CQzSection* section = m_pManage->AddSection(name, shape.type, 0, 0, 0, 0);
  if (shape.fourDimensions) {
    // The third value of T= goes to JW4 and the fourth to JW3: "T=400,200,13,8" gives JW1 = 400,
    // JW2 = 200, JW4 = 13 and JW3 = 8. For "I" the fifth and sixth values are read but not stored.
    section->JW1 = t[0];
    section->JW2 = t[1];
    section->JW3 = t[3];
    section->JW4 = t[2];
  } else {
    section->SetSectionPropValue(t);
  }
  if (source.IsEmpty()) return;
  const CQzSection* from = m_pManage->GetSectionBySectionName(source);
  if (from == nullptr) return;
  double dims[CQzSection::DIM_COUNT];
  for (int i = 0; i < CQzSection::DIM_COUNT; ++i) dims[i] = from->GetProperty(i);
  section->SetSectionPropValue(dims);
  section->SetSectionType(from->GetSectionType());  // a cone's type sets the cone flag
}
