// CSetMultiHRPieceInfo: the multi-piece layout of a long straight run of the
// style handrails HR001 to HR004: the same layouts as the data centre's
// (see HandrailPostLayout.h), from parameters copied from a component and
// into lists of its own. Every layout starts from empty lists, so the lists
// and GetHandrailPieceCount describe the last layout.
#pragma once

#include "geometry/Vector.h"
#include "platform/afx/Object.h"
#include "platform/afx/PtrArray.h"

class CQzEttComponent;

// Deferred: CopyMultiHRVarToVrkManager and CopyMultiHR001Var to CopyMultiHR004Var (the parameters from the style handrails), completed by issue 98.
class CSetMultiHRPieceInfo : public CObject {
 public:
  CSetMultiHRPieceInfo();
  ~CSetMultiHRPieceInfo() override;
  CSetMultiHRPieceInfo(const CSetMultiHRPieceInfo&) = delete;
  CSetMultiHRPieceInfo& operator=(const CSetMultiHRPieceInfo&) = delete;

  // Not copied, the three lists emptied (their elements freed), every
  // parameter 0.
  void Init();

  // The layouts of HR-A to HR-D: 1 laid out, 0 without a copy or after a
  // message box.
  int SetAllPieceHR001(CVector start, CVector end);
  int SetAllPieceHR002(CVector start, CVector end);
  int SetAllPieceHR003(CVector start, CVector end);
  int SetAllPieceHR004(CVector start, CVector end);
  // 0 while the post list is empty, else its separators less one.
  LONG GetHandrailPieceCount();

  int copied;                 // 1 once parameters were copied; the layouts need it
  CPtrArray m_arrPieceLength; // heap doubles, millimetres
  CPtrArray m_arrPostPos;     // heap doubles, millimetres, -1 separating the pieces
  // The layout parameters, millimetres.
  double start_margin;
  double start_rail_extension;
  double start_extra_2;
  int start_extra_on;
  double start_extra_1;
  double end_margin;
  double end_rail_extension;
  double end_extra_2;
  int end_extra_on;
  double end_extra_1;
  double max_piece_length;
  double max_post_spacing;
  int piece_gap_on;
  double piece_gap;
  CPtrArray m_arrPieceEnd;  // heap CVectors, two per piece, model metres

 private:
  // Empties the piece-length and post-position lists before a layout.
  void StartLayout();
};
