// The optimiser's drawing mark data: the plan, elevation and section mark
// lists of a drawing range and the members' mark texts, with the small
// queries and string utilities they use.
//
// The builders gather the range's members once per call: sorted by plain
// start elevation for the plan marks (a binary search per level) and in a
// plan grid of their key points for the grid lines, so that a model of many
// members and lines is not walked once per level or line. Candidates pass
// the walk's own tests, and the lines are applied in grid order, so that a
// member on two lines keeps the later mark as the walk would.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/QzDrawingMarkData.h"
#include "frame/entity/QzDrawingRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/PointArrayOps.h"
#include "platform/afx/MapEntries.h"

namespace {

// Half the height of a level's band.
constexpr double kLevelBand = 0.01;
// The plan tolerance of IsPointInRange2D.
constexpr double kOnLine = 0.01;

CDPoint Plan(const CVector& v) { return CDPoint(v.x, v.y); }

double StartZ(const CQzEttElement* m) { return m->GetPosStt(FALSE, FALSE).z; }

bool InBand(double z, double level) { return z >= level - kLevelBand && z <= level + kLevelBand; }

CQzEttGridInfo* GridOf(const CQzEttManage& model, const CQzDrawingRange& range) {
  return dynamic_cast<CQzEttGridInfo*>(model.GetEtt(range.m_nGridHandle));
}

bool BelongsTo(const CQzEttElement* m, const CQzDrawingRange& range) {
  return m->m_nMarkLevel1 == range.m_nGroupID || m->m_nMarkLevel2 == range.m_nGroupID;
}

// The range's members, in member-map order.
std::vector<CQzEttElement*> MembersOfRange(const CQzEttManage& model, const CQzDrawingRange& range) {
  std::vector<CQzEttElement*> members;
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT])) {
    auto* m = dynamic_cast<CQzEttElement*>(static_cast<CQzEntityObj*>(value));
    if (m != nullptr && BelongsTo(m, range)) members.push_back(m);
  }
  return members;
}

void DeleteMarks(CObArray& marks) {
  for (INT_PTR i = 0; i < marks.GetSize(); ++i) delete marks.GetAt(i);
  marks.RemoveAll();
}

CString LabelOr(const CStringArray& labels, INT_PTR i) { return i < labels.GetSize() ? labels.GetAt(i) : CString(); }

CQzDrawingMarkData* NewMark(const CString& name) {
  auto* mark = new CQzDrawingMarkData();
  mark->m_sMark = name;
  mark->m_sText2 = name;
  return mark;
}

// The members of a range in a plan grid by one key point each: the plan
// midpoint of a vertical member, the plan start of any other (a member on
// a line in plan has its start within the line's tolerance).
class PlanMemberGrid {
 public:
  explicit PlanMemberGrid(const std::vector<CQzEttElement*>& members) : m_members(members) {
    if (members.empty()) return;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    std::vector<CDPoint> keys;
    keys.reserve(members.size());
    for (const CQzEttElement* m : members) {
      const CDPoint k = Key(m);
      keys.push_back(k);
      x0 = std::min(x0, k.x), y0 = std::min(y0, k.y), x1 = std::max(x1, k.x), y1 = std::max(y1, k.y);
    }
    const double extent = std::max(x1 - x0, y1 - y0);
    m_dCell = std::max(0.1, extent / std::sqrt(static_cast<double>(members.size())));
    for (size_t i = 0; i < members.size(); ++i) m_cells[CellKey(keys[i])].push_back(i);
  }

  // The members whose key point may lie within the tolerance of the
  // segment, in member-map order.
  std::vector<CQzEttElement*> Near(CDPoint a, CDPoint b) const {
    std::vector<CQzEttElement*> out;
    if (m_cells.empty()) return out;
    std::unordered_set<int64_t> seen;
    std::vector<size_t> found;
    const double length = (b - a).GetLength();
    const int steps = static_cast<int>(std::ceil(length / (m_dCell / 2.0))) + 1;
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      const CDPoint p(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      const int64_t cx = Coord(p.x), cy = Coord(p.y);
      for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
          const int64_t key = Pack(cx + dx, cy + dy);
          if (!seen.insert(key).second) continue;
          auto it = m_cells.find(key);
          if (it != m_cells.end()) found.insert(found.end(), it->second.begin(), it->second.end());
        }
      }
    }
    std::sort(found.begin(), found.end());
    for (size_t i : found) out.push_back(m_members[i]);
    return out;
  }

 private:
  static CDPoint Key(const CQzEttElement* m) {
    if (m->IsVert()) return Plan((m->GetPosStt(FALSE, FALSE) + m->GetPosEnd(FALSE, FALSE)) / 2.0);
    return Plan(m->GetPosStt(FALSE, FALSE));
  }
  // Far or non-finite coordinates share the outermost cells, whose
  // candidates still pass the exact tests.
  int64_t Coord(double v) const {
    const double c = std::floor(v / m_dCell);
    return c >= kFarCell ? static_cast<int64_t>(kFarCell) : c > -kFarCell ? static_cast<int64_t>(c) : static_cast<int64_t>(-kFarCell);
  }
  static int64_t Pack(int64_t x, int64_t y) {
    return static_cast<int64_t>((static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xffffffffu));
  }
  static constexpr double kFarCell = 1e9;
  int64_t CellKey(CDPoint p) const { return Pack(Coord(p.x), Coord(p.y)); }

  const std::vector<CQzEttElement*>& m_members;
  double m_dCell = 1.0;
  std::unordered_map<int64_t, std::vector<size_t>> m_cells;
};

// A member on the line: vertical ones by their midpoint, others by lying
// on the segment in plan.
bool OnLine(CQzOptimizing& o, CQzEttElement* m, CDPoint a, CDPoint b) {
  if (m->IsVert() && o.IsPointInRange2D(Plan((m->GetPosStt(FALSE, FALSE) + m->GetPosEnd(FALSE, FALSE)) / 2.0), a, b)) {
    return true;
  }
  return o.IsElementInRange2D(m, a, b) != FALSE;
}

// Marks of a family of grid lines; text is the member's mark text set.
void MarkLines(CQzOptimizing& o, CQzEttManage& model, CQzDrawingRange& range, CObArray& marks, bool yLines,
               CString CQzEttElement::*text) {
  CQzEttGridInfo* grid = GridOf(model, range);
  if (grid == nullptr) return;
  DeleteMarks(marks);
  const CVectorArray& starts = yLines ? grid->m_arrYLineStart : grid->m_arrXLineStart;
  const CVectorArray& ends = yLines ? grid->m_arrYLineEnd : grid->m_arrXLineEnd;
  const CStringArray& labels = grid->m_arrLabel[yLines ? 1 : 0];
  const std::vector<CQzEttElement*> members = MembersOfRange(model, range);
  const PlanMemberGrid index(members);
  const INT_PTR lines = std::min(starts.GetSize(), ends.GetSize());
  for (INT_PTR i = 0; i < lines; ++i) {
    const CDPoint a = Plan(starts.GetAt(i)), b = Plan(ends.GetAt(i));
    std::vector<CQzEttElement*> on;
    for (CQzEttElement* m : index.Near(a, b)) {
      if (OnLine(o, m, a, b)) on.push_back(m);
    }
    if (on.empty()) continue;
    CQzDrawingMarkData* mark = NewMark(LabelOr(labels, i));
    marks.Add(mark);
    for (CQzEttElement* m : on) {
      if (!m->IsVrkElement()) m->*text = mark->m_sMark;
    }
  }
}

}  // namespace

void CQzOptimizing::CreateDrawingMarkDataPlan(CQzDrawingRange* range) {
  if (range == nullptr || m_pManage == nullptr) return;
  CQzEttGridInfo* grid = GridOf(*m_pManage, *range);
  if (grid == nullptr) return;
  DeleteMarks(range->m_arrPlanMark);
  std::vector<CQzEttElement*> members = MembersOfRange(*m_pManage, *range);
  // Stable, so that members of one height keep their map order.
  std::stable_sort(members.begin(), members.end(),
                   [](const CQzEttElement* a, const CQzEttElement* b) { return StartZ(a) < StartZ(b); });
  for (INT_PTR i = 0; i < grid->m_arrLevel.GetSize(); ++i) {
    const double z = *static_cast<double*>(grid->m_arrLevel.GetAt(i));
    auto first = std::lower_bound(members.begin(), members.end(), z - kLevelBand,
                                  [](const CQzEttElement* m, double v) { return StartZ(m) < v; });
    auto last = std::upper_bound(first, members.end(), z + kLevelBand,
                                 [](double v, const CQzEttElement* m) { return v < StartZ(m); });
    if (i > 0 && std::none_of(first, last, [](const CQzEttElement* m) { return m->IsHorz() != FALSE; })) continue;
    CQzDrawingMarkData* mark = NewMark(LabelOr(grid->m_arrLabel[2], i));
    mark->m_dLevel = z;
    mark->m_nNumber = static_cast<int>(i + 1);
    range->m_arrPlanMark.Add(mark);
    for (auto it = first; it != last; ++it) {
      if (!(*it)->IsVrkElement()) (*it)->m_sMarkPlan = mark->m_sMark;
    }
  }
}

void CQzOptimizing::CreateDrawingMarkDataEL(CQzDrawingRange* range) {
  if (range == nullptr || m_pManage == nullptr) return;
  MarkLines(*this, *m_pManage, *range, range->m_arrElevationMark, true, &CQzEttElement::m_sMarkElevation);
}

void CQzOptimizing::CreateDrawingMarkDataSection(CQzDrawingRange* range) {
  if (range == nullptr || m_pManage == nullptr) return;
  MarkLines(*this, *m_pManage, *range, range->m_arrSectionMark, false, &CQzEttElement::m_sMarkSection);
}

CQzDrawingMarkData* CQzOptimizing::GetDrawingPlanMarkData(CQzDrawingRange* range, CQzEttElement* member) {
  if (range == nullptr || member == nullptr) return nullptr;
  const double z = StartZ(member);
  for (INT_PTR i = 0; i < range->m_arrPlanMark.GetSize(); ++i) {
    auto* mark = static_cast<CQzDrawingMarkData*>(range->m_arrPlanMark.GetAt(i));
    if (mark->m_dLevel - mark->m_dBelow - kLevelBand <= z && z <= mark->m_dLevel + mark->m_dAbove + kLevelBand) {
      return mark;
    }
  }
  return nullptr;
}

int CQzOptimizing::IsExistElementAtRangeAndEL(double level, CQzDrawingRange* range) {
  if (range == nullptr || m_pManage == nullptr) return 0;
  for (CQzEttElement* m : MembersOfRange(*m_pManage, *range)) {
    if (m->IsHorz() && InBand(StartZ(m), level)) return 1;
  }
  return 0;
}

int CQzOptimizing::IsExistElementAtRangeAndXY(CVector start, CVector end, CQzDrawingRange* range) {
  if (range == nullptr || m_pManage == nullptr || GridOf(*m_pManage, *range) == nullptr) return 0;
  for (CQzEttElement* m : MembersOfRange(*m_pManage, *range)) {
    if (OnLine(*this, m, Plan(start), Plan(end))) return 1;
  }
  return 0;
}

void CQzOptimizing::GetJointArrInRange(CJointArray& joints, CQzDrawingRange* range) {
  joints.RemoveAll();
  if (range == nullptr || m_pManage == nullptr) return;
  CDPointArray polygon;
  range->GetPolygonOfRange(polygon);
  if (polygon.GetSize() < 4) return;
  CVector corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = CVector(polygon.GetAt(i).x, polygon.GetAt(i).y, 0.0);
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEttType[ENT_JOINT])) {
    auto* j = dynamic_cast<CQzEttJoint*>(static_cast<CQzEntityObj*>(value));
    if (j != nullptr && IsInnerOfQuad(corners, j->GetPoint().x, j->GetPoint().y)) joints.Add(j);
  }
}

void CQzOptimizing::GetSectionStringArr(CStringArray& names) {
  names.RemoveAll();
  if (m_pManage == nullptr) return;
  for (INT_PTR i = 0; i < m_pManage->m_arrSection.GetSize(); ++i) {
    auto* section = static_cast<CQzSection*>(m_pManage->m_arrSection.GetAt(i));
    names.Add(section->GetName(0));
  }
}

CString CQzOptimizing::MakeOneString(CStringArray& parts, CString separator) {
  CString out;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    if (i > 0) out += separator;
    out += parts.GetAt(i);
  }
  return out;
}
