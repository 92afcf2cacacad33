// The object snap of the view: the candidate search shared by the hover tick
// and the point pick, the fourteen searches, the markers and the measuring
// line. Points are display coordinates (the model less its centre), window
// points pixels with y down.
#include <algorithm>
#include <climits>
#include <cmath>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/3DViewOption.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/String.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/OpenGL.h"
#include "render/actions/QzActionBase.h"
#include "render/view/FrontBufferOverlay.h"
#include "render/view/QzRenderWnd.h"

namespace {

// Carries the snap text to the main window: WPARAM holds a pointer to the text, or null when the
// hover finds no snap.
const UINT kPositionNotice = WM_USER + 10;
// With this bit on, SearchOsnap takes the pick box sized in model units, and the bound-cross and
// line-face searches stop at the pair caps below.
const LONG kBoundCrossBit = 0x0400;
const LONG kLineFaceBit = 0x0800;
// The pairwise searches that the bound-cross bit caps, and their caps.
const int kOuterCap = 11;
// Eleven outer entities with twelve inner ones limit a capped search to 132 pair visits, however
// many entities the pick box brings in.
const int kInnerCap = 12;
const CVector kWhite(1.0, 1.0, 1.0);
const CVector kMagenta(1.0, 0.0, 1.0);

void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

double PixelDistance(const CPoint& a, const CPoint& b) {
  // Converted before subtracting, so that neither the difference nor its square can overflow the
  // integer type of the pixel coordinates.
  const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
  const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
  return std::sqrt(dx * dx + dy * dy);
}

// The side of the pick box that covers 0.4 model units: a quotient beyond
// the int range (an extreme zoom) is clamped, since converting it would be
// undefined; such a box covers the whole window anyway.
int PickSide(double pixelLength) {
  // A pixel length of 0.05 gives a side of 8 pixels and 0.03 gives 13, since the fraction is cut
  // off.
  const double side = std::trunc(0.4 / pixelLength);
  // The test is negated so that a NaN quotient enters the branch as well. A pixel length of zero
  // gives +infinity and so INT_MAX, while a negative infinity goes on to the INT_MIN test below.
  if (!(side < static_cast<double>(INT_MAX))) return side < 0.0 ? INT_MIN : INT_MAX;
  if (side <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(side);
}

// The entities of a snap map in map order.
template <typename Visit>
int ForEachEntity(CMapPtrToPtr* entities, Visit visit) {
  // The map's keys are the entity pointers; the values are not used. The walk goes on after a hit,
  // because a later entity may still improve the caller's best point. The result is 1 when at
  // least one visit succeeded and 0 for a null map.
  int found = 0;
  if (entities == nullptr) return 0;
  for (auto [key, value] : qz::Entries(*entities)) found |= visit(static_cast<CQzEntityObj*>(key)) ? 1 : 0;
  return found;
}

// Every pair (A, B) of the map, B = A included; capped counts outer and inner
// entities when cap is set.
template <typename Visit>
int ForEachPair(CMapPtrToPtr* entities, bool cap, Visit visit) {
  // Both orders of a pair are visited, as well as an entity with itself, so three entities make
  // nine visits without the cap and the cost grows with the square of the count.
  int found = 0;
  if (entities == nullptr) return 0;
  int outer = 0;
  for (auto [a, va] : qz::Entries(*entities)) {
    if (cap && outer++ >= kOuterCap) break;
    int inner = 0;
    for (auto [b, vb] : qz::Entries(*entities)) {
      if (cap && inner++ >= kInnerCap) break;
      found |= visit(static_cast<CQzEntityObj*>(a), static_cast<CQzEntityObj*>(b)) ? 1 : 0;
    }
  }
  return found;
}

// The one position text all views share; the host gets a pointer into it.
CString& PositionText() {
  // Static, so that the pointer handed to the host outlives the call that formatted the text. The
  // next hover that finds a new snap point overwrites it.
  static CString text;
  return text;
}

void SendPosition(const char* text) {
  // SendMessage returns after the window has handled the message, so the caller does not reformat
  // the text in the meantime. Without a main window the notice is dropped.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(kPositionNotice, reinterpret_cast<WPARAM>(text), 0);
}

// GL_LINES joins the points two by two, so the order matters: {a1, a3, a2, a4} draws the two
// diagonals of a square, not its sides.
void Lines(std::initializer_list<CVector> points) {
  glBegin(GL_LINES);
  for (const CVector& p : points) Vertex(p);
  glEnd();
}

void Strip(GLenum mode, std::initializer_list<CVector> points) {
  glBegin(mode);
  for (const CVector& p : points) Vertex(p);
  glEnd();
}

}  // namespace

// ---------------------------------------------------------------------------
// The searches

int CQzRenderWnd::GetEndPoint(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  // The single-entity searches share this pattern: best starts at the reference and passes from
  // entity to entity, carrying the result so far. The snap offset is added after the walk, so the
  // entities work on unshifted points. *result is written even when nothing was found, so a caller
  // must go by the return value.
  CVector best = reference;
  int first = 1;
  const int found = ForEachEntity(entities, [&](CQzEntityObj* e) { return e->GetOsnapEndPoint(reference, best, first); });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetEndPointBound(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  const int found =
      ForEachEntity(entities, [&](CQzEntityObj* e) { return e->GetOsnapEndPointBound(reference, best, first); });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetPerPoint(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  // A perpendicular needs a base point to start from; without one the search fails and leaves
  // *result untouched.
  if (m_bFirstPoint == 0) return 0;
  // With the reference on the base point itself no entity is asked, and the reference is handed
  // back without the snap offset.
  if (reference == m_vBasePoint) {
    *result = reference;
    return 0;
  }
  CVector best = reference;
  int first = 1;
  const LONG kind = GetCurViewKind();
  const LONG type = GetCurViewType();
  const int found = ForEachEntity(entities, [&](CQzEntityObj* e) {
    return e->GetOsnapPerPoint(reference, best, first, m_vBasePoint, m_hWnd, kind, type);
  });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetNearPoint(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  const int found =
      ForEachEntity(entities, [&](CQzEntityObj* e) { return e->GetOsnapNearPoint(reference, best, first, m_hWnd); });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetNearBoundPoint(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  const int found = ForEachEntity(
      entities, [&](CQzEntityObj* e) { return e->GetOsnapNearPointBound(reference, best, first, m_hWnd); });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetMidPoint(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  const int found = ForEachEntity(entities, [&](CQzEntityObj* e) { return e->GetOsnapMidPoint(reference, best, first); });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetCenPoint(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  const int found = ForEachEntity(entities, [&](CQzEntityObj* e) { return e->GetOsnapCenPoint(reference, best, first); });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetNodePoint(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  const int found =
      ForEachEntity(entities, [&](CQzEntityObj* e) { return e->GetOsnapNodePoint(reference, best, first); });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetCrossPoint(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  // The pairs are not capped here, even with the bound-cross bit on: 20 entities cost 400 visits.
  const int found = ForEachPair(entities, false, [&](CQzEntityObj* a, CQzEntityObj* b) {
    return a->GetOsnapCrossPoint(b, reference, best, first);
  });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetBoundCross(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  // The cap follows the mode bit, not the number of entities, because the same bit makes
  // SearchOsnap change the pick box, which can then bring in far more entities than the usual one.
  const bool cap = (m_nOsnapMode & kBoundCrossBit) != 0;
  const int found = ForEachPair(entities, cap, [&](CQzEntityObj* a, CQzEntityObj* b) {
    return a->GetOsnapBoundCrossPoint(b, reference, best, first);
  });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetLineAndFace(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  const bool cap = (m_nOsnapMode & kBoundCrossBit) != 0;
  const int found = ForEachPair(entities, cap, [&](CQzEntityObj* a, CQzEntityObj* b) {
    return a->GetOsnapCrossLineToFace(b, reference, best, first);
  });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetAxisNearPoint(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  // Works in two stages: first the places where an axis line through the base point crosses an
  // entity, then the axis lines themselves near the eye ray. Without a base point there is no line
  // to follow.
  if (m_bFirstPoint == 0) return 0;
  const CVector axes[3] = {ChangeUCSApplyPosition(CVector(1, 0, 0), 1, 0),
                           ChangeUCSApplyPosition(CVector(0, 1, 0), 1, 0),
                           ChangeUCSApplyPosition(CVector(0, 0, 1), 1, 0)};
  // The base point is in display coordinates; adding the view's centre turns it back into model
  // coordinates for the entities.
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(m_nViewIndex) : CVector();
  const CPoint at = ExtToClient(reference);
  CVector best = reference;
  int first = 1;
  const CVector tracked = GetVHNearPoint(at, 1);
  const int crossed = ForEachEntity(entities, [&](CQzEntityObj* e) {
    int any = 0;
    for (const CVector& axis : axes) {
      // The compound assignment does not short-circuit, so an entity is tried against all three
      // axes even after one has crossed it.
      any |= e->GetOsnapHVCrossPoint(m_vBasePoint + centre, axis, tracked, best, first, m_nOsnapMode) ? 1 : 0;
    }
    return any != 0;
  });
  if (crossed != 0) {
    *result = best + m_vOsnapOffset;
    return 1;
  }
  // No entity crossing: the point of an axis line through the base point
  // nearest the eye ray, when it lies within 10 pixels of it.
  int found = 0;
  const CVector eye = ClientToExt(at, 0);
  const CVector look = GetNormalByDepth(m_hWnd, 2, 0);
  for (const CVector& axis : axes) {
    CVector onRay;
    CVector onAxis;
    // onRay and onAxis are the points where the eye ray and the axis line come closest. Their gap
    // is then judged in window pixels, so the reach stays the same at any zoom.
    if (!GetNearestLineToLine(eye, look, m_vBasePoint, axis, &onRay, &onAxis)) continue;
    if (!(PixelDistance(ExtToClient(onRay), ExtToClient(onAxis)) < 10.0)) continue;
    // A segment reaching 1e10 both ways from the base point stands for the axis line, so d1 and d2
    // measure how far the two near points lie from the axis.
    const CVector s1 = m_vBasePoint - axis * 1e10;
    const CVector s2 = m_vBasePoint + axis * 1e10;
    const double d1 = GetDistPointToSeg(onRay, s1, s2);
    const double d2 = GetDistPointToSeg(onAxis, s1, s2);
    if (d1 < 1e-05 || d2 < 1e-05) {
      // An axis that passes replaces the result of an earlier one, so with two in reach the later
      // in x, y, z order holds. It is kept in m_vSnapAxis because the marker of kind 12 draws its
      // line.
      best = d1 < d2 ? onRay : onAxis;
      m_vSnapAxis = axis;
      found = 1;
    }
  }
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetRefCross(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  CVector best = reference;
  int first = 1;
  const LONG kind = GetCurViewKind();
  const LONG type = GetCurViewType();
  const int found = ForEachPair(entities, false, [&](CQzEntityObj* a, CQzEntityObj* b) {
    return a->GetOsnapRefCross(b, reference, best, first, m_hWnd, kind, type, m_nViewIndex);
  });
  *result = best + m_vOsnapOffset;
  return found;
}

int CQzRenderWnd::GetHVCross(CMapPtrToPtr* entities, CVector reference, CVector* result) {
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(m_nViewIndex) : CVector();
  // GetVHNearPoint pulls the cursor onto the axis along which it lies farther from the base point.
  // In mode 1, a cursor 5 along x and 2 along y from the base gives the foot on x, so the entities
  // are crossed with the UCS x line.
  const CVector tracked = GetVHNearPoint(ExtToClient(reference), m_nVHDraw);
  const CVector direction = (tracked - m_vBasePoint).Unit();
  CVector best = reference;
  int first = 1;
  const int found = ForEachEntity(entities, [&](CQzEntityObj* e) {
    return e->GetOsnapHVCrossPoint(m_vBasePoint + centre, direction, tracked, best, first, m_nOsnapMode);
  });
  *result = best + m_vOsnapOffset;
  return found;
}

void CQzRenderWnd::GetArrayByType(CMapPtrToPtr* entities, TYPE_ENTITY_OBJ kind, CPtrArray* out) {
  if (entities == nullptr || out == nullptr) return;
  for (auto [key, value] : qz::Entries(*entities)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    // An invisible component is skipped together with its children; the children of a visible one
    // are taken without a visibility test of their own.
    if (!e->IsVisible()) continue;
    // A component that is itself of the wanted kind is added whole and not opened. Other
    // components are searched one level deep.
    if (e->m_nEttType == kind) {
      out->Add(e);
      continue;
    }
    CQzEttComponent* component = qz::AsComponent(e);
    if (component == nullptr || m_pManage == nullptr) continue;
    const CPtrList& children = component->GetEntityList();
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
      // The child list holds handles, not pointers, so a child is resolved through the manager,
      // and a handle that yields null is passed over.
      const auto handle = qz::KeyHandle(children.GetNext(pos));
      CQzEntityObj* child = m_pManage->GetEtt(handle);
      if (child != nullptr && child->m_nEttType == kind) out->Add(child);
    }
  }
}

// ---------------------------------------------------------------------------
// The candidate search

void CQzRenderWnd::SelectOsnapEntities(CSize box, LONG maxHits, CMapPtrToPtr* entities) {
  // Selects at the last mouse position, the same point from which SearchOsnap measures its
  // distances.
  SelectionPoint(m_ptLastMouse, box, maxHits, 0, entities, 1, 0, 1, 0);
}

// Runs the enabled searches on the entities at the cursor and keeps the candidate nearest to it in
// pixels. Returns the table index, which doubles as the marker kind, or OSNAP_TABLE_SIZE for the
// tracking search. A result of -1 means no snap and leaves *found untouched.
LONG CQzRenderWnd::SearchOsnap(LONG maxHits, CVector reference, CVector* found) {
  const CSize box = (m_nOsnapMode & (kBoundCrossBit | kLineFaceBit)) != 0
                        ? CSize(PickSide(m_dPixelLength), PickSide(m_dPixelLength))
                        : m_sizeSelection;
  CMapPtrToPtr entities(10);
  SelectOsnapEntities(box, maxHits, &entities);
  if (entities.GetCount() == 0) return -1;

  LONG winner = -1;
  double nearest = 0.0;
  auto consider = [&](LONG index, const CVector& candidate) {
    double distance = PixelDistance(ExtToClient(candidate), m_ptLastMouse);
    // These three kinds carry a handicap so that a more definite point nearby wins. With a
    // rectangle size of 5, a candidate of kind 3 at 2 pixels counts as 7 and loses to one of kind
    // 0 at 6.
    if (index == 3 || index == 4 || index == 12) distance += static_cast<double>(m_nSelectionRectSize);
    // The comparison is strict, so at equal distance the candidate found first, the one with the
    // lower table index, stays.
    if (winner < 0 || distance < nearest) {
      winner = index;
      nearest = distance;
      *found = candidate;
    }
  };
  // While tracking from a base point the table is not consulted: a tracking search without a hit
  // means no snap, not an ordinary one.
  if (m_bFirstPoint != 0 && m_nVHDraw != 0) {
    CVector candidate;
    if (GetHVCross(&entities, reference, &candidate) != 0) consider(OSNAP_TABLE_SIZE, candidate);
    return winner;
  }
  for (LONG i = 0; i < OSNAP_TABLE_SIZE; ++i) {
    const OSNAP_ENTRY& entry = m_OsnapTable[i];
    if ((m_nOsnapMode & entry.m_nBit) == 0) continue;
    CVector candidate;
    if ((this->*entry.m_pfnSnap)(&entities, reference, &candidate) != 0) consider(i, candidate);
  }
  return winner;
}

int CQzRenderWnd::GetOSnapPoint(CVector& point, const CRect&, LONG, LONG maxHits) {
  if (m_nOsnapMode == 0) return 0;
  CVector found;
  // Must run before the mode is restored, since the search reads m_nOsnapMode. The incoming point
  // is the reference and keeps its value when nothing is found.
  const LONG winner = SearchOsnap(maxHits, point, &found);
  // A one-shot mode serves one pick, found or not.
  RestoreOsnapMode();
  m_nOsnapOnlyMode = 0;
  if (winner < 0) return 0;
  point = found;
  const LONG kind = GetCurViewKind();
  // Views of this kind get no projection: the snapped point is returned as found.
  if (kind == 2) return 1;

  // Onto the working plane of a plan or elevation view.
  const QZ_3DVIEW_OPTION* record = GetCurViewOption();
  const LONG type = GetCurViewType();
  const double offset = record != nullptr ? record->m_dDepth1 : 0.0;
  const LONG index = record != nullptr ? record->m_nDepthParam1 : -1;
  CQzEttGridInfo* grid = nullptr;
  // An index of -1 means that the plane comes from the plain offset in the record; otherwise
  // m_nDepthParam2 is the handle of the grid that the index refers to.
  if (record != nullptr && m_pManage != nullptr && index != -1) {
    CQzEntityObj* e = m_pManage->GetEtt(static_cast<DWORD>(record->m_nDepthParam2));
    if (e != nullptr && e->is(ENT_GRIDINFO)) grid = dynamic_cast<CQzEttGridInfo*>(e);
  }
  // Checks the stored index against the grid's present list, so an index that does not fit falls
  // back to the offset instead of reading outside the array.
  auto inside = [&](INT_PTR size) { return grid != nullptr && index >= 0 && index < size; };
  CVector onPlane;
  if (kind == 0) {
    const bool bound = inside(grid != nullptr ? grid->m_arrLevel.GetSize() : 0);
    onPlane = CVector(0, 0, bound ? *static_cast<const double*>(grid->m_arrLevel.GetAt(index)) : offset);
  } else if (kind == 1 && type == 0) {
    onPlane = inside(grid != nullptr ? grid->m_arrYLineStart.GetSize() : 0) ? grid->m_arrYLineStart.GetAt(index)
                                                                           : CVector(0, offset, 0);
  } else if (kind == 1 && type == 1) {
    onPlane = inside(grid != nullptr ? grid->m_arrXLineStart.GetSize() : 0) ? grid->m_arrXLineStart.GetAt(index)
                                                                           : CVector(offset, 0, 0);
  }
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(m_nViewIndex) : CVector();
  // The snapped point is in display coordinates, so the plane point loses the centre after its UCS
  // conversion.
  const CVector planePoint = ChangeUCSApplyPosition(onPlane, 1, 1) - centre;
  const CVector normal = GetPlanVector();
  // The line runs along the plane's own normal, so the point drops perpendicularly. With height 3,
  // a z normal, an unrotated UCS and a zero centre, (2, 5, 7) becomes (2, 5, 3).
  GetCrossLineToPlane(planePoint, normal, point, normal, &point);
  return 1;
}

void CQzRenderWnd::CheckOsnapSub(LONG) {
  if (m_nOsnapMode == 0 && m_nOsnapOnlyMode == 0) return;
  // The mode is saved once, 0 (snapping off) too, so that a one-shot mode in
  // force is never saved in its place.
  if (!m_bOsnapModeHeld && m_nOsnapModeSaved == 0) {
    m_nOsnapModeSaved = m_nOsnapMode;
    m_bOsnapModeHeld = TRUE;
  }
  if (m_nOsnapOnlyMode != 0) m_nOsnapMode = m_nOsnapOnlyMode;

  CVector found;
  const LONG winner = SearchOsnap(3, ClientToExt(m_ptLastMouse, 0), &found);
  if (winner < 0) {
    ResetOsnapCursor();
    SendPosition(nullptr);
    return;
  }
  const CPoint at = ExtToClient(found);
  // The marker already stands on this pixel, so it is not redrawn and the text is not sent again.
  if (at == m_ptOsnapMarker[0]) return;
  const bool offset = !m_vOsnapOffset.IsZero();
  // Both old markers go before either new one is drawn: they share the
  // current marker kind, which drawing the new marker 0 replaces.
  DrawOSnapCursor(m_ptOsnapMarker[0], 0, -1, 0, kWhite);
  if (offset) DrawOSnapCursor(m_ptOsnapMarker[1], 0, -1, 1, kWhite);
  DrawOSnapCursor(at, 1, winner, 0, kWhite);
  m_ptOsnapMarker[0] = at;
  if (offset) {
    // Marker 0 stands on the point with the snap offset, marker 1 on the snapped point before the
    // offset was added.
    const CPoint own = ExtToClient(found - m_vOsnapOffset);
    DrawOSnapCursor(own, 1, winner, 1, kWhite);
    m_ptOsnapMarker[1] = own;
  }

  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(m_nViewIndex) : CVector();
  // Adding the centre gives model coordinates, which are then expressed in the UCS and scaled for
  // display: 1.25 is shown as 1250.000.
  const CVector p = ChangeUCSApplyPosition(found + centre, 0, 1) * 1000.0;
  CString& text = PositionText();
  text.Format("Position : x=%.3f,  y=%.3f,  z=%.3f", p.x, p.y, p.z);
  if (m_bFirstPoint != 0) {
    CString dist;
    // Both points are in display coordinates, so the centre cancels out and needs no correction.
    dist.Format(" - Dist : %.3f", (found - m_vBasePoint).GetLength() * 1000.0);
    text += dist;
  }
  SendPosition(static_cast<const char*>(text));
}

void CQzRenderWnd::ResetOsnapCursor() {
  // Callers such as the repaint of every view may run outside the drawing
  // bracket; the bracket nests.
  OpenGLRenderStart();
  DrawOSnapCursor(m_ptOsnapMarker[0], 0, -1, 0, kWhite);
  // Stands for no marker: a snap inside the window cannot equal it, so the next hover gets past
  // its same-pixel test and draws afresh.
  m_ptOsnapMarker[0] = CPoint(-1, -1);
  if (!m_vOsnapOffset.IsZero()) {
    DrawOSnapCursor(m_ptOsnapMarker[1], 0, -1, 1, kWhite);
    m_ptOsnapMarker[1] = CPoint(-1, -1);
  }
  OpenGLRenderEnd();
}

// ---------------------------------------------------------------------------
// Markers and the measuring line

void CQzRenderWnd::DrawOSnapCursor(const CPoint& at, int draw, LONG kind, LONG marker, CVector colour) {
  if (marker < 0 || marker > 1) return;
  // XOR toggles: a marker is never drawn or erased twice.
  if ((draw != 0) == (m_bOsnapMarkerDrawn[marker] != 0)) return;
  // An erase passes -1 and so repeats the shape last drawn; a different shape would leave both on
  // the screen.
  if (kind >= 0) m_nOsnapMarkerKind = kind;
  if (m_nOsnapMarkerKind < 0) return;

  const LONG s = m_nSelectionRectSize;
  const LONG x = at.x;
  const LONG y = at.y;
  const CVector c = ClientToExt(at, 0);
  // The a points are the corners of a square reaching s pixels from the centre, the b points of
  // one twice as large. With s = 5 at (100, 80), a1 is pixel (95, 75), a3 (105, 85) and b1 (90,
  // 70).
  const CVector a1 = ClientToExt(CPoint(x - s, y - s), 1);
  const CVector a2 = ClientToExt(CPoint(x - s, y + s), 1);
  const CVector a3 = ClientToExt(CPoint(x + s, y + s), 1);
  const CVector a4 = ClientToExt(CPoint(x + s, y - s), 1);
  const CVector b1 = ClientToExt(CPoint(x - 2 * s, y - 2 * s), 1);
  const CVector b2 = ClientToExt(CPoint(x - 2 * s, y + 2 * s), 1);
  const CVector b3 = ClientToExt(CPoint(x + 2 * s, y + 2 * s), 1);
  const CVector b4 = ClientToExt(CPoint(x + 2 * s, y - 2 * s), 1);
  const CVector m = (a1 + a4) * 0.5;

  {
    // Under XOR the same strokes in the same colour restore the pixels, so one path both draws and
    // erases. An erase must therefore get the colour used for drawing.
    qz::FrontBufferOverlay overlay(2.0, colour, GL_XOR);
    auto magenta = [] { glColor3d(kMagenta.x, kMagenta.y, kMagenta.z); };
    auto cross = [&] { Lines({a1, a3, a2, a4}); };
    switch (m_nOsnapMarkerKind) {
      case 0: Strip(GL_LINE_LOOP, {b1, b2, b3, b4}); break;
      case 1: Strip(GL_LINE_LOOP, {a1, a2, a3, a4}); break;
      case 2: Strip(GL_LINE_STRIP, {a1, a2, a3}); break;
      // Kinds 4 and 6 fall through to the shapes of 3 and 5 and differ from them in colour alone.
      case 4: magenta(); [[fallthrough]];
      case 3: Strip(GL_LINE_STRIP, {a1, a3, a2, a4, a1}); break;
      case 6: magenta(); [[fallthrough]];
      case 5: Strip(GL_LINE_STRIP, {m, a2, a3, m}); break;
      case 7:
        Strip(GL_LINE_LOOP, {a1, a2, a3, a4});
        cross();
        break;
      case 8:
      case 11: cross(); break;
      case 10:
      case 13:
        magenta();
        cross();
        break;
      case 9: {
        // The two ends are taken when drawing and kept as pixels, so the erase retraces the same
        // lines even if the manager's reference points have changed since.
        if (draw != 0 && m_pManage != nullptr) {
          const CVector centre = m_pManage->GetcbCenterVector(m_nViewIndex);
          m_ptBoundCrossEnd[0] = ExtToClient(m_pManage->m_vBoundCrossRef1 - centre);
          m_ptBoundCrossEnd[1] = ExtToClient(m_pManage->m_vBoundCrossRef2 - centre);
        }
        GLint pattern = 0xFFFF;
        GLint factor = 1;
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0xCCCC);
        Lines({ClientToExt(m_ptBoundCrossEnd[0], 0), c, ClientToExt(m_ptBoundCrossEnd[1], 0), c});
        glLineStipple(factor, static_cast<GLushort>(pattern));
        glDisable(GL_LINE_STIPPLE);
        magenta();
        cross();
        break;
      }
      case 12: {
        // The line of the axis drawn, so that it erases after the axis changed.
        if (draw != 0) m_vDrawnAxis = m_vSnapAxis;
        Lines({m_vBasePoint - m_vDrawnAxis * 100000.0, m_vBasePoint + m_vDrawnAxis * 100000.0});
        magenta();
        Strip(GL_LINE_STRIP, {a1, a3, a2, a4, a1});
        break;
      }
      case 14: Lines({b1, b3, b2, b4}); break;
      default: break;
    }
    m_bOsnapMarkerDrawn[marker] = draw;
  }
}

void CQzRenderWnd::DrawLine(const CVector& a, const CVector& b, double width, CVector colour, int logicOp) {
  // Saves the line state before the overlay sets its width; the inner braces end the overlay
  // before the state is popped.
  glPushAttrib(GL_LINE_BIT);
  {
    qz::FrontBufferOverlay overlay(width, colour, static_cast<GLenum>(logicOp));
    Lines({a, b});
    // Ends that agree within 0.1 get no length label. A length of 2.5 is written as 2500.00 at the
    // middle of the line.
    if (!CQzEntityObj::EQUAL_Vec(a, b, 0.1)) {
      CString length;
      length.Format("%.2f", (b - a).GetLength() * 1000.0);
      const CVector mid = (a + b) * 0.5;
      glRasterPos3d(mid.x, mid.y, mid.z);
      FontPuts(m_pManage != nullptr ? static_cast<int>(m_pManage->m_nFontBaseBold) : 0,
               static_cast<const char*>(length));
    }
  }
  glPopAttrib();
}

void CQzRenderWnd::DrawLine(const CPoint& a, const CPoint& b, double width, CVector colour, int logicOp) {
  DrawLine(ClientToExt(a, 0), ClientToExt(b, 0), width, colour, logicOp);
}

int CQzRenderWnd::GetMatchPointByDepth(CPoint at, CVector& point) {
  const LONG kind = GetCurViewKind();
  const LONG type = GetCurViewType();
  if (kind != 0 && kind != 1) return 0;
  const CVector farPoint = ClientToExt(at, 1);
  const CVector nearPoint = ClientToExt(at, 0);
  const CVector ray = (nearPoint - farPoint).Unit();
  const QZ_3DVIEW_OPTION* record = GetCurViewOption();
  const double offset = record != nullptr ? record->m_dDepth1 : 0.0;
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(m_nViewIndex) : CVector();
  CVector planePoint;
  CVector normal;
  if (kind == 1 && type == 0) {
    SetViewPos(static_cast<VIEW_POS>(4));
    // Less the centre, the offset becomes a display coordinate: an offset of 12 with a centre at y
    // = 10 puts the plane at y = 2.
    planePoint = CVector(0, offset - centre.y, 0);
    normal = CVector(0, 1, 0);
  } else if (kind == 1 && type == 1) {
    SetViewPos(static_cast<VIEW_POS>(2));
    planePoint = CVector(offset - centre.x, 0, 0);
    normal = CVector(1, 0, 0);
  } else if (kind == 0) {
    SetViewPos(static_cast<VIEW_POS>(0));
    planePoint = CVector(0, 0, offset - centre.z);
    normal = CVector(0, 0, 1);
  } else {
    return 0;  // an elevation of another side has no plane here
  }
  CVector crossing;
  // point is written only when the ray meets the plane.
  if (GetCrossLineToPlane(planePoint, normal, farPoint, ray, &crossing)) {
    // Exactly on the plane, whatever the rounding of the crossing.
    if (normal.y != 0.0) crossing.y = planePoint.y;
    if (normal.x != 0.0) crossing.x = planePoint.x;
    if (normal.z != 0.0) crossing.z = planePoint.z;
    point = crossing;
  }
  return 1;
}

int CQzRenderWnd::IsEnableContextMeun() {
  CQzActionBase* action = GetAction(m_nActionType);
  return action != nullptr ? action->TestAndSetFlag() : 0;
}
