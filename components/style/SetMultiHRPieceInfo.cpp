/*
 * Prepares the allowances and limits of four handrail styles and hands them to the shared layout
 * functions, which fill this object's three lists. Parameters must be filled in and copied set to
 * a nonzero value first; otherwise a layout returns 0 and leaves the lists alone. The styles
 * differ in how margins, extensions and extras add up and in which layout they use. The piece
 * count is read back from the separators in the post list.
 */
#include "components/style/SetMultiHRPieceInfo.h"

#include "components/style/HandrailPostLayout.h"

namespace {

constexpr INT_PTR kGrowBy = 16;
constexpr const char* kPieceLoop = "Maximum length for a piece may be not proper value!";

}  // namespace

CSetMultiHRPieceInfo::CSetMultiHRPieceInfo() {
  // The lists start empty and grow in steps of 16 elements.
  m_arrPieceLength.SetSize(0, kGrowBy);
  m_arrPostPos.SetSize(0, kGrowBy);
  m_arrPieceEnd.SetSize(0, kGrowBy);
  Init();
}

// The arrays hold bare pointers, so their elements have to be freed here before the arrays
// themselves go.
CSetMultiHRPieceInfo::~CSetMultiHRPieceInfo() { Init(); }

void CSetMultiHRPieceInfo::Init() {
  copied = 0;
  qz::ClearHeapDoubles(m_arrPieceLength);
  qz::ClearHeapDoubles(m_arrPostPos);
  qz::ClearHeapVectors(m_arrPieceEnd);
  start_margin = start_rail_extension = start_extra_2 = start_extra_1 = 0;
  start_extra_on = 0;
  end_margin = end_rail_extension = end_extra_2 = end_extra_1 = 0;
  end_extra_on = 0;
  max_piece_length = max_post_spacing = piece_gap = 0;
  piece_gap_on = 0;
}

// The piece-end list is not touched here because the layout functions empty it themselves before
// writing.
void CSetMultiHRPieceInfo::StartLayout() {
  qz::ClearHeapDoubles(m_arrPieceLength);
  qz::ClearHeapDoubles(m_arrPostPos);
}

int CSetMultiHRPieceInfo::SetAllPieceHR001(CVector start, CVector end) {
  if (copied == 0) return 0;
  StartLayout();
  qz::MultiPieceRule rule;
  // With a margin of 50, a rail extension of 100 and extras of 30 and 20 switched on, the
  // allowance is 200; with the extras off it is 150.
  rule.startAllowance = start_margin + start_rail_extension + (start_extra_on != 0 ? start_extra_1 + start_extra_2 : 0);
  rule.endAllowance = end_margin + end_rail_extension + (end_extra_on != 0 ? end_extra_1 + end_extra_2 : 0);
  rule.maxPieceLength = max_piece_length;
  rule.maxPostSpacing = max_post_spacing;
  rule.pieceGapOn = piece_gap_on;
  rule.pieceGap = piece_gap;
  rule.spacingStepsPerPiece = false;
  return qz::LayOutPieces(start, end, rule, {kPieceLoop, "Error-CSetMultiHRPieceInfo::SetAllPieceHR001()"},
                          {m_arrPieceLength, m_arrPostPos, m_arrPieceEnd});
}

int CSetMultiHRPieceInfo::SetAllPieceHR002(CVector start, CVector end) {
  if (copied == 0) return 0;
  StartLayout();
  // The extras replace the margin here; they are not added to it.
  qz::MultiPieceRule rule;
  // The rail extension plays no part here: a margin of 50 with extras of 30 and 20 switched on
  // gives 50, from the extras alone.
  rule.startAllowance = start_extra_on != 0 ? start_extra_1 + start_extra_2 : start_margin;
  rule.endAllowance = end_extra_on != 0 ? end_extra_1 + end_extra_2 : end_margin;
  rule.maxPieceLength = max_piece_length;
  rule.maxPostSpacing = max_post_spacing;
  rule.pieceGapOn = piece_gap_on;
  rule.pieceGap = piece_gap;
  rule.spacingStepsPerPiece = true;
  return qz::LayOutPieces(start, end, rule, {kPieceLoop, "Maximum spacing between posts may be not proper value"},
                          {m_arrPieceLength, m_arrPostPos, m_arrPieceEnd});
}

int CSetMultiHRPieceInfo::SetAllPieceHR003(CVector start, CVector end) {
  if (copied == 0) return 0;
  StartLayout();
  // Only the two margins count for this style; piece length, post spacing and gap are not used.
  return qz::LayOutOnePieceBetween(start, end, start_margin, end_margin,
                                   {m_arrPieceLength, m_arrPostPos, m_arrPieceEnd});
}

int CSetMultiHRPieceInfo::SetAllPieceHR004(CVector start, CVector end) {
  if (copied == 0) return 0;
  StartLayout();
  // The first text answers a spacing that is not above 0, the second a spacing loop that runs too
  // long.
  return qz::LayOutWholeRun(start, end, max_post_spacing,
                            {"Maximum spacing between posts can't be zero!",
                             "Maximum spacing between posts may be not proper value!"},
                            {m_arrPieceLength, m_arrPostPos, m_arrPieceEnd});
}

// The post list has one separator before the first piece and one after each piece, hence the
// subtraction. A list of -1, 0, 1000, -1, 1020, 2020, -1 has three separators and gives 2. After a
// failed layout the post list is empty and the count is 0.
LONG CSetMultiHRPieceInfo::GetHandrailPieceCount() {
  if (m_arrPostPos.GetSize() == 0) return 0;
  LONG separators = 0;
  for (INT_PTR i = 0; i < m_arrPostPos.GetSize(); ++i)
    if (qz::HeapDoubleAt(m_arrPostPos, i) < 0) ++separators;
  return separators - 1;
}
