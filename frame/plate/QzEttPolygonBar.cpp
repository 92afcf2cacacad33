/*
 * Builds the surface mesh of a bolt from a small parameter record. The setters only fill the
 * record and its type; the mesh is made when a view's face or line list is requested.
 * CreateBarFace then turns the record into prisms, each put together from two caps and a ring of
 * side quads, and the face class draws them. The face data are cleared after each accepted
 * request, so the record is what lasts between builds.
 */
#include "frame/plate/QzEttPolygonBar.h"

#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttPolygonBar, CQzEttFace)

namespace {

const int kSchema = 0;

// The default bolt's fixed parts.
const int kDefaultHeadSides = 6;
const double kDefaultHeadRadius = 27.0;
const double kDefaultHeadLength = 20.0;
const int kDefaultShankSides = 12;
const int kDefaultNutSides = 6;
const double kDefaultNutRadius = 25.0;
const double kDefaultNutLength = 15.0;

}  // namespace

CQzEttPolygonBar::CQzEttPolygonBar() { Init(); }

CQzEttPolygonBar::CQzEttPolygonBar(CQzEttManage* pManage) : CQzEttFace(pManage) { Init(); }

// The face copy does not allocate a record, so Init must run before the values are copied. Each
// bar then owns and deletes its own.
CQzEttPolygonBar::CQzEttPolygonBar(const CQzEttPolygonBar& src) : CQzEttFace(src) {
  Init();
  *m_pBar = *src.m_pBar;
}

CQzEttPolygonBar::~CQzEttPolygonBar() { delete m_pBar; }

// Allocates without freeing an earlier record, so it belongs in constructors only.
void CQzEttPolygonBar::Init() { m_pBar = new _polygon_bar(); }

CQzEttPolygonBar& CQzEttPolygonBar::operator=(const CQzEttPolygonBar& src) {
  if (this != &src) CQzEntityObj::operator=(src);
  return *this;
}

void CQzEttPolygonBar::SetPolygonBar(const CVector& base, const CVector& direction, int sides, double radius,
                                     double length) {
  const CVector u = direction.Unit();
  const CVector top = base + u * length;
  CVectorArray b, t;
  // Index 0 of each array is the polygon's centre and the corners follow from 1, which is why the
  // side loop counts from 1.
  GetVecArrRegularPolygon(b, base, u, sides, radius);
  GetVecArrRegularPolygon(t, top, u, sides, radius);
  SetRegularPolygon(b, sides);
  CQzEttFace cap;
  cap.SetRegularPolygon(t, sides);
  *this += cap;
  for (int i = 1; i <= sides; ++i) {
    // The last side closes the ring: with six sides, i = 6 pairs with corner 1.
    const int j = i < sides ? i + 1 : 1;
    CQzEttFace side;
    side.SetRectangle(b.GetAt(j), b.GetAt(i), t.GetAt(i), t.GetAt(j));
    *this += side;
  }
}

void CQzEttPolygonBar::SetBolt(const CVector& pos, const CVector& dir, int headSides, double headRadius,
                               double headLength, int shankSides, double shankRadius, double shankLength) {
  m_pBar->pos = pos;
  m_pBar->dir = dir;
  m_pBar->head_sides = headSides;
  m_pBar->head_radius = headRadius;
  m_pBar->head_length = headLength;
  m_pBar->shank_sides = shankSides;
  m_pBar->shank_radius = shankRadius;
  m_pBar->shank_length = shankLength;
  m_pBar->type = 1;
}

// The shank radius goes to default_radius, and shank_radius keeps its old value; CreateBarFace
// reads the one that fits the type.
void CQzEttPolygonBar::SetBoltDefault(const CVector& pos, const CVector& dir, double shankRadius, double nutOffset,
                                      double shankLength) {
  m_pBar->pos = pos;
  m_pBar->dir = dir;
  m_pBar->default_radius = shankRadius;
  m_pBar->nut_offset = nutOffset;
  m_pBar->shank_length = shankLength;
  m_pBar->type = 2;
}

void CQzEttPolygonBar::CreateBarFace() {
  const _polygon_bar& r = *m_pBar;
  if (r.type != 1 && r.type != 2) return;
  const CVector u = r.dir.Unit();
  // The later prisms go through a bar of their own, whose mesh is then
  // appended: SetPolygonBar starts its own mesh afresh.
  auto append = [&](const CVector& base, const CVector& direction, int sides, double radius, double length) {
    CQzEttPolygonBar part;
    part.SetPolygonBar(base, direction, sides, radius, length);
    *this += part;
  };
  if (r.type == 1) {
    SetPolygonBar(r.pos, u, r.head_sides, r.head_radius, r.head_length);
    append(r.pos, -u, r.shank_sides, r.shank_radius, r.shank_length);
    return;
  }
  // Every build of a default bolt shows all three parts; the record stays type 2.
  SetPolygonBar(r.pos, u, kDefaultHeadSides, kDefaultHeadRadius, kDefaultHeadLength);
  append(r.pos, -u, kDefaultShankSides, r.default_radius, r.shank_length);
  // With pos at the origin, dir = +z and nut_offset 30, the head spans z 0 to 20 and the nut z -30
  // to -45.
  append(r.pos - r.dir * r.nut_offset, -u, kDefaultNutSides, kDefaultNutRadius, kDefaultNutLength);
}

BOOL CQzEttPolygonBar::ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type == CALL_LIST_FACE || type == CALL_LIST_LINE) {
    const bool compiling = m_pManage == nullptr || !m_pManage->IsDrawDirect();
    // The range test must come first, since view indexes the list table; -1 marks a list not yet
    // made.
    const bool shadedBuilt = view >= 0 && view < CQzEttManage::VIEW_COUNT && m_nCallList[view][CALL_LIST_FACE] != -1;
    if (compiling && !shadedBuilt) CreateBarFace();
  }
  CQzEttFace::ExcuteCallList(type, mode, view);
  Clear();
  return TRUE;
}

void CQzEttPolygonBar::Serialize(CArchive& ar) {
  CQzEttFace::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema;
    return;
  }
  // The number is read to keep the archive in step. Resetting the record afterwards stops a reused
  // bar from showing its former bolt.
  int schema = 0;
  ar >> schema;
  *m_pBar = _polygon_bar();
}
