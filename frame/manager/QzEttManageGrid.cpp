// Grid texts and grid fitting: splitting text lines with quoted blanks,
// column grid marks, and fitting a grid's texts to the selected columns and
// level members.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/MemberEndIndex.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/DoubleArray.h"
#include "geometry/PlanLines.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"

namespace {

// Derives a grid's spacing, level and label texts from the selected members and puts grid names on
// members as column marks. A fit sorts plan points into rows along one grid direction, turns the
// first point of each row into a spacing, and marks the members found at the row's points; it then
// repeats this with the two directions exchanged. Levels are gathered separately from member
// heights. Marks are found by plan position, and both fits use one end index for their two passes.
const char kQuotedBlank = 0x01;
const double kMarkTolerance = 0.01;
// Compared in model units, before the levels are multiplied by 1000 for the texts.
const double kSameLevel = 1e-10;
// Start value of a minimum search, so that the first column end below it takes its place.
const double kLowestStart = 1.0e13;
const double kLowestStartOld = 1.0e6;
const LONG kColumn = 1;

const char* const kNoGrid = "Please select grid!";
const char* const kNoSelection = "Please select object!";
const char* const kFewLabelsX = "X축 Mark개수가 부족합니다.";
const char* const kFewLabelsY = "Y축 Mark개수가 부족합니다.";

CDPoint Plan(const CVector& v) { return CDPoint(v.x, v.y); }

void SetMark(CQzEttElement* member, const CString& mark, int markX) {
  if (markX != 0) {
    member->SetColumnMarkX(mark);
  } else {
    member->SetColumnMarkY(mark);
  }
}

// The selected members, in the selection map's order.
std::vector<CQzEttElement*> SelectedMembers(const CQzEttManage& model) {
  std::vector<CQzEttElement*> members;
  for (auto [key, value] : qz::Entries(model.m_mapSelection)) {
    // In the selection map the entity is the key, whereas the type and handle maps hold it as the
    // value.
    auto* e = static_cast<CQzEntityObj*>(key);
    if (e != nullptr && e->is(ENT_ELEMENT) && e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) {
      members.push_back(static_cast<CQzEttElement*>(e));
    }
  }
  return members;
}

// "0" followed by the runs: " n@s" for more than one step, " s" otherwise,
// spacings in millimetres.
CString SpacingText(const CDPointArray& runs) {
  // A run holds the number of steps in x and the step length in y. Runs (3, 6.0) and (1, 4.5) give
  // "0 3@6000 4500".
  CString text = "0";
  for (INT_PTR i = 0; i < runs.GetSize(); ++i) {
    const CDPoint run = runs.GetAt(i);
    const int n = static_cast<int>(run.x);
    const double s = run.y * 1000.0;
    if (n > 1) {
      text.AppendFormat(" %d@%.0lf", n, s);
    } else {
      text.AppendFormat(" %.0lf", s);
    }
  }
  return text;
}

// The level list: the levels in order, later ones within 1e-10 of an
// earlier one dropped, sorted ascending; written as millimetres.
void WriteLevels(CQzEttGridInfo* grid, const std::vector<double>& found) {
  // The kept levels ordered, so that each value is compared with its
  // neighbours among them only.
  std::set<double> kept;
  for (double z : found) {
    // lower_bound finds the first kept level not below z, so that level and the one before it are
    // the nearest on either side and no others need a test.
    auto next = kept.lower_bound(z);
    const bool nearNext = next != kept.end() && std::fabs(*next - z) < kSameLevel;
    const bool nearPrevious = next != kept.begin() && std::fabs(*std::prev(next) - z) < kSameLevel;
    if (!nearNext && !nearPrevious) kept.insert(z);
  }
  const std::vector<double> levels(kept.begin(), kept.end());
  grid->m_strLevel.Empty();
  grid->m_strLabelZ.Empty();
  for (size_t i = 0; i < levels.size(); ++i) {
    const double e = levels[i] * 1000.0;
    // Levels are separated by blanks and labels by commas: 0 and 3.5 give "0 3500" and
    // "EL.0,EL.3500".
    grid->m_strLevel.AppendFormat(i == 0 ? "%.0lf" : " %.0lf", e);
    grid->m_strLabelZ.AppendFormat(i == 0 ? "EL.%.0lf" : ",EL.%.0lf", e);
  }
}

// The start z of every selected girder, cantilever, beam and horizontal brace.
std::vector<double> LevelMemberHeights(const std::vector<CQzEttElement*>& selected) {
  std::vector<double> levels;
  for (CQzEttElement* m : selected) {
    const LONG type = m->GetShapeType();
    // Only the start point counts, so a sloping member adds one level, that of its start.
    if (type == 3 || type == 4 || type == 5 || type == 7) levels.push_back(m->GetPosStt(0, 0).z);
  }
  return levels;
}

// The fits need a grid and a selection; a missing one is shown.
bool CanFit(const CQzEttManage& model, const CQzEttGridInfo* grid) {
  if (grid == nullptr) {
    AfxMessageBox(kNoGrid, MB_OK);
    return false;
  }
  if (model.m_mapSelection.GetCount() == 0) {
    AfxMessageBox(kNoSelection, MB_OK);
    return false;
  }
  return true;
}

// Row j's points get label j of labelText (split at commas) through
// mark(point, label); a row beyond the labels shows fewLabels and keeps its marks.
template <class Mark>
void MarkRows(const std::vector<CDPointArray>& rows, const CString& labelText, const char* fewLabels, Mark mark) {
  CStringArray labels;
  // The split drops empty labels, so "A,,B" gives A to row 0 and B to row 1; a third row would
  // have no label.
  CQzEttManage::GetStringArrayInLine(labels, labelText, ',');
  for (size_t j = 0; j < rows.size(); ++j) {
    if (static_cast<INT_PTR>(j) >= labels.GetSize()) {
      AfxMessageBox(fewLabels, MB_OK);
      // The loop goes on, so the message appears once for every row without a label.
      continue;
    }
    for (INT_PTR p = 0; p < rows[j].GetSize(); ++p) mark(rows[j].GetAt(p), labels.GetAt(j));
  }
}

}  // namespace

// Swaps the blanks between double quotes for a marker character, or back again when toMarker is 0.
// The quotes stay in the text, and one character replaces one, so the length read at the start
// holds throughout. A quote that is not closed runs to the end of the text.
void CQzEttManage::ChangeSpaceInComma(CString& text, int toMarker) {
  bool inside = false;
  const int n = text.GetLength();
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '"') {
      inside = !inside;
    } else if (inside && toMarker != 0 && c == ' ') {
      text.SetAt(i, kQuotedBlank);
    } else if (inside && toMarker == 0 && c == kQuotedBlank) {
      text.SetAt(i, ' ');
    }
  }
}

// Splits at the separator while keeping quoted blanks together: with a blank as separator, the
// line "A B" C gives the two tokens "A B" and C, the first still with its quotes. The blanks are
// masked in the method's own copy of the line and restored token by token.
void CQzEttManage::GetStringArrayInLine(CStringArray& out, CString line, char separator) {
  out.RemoveAll();
  ChangeSpaceInComma(line, 1);
  CString token;
  auto flush = [&] {
    // Empty tokens are not added, so neighbouring separators act as one and those at either end of
    // the line add nothing.
    if (token.IsEmpty()) return;
    ChangeSpaceInComma(token, 0);
    out.Add(token);
    token.Empty();
  };
  const int n = line.GetLength();
  for (int i = 0; i < n; ++i) {
    const char c = line[i];
    if (c == separator) {
      flush();
    } else {
      token += c;
    }
  }
  // The last token has no separator after it and would be lost without this call.
  flush();
}

// Height and shape type are not tested: a beam that ends at the point in plan is marked just as a
// column is. This form walks through all members for each call.
void CQzEttManage::SetMarkAtColumnPos(CDPoint point, CString mark, int markX) {
  for (auto [index, value] : qz::Entries(m_mapEttType[ENT_ELEMENT])) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (!e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) continue;
    auto* member = static_cast<CQzEttElement*>(e);
    if (CQzEntityObj::EQUAL_CDPoint(Plan(member->GetPosStt(0, 0)), point, kMarkTolerance) ||
        CQzEntityObj::EQUAL_CDPoint(Plan(member->GetPosEnd(0, 0)), point, kMarkTolerance)) {
      SetMark(member, mark, markX);
    }
  }
}

// The form for loops over many points: the caller builds the index once and each point asks it for
// the members near by.
void CQzEttManage::SetMarkAtColumnPos(const qz::MemberEndIndex& index, CDPoint point, const CString& mark,
                                      int markX) {
  for (CQzEttElement* member : index.Near(point, kMarkTolerance)) SetMark(member, mark, markX);
}

void CQzEttManage::SetMarkAtColumnPosByGrid(CQzEttGridInfo* grid) {
  if (grid == nullptr) {
    AfxMessageBox(kNoGrid, MB_OK);
    return;
  }
  const qz::MemberEndIndex index(*this);
  // A line needs both its ends, so one whose start or end has no partner in the other array is
  // left out.
  const INT_PTR nx = std::min(grid->m_arrXLineStart.GetSize(), grid->m_arrXLineEnd.GetSize());
  const INT_PTR ny = std::min(grid->m_arrYLineStart.GetSize(), grid->m_arrYLineEnd.GetSize());
  for (INT_PTR i = 0; i < nx; ++i) {
    const CDPoint xs = Plan(grid->m_arrXLineStart.GetAt(i));
    const CDPoint xe = Plan(grid->m_arrXLineEnd.GetAt(i));
    for (INT_PTR j = 0; j < ny; ++j) {
      // The lines are tested as segments, so an X line and a Y line that would meet only beyond
      // their ends give no mark.
      CDPoint cross;
      if (!GetCrossSegToSeg(xs, xe, Plan(grid->m_arrYLineStart.GetAt(j)), Plan(grid->m_arrYLineEnd.GetAt(j)),
                            &cross)) {
        continue;
      }
      // The crossing of X line i and Y line j gives its members both names, the X mark from line i
      // and the Y mark from line j.
      SetMarkAtColumnPos(index, cross, grid->GetName(0, static_cast<int>(i)), 1);
      SetMarkAtColumnPos(index, cross, grid->GetName(1, static_cast<int>(j)), 0);
    }
  }
}

// Draws a line along across through the first point of each row and cuts it with the line through
// base along dir. The distances between successive cuts are the spacings: cuts at 2, 8, 14 and 18
// give the offsets 0, 6, 6 and 4. The gap between base and the first row is not recorded. The
// offsets are then grouped into the runs that SpacingText writes.
void CQzEttManage::FitSpacing(const std::vector<CDPoint>& firstPoints, CDPoint base, CDPoint dir, CDPoint across,
                              CDPointArray& spacing) {
  CDoubleArray offsets;
  offsets.Add(new double(0.0));
  CDPoint previous;
  for (size_t i = 0; i < firstPoints.size(); ++i) {
    CDPoint foot = base;
    GetCrossLineToLine(firstPoints[i], across, base, dir, &foot);
    if (i > 0) offsets.Add(new double((foot - previous).GetLength()));
    previous = foot;
  }
  CDPointArray runs;
  CQzEntityObj::ConvertOffsetDoubleArrayToOffsetInfo(offsets, runs, 0.0, 1, 1);
  // The first run is the leading 0. (The point array's RemoveAt would not
  // free the point it takes out.)
  spacing.RemoveAll();
  for (INT_PTR i = 1; i < runs.GetSize(); ++i) spacing.Add(runs.GetAt(i));
}

void CQzEttManage::SetGridInfoFitToModel(CQzEttGridInfo* grid) {
  if (!CanFit(*this, grid)) return;
  const std::vector<CQzEttElement*> selected = SelectedMembers(*this);
  double lowest = kLowestStart;
  CDPointArray columns;
  for (CQzEttElement* m : selected) {
    if (m->GetShapeType() != kColumn) continue;
    const CVector s = m->GetPosStt(0, 0);
    const CVector e = m->GetPosEnd(0, 0);
    // A column stands at the plan position of its lower end, which matters when it leans; with
    // both ends level the start is taken.
    columns.Add(Plan(s.z > e.z ? e : s));
    lowest = std::min({lowest, s.z, e.z});
  }

  const CVector gx = grid->GetDirectionX();
  const CVector gy = grid->GetDirectionY();
  const CDPoint base = grid->m_ptOrigin;
  const qz::MemberEndIndex index(*this);
  // One pass over a grid direction: rows, then spacings, then marks. The first point of a row is
  // read without a test, so the sort must not return an empty row.
  auto fitFamily = [&](CDPoint dir, CDPoint across, CDPointArray& spacing, const CString& labelText, int markX,
                       const char* fewLabels) {
    const std::vector<CDPointArray> rows = m_pOptimizing->SortPointArrByDir(columns, base, dir);
    std::vector<CDPoint> firstPoints;
    for (const CDPointArray& row : rows) firstPoints.push_back(row.GetAt(0));
    FitSpacing(firstPoints, base, dir, across, spacing);
    MarkRows(rows, labelText, fewLabels,
             [&](const CDPoint& p, const CString& label) { SetMarkAtColumnPos(index, p, label, markX); });
  };
  // The passes must come before the spacing texts below, which are made from the two arrays filled
  // here.
  fitFamily(Plan(gx), Plan(gy), grid->m_arrSpare1, grid->m_strLabelX, 1, kFewLabelsX);
  fitFamily(Plan(gy), Plan(gx), grid->m_arrSpare2, grid->m_strLabelY, 0, kFewLabelsY);
  grid->m_strSpacingX = SpacingText(grid->m_arrSpare1);
  grid->m_strSpacingY = SpacingText(grid->m_arrSpare2);

  std::vector<double> levels = LevelMemberHeights(selected);
  // The foot of the lowest column becomes a level too. A column from 0 to 4 with a beam at 4 gives
  // the levels 0 and 4, and its place in the list does not matter because WriteLevels sorts.
  levels.push_back(lowest);
  WriteLevels(grid, levels);
}

// Works like SetGridInfoFitToModel, but the rows come from the restrained joints at the ends of
// the selected columns instead of from the columns' lower ends.
void CQzEttManage::SetGridInfoFitToModel_Old(CQzEttGridInfo* grid) {
  if (!CanFit(*this, grid)) return;
  const std::vector<CQzEttElement*> selected = SelectedMembers(*this);
  std::vector<CQzEttJoint*> supported;
  for (CQzEttElement* m : selected) {
    if (m->GetShapeType() != kColumn) continue;
    for (CQzEttJoint* node : {m->GetJointStt(), m->GetJointEnd()}) {
      if (node != nullptr && node->IsRestraintJoint()) supported.push_back(node);
    }
  }

  const CVector gx = grid->GetDirectionX();
  const CVector gy = grid->GetDirectionY();
  const CDPoint base = grid->m_ptOrigin;
  const CVector base3(base.x, base.y, 0.0);
  const qz::MemberEndIndex index(*this);
  // The rows of the joint sort carry a joint's number in x, not a coordinate, so each entry is
  // turned into a plan point here before it is used for spacings or marks.
  auto nodePlan = [&](const CDPoint& entry) -> CDPoint {
    const CQzEttJoint* node = GetJoint(static_cast<LONG>(entry.x));
    return node != nullptr ? Plan(node->GetPoint()) : CDPoint();
  };
  auto fitFamily = [&](const CVector& dir, const CVector& across, CDPointArray& spacing, const CString& labelText,
                       int markX, const char* fewLabels) {
    // Each pass hands the sort its own copy, so the second pass starts from the same joints
    // whatever the first did to its list.
    std::vector<CQzEttJoint*> nodes = supported;
    const std::vector<CDPointArray> rows = m_pOptimizing->SortJointArrByDir(nodes, base3, dir);
    std::vector<CDPoint> firstPoints;
    for (const CDPointArray& row : rows) firstPoints.push_back(nodePlan(row.GetAt(0)));
    FitSpacing(firstPoints, base, Plan(dir), Plan(across), spacing);
    MarkRows(rows, labelText, fewLabels,
             [&](const CDPoint& p, const CString& label) { SetMarkAtColumnPos(index, nodePlan(p), label, markX); });
  };
  fitFamily(gx, gy, grid->m_arrSpare1, grid->m_strLabelX, 1, kFewLabelsX);
  fitFamily(gy, gx, grid->m_arrSpare2, grid->m_strLabelY, 0, kFewLabelsY);
  grid->m_strSpacingX = SpacingText(grid->m_arrSpare1);
  grid->m_strSpacingY = SpacingText(grid->m_arrSpare2);

  double lowest = kLowestStartOld;
  CQzOptimizing::CJointArray restrained;
  m_pOptimizing->GetJointArrRestraint(restrained);
  // These joints come from the optimizer's list, not from the supports gathered above.
  for (INT_PTR i = 0; i < restrained.GetSize(); ++i) lowest = std::min(lowest, restrained.GetAt(i)->GetPoint().z);
  std::vector<double> levels = LevelMemberHeights(selected);
  levels.push_back(lowest);
  WriteLevels(grid, levels);
}
