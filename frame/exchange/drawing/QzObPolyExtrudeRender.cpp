/*
 * Keeps an extruded polygon as a bottom and a top outline, cuts round holes through it with the
 * GLU tessellator and measures its distance to another plate. Moving, rotating, ranging, drawing
 * and measuring all work from the two outlines, while the vertex buffer is scratch space sized
 * from their point counts. For a hole, DrawPolygonHole runs first for the bottom, which also fills
 * the caller's ring, and then for the top with that same ring. SetPolygonVertexCircle writes into
 * the same buffer but does not allocate it, so MakeVertexCircle has to come before it. Copying and
 * loading drop the buffers.
 */
#include "frame/exchange/drawing/QzObPolyExtrudeRender.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"

IMPLEMENT_DYNAMIC(CQzObPolyExtrudeRender, CQzEntityObj)

namespace {

const double kDegree = 0.017453292519943295;
const double kTwoPi = 6.283185307179586;

// The radial direction of a ring about the axis: (0, 0, 1) x axis, or
// (0, 1, 0) x axis when the axis is (0, 0, 1) itself.
CVector RadialDirection(const CVector& axis) {
  // The second reference keeps the cross product from being zero when the axis is (0, 0, 1). An
  // axis of (1, 0, 0) gives (0, 1, 0), and (0, 0, 1) gives (1, 0, 0).
  const CVector reference = axis == CVector(0, 0, 1) ? CVector(0, 1, 0) : CVector(0, 0, 1);
  return reference.Cross(axis).Unit();
}

void Colour(DWORD rgb) { glColor3ub(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)); }

void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

}  // namespace

CQzObPolyExtrudeRender::CQzObPolyExtrudeRender(const CQzObPolyExtrudeRender* source)
    : m_nDataW(0),
      m_nDataL(0),
      m_pPolygonVertex(nullptr),
      m_nPolygonVertex(0),
      m_fHoleRadius(0.0f),
      m_pAttr(nullptr),
      m_nTextureArrayNum(-1),
      m_nRGB(0xFFFFFF),
      m_nLucid(255),
      m_nTextureMapNumber(-1) {
  m_nEttType = ENT_OBPOLYEXTRUDERENDER;
  // The buffer pointers must already be null here, because operator= begins by deleting them.
  if (source != nullptr) *this = *source;
}

CQzObPolyExtrudeRender::~CQzObPolyExtrudeRender() {
  ClearIncludeSub();
  m_vArrExtra.RemoveAll();
  m_vArr[0].RemoveAll();
  m_vArr[1].RemoveAll();
}

CQzObPolyExtrudeRender& CQzObPolyExtrudeRender::operator=(const CQzObPolyExtrudeRender& source) {
  // Without this test, assigning an object to itself would free its own buffers.
  if (this == &source) return *this;
  ClearIncludeSub();
  m_nRGB = source.m_nRGB;
  m_fHoleRadius = source.m_fHoleRadius;
  m_nLucid = source.m_nLucid;
  m_nDataW = source.m_nDataW;
  m_nDataL = source.m_nDataL;
  m_nTextureMapNumber = source.m_nTextureMapNumber;
  m_vArr[0] = source.m_vArr[0];
  m_vArr[1] = source.m_vArr[1];
  m_nTextureArrayNum = source.m_nTextureArrayNum;
  return *this;
}

// Resets the pointers and the length along with the memory, so repeated calls do no harm. Slot
// addresses handed out earlier are dead afterwards, so a polygon still being tessellated must be
// ended first.
void CQzObPolyExtrudeRender::ClearIncludeSub() {
  delete[] m_pPolygonVertex;
  m_pPolygonVertex = nullptr;
  m_nPolygonVertex = 0;
  delete[] m_pAttr;
  m_pAttr = nullptr;
}

void CQzObPolyExtrudeRender::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // DataL goes before DataW, the reverse of the field order; the reading chain below depends on
    // this exact sequence and on these widths.
    ar << 0 << m_fHoleRadius << m_nTextureArrayNum << static_cast<UINT>(m_nRGB) << m_nLucid
       << static_cast<UINT>(m_nDataL) << static_cast<UINT>(m_nDataW) << m_nTextureMapNumber;
    m_vArr[0].Serialize(ar);
    m_vArr[1].Serialize(ar);
    m_vArrExtra.Serialize(ar);
    return;
  }
  ClearIncludeSub();
  int spare = 0;
  UINT rgb = 0;
  UINT dataL = 0;
  UINT dataW = 0;
  ar >> spare >> m_fHoleRadius >> m_nTextureArrayNum >> rgb >> m_nLucid >> dataL >> dataW >> m_nTextureMapNumber;
  m_nRGB = rgb;
  m_nDataL = dataL;
  m_nDataW = dataW;
  try {
    m_vArr[0].Serialize(ar);
    m_vArr[1].Serialize(ar);
    m_vArrExtra.Serialize(ar);
  } catch (...) {
    // A record cut short leaves no outline half read.
    m_vArr[0].RemoveAll();
    m_vArr[1].RemoveAll();
    m_vArrExtra.RemoveAll();
    // The exception goes on to the caller; the colour, radius and numbers read before the failure
    // stay in the object.
    throw;
  }
}

// The extra points and the vertex buffer keep their old coordinates; the buffer is only right
// again once the hole is drawn anew.
void CQzObPolyExtrudeRender::Move(const CVector& move) {
  m_vArr[0].Move(move);
  m_vArr[1].Move(move);
}

void CQzObPolyExtrudeRender::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vArr[0].Rotate(centre, axis, cosSin);
  m_vArr[1].Rotate(centre, axis, cosSin);
}

// Empty outlines leave the range as it was, and the extra points do not widen it.
void CQzObPolyExtrudeRender::GetRange(CCubeRange& range) {
  for (const CVectorArray& outline : m_vArr) {
    for (INT_PTR i = 0; i < outline.GetSize(); ++i) range.Apply(outline.GetAt(i));
  }
}

void CQzObPolyExtrudeRender::Rotate(CDPoint, CDPoint) {}

void CQzObPolyExtrudeRender::Mirror(double, int) {}

void CQzObPolyExtrudeRender::MirrorByPoint(CDPoint, CDPoint) {}

CVectorArray& CQzObPolyExtrudeRender::GetvArr(int index) {
  if (index != 0 && index != 1) AfxThrowInvalidArgException();
  return m_vArr[index];
}

const CVectorArray& CQzObPolyExtrudeRender::GetvArr(int index) const {
  if (index != 0 && index != 1) AfxThrowInvalidArgException();
  return m_vArr[index];
}

// With 4 bottom points, index 5 is top point 1. The index is not checked here, so callers keep it
// from 0 to GetSizevArrEx() - 1.
CVector CQzObPolyExtrudeRender::GetvArrEx(INT_PTR index) const {
  const INT_PTR bottom = m_vArr[0].GetSize();
  return index < bottom ? m_vArr[0].GetAt(index) : m_vArr[1].GetAt(index - bottom);
}

void CQzObPolyExtrudeRender::MakeVertex() {
  const INT_PTR points = GetSizevArrEx();
  if (points == 0) return;
  // Tests for an exact length, unlike MakeVertexCircle: 4 bottom and 4 top points need 24 doubles,
  // and a longer ring buffer is thrown away. Calling this while a polygon is open would therefore
  // free slots the tessellator still reads.
  if (m_pPolygonVertex == nullptr || m_nPolygonVertex != 3 * points) NewVertexBuffer(3 * points);
}

void CQzObPolyExtrudeRender::MakeVertexCircle(LONG count) {
  const INT_PTR points = GetSizevArrEx();
  if (points == 0 || count < 1) return;
  // Six is three doubles for each of two rings: 12 ring points about 8 outline points take 576
  // doubles, or 192 slots.
  const INT_PTR length = static_cast<INT_PTR>(count) * points * 6;
  // A buffer too short for the rings (one of MakeVertex, or of a smaller
  // count) would be written past its end.
  if (m_pPolygonVertex == nullptr || m_nPolygonVertex < length) NewVertexBuffer(length);
}

void CQzObPolyExtrudeRender::NewVertexBuffer(INT_PTR length) {
  delete[] m_pPolygonVertex;
  // Cleared before the allocation, so that if new throws, the object holds no buffer rather than a
  // freed one. The new doubles are not initialised.
  m_pPolygonVertex = nullptr;
  m_nPolygonVertex = 0;
  m_pPolygonVertex = new double[static_cast<size_t>(length)];
  m_nPolygonVertex = static_cast<int>(length);
}

void CQzObPolyExtrudeRender::SetPolygonVertex(LONG index, const CVector& point, double*& out) {
  // The whole slot has to fit: 24 doubles hold slots 0 to 7, and slot 8 would need 27.
  if (m_pPolygonVertex == nullptr || index < 0 || 3 * static_cast<INT_PTR>(index) + 3 > m_nPolygonVertex) {
    out = nullptr;
    return;
  }
  out = m_pPolygonVertex + 3 * static_cast<INT_PTR>(index);
  out[0] = point.x;
  out[1] = point.y;
  out[2] = point.z;
}

// The count is not stored, so users of GetAttrArr have to know it themselves.
void CQzObPolyExtrudeRender::SetAttrSize(int n) {
  delete[] m_pAttr;
  m_pAttr = n > 0 ? new DWORD[n]() : nullptr;
}

LONG CQzObPolyExtrudeRender::GetSizeAlloc() const {
  const LONG points = static_cast<LONG>(GetSizevArrEx());
  // Counts one slot of 24 bytes per point, whatever the buffer's real length: 8 points with a
  // buffer give 496 + 256 + 192 = 944.
  return 496 + 32 * points + (m_pPolygonVertex != nullptr ? 24 * points : 0);
}

double CQzObPolyExtrudeRender::GetThick() const {
  if (m_vArr[0].GetSize() == 0 || m_vArr[1].GetSize() == 0) return 0.0;
  return (m_vArr[1].GetAt(0) - m_vArr[0].GetAt(0)).GetLength();
}

int CQzObPolyExtrudeRender::GetRGBGain(int channel, int gain) {
  const int v = channel + gain;
  // One clamp is enough for a channel of 0 to 255, since a gain can only push it past one end: 30
  // with -50 gives 0, 230 with 50 gives 255.
  return gain <= 0 ? std::max(v, 0) : std::min(v, 255);
}

DWORD CQzObPolyExtrudeRender::RGBGain(DWORD rgb, int gain) {
  const DWORD r = static_cast<DWORD>(GetRGBGain(GetRValue(rgb), gain));
  const DWORD g = static_cast<DWORD>(GetRGBGain(GetGValue(rgb), gain));
  const DWORD b = static_cast<DWORD>(GetRGBGain(GetBValue(rgb), gain));
  return r | (g << 8) | (b << 16);
}

void CQzObPolyExtrudeRender::InnerCirclePan(const CVectorArray& outline, double) {
  const double thick = GetThick();
  if (thick == 0.0 || outline.GetSize() == 0) return;
  const CVector along = (m_vArr[1].GetAt(0) - m_vArr[0].GetAt(0)).Unit() * thick;
  CVectorArray bottom(outline);
  CVectorArray top(outline);
  if (m_nDataL == 1) {
    top.Move(along);
  } else if (m_nDataL == 2) {
    bottom.Move(-along);
  } else {
    bottom.Move(-along / 2.0);
    top.Move(along / 2.0);
  }
  // Nothing takes the copies yet: the object keeps its own outlines.
}

void CQzObPolyExtrudeRender::DrawPolygonHole(GLUtesselator* tess, int first, const CVector& origin, LONG, LONG count,
                                             CVector* ring) {
  if (tess == nullptr || ring == nullptr || count < 1) return;
  const CVectorArray& bottom = m_vArr[0];
  const CVectorArray& top = m_vArr[1];
  // The ring is built only in the bottom pass, as offsets about (0, 0, 0) that are later added to
  // each outline point. The caller's array must hold count vectors and stay unchanged until the
  // top pass.
  if (first != 0) {
    if (bottom.GetSize() == 0 || top.GetSize() == 0) return;
    const CVector d = (top.GetAt(0) - bottom.GetAt(0)).Unit();
    ring[0] = RadialDirection(d) * static_cast<double>(m_fHoleRadius);
    const double step = kTwoPi / static_cast<double>(count);
    const CDPoint turn(std::cos(step), std::sin(step));
    for (LONG i = 1; i < count; ++i) ring[i] = ring[i - 1].Rotate(CVector(0, 0, 0), d, turn);
  }
  // The top may come without a bottom before it: its slots need the buffer too.
  MakeVertexCircle(count);
  const CVectorArray& outline = first != 0 ? bottom : top;
  // With 4 points in each outline and a count of 12, the bottom fills slots 0 to 47 and the top 48
  // to 95. The ranges join up because both outlines have the same number of points.
  LONG slot = first != 0 ? 0 : count * static_cast<LONG>(top.GetSize());
  for (INT_PTR k = 0; k < outline.GetSize(); ++k) {
    const CVector c = outline.GetAt(k) - origin;
    gluNextContour(tess, GLU_INTERIOR);
    for (LONG i = 0; i < count; ++i, ++slot) {
      // For a count of 4 the top ring is walked 0, 3, 2, 1, which gives its contour the opposite
      // winding to the bottom one.
      const LONG j = first != 0 || i == 0 ? i : count - i;
      double* vertex = nullptr;
      SetPolygonVertex(slot, c + ring[j], vertex);
      if (vertex != nullptr) gluTessVertex(tess, vertex, vertex);
    }
  }
}

void CQzObPolyExtrudeRender::SetPolygonVertexCircle(GLUtesselator* tess, LONG index, const CVector& centre,
                                                    double radius, double depth, const CVector& normal, DWORD rgb,
                                                    LONG count) {
  if (count < 1 || index < 0 || m_pPolygonVertex == nullptr) return;
  const INT_PTR firstSlot = static_cast<INT_PTR>(index) * count;
  if (3 * (firstSlot + count) > m_nPolygonVertex) return;
  // The division is in whole numbers: 12 points step 30 degrees, while 7 points step 51 and leave
  // 54 for the closing gap.
  const double step = static_cast<double>(360 / count) * kDegree;
  const CDPoint turn(std::cos(step), std::sin(step));
  const CVector axis = normal.Unit();
  std::vector<CVector> near(static_cast<size_t>(count));
  std::vector<CVector> far(static_cast<size_t>(count));
  near[0] = centre + RadialDirection(normal) * radius;
  for (LONG i = 1; i < count; ++i) near[i] = near[i - 1].Rotate(centre, axis, turn);
  // The normal is not scaled to length 1 here, so the wall is exactly depth long only for a unit
  // normal.
  for (LONG i = 0; i < count; ++i) far[i] = near[i] + (-normal) * depth;

  for (LONG i = 0; i < count; ++i) {
    double* vertex = nullptr;
    SetPolygonVertex(static_cast<LONG>(firstSlot + i), near[i], vertex);
    // The range check above covers the whole ring, so vertex is not null here. With no tessellator
    // the slots are still filled and the wall is still drawn.
    if (tess != nullptr) gluTessVertex(tess, vertex, vertex);
  }
  Colour(RGBGain(rgb, -50));
  glBegin(GL_QUAD_STRIP);
  for (LONG i = 0; i < count; ++i) {
    Vertex(far[i]);
    Vertex(near[i]);
  }
  // A quad strip does not close itself; repeating the first pair adds the last wall panel.
  Vertex(far[0]);
  Vertex(near[0]);
  glEnd();
  Colour(RGBGain(rgb, -100));
  for (const std::vector<CVector>* ring : {&near, &far}) {
    glBegin(GL_LINE_LOOP);
    for (const CVector& p : *ring) Vertex(p);
    Vertex((*ring)[0]);
    glEnd();
  }
  Colour(rgb);
}

void CQzObPolyExtrudeRender::GetSideStrip(CVectorArray& strip) const {
  strip.RemoveAll();
  // A top shorter than the bottom (a damaged record) bounds the strip.
  const INT_PTR n = std::min(m_vArr[0].GetSize(), m_vArr[1].GetSize());
  if (n == 0) return;
  // Two outlines of 4 points give 10 strip points, the last two closing the wall.
  for (INT_PTR i = 0; i < n; ++i) {
    strip.Add(m_vArr[0].GetAt(i));
    strip.Add(m_vArr[1].GetAt(i));
  }
  strip.Add(m_vArr[0].GetAt(0));
  strip.Add(m_vArr[1].GetAt(0));
}

double CQzObPolyExtrudeRender::GetDisPlate(const CQzObPolyExtrudeRender& other) const {
  // Stands for no distance yet. The first loop either returns 0 or leaves a positive value, so the
  // std::min further down never meets the -1.
  double result = -1.0;
  for (const CVectorArray& mine : m_vArr) {
    for (const CVectorArray& theirs : other.m_vArr) {
      const double d = mine.GetDistance(theirs, TRUE, TRUE);
      if (d <= 0.0) return 0.0;
      if (result < 0.0 || d < result) result = d;
    }
  }
  CVectorArray strip;
  // Outline against outline misses an edge that comes near the middle of a wall, so each plate's
  // wall is also measured against the other's two outlines.
  for (const CQzObPolyExtrudeRender* side : {this, &other}) {
    const CQzObPolyExtrudeRender& facing = side == this ? other : *this;
    side->GetSideStrip(strip);
    for (const CVectorArray& outline : facing.m_vArr) {
      const double d = strip.GetDistStrip(outline, TRUE);
      if (d <= 0.0) return 0.0;
      result = std::min(result, d);
    }
  }
  return result;
}

int CQzObPolyExtrudeRender::IsOverlapPlate(const CQzObPolyExtrudeRender& other, double gap) const {
  const double d0 = m_vArr[0].GetDistance(other.m_vArr[0], TRUE, TRUE);
  if (d0 <= 0.0) return 2;
  // The bottoms alone settle this case and spare the full measurement. With a gap of 5, bottoms
  // 5.2 apart give 0 at once, while 5.05 goes on to GetDisPlate, where a result of 4.8 gives 1 and
  // exactly 5 gives 0.
  if (d0 > gap + 0.1) return 0;
  const double d = GetDisPlate(other);
  if (d <= 0.0) return 2;
  return gap <= d ? 0 : 1;
}
