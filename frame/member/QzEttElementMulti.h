// CQzEttElementMulti: a straight member divided along its length into
// consecutive pieces, each with its own section, a piece tapering where its
// start and end sections differ. Entity kind 73. Three parallel lists
// describe the pieces: the start section name, the end section name and the
// fraction of the member's length at which the piece ends. For drawing and
// for its solid every piece becomes a temporary straight member laid end to
// end from the member's stored start point along its direction; the solid
// is the union of the pieces' lofts.
//
// Record: the member's record, int32 schema 0 (read, not used), the start
// and end names in the string-array form (a count in the short or long count
// form, then the strings), then the positions (int32 count and doubles).
// Lists of different lengths in a file are cut to the shortest and noted.
#pragma once

#include "frame/member/QzEttElement.h"
#include "geometry/DoubleArray.h"
#include "platform/afx/StringArray.h"

class CQzEttElementMulti : public CQzEttElement {
  DECLARE_DYNAMIC(CQzEttElementMulti)
 public:
  CQzEttElementMulti();
  explicit CQzEttElementMulti(CQzEttManage* pManage);
  // The member's constructors of the same form, whose long is the per-kind
  // index; the kind is 73 whatever is passed.
  CQzEttElementMulti(LONG kind, CQzEttJoint* stt, CQzEttJoint* end);
  CQzEttElementMulti(LONG kind, const CVector& stt, const CVector& end);
  CQzEttElementMulti(const CQzEttElementMulti&) = delete;
  ~CQzEttElementMulti() override;

  // Kind 73, classification 0 ("UNKNOWN").
  void InitData();

  // The member's assignment (which copies no cutbacks), then the three lists.
  CQzEttElementMulti& operator=(const CQzEttElementMulti& src);
  CQzEntityObj* Copy(int add) override;

  // Appends a piece ending at endPosition (a fraction of the length); an
  // empty end name means the start name (a prismatic piece).
  void InsertSection(double endPosition, const CString& startName, const CString& endName);

  // Makes piece the member of piece index, starting at start: it ends at
  // the fraction endPosition[index] of this member's length, less used, along
  // this member's direction. The start cutback goes to piece 0, the end
  // cutback to the last piece when it is not piece 0; the fire-proofing and
  // the cardinal point are this member's; the sections are the model's of
  // those names (tapered when the names differ). Its outlines are built.
  // end receives the piece's end; start and used move on past the piece.
  void GetElement(CQzEttElement* piece, long index, CVector& start, CVector& end, double& used) const;
  // The pieces' bodies (list type 0) or outlines (type 1); the model's cut
  // solid instead when the member has attached holes.
  void DrawMain(CALL_LIST_TYPE type, UINT mode, LONG view);
  // The pieces' lofts united in order; pieces without a section add nothing.
  // Open CASCADE exceptions reach the caller.
  TopoDS_Shape GetSolidSection() override;

  void Serialize(CArchive& ar) override;

  CStringArray m_arrStartSection;  // section name at the start of each piece
  CStringArray m_arrEndSection;    // and at its end
  CDoubleArray m_arrEndPosition;   // where each piece ends, 0 to 1

 protected:
  void DrawBody(CALL_LIST_TYPE type, UINT mode, LONG view) override { DrawMain(type, mode, view); }
};
