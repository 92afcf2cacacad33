// CImpExpSTADD: the STAAD input-file exchange of a model. Reading turns the
// file's logical lines into joints, members, shells, supports, releases,
// beta angles and member sections of the model and fills the model's
// CStaddData (units, groups, the isotropic material, user tables,
// fire-proofing and material records). The unit words' conversion to metres
// is shared with the member's catalogue reader and the SDNF exchange.
//
// A reader serves one file: construct, SetFile, Import, CloseFile, destroy.
// Import changes the model as it reads and undoes nothing when it stops.
//
// Writing serves one file the same way: construct, set the output unit,
// scale and offset, SetFile for writing, ExportSTAAD, CloseFile. The writer
// reads the model only; it writes the selected members, their joints and
// the analysis data. The load part (loadings, combinations, the wind
// definition, envelopes) has readers and writers of its own that neither
// Import nor ExportSTAAD call.
#pragma once

#include <functional>
#include <vector>

#include "geometry/LongArray.h"
#include "geometry/Vector.h"
#include "platform/afx/File.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"

class CArchive;
class CQDB;
class CQzEttManage;
struct _STD_LOADCASE;

namespace qz {

// What one import may expand from counts written in the file: the ids that
// ranges and group names append, and the joints and members that
// generations, repetitions and four-token member lines create. Process-wide;
// every import starts with the whole of both.
struct StaddImportBudgets {
  long long ids = 20000000;
  long long entities = 10000000;
};
StaddImportBudgets& StaddImportBudgetSettings();

// Takes count from a budget of which used is spent: true when it fits.
// Otherwise false, and the first time (reported clear) one report line
// naming the line read.
bool TakeImportBudget(long long& used, long long limit, double count, bool& reported, const CString& line);

}  // namespace qz

class CImpExpSTADD {
 public:
  enum { COMMAND_COUNT = 35, LOAD_TYPE_COUNT = 11 };

  // A closed file, an empty path, input width 79; the caller sets the
  // section catalogue.
  CImpExpSTADD(CQzEttManage* model, int yUp);
  virtual ~CImpExpSTADD();
  CImpExpSTADD(const CImpExpSTADD&) = delete;
  CImpExpSTADD& operator=(const CImpExpSTADD&) = delete;

  // Stores the path and opens it: for reading, others allowed to read and
  // write it, when read is nonzero, else created (truncated) for writing.
  // Nonzero on success; never throws.
  int SetFile(CString& path, int read);
  void CloseFile();

  // Metres per unit: "feet" 0.304788, "meters" 1, "inches" 0.025399,
  // "millimeters" 0.001, "centimeters" 0.01, compared exactly (lower case);
  // any other text 1. The feet and inch factors are the system's own, not
  // 0.3048 and 0.0254: files and catalogues are read with these.
  static double GetUnitValue(CString unit);

  // Reads the whole open file into the model; 1. The file's exceptions
  // (a read error) reach the caller, with what was read kept.
  int Import(CQzEttManage* model);

  // One logical line, trimmed and upper-cased: comment lines ("*" in the
  // first column), block comments ("<!" to "!>") and continuations (a line
  // ending in "-") resolved. 0 at the end of the file, also inside a block
  // comment or a continuation.
  int ReadOneLine(CArchive& ar, CString& line);

  // The code of the first command word (or load-type word) that the line
  // begins with; -1 when none.
  static int GetComHead(const CString& line);
  static int GetLoadType(const CString& line);

  // Appends the ids of the id list that starts at token first of the line
  // (split at blanks): ranges "a TO b [BY s]", a group name "_NAME" (which
  // ends the list) and numbers of 1 or more. The index of the first token
  // after the list.
  int GetIDList(CQzEttManage* model, CLongArray& ids, CString line, int first);
  // Appends the ids of the first group of exactly that name; none without.
  void GetIDListByGroupName(CQzEttManage* model, CLongArray& ids, CString name);
  // The ids in stored order as runs: "a TO b " for three or more
  // consecutive ascending ids, "a b " for two, "a " for one.
  static CString GetStaddStringIndex(const CLongArray& ids);
  // The value of the token after the first token equal to key; 0 when the
  // key is absent or last.
  static double GetValueByString(CString line, CString key);

  // With the Y-up flag the file's (x, y, z) is the model's (z, x, y), and
  // back; without it both leave the vector as it is.
  CVector GetInvert(CVector v) const;
  CVector GetBeforeInvert(CVector v) const;

  // The number of command lines in the file, through an archive of its own;
  // the file is back at its start afterwards.
  int GetQtyProgressStep();

  // The section readers. Each takes the line that opened its section as the
  // current line and returns the code of the command line that ended it
  // (then the current line), or -1.
  int ImpUnit(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpJointCoord(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpElement(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpSupport(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpSupportDisplaceMent(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpMemberRelease(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpBetaAngle(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpConstrant(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpMemberProperty(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpGroupDefine(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpMaterialDefine(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpUserTable(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpMaterial(CArchive& ar, CQzEttManage* model, CString& line);
  int ImpMemberFirePrrofing(CArchive& ar, CQzEttManage* model, CString& line);

  // The load part. Each takes the command line that opens it as the
  // current line and returns the code of the command line that ended it
  // (then the current line), or -1.
  // A LOADING or LOAD line: a combination (LOAD COMB n title) or a loading.
  int ImpLoading(CArchive& ar, CQzEttManage* model, CString& line);
  // The one line of (load, factor) pairs after the heading; nothing is
  // stored at the end of the file.
  int ImpLoadCombo(CArchive& ar, CQzEttManage* model, CString& line, const CString& title);
  // The items up to the next command line; the end of the file discards
  // the loading being read.
  int ImpLoadDetail(CArchive& ar, CQzEttManage* model, CString& line, const CString& title);
  // The item readers: each appends to items and leaves the line to examine
  // next in line; 0 at the end of the file.
  int ImpLoadDetail_SelfWeight(CArchive& ar, CQzEttManage* model, CString& line,
                               std::vector<_STD_LOADCASE>& items);
  int ImpLoadDetail_JointForce(CArchive& ar, CQzEttManage* model, CString& line,
                               std::vector<_STD_LOADCASE>& items);
  int ImpLoadDetail_MemberForce(CArchive& ar, CQzEttManage* model, CString& line,
                                std::vector<_STD_LOADCASE>& items);
  int ImpLoadDetail_FloorLoad(CArchive& ar, CQzEttManage* model, CString& line,
                              std::vector<_STD_LOADCASE>& items);
  int ImpLoadDetail_OneWayLoad(CArchive& ar, CQzEttManage* model, CString& line,
                               std::vector<_STD_LOADCASE>& items);
  int ImpLoadDetail_WindLoad(CArchive& ar, CQzEttManage* model, CString& line,
                             std::vector<_STD_LOADCASE>& items);
  int ImpLoadDetail_TempLoad(CArchive& ar, CQzEttManage* model, CString& line,
                             std::vector<_STD_LOADCASE>& items);
  // DEFINE WIND LOAD: the TYPE line and one line of intensities and
  // heights, appended to the wind definition.
  int ImpDefineWindLoad(CArchive& ar, CQzEttManage* model, CString& line);
  // DEFINE ENVELOP, up to END DEFINE ENVELOP.
  int ImpEnvelop(CArchive& ar, CQzEttManage* model, CString& line);

  // Writes the selection and the analysis data to the open file through a
  // storing archive; 1. Nothing is caught: a failing write raises the
  // file's exception to the caller.
  int ExportSTAAD(CQzEttManage* model);
  // The text's words (split at blanks) in lines of at most the input width
  // minus 2 before the " -" that continues them; CR LF after each line.
  void WriteString(CArchive& ar, CString text);
  // The length word of m_nExportUnit.
  CString ExportUnitString() const;
  // Every entity's axis flag: 1 with the Y-up flag, else 0.
  void SetBetaAngleByYZVertical(CQzEttManage* model);

  // The load writers, in the grammar the load readers read.
  void ExpLoadCase(CArchive& ar, CQzEttManage* model);
  void ExpLoadCase_Self(CArchive& ar, const _STD_LOADCASE& item);
  void ExpLoadCase_Node(CArchive& ar, const _STD_LOADCASE& item);
  void ExpLoadCase_Frame(CArchive& ar, const _STD_LOADCASE& item);
  void ExpLoadCase_Floor(CArchive& ar, const _STD_LOADCASE& item);
  void ExpLoadCase_OneWay(CArchive& ar, const _STD_LOADCASE& item);
  void ExpLoadCase_Wind(CArchive& ar, const _STD_LOADCASE& item);
  void ExpLoadCase_Temp(CArchive& ar, const _STD_LOADCASE& item);
  void ExpLoadCombo(CArchive& ar, CQzEttManage* model);
  // Only when the wind definition holds an intensity.
  void ExpDefWindLoad(CArchive& ar, CQzEttManage* model);
  void ExpEnvalpe(CArchive& ar, CQzEttManage* model);

  // One joint part of the section's part list parts, the part at position:
  // its joints under their numbers plus idOffset, at the file point plus
  // offset (file axes and units).
  void ImpJointCoord_OneLine(CQzEttManage* model, const CStringArray& parts, int position, LONG idOffset,
                             CVector offset);

  CFile m_File;
  CQDB* m_pSectionDB = nullptr;  // not owned
  int m_bYUp;
  int m_nInputWidth = 79;
  CQzEttManage* m_pManage;  // not owned
  CString m_strPath;
  // The writer's output: the length unit code (0 METER, 1 FEET, 2 INCHES,
  // 3 CM, 4 MM, any other METER; not CStaddData's length codes), the factor
  // on every joint coordinate and the offset added after it (model axes).
  // Unset, a file is written in metres as the model holds them.
  int m_nExportUnit = 0;
  double m_dExportScale = 1.0;
  CVector m_vExportOffset;

 protected:
  // The file Import reads; m_File. Tests read through a file that fails.
  virtual CFile& ReadingFile() { return m_File; }
  // The file ExportSTAAD writes; m_File.
  virtual CFile& WritingFile() { return m_File; }

 private:
  // The line split at sep: fields trimmed, empty ones dropped.
  static void Split(CStringArray& out, const CString& text, char sep);
  // Reads the section's lines up to the end of the file (-1) or a command
  // line (its code, the line left in line). Each line, split at sep (or
  // whole for sep 0), goes part by part to onPart with the part's tokens.
  int ReadSectionParts(CArchive& ar, CString& line, char sep,
                       const std::function<void(const CString& part, const CStringArray& tokens)>& onPart);
  // The line split at sep (or whole for sep 0), part by part to onPart
  // with the part's tokens.
  static void ForEachPart(const CString& line, char sep,
                          const std::function<void(const CString& part, const CStringArray& tokens)>& onPart);
  // Token i, "" when missing.
  static CString Token(const CStringArray& tokens, int i);
  // GetIDListByGroupName, a budget passed reported with line.
  void AppendGroupIds(CQzEttManage* model, CLongArray& ids, const CString& name, const CString& line);
  // Takes count from a budget; false, with one report line for the current
  // logical line, when that would pass it.
  bool TakeIds(long long count, const CString& line);
  bool TakeEntities(double count, const CString& line);
  bool TakeBudget(long long& used, long long limit, double count, const CString& line);
  // How many part readings (at least one per joint made) reading the part
  // at position (split into tokens) takes, repetitions expanded; it depends
  // only on the parts before it.
  double JointPartCost(const CStringArray& parts, int position, const CStringArray& tokens);
  void ApplyFireProofing(CQzEttManage* model);

  // The export's blocks, in the order ExportSTAAD writes them.
  void ExpJobInformation(CArchive& ar, CQzEttManage* model);
  void ExpUnit(CArchive& ar, CQzEttManage* model);
  void ExpJoint(CArchive& ar, CQzEttManage* model);
  void ExpLogOfChangedInfo(CArchive& ar, CQzEttManage* model);
  void ExpElement(CArchive& ar, CQzEttManage* model);
  void ExpGroup(CArchive& ar, CQzEttManage* model);
  void ExpMaterialDefine(CArchive& ar, CQzEttManage* model);
  void ExpUserTable(CArchive& ar, CQzEttManage* model);
  void ExpMemberProperty(CArchive& ar, CQzEttManage* model);
  void ExpConstrant(CArchive& ar, CQzEttManage* model);
  void ExpBetaAngle(CArchive& ar, CQzEttManage* model);
  void ExpMaterial(CArchive& ar, CQzEttManage* model);
  void ExpSupport(CArchive& ar, CQzEttManage* model);
  void ExpMemberRelease(CArchive& ar, CQzEttManage* model);
  void ExpMemberFireProofing(CArchive& ar, CQzEttManage* model);
  void ExpFinish(CArchive& ar, CQzEttManage* model);
  // The text and CR LF, written as bytes.
  static void WriteLine(CArchive& ar, const CString& text);
  // Items each ending in "; ", as many to a line as stay below the input
  // width.
  void WritePacked(CArchive& ar, const std::vector<CString>& items);
  // A load reader's own line, which stays the current line: 0 at the end of
  // the file, else 1. A load-type or command line or a comment (or an
  // empty line) is left to the caller; any other line goes to onPart as
  // ForEachPart hands it.
  int ReadItemParts(CArchive& ar, CString& line, char sep,
                    const std::function<void(const CString& part, const CStringArray& tokens)>& onPart);
  void ApplyMaterials(CQzEttManage* model);

  long long m_nIdsUsed = 0;
  long long m_nEntitiesUsed = 0;
  bool m_bLineReported = false;
  // Per joint section: the cost of each part and their running sum.
  std::vector<double> m_arrPartCost;
  std::vector<double> m_arrPartCostSum;
};
