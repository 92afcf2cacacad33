/*
 * Maintains a named box around entities together with a list of their handles. The box and the
 * list are filled separately from the model's current selection, by SetRangeBySelectedObj and
 * SetUniqidByRange, so both must run on the same selection to agree. GetRangeMap later resolves
 * the handles into entities through the model. The box is drawn as a wire frame in display lists,
 * relative to the view centre.
 */
#include "frame/auxiliary/QzEttRange.h"

#include <initializer_list>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MapEntries.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

IMPLEMENT_DYNAMIC(CQzEttRange, CQzEntityObj)

namespace {

const int kSchema = 0;
const GLfloat kLineWidth = 3.0f;

// Grids and ranges are frames around entities, never members of a range.
bool BelongsInRange(const CQzEntityObj* e) { return !e->is(ENT_GRIDINFO) && !e->is(ENT_RANGE); }

void Vertex(double x, double y, double z, const CVector& centre) {
  glVertex3d(x - centre.x, y - centre.y, z - centre.z);
}

// A line loop drawn as a line strip back to its first corner: the same
// segments in the same order. Mesa merges the two loops of one display list
// when it plays the list back in feedback mode (the view's EPS output): the
// second loop is lost, and the vertical edges after it crash the playback.
void ClosedLine(std::initializer_list<CVector> corners, const CVector& centre) {
  glBegin(GL_LINE_STRIP);
  for (const CVector& p : corners) Vertex(p.x, p.y, p.z, centre);
  // Needs at least one corner, because the first is read without a check. Four corners produce
  // five vertices and so four sides.
  const CVector& first = *corners.begin();
  Vertex(first.x, first.y, first.z, centre);
  qz::gl::EndPrimitiveAndRun();
}

}  // namespace

CQzEttRange::CQzEttRange() { Init(); }

CQzEttRange::CQzEttRange(CQzEttManage* pManage) : CQzEntityObj(pManage), m_range(pManage) { Init(); }

// The delegated constructor takes the source's model and runs Init before the assignment. A null
// source gives a default range with no model.
CQzEttRange::CQzEttRange(const CQzEttRange* src) : CQzEttRange(src != nullptr ? src->m_pManage : nullptr) {
  if (src != nullptr) *this = *src;
}

void CQzEttRange::Init() {
  m_nEttType = ENT_RANGE;
  m_nData = 0;
  SetDrawColor(0.1, 0.8, 0.1);
}

// The corners may be any two opposite ones: (5, 0, 2) and (1, 3, 0) normalize to a minimum of (1,
// 0, 0) and a maximum of (5, 3, 2).
void CQzEttRange::SetRange(CVector a, CVector b) {
  m_range.m_vMin = a;
  m_range.m_vMax = b;
  m_range.Normalize();
}

// Clears the box, then lets each eligible entity widen it through its own GetRange. The selection
// map holds the entity pointer as its key, not its value. If nothing eligible is selected, the box
// stays as Clear left it.
void CQzEttRange::SetRangeBySelectedObj() {
  m_range.m_pManage = m_pManage;
  m_range.Clear();
  if (m_pManage == nullptr) return;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    if (BelongsInRange(e)) e->GetRange(m_range);
  }
}

// Takes a snapshot: later changes to the selection do not alter the list. Handles are kept instead
// of pointers, so an entity that has since gone can be noticed when it is looked up.
void CQzEttRange::SetUniqidByRange() {
  m_arrUniqId.RemoveAll();
  if (m_pManage == nullptr) return;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    if (BelongsInRange(e)) m_arrUniqId.Add(e->m_nHandle);
  }
}

// perKind arrives as a plain pointer, so the caller must supply QZ_ENTITY_KIND_COUNT maps. They
// are emptied even when there is no model, and a repeated handle just overwrites its own entry.
void CQzEttRange::GetRangeMap(CMapPtrToPtr& all, CMapPtrToPtr perKind[QZ_ENTITY_KIND_COUNT]) const {
  all.RemoveAll();
  for (int kind = 0; kind < QZ_ENTITY_KIND_COUNT; ++kind) perKind[kind].RemoveAll();
  if (m_pManage == nullptr) return;
  for (int i = 0; i < m_arrUniqId.GetSize(); ++i) {
    CQzEntityObj* e = m_pManage->GetEtt(m_arrUniqId[i]);
    // A handle the model no longer knows is skipped and stays in the list.
    if (e == nullptr) continue;
    all.SetAt(qz::HandleKey(e->m_nHandle), e);
    // The kind indexes the array, so it is checked first; an entity with a kind outside the bounds
    // still appears in the common map.
    const int kind = static_cast<int>(e->m_nEttType);
    if (kind >= 0 && kind < QZ_ENTITY_KIND_COUNT) perKind[kind].SetAt(qz::HandleKey(e->m_nHandle), e);
  }
}

LONG CQzEttRange::GetCountEttRange(const CQzEttManage* pManage, const CString& name) {
  if (pManage == nullptr) return 0;
  LONG count = 0;
  for (auto [key, value] : qz::Entries(pManage->m_mapEttType[ENT_RANGE])) {
    auto* e = static_cast<CQzEntityObj*>(value);
    // Filing under the range kind does not prove the class, and the cast below relies on it.
    if (!e->IsKindOf(RUNTIME_CLASS(CQzEttRange))) continue;
    if (static_cast<CQzEttRange*>(e)->m_strName == name) ++count;
  }
  return count;
}

// Tests every corner of every polygon and stops at the first one outside. The faces of the box
// count as inside: with x from 0 to 5, a corner at 5 passes and one at 5.01 fails. An entity that
// yields no polygons gives TRUE.
BOOL CQzEttRange::IsPtInCube(CQzEntityObj* e) const {
  if (e == nullptr) return FALSE;
  QzPolygonArray polygons;
  e->GetPolygonArray(polygons, 1);
  for (const CVectorArray& polygon : polygons) {
    for (INT_PTR i = 0; i < polygon.GetSize(); ++i) {
      // Normalizes a copy, so this const method can compare against ordered limits without
      // altering m_range.
      CCubeRange box(m_range.m_pManage);
      box.m_vMin = m_range.m_vMin;
      box.m_vMax = m_range.m_vMax;
      box.Normalize();
      const CVector p = polygon.GetAt(i);
      if (p.x < box.m_vMin.x || p.x > box.m_vMax.x || p.y < box.m_vMin.y || p.y > box.m_vMax.y ||
          p.z < box.m_vMin.z || p.z > box.m_vMax.z)
        return FALSE;
    }
  }
  return TRUE;
}

// Copies the box corners, handles, name and data; the entity base part and the box's model pointer
// keep the target's own values.
CQzEttRange& CQzEttRange::operator=(const CQzEttRange& src) {
  if (this == &src) return *this;
  m_range.m_vMin = src.m_range.m_vMin;
  m_range.m_vMax = src.m_range.m_vMax;
  m_arrUniqId.Copy(src.m_arrUniqId);
  m_strName = src.m_strName;
  m_strData = src.m_strData;
  m_nData = src.m_nData;
  return *this;
}

// Two opposite corners are enough to bound an axis-aligned box.
void CQzEttRange::GetRange(CCubeRange& range) {
  range.Apply(m_range.m_vMin);
  range.Apply(m_range.m_vMax);
}

// Shifts the box alone; the listed entities are not moved with it.
void CQzEttRange::Move(const CVector& move) {
  m_range.m_vMin = MoveAPoint(m_range.m_vMin, move);
  m_range.m_vMax = MoveAPoint(m_range.m_vMax, move);
}

BOOL CQzEttRange::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  // The early return skips EndCallList, which must be called only for a list that was really
  // begun.
  if (!BeginCallList(type, view)) return TRUE;
  const CVector c = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  const CVector& lo = m_range.m_vMin;
  const CVector& hi = m_range.m_vMax;
  // Saves the lighting switch changed below; the matching glPopAttrib puts it back before the list
  // ends.
  glPushAttrib(GL_ENABLE_BIT);
  if (type == CALL_LIST_LINE) {
    glDisable(GL_LIGHTING);
  } else {
    glEnable(GL_LIGHTING);
  }
  glLineWidth(kLineWidth);
  // The rectangle at the lower z comes first, then the one at the upper z, and the line pairs
  // after them join matching corners: 4 + 4 + 4 = 12 edges.
  ClosedLine({CVector(lo.x, lo.y, lo.z), CVector(hi.x, lo.y, lo.z), CVector(hi.x, hi.y, lo.z),
              CVector(lo.x, hi.y, lo.z)},
             c);
  SetTrans(1.0);
  ClosedLine({CVector(hi.x, hi.y, hi.z), CVector(lo.x, hi.y, hi.z), CVector(lo.x, lo.y, hi.z),
              CVector(hi.x, lo.y, hi.z)},
             c);
  glBegin(GL_LINES);
  Vertex(lo.x, lo.y, lo.z, c);
  Vertex(lo.x, lo.y, hi.z, c);
  Vertex(hi.x, lo.y, lo.z, c);
  Vertex(hi.x, lo.y, hi.z, c);
  Vertex(hi.x, hi.y, lo.z, c);
  Vertex(hi.x, hi.y, hi.z, c);
  Vertex(lo.x, hi.y, lo.z, c);
  Vertex(lo.x, hi.y, hi.z, c);
  qz::gl::EndPrimitiveAndRun();
  glPopAttrib();
  EndCallList(type, view);
  return TRUE;
}

// Does nothing, as two axis-aligned corners cannot describe a turned box.
void CQzEttRange::Rotate(const CVector&, const CVector&, CDPoint) {}

// The fields are read in the order written, and m_range and m_arrUniqId archive themselves in
// either direction. Handles are stored, so GetRangeMap can resolve them only once the model holds
// the entities.
void CQzEttRange::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_nData << m_strName << m_strData;
    m_range.Serialize(ar);
    m_arrUniqId.Serialize(ar);
    return;
  }
  int schema = 0;
  ar >> schema >> m_nData >> m_strName >> m_strData;
  m_range.Serialize(ar);
  m_arrUniqId.Serialize(ar);
}
