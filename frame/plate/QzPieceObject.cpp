// The piece's data, copying, children, vertex editing, faces and navigation.
#include "frame/plate/QzPieceObject.h"

#include <cmath>

#include "geometry/Arc.h"
#include "geometry/Unfold.h"

int CQzPieceObject::m_bUsePieceLayer = 1;

CQzPieceObject::CQzPieceObject() : CQzPieceObject(nullptr, 0, 0, 1) {}

// PIECE_CONV starts clear, so editing begins on the base list. The cursor bounds of -1 to -1
// contain no vertex index, so a step taken before GetPFirst or GetPLast answers -1.
CQzPieceObject::CQzPieceObject(CQzPieceData* pData, LONG nFirst, LONG nSecond, int nThird)
    : m_nValue1(nFirst),
      m_nValue2(nSecond),
      m_nValue3(nThird),
      m_dScaleHor(1.0),
      m_dScaleVer(1.0),
      m_pPieceData(pData),
      m_nLayer(-1),
      m_nLineColor(-1),
      m_nFaceNum(0),
      m_nFlag(PIECE_2DIM | PIECE_LEFT),
      m_pParent(nullptr),
      m_nCursorMask(0),
      m_nCursorIdx(0),
      m_nCursorLow(-1),
      m_nCursorHigh(-1),
      m_nCursorDir(1),
      m_bIgnoreAngle(0) {}

CQzPieceObject::~CQzPieceObject() {
  // Deleting a child runs this destructor for it too, so the whole tree below the piece goes. A
  // child still listed here belongs to this piece and must not be deleted separately.
  for (int i = 0; i < m_arrChild.GetSize(); ++i) delete GetChild(i);
  m_arrChild.RemoveAll();
}

CQzPieceObject& CQzPieceObject::operator=(const CQzPieceObject& src) {
  if (this == &src) return *this;
  m_nLayer = src.m_nLayer;
  m_nLineColor = src.m_nLineColor;
  m_nFlag = src.m_nFlag;
  m_nFaceNum = src.m_nFaceNum;
  // Only the pointer is taken over: the parent's child list does not gain this piece, so nobody
  // new owns it.
  m_pParent = src.m_pParent;
  m_nValue1 = src.m_nValue1;
  m_nValue2 = src.m_nValue2;
  // The copied flags include PIECE_CONV, so both lists and their faces must come along for the
  // same list to be active here with the same contents.
  for (int k = 0; k < 2; ++k) {
    m_arrPoint[k] = src.m_arrPoint[k];
    m_arrSttFace[k].Copy(src.m_arrSttFace[k]);
    m_arrEndFace[k].Copy(src.m_arrEndFace[k]);
  }
  return *this;
}

void CQzPieceObject::AddChildObj(CQzPieceObject* pChild) { m_arrChild.Add(pChild); }

void CQzPieceObject::SetParentObj(CQzPieceObject* pParent) {
  m_pParent = pParent;
  if (pParent != nullptr) pParent->m_arrChild.Add(this);
}

CQzPiecePoint* CQzPieceObject::AddElement(const CDPoint& pt, __int64 type, LONG index, double length) {
  CQzPiecePointArray& list = Active();
  CQzPiecePoint v(pt, type, length, 1);
  LONG at = index;
  if (index < 0 || index == list.GetSize()) {
    // Appending leaves the existing indexes alone, so only the insertion below has to move face
    // bounds.
    at = static_cast<LONG>(list.Add(v));
  } else {
    list.InsertAt(index, v);
    ShiftFaces(index, 1);
  }
  if (type == PT_ARC || type == 0x4) m_nFlag |= PIECE_ARC;  // 0x4: the unnamed arc marker
  return &list.ElementAt(at);
}

CQzPiecePoint* CQzPieceObject::AddElement(const CDPoint& pt, double radius, LONG index, __int64 type) {
  // In an empty list this is -1 and GetPoint throws, so an arc end needs a vertex before it.
  LONG prev = index < 0 ? GetUpperBound() : GetPrevIdx(index, qz::kPieceOutlineCircle, 1);
  double h = GetArcHeight(GetPoint(prev), pt, std::fabs(radius));
  if (radius <= 0.0) h = -h;
  return AddElement(pt, type, index, h);
}

CQzPiecePoint* CQzPieceObject::AddElement(const CDPoint& centre, double radius, double startDeg, double sweepDeg,
                                          LONG index) {
  const double a = startDeg * 0.017453292519943295;
  const double b = (startDeg + sweepDeg) * 0.017453292519943295;
  // The start must go in first, because the arc end measures its height from the vertex before it.
  // With centre (0, 0), radius 2, start 0 and sweep 90 the two points are (2, 0) and (0, 2); index
  // 3 puts them at 3 and 4. An index equal to the count also works, since index + 1 is then the
  // new count.
  AddElement(CDPoint(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)), PT_LINE, index, 0.0);
  return AddElement(CDPoint(centre.x + radius * std::cos(b), centre.y + radius * std::sin(b)), radius,
                    index < 0 ? -1 : index + 1, PT_ARC);
}

CQzPiecePoint* CQzPieceObject::AddCircle(const CDPoint& centre, double radius) {
  CQzPiecePointArray& list = Active();
  // The radius is kept in the length field, where GetRadius finds it. The circle goes at the end
  // of the list, so no face bound needs shifting.
  return &list.ElementAt(list.Add(CQzPiecePoint(centre, PT_CIRCLE, radius, 0)));
}

void CQzPieceObject::InsertElement(LONG i, const CDPoint& pt, __int64 type, int bBefore) {
  CQzPiecePointArray& list = Active();
  CQzPiecePoint v(pt, type, 0.0, 1);
  if (!bBefore)
    list.InsertAt(i + 1, v);
  else if (i >= list.GetSize())
    list.Add(v);
  else
    list.InsertAt(i, v);
  ShiftFaces(i, 1);
}

void CQzPieceObject::InsertElementOnFace(LONG face, LONG offset, const CDPoint& pt, __int64 type, int bFromStart) {
  CQzPiecePointArray& list = Active();
  CQzPiecePoint v(pt, type, 0.0, 1);
  LONG base;
  if (bFromStart) {
    base = GetSttFace(face);
    LONG at = base + 1 + offset;
    if (at >= list.GetSize())
      list.Add(v);
    else
      list.InsertAt(at, v);
  } else {
    base = GetEndFace(face);
    // An end of 0 means the face runs to the end of the list, so the count serves as base. In a
    // list of 8 with offset 0 the vertex goes in at 8, and the stored 0, being below 8, is not
    // shifted.
    if (base == 0) base = GetObjSize();
    list.InsertAt(base - offset, v);
  }
  ShiftFaces(base, 1);
}

void CQzPieceObject::RemoveElement(LONG i) {
  Active().RemoveAt(i);
  // Removing vertex 3 turns bounds 3 and 5 into 2 and 4: a bound on the removed vertex falls back
  // to the one before it.
  ShiftFaces(i, -1);
}

void CQzPieceObject::SetEnd() {
  if (GetObjSize() > 0) Vertex(GetUpperBound()).SetEnd();
}

void CQzPieceObject::SetEnd(const CDPoint& pt, __int64 type, double length) {
  // Unlike the overload without arguments, this one needs at least one vertex; an empty list gives
  // index -1.
  CQzPiecePoint& last = Vertex(GetUpperBound());
  last.SetPoint(pt);
  last.SetType(type);
  last.SetLength(length);
  last.SetEnd();
}

LONG CQzPieceObject::GetVertexSu(__int64 mask) const {
  // A mask of 0 shares no bit with any type and would count nothing below, so it is answered here.
  if (mask == 0) return GetObjSize();
  return GetObjSizeByPType(mask);
}

LONG CQzPieceObject::GetObjSizeByPType(__int64 mask) const {
  LONG count = 0;
  for (LONG i = 0; i < GetObjSize(); ++i) count += IsPTType(i, mask);
  return count;
}

void CQzPieceObject::GetPointArray(CDPointArray& out) const {
  for (LONG i = 0; i < GetObjSize(); ++i) out.Add(GetPoint(i));
}

void CQzPieceObject::SetFaceRange(LONG start, LONG end) {
  AddSttFace(start);
  AddEndFace(end);
  // The count is shared by the base and working lists, while the bounds go only into the active
  // list's arrays.
  ++m_nFaceNum;
}

// A face takes two calls, its start and then its end. Until the end is added the face is not
// counted, and ShiftFaces may leave its start where it is.
void CQzPieceObject::SetFace(LONG a, int bStart, LONG b) {
  if (bStart) {
    AddSttFace(a + b);
  } else {
    AddEndFace(a + b);
    ++m_nFaceNum;
  }
}

void CQzPieceObject::ShiftFaces(LONG i, LONG d) {
  CDWordArray& stt = SttFaces();
  CDWordArray& end = EndFaces();
  for (LONG f = 0; f < m_nFaceNum; ++f) {
    // The size tests are needed because the one face count may exceed the active list's arrays.
    // Bounds are unsigned but compared as signed; adding -1 wraps round to the right value, so 5
    // becomes 4.
    if (f < end.GetSize() && static_cast<LONG>(end.GetAt(f)) >= i) end.SetAt(f, end.GetAt(f) + d);
    if (f < stt.GetSize() && static_cast<LONG>(stt.GetAt(f)) >= i) stt.SetAt(f, stt.GetAt(f) + d);
  }
}

LONG CQzPieceObject::GetPrevIdx(LONG i, __int64 mask, LONG n) const {
  // Counting stops at the wrap: with five vertices, mask 0 and i = 1, both n = 2 and n = 3 give 4.
  LONG found = 0;
  for (LONG k = i - 1; k >= 0; --k) {
    if ((mask == 0 || Vertex(k).Matches(mask)) && ++found == n) return k;
  }
  // Past index 0: the last index, or the last vertex that matches when the
  // last one does not (a circle after the outline is no outline vertex).
  for (LONG k = GetUpperBound(); k >= 0; --k) {
    if (mask == 0 || Vertex(k).Matches(mask)) return k;
  }
  return GetUpperBound();
}

LONG CQzPieceObject::GetNextIdx(LONG i, __int64 mask, LONG n) const {
  // When only vertex i matches, the wrap answers i itself. With no match, or an empty list, the
  // answer is 0, so callers must make sure a match exists, as DrawPieceOutline does by counting
  // first.
  LONG found = 0;
  for (LONG k = i + 1; k < GetObjSize(); ++k) {
    if ((mask == 0 || Vertex(k).Matches(mask)) && ++found == n) return k;
  }
  // Past the end: 0, or the first vertex that matches when vertex 0 does not
  // (a control corner at vertex 0 is no outline vertex).
  for (LONG k = 0; k < GetObjSize(); ++k) {
    if (mask == 0 || Vertex(k).Matches(mask)) return k;
  }
  return 0;
}

LONG CQzPieceObject::Step(LONG i, bool forward) const {
  const LONG n = GetObjSize();
  LONG j = i;
  // Each index at most once, whatever the bounds.
  for (LONG tries = 0; tries < n; ++tries) {
    if (forward)
      j = j + 1 >= n ? 0 : j + 1;
    else
      j = j - 1 < 0 ? n - 1 : j - 1;
    // With bounds 2 to 5 in a list of 8, a forward step from 5 reaches 6 and ends. With bounds 0
    // to 7 the step from 7 wraps to 0, which is inside, so a caller walking the whole list must
    // stop by itself.
    if (j < m_nCursorLow || j > m_nCursorHigh || j == i) return -1;
    if (m_nCursorMask == 0 || Vertex(j).Matches(m_nCursorMask)) return j;
  }
  return -1;
}

LONG CQzPieceObject::GetPFirst(__int64 mask, LONG low, LONG high) {
  m_nCursorMask = mask;
  m_nCursorLow = low;
  m_nCursorHigh = high;
  m_nCursorDir = 1;
  m_nCursorIdx = low;
  // The cursor already stands at low, so when nothing matches the answer is -1 and the cursor
  // stays there. A mask of 0 returns low without looking at the list.
  if (mask == 0 || Vertex(low).Matches(mask)) return low;
  return GetPNext(1);
}

LONG CQzPieceObject::GetPLast(__int64 mask, LONG low, LONG high) {
  m_nCursorMask = mask;
  m_nCursorLow = low;
  m_nCursorHigh = high;
  m_nCursorDir = 0;
  m_nCursorIdx = high;
  if (mask == 0 || Vertex(high).Matches(mask)) return high;
  // The direction set above makes this step go down from high.
  return GetPNext(1);
}

LONG CQzPieceObject::GetPNext(LONG n) {
  LONG j = m_nCursorIdx;
  for (LONG k = 0; k < n; ++k) {
    j = Step(j, m_nCursorDir != 0);
    if (j == -1) return -1;
  }
  m_nCursorIdx = j;
  return j;
}

void CQzPieceObject::SetApplyVectorArray(CVectorArray* pPoints) {
  // Declared outside the branch because pPoints may point to it until the unfolding is done.
  CVectorArray outline;
  if (pPoints == nullptr) {
    Active().GetVectorArray(outline, qz::kPieceOutline);
    pPoints = &outline;
  }
  CDPointArray u;
  UnfoldVectorArray(*pPoints, u);
  const LONG m = u.GetSize();
  // Fewer than three points make no band: the piece stays as it is.
  if (m == 0) return;
  for (LONG i = 1; i < m; i += 2) AddElement(u.GetAt(i), PT_LINE, -1, 0.0);
  // The integer division finds the largest even index. Six points on an empty list are added in
  // the order 1, 3, 5, 4, 2, 0, which runs round the band without crossing it; five give 1, 3, 4,
  // 2, 0.
  for (LONG i = (m - 1) / 2 * 2; i >= 0; i -= 2) AddElement(u.GetAt(i), PT_LINE, -1, 0.0);

  // The band's four faces replace whatever faces the piece had.
  m_nFaceNum = 0;
  SttFaces().RemoveAll();
  EndFaces().RemoveAll();
  const LONG n = GetObjSize();
  // For six vertices the faces are 0-2, 2-3, 3-5 and 5-0, so the long sides are faces 0 and 2, the
  // ones SetVerifyFlange works on. The last end of 0 closes the outline back to vertex 0.
  SetFaceRange(0, n / 2 - 1);
  SetFaceRange(n / 2 - 1, n / 2);
  SetFaceRange(n / 2, n - 1);
  SetFaceRange(n - 1, 0);
  Active().SetClockWise(0);
}
