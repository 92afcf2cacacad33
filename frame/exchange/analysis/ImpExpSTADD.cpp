/*
 * Reads a STADD command file into the model and holds the helpers for its lines, id lists and
 * axes. Import goes through the file twice: once to count commands for the progress display, then
 * to hand each recognised command to its block reader. A block reader reads on to the next command
 * and returns its code, with that line still in the caller's variable, so no line is read twice.
 * Fireproofing and material records collect in the model's m_pStaddData and reach the members
 * after the last line. Budgets on ids and entities keep a short line from creating an unbounded
 * number of objects.
 */
#include "frame/exchange/analysis/ImpExpSTADD.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/entity/FireProofing.h"
#include "frame/exchange/TextNumbers.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/SectionCatalogue.h"
#include "geometry/TextFields.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MapEntries.h"

namespace qz {

// One object serves the whole process, so a limit changed through the reference holds for later
// reads, those of the SAP2000 reader included.
StaddImportBudgets& StaddImportBudgetSettings() {
  static StaddImportBudgets budgets;
  return budgets;
}

bool TakeImportBudget(long long& used, long long limit, double count, bool& reported, const CString& line) {
  // The count is compared as a double before it is converted, so a huge product cannot overflow on
  // the way in. With limit 100 and 90 used, 10 is granted and 11 is refused, with used left at 90.
  if (count <= static_cast<double>(limit - used)) {
    used += static_cast<long long>(count);
    return true;
  }
  // The caller owns the flag and decides by resetting it how often a report may appear.
  if (!reported) {
    reported = true;
    CString text;
    text.Format("Too many ids or entities, passed over: %s\r\n", static_cast<LPCTSTR>(line));
    SendImportReport(text);
  }
  return false;
}

}  // namespace qz

namespace {

// In this order: a line takes the first word it begins with, so the longer
// words behind a shorter prefix (CONSTANTS, SUPPORT DISPLACEMENT LOAD) are
// never returned.
const char* const kCommands[CImpExpSTADD::COMMAND_COUNT] = {
    "JOINT COORDINATES", "JOINT COORD", "MEMBER INCIDENCE", "MEMB INCI", "MEMBER INCI", "ELEMENT INCIDENCES",
    "DEFINE MESH", "GENERATE ELEMENT", "UNIT", "CONSTANT", "CONSTANTS", "SUPPORT", "SUPPORT DISPLACEMENT LOAD",
    "MEMBER PROPERTY", "MEMB PROP", "MEMBER PROPERTIES", "ELEMENT PROPERTY", "LOAD LIST", "LOADING", "LOAD",
    "MEMBER TRUSS", "MEMB TRUSS", "MATERIAL", "BETA", "PRINT", "FINISH", "START JOB INFORMATION", "INPUT WIDTH",
    "START GROUP DEFINITION", "DEFINE MATERIAL START", "DEFINE WIND LOAD", "MEMBER RELEASE", "MEMBER FIREPROOFING",
    "DEFINE ENVELOP", "START USER TABLE",
};

// The position in the list is the code GetLoadType returns, so inserting or moving a word changes
// the codes.
const char* const kLoadTypes[CImpExpSTADD::LOAD_TYPE_COUNT] = {
    "SELFWEIGHT", "JOINT LOAD", "MEMB LOAD", "MEMBER LOAD", "FLOOR LOAD", "ONEWAY LOAD",
    "WIND LOAD", "TEMPERATURE LOAD", "AREA LOAD", "PERFORM ANALYSIS", "CALCULATE",
};

// Returns the position of the first word the line begins with, or -1. "MEMBER INCIDENCES" gives 2
// from kCommands although entry 4 fits too. The comparison is case-sensitive and relies on
// ReadOneLine having made the line upper case.
int FirstPrefix(const CString& line, const char* const words[], int count) {
  for (int i = 0; i < count; ++i)
    if (line.Left(static_cast<int>(strlen(words[i]))) == words[i]) return i;
  return -1;
}

bool StartsWith(const CString& text, const char* prefix) {
  return text.Left(static_cast<int>(strlen(prefix))) == prefix;
}

// The array holds pointers, and its readers cast them back to int32_t, so each id needs a heap
// int32_t of its own. The ids come from int values, so the narrowing loses nothing.
void AppendId(CLongArray& ids, long long id) { ids.Add(new int32_t(static_cast<int32_t>(id))); }

}  // namespace

CImpExpSTADD::CImpExpSTADD(CQzEttManage* model, int yUp) : m_bYUp(yUp), m_pManage(model) {}

CImpExpSTADD::~CImpExpSTADD() { CloseFile(); }

int CImpExpSTADD::SetFile(CString& path, int read) {
  // An object holds one file at a time; whatever was open is closed before the new path is tried,
  // even if that then fails to open.
  CloseFile();
  m_strPath = path;
  const UINT flags = read != 0 ? CFile::modeRead | CFile::shareDenyNone
                               : CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone;
  return m_File.Open(path, flags) ? 1 : 0;
}

void CImpExpSTADD::CloseFile() {
  // Abort closes without throwing, which matters because the destructor comes through here.
  if (m_File.m_hFile != CFile::hFileNull) m_File.Abort();
}

double CImpExpSTADD::GetUnitValue(CString unit) {
  static const struct {
    const char* word;
    double metres;
  } kUnits[] = {
      {"feet", 0.304788}, {"meters", 1.0}, {"inches", 0.025399}, {"millimeters", 0.001}, {"centimeters", 0.01},
  };
  for (const auto& u : kUnits)
    if (unit == u.word) return u.metres;
  // A word outside the table counts as metres.
  return 1.0;
}

int CImpExpSTADD::GetComHead(const CString& line) { return FirstPrefix(line, kCommands, COMMAND_COUNT); }

int CImpExpSTADD::GetLoadType(const CString& line) { return FirstPrefix(line, kLoadTypes, LOAD_TYPE_COUNT); }

void CImpExpSTADD::Split(CStringArray& out, const CString& text, char sep) {
  out.RemoveAll();
  SplitString(out, text, sep, CString(), TRUE);
}

// An index outside the array gives an empty text, which TextToInt reads as 0. This lets GetIDList
// look several tokens ahead without checking the length.
CString CImpExpSTADD::Token(const CStringArray& tokens, int i) {
  return i >= 0 && i < tokens.GetSize() ? tokens[i] : CString();
}

// Hands on the parts of the data lines until a command line turns up. Its code is returned and the
// line itself stays in line, ready for Import to dispatch; -1 means the file has ended.
int CImpExpSTADD::ReadSectionParts(
    CArchive& ar, CString& line, char sep,
    const std::function<void(const CString& part, const CStringArray& tokens)>& onPart) {
  while (ReadOneLine(ar, line)) {
    const int code = GetComHead(line);
    if (code >= 0) return code;
    ForEachPart(line, sep, onPart);
  }
  return -1;
}

void CImpExpSTADD::ForEachPart(const CString& line, char sep,
                               const std::function<void(const CString& part, const CStringArray& tokens)>& onPart) {
  CStringArray parts;
  CStringArray tokens;
  if (sep != 0) {
    // A separator of 0 makes the whole line one part.
    Split(parts, line, sep);
  } else {
    parts.Add(line);
  }
  for (int i = 0; i < parts.GetSize(); ++i) {
    const CString part = parts[i];
    // The token array is reused for the next part, so a callback must copy what it wants to keep.
    Split(tokens, part, ' ');
    onPart(part, tokens);
  }
}

int CImpExpSTADD::ReadOneLine(CArchive& ar, CString& line) {
  CString raw;
  for (;;) {
    if (!ar.ReadString(raw)) return 0;
    // Tested before trimming, so an indented "*" line gets through; Import and GetQtyProgressStep
    // test for it again.
    if (StartsWith(raw, "*")) continue;
    if (StartsWith(raw, "<!")) {
      // Up to and including the closing line, then any "*" lines; the line
      // after them is taken as it is.
      do {
        if (!ar.ReadString(raw)) return 0;
      } while (!StartsWith(raw, "!>"));
      do {
        if (!ar.ReadString(raw)) return 0;
      } while (StartsWith(raw, "*"));
    }
    break;
  }
  line = raw;
  line.Trim();
  line.MakeUpper();
  // A closing hyphen joins the next line on, and the joined line is tested again. "1 TO 5 -"
  // followed by "7 9" gives "1 TO 5 7 9"; the blank before the hyphen stays and keeps the numbers
  // apart.
  while (line.GetLength() > 0 && line[line.GetLength() - 1] == '-') {
    line = line.Left(line.GetLength() - 1);
    if (!ar.ReadString(raw)) return 0;
    raw.Trim();
    raw.MakeUpper();
    line += raw;
  }
  // A new line may report a passed budget again, so there is at most one report for each joined
  // line.
  m_bLineReported = false;
  return 1;
}

// Reads ids from token first on and returns the position of the first token it did not use. "1 TO
// 7 BY 3 9" adds 1, 4, 7 and 9 and returns 6; "1 2 FX" adds 1 and 2 and returns 2, so the caller
// can go on at "FX".
int CImpExpSTADD::GetIDList(CQzEttManage* model, CLongArray& ids, CString line, int first) {
  CStringArray tokens;
  Split(tokens, line, ' ');
  int p = std::max(first, 0);
  while (p < tokens.GetSize()) {
    if (Token(tokens, p + 1) == "TO") {
      const long long start = qz::TextToInt(Token(tokens, p));
      const long long end = qz::TextToInt(Token(tokens, p + 2));
      long long step = 1;
      if (Token(tokens, p + 3) == "BY") {
        step = std::max(1, qz::TextToInt(Token(tokens, p + 4)));  // a step below 1 would never end
        p += 5;
      } else {
        p += 3;
      }
      // The size is known before anything is added: 1 TO 7 BY 3 is (7 - 1) / 3 + 1 = 3 ids. A
      // reversed or refused range adds nothing, but its tokens still count as used.
      if (end >= start && TakeIds((end - start) / step + 1, line)) {
        // The counter is 64 bits wide, so stepping past the largest int ends the loop instead of
        // overflowing.
        for (long long id = start; id <= end; id += step) AppendId(ids, id);
      }
      continue;
    }
    const CString token = Token(tokens, p);
    if (StartsWith(token, "_")) {
      AppendGroupIds(model, ids, token, line);
      // A group name ends the list; tokens behind it are left to the caller.
      return p + 1;
    }
    const int id = qz::TextToInt(token);
    if (id < 1) return p;
    AppendId(ids, id);
    ++p;
  }
  return p;
}

void CImpExpSTADD::GetIDListByGroupName(CQzEttManage* model, CLongArray& ids, CString name) {
  // There is no input line here, so the name itself is what a budget report shows.
  AppendGroupIds(model, ids, name, name);
}

void CImpExpSTADD::AppendGroupIds(CQzEttManage* model, CLongArray& ids, const CString& name, const CString& line) {
  if (model == nullptr || model->m_pStaddData == nullptr) return;
  const CStaddData& data = *model->m_pStaddData;
  const int group = data.GetIdxByGroupName(name);
  // An unknown group adds nothing and is not reported.
  if (group < 0) return;
  // A copy first: the group may be the array being filled.
  const CLongArray members = data.m_vecGroup[static_cast<size_t>(group)].m_arrID;
  if (!TakeIds(members.GetSize(), line)) return;
  for (INT_PTR i = 0; i < members.GetSize(); ++i) AppendId(ids, *static_cast<const int32_t*>(members[i]));
}

// Writes runs of consecutive ids in short form: 1, 2, 3, 5, 6, 9 gives "1 TO 3 5 6 9 ", with a
// blank at the end. The order is kept as it is, so unsorted or repeated ids break a run.
CString CImpExpSTADD::GetStaddStringIndex(const CLongArray& ids) {
  CString text;
  const INT_PTR n = ids.GetSize();
  // Widened so that the + 1 in the run test cannot overflow at the largest id.
  auto id = [&ids](INT_PTR i) { return static_cast<long long>(*static_cast<const int32_t*>(ids[i])); };
  for (INT_PTR i = 0; i < n;) {
    INT_PTR last = i;
    while (last + 1 < n && id(last + 1) == id(last) + 1) ++last;
    CString run;
    if (last - i >= 2) {
      run.Format("%d TO %d ", static_cast<int>(id(i)), static_cast<int>(id(last)));
    } else if (last - i == 1) {
      run.Format("%d %d ", static_cast<int>(id(i)), static_cast<int>(id(last)));
    } else {
      run.Format("%d ", static_cast<int>(id(i)));
    }
    text += run;
    i = last + 1;
  }
  return text;
}

// Returns the number after the first token equal to key: in "A 5 B 7" key "B" gives 7. A missing
// key, or one at the end of the line, gives 0, the same as a written 0.
double CImpExpSTADD::GetValueByString(CString line, CString key) {
  CStringArray tokens;
  Split(tokens, line, ' ');
  for (int i = 0; i < tokens.GetSize(); ++i)
    if (tokens[i] == key) return qz::TextToDouble(Token(tokens, i + 1));
  return 0.0;
}

// Turns the axes cyclically when the file has Y up: (1, 2, 3) becomes (3, 1, 2), so the file's Y
// ends up as the model's Z. A cyclic turn keeps the system right-handed. GetBeforeInvert is the
// exact inverse and must change with it.
CVector CImpExpSTADD::GetInvert(CVector v) const { return m_bYUp != 0 ? CVector(v.z, v.x, v.y) : v; }

CVector CImpExpSTADD::GetBeforeInvert(CVector v) const { return m_bYUp != 0 ? CVector(v.y, v.z, v.x) : v; }

int CImpExpSTADD::GetQtyProgressStep() {
  int count = 0;
  {
    CArchive ar(&ReadingFile(), CArchive::load);
    CString line;
    while (ReadOneLine(ar, line)) {
      if (line.IsEmpty() || StartsWith(line, "*")) continue;
      if (GetComHead(line) >= 0) ++count;
    }
    // The archive reads ahead into its own buffer, so it is finished with before the file is set
    // back to the start for the real reading.
    ar.Close();
  }
  ReadingFile().SeekToBegin();
  m_bLineReported = false;
  return count;
}

bool CImpExpSTADD::TakeIds(long long count, const CString& line) {
  return TakeBudget(m_nIdsUsed, qz::StaddImportBudgetSettings().ids, static_cast<double>(count), line);
}

bool CImpExpSTADD::TakeEntities(double count, const CString& line) {
  return TakeBudget(m_nEntitiesUsed, qz::StaddImportBudgetSettings().entities, count, line);
}

// Both budgets share one flag, so a line that passes the id and the entity limit is still reported
// once.
bool CImpExpSTADD::TakeBudget(long long& used, long long limit, double count, const CString& line) {
  return qz::TakeImportBudget(used, limit, count, m_bLineReported, line);
}

// Needs a file opened for reading through SetFile and a model whose m_pStaddData exists, since the
// apply steps at the end use it unchecked.
int CImpExpSTADD::Import(CQzEttManage* model) {
  m_nIdsUsed = 0;
  m_nEntitiesUsed = 0;
  const int total = GetQtyProgressStep();
  CArchive ar(&ReadingFile(), CArchive::load, 4096);
  CQzProgressBar progress(model->m_hMessageWnd);
  progress.Start(CString());

  CString line;
  int code = -1;
  int steps = 0;
  auto step = [&](const CString& text) {
    // The total counts recognised commands, while unrecognised lines are steps as well, so steps
    // can run past it; hence the cap at 100. A file without commands stays at 0.
    const int percent = total > 0 ? std::min(100, static_cast<int>(100.0 / total * steps)) : 0;
    progress.SetPos(percent, "[%d/%d] %s", steps, total, static_cast<LPCTSTR>(text));
    ++steps;
  };
  for (;;) {
    // Code -1 means no command is in hand. When the last block reader returned the next command,
    // this loop is skipped and line is dispatched as it stands.
    while (code == -1) {
      if (!ReadOneLine(ar, line)) break;
      if (line.IsEmpty() || StartsWith(line, "*")) continue;
      code = GetComHead(line);
      if (code == -1) step(line);  // an unrecognised line is a step of its own
    }
    if (code == -1) break;
    // The block reader overwrites line with the next command, so the text for the progress display
    // is kept first.
    const CString dispatched = line;
    // The numbers are positions in kCommands, and spellings of one command share a case: 2, 3 and
    // 4 are the three forms of member incidence.
    switch (code) {
      case 0:
      case 1: code = ImpJointCoord(ar, model, line); break;
      case 2:
      case 3:
      case 4:
      case 5: code = ImpElement(ar, model, line); break;
      case 8: code = ImpUnit(ar, model, line); break;
      case 9:
      case 10: code = ImpConstrant(ar, model, line); break;
      case 11: code = ImpSupport(ar, model, line); break;
      case 13:
      case 14:
      case 15: code = ImpMemberProperty(ar, model, line); break;
      case 22: code = ImpMaterial(ar, model, line); break;
      case 23: code = ImpBetaAngle(ar, model, line); break;
      case 28: code = ImpGroupDefine(ar, model, line); break;
      case 29: code = ImpMaterialDefine(ar, model, line); break;
      case 31: code = ImpMemberRelease(ar, model, line); break;
      case 32: code = ImpMemberFirePrrofing(ar, model, line); break;
      case 34: code = ImpUserTable(ar, model, line); break;
      default: code = -1; break;  // passed over: the lines after it read as unrecognised
    }
    step(dispatched);
  }
  ar.Close();
  progress.Stop();

  // Applied last because a record may name members that are defined further down the file.
  ApplyFireProofing(model);
  ApplyMaterials(model);
  return 1;
}

void CImpExpSTADD::ApplyFireProofing(CQzEttManage* model) {
  for (const _STD_FIREPROOF& record : model->m_pStaddData->m_vecFireProof) {
    for (INT_PTR i = 0; i < record.m_arrID.GetSize(); ++i) {
      CQzEttElement* member = model->GetElement(*static_cast<const int32_t*>(record.m_arrID[i]));
      if (member == nullptr) continue;
      // Each member gets a coat of its own, even when one record lists many. A type other than CFP
      // or BFP keeps the value the constructor gave.
      auto* coat = new CFireProofing;
      if (record.m_sType == "CFP") coat->m_nType = 1;
      if (record.m_sType == "BFP") coat->m_nType = 3;
      coat->m_dThickness = record.m_dThickness;
      coat->m_dSetbackLength1 = 0.0;
      coat->m_dSetbackLength2 = 0.0;
      // The coat being replaced is deleted here, so of several records naming a member the last
      // one holds.
      delete member->m_pFireProofing;
      member->m_pFireProofing = coat;
    }
  }
}

void CImpExpSTADD::ApplyMaterials(CQzEttManage* model) {
  for (const _STD_MATERIAL& record : model->m_pStaddData->m_vecMaterial) {
    CString name = record.m_sName;
    name.MakeUpper();
    // The name is compared in upper case on a copy, so "Concrete" gives 1 and the record stays
    // unchanged. Other names give 0.
    const LONG code = name == "CONCRETE" ? 1 : 0;
    // A record without ids applies to all members. Records are applied in order, so such a record
    // also overrides earlier ones that named single members.
    if (record.m_arrID.GetSize() == 0) {
      for (auto [index, value] : qz::Entries(model->m_mapEttType[ENT_ELEMENT])) {
        // The map stores untyped pointers, so the value goes back to the base class first;
        // dynamic_cast then gives null for an entry that is not a member.
        auto* member = dynamic_cast<CQzEttElement*>(static_cast<CQzEntityObj*>(value));
        if (member != nullptr) member->m_nMaterial = code;
      }
      continue;
    }
    for (INT_PTR i = 0; i < record.m_arrID.GetSize(); ++i) {
      CQzEttElement* member = model->GetElement(*static_cast<const int32_t*>(record.m_arrID[i]));
      if (member != nullptr) member->m_nMaterial = code;
    }
  }
}
