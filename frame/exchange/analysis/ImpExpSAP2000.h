// CImpExpSAP2000: the SAP2000 text input exchange of a model. Reading adds
// the file's joints (with LGEN generations), joint restraints, frame
// sections and frames to the model; writing puts the selected members, their
// joints, restraints and the model's section list into such a file.
//
// The file is line-oriented: a block starts with a header line holding only
// the block's name; its data lines are blank-separated words and KEY=value
// pairs. A joint numbered n is the model joint of per-kind index n - 1, a
// frame numbered n the member of per-kind index n.
#pragma once

#include <memory>

#include "platform/afx/String.h"

class CArchive;
class CQzEttManage;
class CStdioFile;

class CImpExpSAP2000 {
 public:
  // The header codes of GetType.
  enum {
    TYPE_JOINT = 0,
    TYPE_FRAME = 1,
    TYPE_RESTRAINT = 2,
    TYPE_LOAD = 3,
    TYPE_SPRINGS = 4,
    TYPE_COMBO = 5,
    TYPE_SEC_MATERIAL = 6,
    TYPE_NLLINK = 7,
    TYPE_MODE = 8,
    TYPE_FRAME_SECTION = 9,
    TYPE_DATA = 10
  };

  explicit CImpExpSAP2000(CQzEttManage* manage);
  CImpExpSAP2000(const CImpExpSAP2000& other);
  CImpExpSAP2000& operator=(const CImpExpSAP2000& other);
  virtual ~CImpExpSAP2000();

  // Reads the file into the model as it stands. 0 when the file cannot be
  // opened or a read fails (what was read before the failure stays), else 1.
  int LoadData(CString path);
  // Creates (truncates) the file and writes the six blocks. 1 on success; 0
  // when the file cannot be created or a write fails, the file then closed.
  int ExportSap2000(CString path);

  // The next line of the file without its line end, passing by lines that
  // begin with ";"; FALSE at the end of the file. A read error throws the
  // file's exception.
  BOOL ReadOneLine(CStdioFile& file, CString& line);
  // The header code of the line, trimmed at both ends and compared whole
  // and case-sensitively; TYPE_DATA for any other line.
  static int GetType(const CString& line);
  // 0 for a line beginning "LGEN", 1 for one beginning "GEN", else 2.
  static int GetCommandData(const CString& line);
  // Takes the next word off the front of line: leading blanks removed, the
  // characters up to and including the first blank, comma or "=", trailing
  // blanks trimmed; with keep 0 a final "," or "=" is dropped.
  static CString GetStringSeperate(CString& line, int keep);
  // Takes off everything up to the first blank, leading blanks removed.
  static CString GetStringSeperateInSpace(CString& line);

  // The block readers: data lines up to the next header line, which is left
  // in line, or to the end of the file, which leaves line empty.
  void InsertJoint(CStdioFile& file, CString& line);
  void InsertFrame(CStdioFile& file, CString& line);
  void InsertRestraint(CStdioFile& file, CString& line);
  void InsertFrameSection(CStdioFile& file, CString& line);

  // The writer's blocks, in the order ExportSap2000 writes them; each ends
  // with an empty line.
  void ExpSystem(CArchive& ar);
  void ExpJoint(CArchive& ar);
  void ExpRestraint(CArchive& ar);
  void ExpMaterial(CArchive& ar);
  void ExpFrameSection(CArchive& ar);
  void ExpFrame(CArchive& ar);

  CQzEttManage* m_pManage;  // not owned

 protected:
  // The text-mode file LoadData reads and ExportSap2000 writes, not yet
  // open. Tests hand in files that fail.
  virtual std::unique_ptr<CStdioFile> NewFile();

 private:
  // Reads data lines up to the next header line (left in line) or the end
  // of the file (line left empty), handing each to onData.
  template <class OnData>
  void ReadBlock(CStdioFile& file, CString& line, OnData onData);
  void InsertJointLine(CString line);
  void GenerateJoints(CString line);
  void InsertFrameLine(CString line);
  void InsertRestraintLine(CString line);
  void InsertFrameSectionLine(CString line);
  // Takes count from the read's entity budget; false, with one report line
  // per read, when that would pass it.
  bool TakeEntities(long long count, const CString& line);

  // The read's use of the entity budget; reset by LoadData.
  long long m_nEntitiesUsed = 0;
  bool m_bBudgetReported = false;
};
