/*
 * Stores a drawing range with its three mark lists and turns its two corners into a plan outline.
 * The outline, the axis directions and the origin depend on GetGrid, which resolves the handle
 * anew on each call, so no grid pointer is kept here. The mark lists hold plain pointers, which
 * DeleteMarks and the shrinking step of SerializeMarks free.
 */
#include "frame/entity/QzDrawingRange.h"

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/Outline.h"
#include "geometry/PlanLines.h"
#include "platform/afx/Archive.h"

namespace {

constexpr int kRangeVersion = 2;

}  // namespace

CQzDrawingRange::CQzDrawingRange(CQzEttManage* pManage) : m_pManage(pManage), m_nGridHandle(0), m_nGroupID(0) {}

CQzDrawingRange::~CQzDrawingRange() {
  DeleteMarks(m_arrPlanMark);
  DeleteMarks(m_arrElevationMark);
  DeleteMarks(m_arrSectionMark);
}

void CQzDrawingRange::DeleteMarks(CObArray& marks) {
  for (int i = 0; i < marks.GetSize(); ++i) delete static_cast<CQzDrawingMarkData*>(marks[i]);
  marks.RemoveAll();
}

void CQzDrawingRange::SerializeMarks(CArchive& ar, CObArray& marks) {
  if (ar.IsStoring()) {
    ar << marks.GetSize();
    for (int i = 0; i < marks.GetSize(); ++i) static_cast<CQzDrawingMarkData*>(marks[i])->Serialize(ar);
    return;
  }
  int count = 0;
  ar >> count;
  if (count < 0) return;
  // A damaged count fails before any record is made.
  ar.CheckCount(count, CQzDrawingMarkData::kMinArchiveBytes);
  // The surplus goes from the end: with 5 marks and a count of 3, marks 4 and 3 are deleted, and
  // marks 0 to 2 are reused and overwritten below.
  while (marks.GetSize() > count) {
    const int last = marks.GetSize() - 1;
    delete static_cast<CQzDrawingMarkData*>(marks[last]);
    marks.RemoveAt(last);
  }
  while (marks.GetSize() < count) marks.Add(new CQzDrawingMarkData());
  for (int i = 0; i < count; ++i) static_cast<CQzDrawingMarkData*>(marks[i])->Serialize(ar);
}

void CQzDrawingRange::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kRangeVersion << m_sName << m_sName2 << m_vCorner1.x << m_vCorner1.y << m_vCorner2.x << m_vCorner2.y
       << m_nGridHandle << m_nGroupID;
  } else {
    int version = 0;
    ar >> version >> m_sName >> m_sName2;
    // The six doubles have to be consumed, or the corners would be read from their bytes.
    if (version == 0) {
      double dropped = 0.0;
      for (int i = 0; i < 6; ++i) ar >> dropped;
    }
    ar >> m_vCorner1.x >> m_vCorner1.y >> m_vCorner2.x >> m_vCorner2.y >> m_nGridHandle;
    if (version >= 2) ar >> m_nGroupID;
  }
  // The lists carry no tag of their own, so the order of these three calls is part of the format.
  SerializeMarks(ar, m_arrPlanMark);
  SerializeMarks(ar, m_arrElevationMark);
  SerializeMarks(ar, m_arrSectionMark);
}

void CQzDrawingRange::GetPolygonOfRange(CDPointArray& out) {
  if (GetGrid() == nullptr) return;
  GetPolygonOfRange(m_vCorner1, m_vCorner2, GetDirection(TRUE), GetDirection(FALSE), out);
}

void CQzDrawingRange::GetPolygonOfRange(CDPoint corner1, CDPoint corner2, CDPoint dx, CDPoint dy,
                                        CDPointArray& out) {
  out.RemoveAll();
  CDPoint c1;
  CDPoint c2;
  // With corners (0, 0) and (4, 3), dx (1, 0) and dy (0, 1), c1 becomes (4, 0) and c2 becomes (0,
  // 3). The hull then puts the four points in order round the rectangle.
  GetCrossLineToLine(corner1, dx, corner2, dy, &c1);
  GetCrossLineToLine(corner1, dy, corner2, dx, &c2);
  CDPointArray corners;
  corners.Add(corner1);
  corners.Add(corner2);
  corners.Add(c1);
  corners.Add(c2);
  GetConvexHull(corners, out);
}

CQzEttGridInfo* CQzDrawingRange::GetGrid() const {
  CQzEntityObj* e = m_pManage != nullptr ? m_pManage->GetEtt(m_nGridHandle) : nullptr;
  // The kind code is a plain field, so the run-time class is tested too; that test is what makes
  // the static_cast below valid.
  if (e == nullptr || !e->is(ENT_GRIDINFO) || !e->IsKindOf(RUNTIME_CLASS(CQzEttGridInfo))) return nullptr;
  return static_cast<CQzEttGridInfo*>(e);
}

CDPoint CQzDrawingRange::GetDirection(BOOL xAxis) {
  const CQzEttGridInfo* grid = GetGrid();
  if (grid == nullptr) return CDPoint();
  const CVector d = xAxis ? grid->GetDirectionX() : grid->GetDirectionY();
  return CDPoint(d.x, d.y);
}

CVector CQzDrawingRange::GetOriginPoint() {
  const CQzEttGridInfo* grid = GetGrid();
  if (grid == nullptr) return CVector();
  return CVector(grid->m_ptOrigin.x, grid->m_ptOrigin.y, 0.0);
}
