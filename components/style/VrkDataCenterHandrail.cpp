// The data centre's handrail post layout, from its current set, and the
// building of handrails along a picked run.
#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPostLayout.h"
#include "components/style/VrkDataCenter.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/WinApp.h"

namespace {

// Bundles the three result members for the layout functions, so what a layout works out is what
// HR_GetPieceCount, HR_CopyPostPosArray and HR_Build_Handrail read afterwards.
qz::HandrailLayoutLists ListsOf(CVrkDataCenter& dc) { return {dc.m_arrPieceLength, dc.m_arrPostPos, dc.m_arrPieceEnd}; }

// The two extra lengths count only while their switch is nonzero: 100 and 50 give 150 with it on
// and 0 with it off.
double ExtraOf(int on, double first, double second) { return on != 0 ? first + second : 0.0; }

}  // namespace

// Picks the layout by the current style, so the style and its records must be in the current set
// before the call. HR_Build_Handrail takes a result of 0 as "place nothing".
int CVrkDataCenter::HR_SetPostPos(CVector start, CVector end) {
  m_arrPieceLength.RemoveAll();
  m_arrPostPos.RemoveAll();
  switch (m_nCurWorkingComponentType) {
    case 0:
      return HR_SetPostPos_TypeA(start, end);
    case 1:
      return HR_SetPostPos_TypeB(start, end);
    case 2:
      return HR_SetPostPos_TypeC(start, end);
    case 3:
      return HR_SetPostPos_TypeD(start, end);
    // Styles 4 and 5 end here too; HR_Build_Handrail places them without a layout.
    default:
      return 0;
  }
}

// Piece length, post spacing and gap come from the type 1 record, the allowances at both ends from
// type 3. With a margin of 100, a rail extension of 50 and extras of 20 and 30 switched on, the
// start allowance is 200; switched off, it is 150.
int CVrkDataCenter::HR_SetPostPos_TypeA(CVector start, CVector end) {
  const _handrail_type1& t1 = m_stCurHandrailType1;
  const _handrail_type3& t3 = m_stCurHandrailType3;
  qz::MultiPieceRule rule;
  rule.startAllowance =
      t3.start_margin + t3.start_rail_extension + ExtraOf(t3.start_extra_on, t3.start_extra_1, t3.start_extra_2);
  rule.endAllowance = t3.end_margin + t3.end_rail_extension + ExtraOf(t3.end_extra_on, t3.end_extra_1, t3.end_extra_2);
  rule.maxPieceLength = t1.max_piece_length;
  rule.maxPostSpacing = t1.max_post_spacing;
  rule.pieceGapOn = t1.piece_gap_on;
  rule.pieceGap = t1.piece_gap;
  rule.spacingStepsPerPiece = false;
  return qz::LayOutPieces(start, end, rule,
                          {"Routing roop 1 in CVrkDataCenter::HR_SetPostPos_TypeA()",
                           "Routing roop 2 in CVrkDataCenter::HR_SetPostPos_TypeA()"},
                          ListsOf(*this));
}

// Differs from type A in taking its allowances from the type 4 record, without a rail extension,
// and in setting spacingStepsPerPiece.
int CVrkDataCenter::HR_SetPostPos_TypeB(CVector start, CVector end) {
  const _handrail_type1& t1 = m_stCurHandrailType1;
  const _handrail_type4& t4 = m_stCurHandrailType4;
  qz::MultiPieceRule rule;
  rule.startAllowance = t4.start_margin + ExtraOf(t4.start_extra_on, t4.start_extra_1, t4.start_extra_2);
  rule.endAllowance = t4.end_margin + ExtraOf(t4.end_extra_on, t4.end_extra_1, t4.end_extra_2);
  rule.maxPieceLength = t1.max_piece_length;
  rule.maxPostSpacing = t1.max_post_spacing;
  rule.pieceGapOn = t1.piece_gap_on;
  rule.pieceGap = t1.piece_gap;
  rule.spacingStepsPerPiece = true;
  return qz::LayOutPieces(start, end, rule,
                          {"Routing roop 1 in CVrkDataCenter::HR_SetPostPos_TypeB()",
                           "Routing roop 2 in CVrkDataCenter::HR_SetPostPos_TypeB()"},
                          ListsOf(*this));
}

int CVrkDataCenter::HR_SetPostPos_TypeC(CVector start, CVector end) {
  return qz::LayOutOnePieceBetween(start, end, m_stCurHandrailType6.start_distance, m_stCurHandrailType6.end_distance,
                                   ListsOf(*this));
}

int CVrkDataCenter::HR_SetPostPos_TypeD(CVector start, CVector end) {
  return qz::LayOutWholeRun(start, end, m_stCurHandrailType7.fMaxSpacingBwtPosts,
                            {"m_stCurHandrailType7.fMaxSpacingBwtPosts hasn't to be zero",
                             "Routing roop 1 in CVrkDataCenter::HR_SetPostPos_TypeD()"},
                            ListsOf(*this));
}

int CVrkDataCenter::HR_SetPostPos_TypeE(CVector, CVector) { return 1; }

// Negative entries in the post list are separators, one before each piece and one after the last.
// The list -1, 0, 900, -1, 0, 800, -1 has three separators and so two pieces.
LONG CVrkDataCenter::HR_GetPieceCount() {
  if (m_arrPostPos.GetSize() == 0) return -1;
  LONG separators = 0;
  for (INT_PTR i = 0; i < m_arrPostPos.GetSize(); ++i)
    if (qz::HeapDoubleAt(m_arrPostPos, i) < 0) ++separators;
  return separators - 1;
}

void CVrkDataCenter::HR_CopyPostPosArray(int allPieces, LONG piece, CDoubleArray& out) {
  out.RemoveAll();
  if (allPieces != 0) {
    for (INT_PTR i = 0; i < m_arrPostPos.GetSize(); ++i) {
      const double v = qz::HeapDoubleAt(m_arrPostPos, i);
      // Zero is a real post position, so only values below zero are dropped as separators.
      if (v >= 0) qz::AddHeapDouble(out, v);
    }
    return;
  }
  if (piece < 0) return;
  // The piece lies between separator number piece + 1 and the next one.
  LONG separators = 0;
  // Positions gather here and reach the output only at the closing separator, so a piece number
  // past the end leaves the output empty. For piece 1 of -1, 0, 900, -1, 0, 800, -1, gathering
  // starts after the second separator and the third one hands over 0 and 800.
  CDoubleArray found;
  for (INT_PTR i = 0; i < m_arrPostPos.GetSize(); ++i) {
    const double v = qz::HeapDoubleAt(m_arrPostPos, i);
    if (v < 0) {
      if (++separators == piece + 2) {
        out = found;
        return;
      }
    } else if (separators == piece + 1) {
      qz::AddHeapDouble(found, v);
    }
  }
}

// A rebuild works on the current component and ignores the three points; otherwise new handrails
// are placed along them.
void CVrkDataCenter::HR_Build_Handrail(int rebuild, CVector p1, CVector p2, CVector p3) {
  if (rebuild != 0) {
    CQzEttComponent* current = GetCurWorkingVrkComponent();
    if (current == nullptr) {
      AfxMessageBox("There is no Vrk Component you have selected!!!");
      return;
    }
    // Reloads the style and records from the component, so the rebuild uses its own values and not
    // whatever the current set held before.
    SetCurWorkingVrkComponent(current, 0);
    BuildCurVrk(0);
    return;
  }
  // Handrails live in a model: without one nothing is placed.
  if (m_pEttManage == nullptr) return;
  const LONG style = m_nCurWorkingComponentType;
  // The order matters: the current component is looked up in its model, so the handrail must be
  // added before it is made current, and it must be current before BuildCurVrk. Keeping the
  // current set (1) lets the new handrail be built from those parameters instead of overwriting
  // them with its own records.
  const auto place = [this](CQzEttCompHandrail* handrail, BYTE pieceType) {
    handrail->m_cPieceType = pieceType;
    m_pEttManage->AddEtt(handrail, 1, 1);
    SetCurWorkingVrkComponent(handrail, 1);
    BuildCurVrk(1);
  };
  // These styles become one handrail with piece type 0, and only they use the third point.
  if (style == 4 || style == 5) {
    place(new CQzEttCompHandrail(m_pEttManage, p3, p1, p2, style), 0);
    return;
  }
  if (HR_SetPostPos(p1, p2) == 0) return;
  const LONG pieces = HR_GetPieceCount();
  // Piece ends are stored in pairs, so piece 2 reads entries 4 and 5; the second condition stops
  // the loop when a pair is incomplete.
  for (LONG i = 0; i < pieces && 2 * i + 1 < m_arrPieceEnd.GetSize(); ++i) {
    // A lone piece gets 4; otherwise the first gets 1, the last 3 and those between 2, so three
    // pieces get 1, 2, 3 and two get 1, 3.
    const BYTE pieceType = pieces == 1 ? 4 : i == 0 ? 1 : i == pieces - 1 ? 3 : 2;
    place(new CQzEttCompHandrail(m_pEttManage, m_arrPieceEnd.GetAt(2 * i), m_arrPieceEnd.GetAt(2 * i + 1), style, 1),
          pieceType);
  }
}
