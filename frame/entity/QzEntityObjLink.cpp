// CQzEntityObj: the parent chain, hole links, clash tests, the default moves,
// depth band and snaps, the tooltip and the attribute XML.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/auxiliary/QzEttWeld.h"
#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/entity/ViewSnap.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/SpaceLines.h"
#include "platform/win/CodePage.h"

namespace {

// Handles are compared as 32-bit signed values, the form in which the list stores them, so handles
// from 0x80000000 up still match.
int FindHandle(const CLongArray& list, DWORD handle) {
  const int32_t wanted = static_cast<int32_t>(handle);
  for (int i = 0; i < list.GetSize(); ++i) {
    if (*static_cast<const int32_t*>(list.GetAt(i)) == wanted) return i;
  }
  return -1;
}

// The end of the line that lies nearer to p; the end point on a tie.
CVector NearerEnd(const std::pair<CVector, CVector>& line, const CVector& p) {
  return (p - line.first).GetLength() < (p - line.second).GetLength() ? line.first : line.second;
}

}  // namespace

// Climbs m_nParent until the manager finds no entity. The result is never null: without a manager,
// or without a parent, it is this entity.
CQzEntityObj* CQzEntityObj::GetTopParent() const {
  CQzEntityObj* top = const_cast<CQzEntityObj*>(this);
  if (m_pManage == nullptr) return top;
  std::unordered_set<const CQzEntityObj*> seen{top};
  for (CQzEntityObj* parent = m_pManage->GetEtt(top->m_nParent); parent != nullptr;
       parent = m_pManage->GetEtt(top->m_nParent)) {
    // Parent links that form a ring would keep the climb going for ever. With A and B naming each
    // other, the climb from A stops at B.
    if (!seen.insert(parent).second) break;
    top = parent;
  }
  return top;
}

BOOL CQzEntityObj::IsCompVrkObj() const {
  switch (GetTopParent()->m_nEttType) {
    case ENT_COMPHANDRAIL:
    case ENT_COMPSTAIR:
    case ENT_COMPLADDER:
    case ENT_COMPPLATFORM:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CQzEntityObj::IsConnectObj() const { return GetTopParent()->IsConnection(); }

BOOL CQzEntityObj::IsCompObj() const { return GetTopParent()->IsComponent(); }

void CQzEntityObj::AttachHole(CQzEntityObj* hole) {
  if (hole == nullptr) return;
  hole->m_nHostHandle = m_nHandle;
  // The host handle is set on each call, but the hole is listed once, in an int32_t of its own
  // that the list owns and DetachHole deletes.
  if (FindHandle(m_arrHole, hole->m_nHandle) < 0) m_arrHole.Add(new int32_t(static_cast<int32_t>(hole->m_nHandle)));
}

void CQzEntityObj::DetachHole(CQzEntityObj* hole) {
  if (hole == nullptr) return;
  const int slot = FindHandle(m_arrHole, hole->m_nHandle);
  if (slot < 0) return;
  // The slot's removal alone would leak the element the list owns.
  delete static_cast<int32_t*>(m_arrHole.GetAt(slot));
  m_arrHole.RemoveAt(slot);
}

void CQzEntityObj::AttachWeld(DWORD other, CQzEttWeld* weld) {
  if (weld == nullptr) return;
  m_arrWeld.Add(weld->m_nHandle);
  weld->m_hPart1 = m_nHandle;
  weld->m_hPart2 = other;
}

// A partner handle from a file or the host may name nothing: the weld then
// stays registered on this entity alone, so the caller still gets it to
// fill in.
CQzEttWeld* CQzEntityObj::CreateAttachWeld(DWORD other) {
  if (m_pManage == nullptr) return nullptr;
  auto* weld = new CQzEttWeld();
  m_pManage->AddEtt(weld, 1, 1);
  AttachWeld(other, weld);
  CQzEntityObj* partner = m_pManage->GetEtt(other);
  // This second call writes the parts again the other way round: with a partner found, m_hPart1
  // ends as the partner and m_hPart2 as this entity; without one, it is the reverse.
  if (partner != nullptr) partner->AttachWeld(m_nHandle, weld);
  return weld;
}

// Follows welds from entity to entity: with A welded to B and B to C, a call on A gives A, B and
// C, without duplicates and in ascending order of handle. An entity without welds gives an empty
// list, not itself.
void CQzEntityObj::GetObjectsAssem(CDWordArray& handles) const {
  handles.RemoveAll();
  if (m_pManage == nullptr) return;
  std::set<DWORD> found;
  std::unordered_set<const CQzEntityObj*> visited{this};
  std::vector<const CQzEntityObj*> pending{this};
  while (!pending.empty()) {
    const CQzEntityObj* current = pending.back();
    pending.pop_back();
    for (int i = 0; i < current->m_arrWeld.GetSize(); ++i) {
      CQzEntityObj* e = m_pManage->GetEtt(current->m_arrWeld[i]);
      if (e == nullptr || !e->IsKindOf(RUNTIME_CLASS(CQzEttWeld))) continue;
      const auto* weld = static_cast<const CQzEttWeld*>(e);
      for (DWORD part : {weld->m_hPart1, weld->m_hPart2}) {
        // Added before the lookup, so a part handle that names no entity is still reported.
        found.insert(part);
        const CQzEntityObj* joined = m_pManage->GetEtt(part);
        // visited keeps an entity from being queued twice, which ends the walk in a ring of welds.
        if (joined != nullptr && joined != current && visited.insert(joined).second) pending.push_back(joined);
      }
    }
  }
  for (DWORD handle : found) handles.Add(handle);
}

void CQzEntityObj::InsertAttribXML(CString title, CString value) {
  CString item;
  item.Format("<ITEM>\n<TITLE>%s</TITLE>\n<VAL>%s</VAL>\n</ITEM>", title, value);
  m_sAttrXML += item;
}

// The member kind writes its own table (classification, section, top of
// steel and level or grid marks).
CString CQzEntityObj::GetTooltipPropInfoTable() {
  CString text;
  text.Format(
      "<center><h2>%s</h2><br><hr color=blue></center><br>\n<table border=1 bordercolor=red>\n"
      "<tr><td>Index</td><td align=right>%d</td></tr>\n<tr><td>ID</td><td align=right>%s</td></tr>\n",
      GetStringEntType(), m_nIndex, m_sBlockName);
  return text;
}

// Cuts the text to the caller's buffer, and only between characters: with size 5 and a one-byte
// character followed by two two-byte ones, 3 bytes are copied, since the next step would need 5 of
// the 4 available.
void CQzEntityObj::GetTooltipPropInfoTable(char** buffer, int size) {
  if (buffer == nullptr || *buffer == nullptr || size <= 0) return;
  const CString text = GetTooltipPropInfoTable();
  const char* bytes = text.GetString();
  const int length = text.GetLength();
  // The longest run of whole characters that leaves room for the zero.
  int fit = 0;
  while (fit < length) {
    const int step = (IsDBCSLeadByte(static_cast<BYTE>(bytes[fit])) && fit + 1 < length) ? 2 : 1;
    if (fit + step > size - 1) break;
    fit += step;
  }
  std::memcpy(*buffer, bytes, static_cast<size_t>(fit));
  (*buffer)[fit] = '\0';
}

// The sign is that of other against this: handle 7 gives -1 for an other of 5 and 1 for one of 9.
int CQzEntityObj::ShellSortFuncUniq(const CQzEntityObj* other) const {
  if (other->m_nHandle == m_nHandle) return 0;
  return other->m_nHandle < m_nHandle ? -1 : 1;
}

void CQzEntityObj::MoveAllPoint(CVector from, CVector to) {
  Move(to - from);
  RecreateCallList(-1);
}

void CQzEntityObj::MoveOrigin(CVector move, CVector centre, LONG axis, CDPoint cosSin) {
  CVector axisVector;
  if (axis == 0) axisVector = CVector(1.0, 0.0, 0.0);
  if (axis == 1) axisVector = CVector(0.0, 1.0, 0.0);
  if (axis == 2) axisVector = CVector(0.0, 0.0, 1.0);
  // Turning comes first, about a centre given for the old position; moving first would end
  // elsewhere. MoveNRotateAPoint keeps the same order for a point.
  Rotate(centre, axisVector, cosSin);
  Move(move);
}

// Tests the extent along one axis against the band from level - below to level + above. With level
// 3, above 1 and below 0.5 the band is 2.5 to 4; an extent from 2 to 3 fails when whole is set and
// passes otherwise, because it overlaps.
BOOL CQzEntityObj::IsMemberDepthOk(LONG axis, double level, double above, double below, int whole, LONG,
                                   DWORD grid) {
  // Of the grids, only the one named by grid gets as far as the band test.
  if (m_nEttType == ENT_GRIDINFO && m_nHandle != grid) return FALSE;
  CCubeRange range(m_pManage);
  GetRange(range);
  CVector lo = range.m_vMin;
  CVector hi = range.m_vMax;
  if (m_pManage != nullptr) {
    lo = m_pManage->ChangeUCSApplyPosition(lo, 0, 1, -1);
    hi = m_pManage->ChangeUCSApplyPosition(hi, 0, 1, -1);
  }
  double a = 0.0;
  double b = 0.0;
  // Axis 0 tests y and axis 1 tests x, crosswise; a value outside 0 to 2 means no band, and the
  // entity passes.
  switch (axis) {
    case 0: a = lo.y, b = hi.y; break;
    case 1: a = lo.x, b = hi.x; break;
    case 2: a = lo.z, b = hi.z; break;
    default: return TRUE;
  }
  const double bandLow = level - below;
  const double bandHigh = level + above;
  if (whole != 0) {
    return (a >= bandLow && a <= bandHigh && b >= bandLow && b <= bandHigh) ? TRUE : FALSE;
  }
  // The change of coordinates can leave the former minimum above the maximum, so the ends are
  // ordered here; the whole test needs no order because it checks both.
  return (std::min(a, b) <= bandHigh && std::max(a, b) >= bandLow) ? TRUE : FALSE;
}

// Runs the edges of other, closing edge included, against face. A piercing edge sets found to the
// negated smaller distance of its two ends: 0.03 and 0.05 give -0.03. Without one, a positive
// tolerance also catches near misses, such as a corner 0.004 away with a tolerance of 0.01.
BOOL CQzEntityObj::IsCrash(CVectorArray& face, CVectorArray& other, double tolerance, double* depth) {
  const CVector faceNormal;  // zero: the face's own normal
  const int n = other.GetSize();
  bool pierced = false;
  double found = 0.0;
  for (int i = 0; i < n; ++i) {
    const CVector a = other.GetAt(i);
    const CVector b = other.GetAt((i + 1) % n);
    if (!face.IsCrossSeg(a, b, faceNormal, FALSE)) continue;
    pierced = true;
    found = -std::min(face.GetDistPoint(a, faceNormal), face.GetDistPoint(b, faceNormal));
  }
  if (!pierced) {
    if (tolerance > 0.0) {
      found = 1e21;
      for (int i = 0; i < n; ++i) found = std::min(found, face.GetDistPoint(other.GetAt(i), faceNormal));
    } else {
      found = 1e21;
    }
  }
  if (depth != nullptr) *depth = found;
  return found < tolerance ? TRUE : FALSE;
}

// An entity already marked is not tested again, so m_bCrash must be cleared before a new run. The
// first pair that clashes ends the search and marks both entities, and depth belongs to that pair.
// The edges tested are those of other, the faces this entity's own.
BOOL CQzEntityObj::CrashCheck(CQzEntityObj* other, double tolerance, double* depth) {
  if (other == nullptr || other == this || m_bCrash) return FALSE;
  QzPolygonArray mine;
  QzPolygonArray theirs;
  GetPolygonArray(mine, 0);
  other->GetPolygonArray(theirs, 0);
  for (CVectorArray& a : mine) {
    for (CVectorArray& b : theirs) {
      if (IsCrash(a, b, tolerance, depth)) {
        m_bCrash = TRUE;
        other->m_bCrash = TRUE;
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CQzEntityObj::GetOsnapPerPoint(CVector, CVector& out, int& first, CVector base, HWND, LONG, LONG) {
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  QzPolygonArray polygons;
  GetPolygonArray(polygons, 1);
  BOOL stored = FALSE;
  for (const CVectorArray& polygon : polygons) {
    if (polygon.GetSize() == 0) continue;
    const CVector normal = polygon.GetNormal(0);
    CVector foot;
    if (!GetCrossLineToPlane(polygon.GetAt(0), normal, base + centre, normal, &foot)) continue;
    const CVector candidate = foot - centre;
    // A nonzero first means that out holds no candidate yet; clearing it lets calls for further
    // entities compare with this one.
    if (first != 0) {
      out = candidate;
      first = 0;
      stored = TRUE;
    } else if ((out - base + centre).GetLength() < (foot - base + centre).GetLength()) {
      out = candidate;
      stored = TRUE;
    }
  }
  return stored;
}

// Candidates are display points (model less the view's centre vector), as
// the view's matrices and the pick point are.
BOOL CQzEntityObj::GetOsnapCrossLineToFace(CQzEntityObj* other, CVector pick, CVector& out, int& first) {
  if (other == nullptr || other == this || m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  QzLinePairArray lines;
  GetBoundLineArray(lines, 1);
  QzPolygonArray polygons;
  other->GetPolygonArray(polygons, 1);
  // out and first carry the best candidate from call to call; TRUE says only that this call stored
  // a new one.
  BOOL stored = FALSE;
  for (const auto& line : lines) {
    for (const CVectorArray& polygon : polygons) {
      if (polygon.GetSize() == 0) continue;
      // The polygon's plane only: a crossing outside its outline counts.
      CVector crossing;
      if (!IsCrossSegToPlane(polygon.GetAt(0), polygon.GetNormal(0), line.first, line.second, &crossing)) continue;
      if (qz::TakeNearerInView(*m_pManage, pick, crossing - centre, out, first)) stored = TRUE;
    }
  }
  return stored;
}

// The member kind snaps its start-to-end line unless flags has bit 0x100;
// every other kind, and a member asked with that bit, uses its boundary
// lines as here.
BOOL CQzEntityObj::GetOsnapHVCrossPoint(CVector linePoint, CVector lineDir, CVector pick, CVector& out, int& first,
                                        LONG) {
  if (m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  QzLinePairArray lines;
  GetBoundLineArray(lines, 0);
  BOOL stored = FALSE;
  for (const auto& line : lines) {
    CVector onLine;
    CVector onGiven;
    if (!GetNearestLineToLine(line.first, (line.second - line.first).Unit(), linePoint, lineDir, &onLine, &onGiven))
      continue;
    // The two lines may pass at different depths; they count as crossing when their nearest points
    // meet in the view. The snap then takes the point on this entity's line.
    if (!qz::MeetInView(*m_pManage, onLine - centre, onGiven - centre)) continue;
    if (qz::TakeNearerInView(*m_pManage, pick, onLine - centre, out, first)) stored = TRUE;
  }
  return stored;
}

// The lines are taken whole, so the crossing may lie on their extensions.
BOOL CQzEntityObj::GetOsnapBoundCrossPoint(CQzEntityObj* other, CVector pick, CVector& out, int& first) {
  if (other == nullptr || other == this || m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  QzLinePairArray mine;
  GetBoundLineArray(mine, 0);
  QzLinePairArray theirs;
  other->GetBoundLineArray(theirs, 0);
  BOOL stored = FALSE;
  for (const auto& a : mine) {
    for (const auto& b : theirs) {
      CVector onA;
      CVector onB;
      if (!GetNearestLineToLine(a.first, (a.second - a.first).Unit(), b.first, (b.second - b.first).Unit(), &onA,
                                &onB))
        continue;
      if (!qz::MeetInView(*m_pManage, onA - centre, onB - centre)) continue;
      // The reference ends are written only after the candidate is taken; a refused one must not
      // replace the ends that belong to the point in out.
      if (!qz::TakeNearerInView(*m_pManage, pick, onA - centre, out, first)) continue;
      stored = TRUE;
      m_pManage->m_vBoundCrossRef1 = NearerEnd(a, onA);
      m_pManage->m_vBoundCrossRef2 = NearerEnd(b, onA);
    }
  }
  return stored;
}

// The reference line's direction is taken on screen, so that the plane
// stands across the view however the line runs in depth.
BOOL CQzEntityObj::GetOsnapRefCross(CQzEntityObj* other, CVector pick, CVector& out, int& first, HWND wnd, LONG mode,
                                    LONG axis, LONG view) {
  if (other == nullptr || other == this || m_pManage == nullptr) return FALSE;
  // If both entities are reference lines, this one gives the plane and other is cut.
  CQzEntityObj* lineEntity = is(ENT_REFLINE) ? this : (other->is(ENT_REFLINE) ? other : nullptr);
  if (lineEntity == nullptr || !lineEntity->IsKindOf(RUNTIME_CLASS(CQzEttRefLine))) return FALSE;
  const auto* line = static_cast<const CQzEttRefLine*>(lineEntity);
  CQzEntityObj* cut = lineEntity == this ? other : this;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  const CVector seen =
      (qz::InView(*m_pManage, line->m_vecEnd - centre) - qz::InView(*m_pManage, line->m_vecStart - centre)).Unit();
  // Square to both the seen line and the depth direction, so the plane holds both and is met where
  // the cut line seems to cross the reference line.
  const CVector normal = seen.Cross(m_pManage->GetNormalByDepth(wnd, mode, axis, view));
  QzLinePairArray lines;
  cut->GetBoundLineArray(lines, 0);
  BOOL stored = FALSE;
  for (const auto& l : lines) {
    CVector crossing;
    if (!IsCrossSegToPlane(line->m_vecStart, normal, l.first, l.second, &crossing)) continue;
    if (qz::TakeNearerInView(*m_pManage, pick, crossing - centre, out, first)) stored = TRUE;
  }
  return stored;
}
