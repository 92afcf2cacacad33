/*
 * Sorts triangles and segments into the boxes of a recursive eight-way split, so that objects
 * sharing a box can be found together. The box is set first and BuildOctree derives the children
 * from it; registration happens at level 3, so a shallower tree takes no objects. SetCrossTriangle
 * and SetCrossSeg walk down from the node they are called on, test the box sides and pass hits to
 * Register. The object lists grow from call to call, while the flags that GetListEttExist follows
 * describe the latest call.
 */
#include "frame/manager/QzOctree.h"

#include <algorithm>
#include <cmath>

#include "geometry/SpaceLines.h"

namespace {

// The signed area test of the point against the directed edge e0-e1 in the
// projection that drops one axis.
double Side(double e0u, double e0v, double e1u, double e1v, double pu, double pv) {
  return (e1u - e0u) * (pv - e0v) - (e1v - e0v) * (pu - e0u);
}

}  // namespace

CQzOctree::CQzOctree() : m_pChild{}, m_pParent(nullptr), m_nLevel(0), m_bObject(false) {}

CQzOctree::~CQzOctree() {
  RemoveChildOctree();
  m_listObject.RemoveAll();
}

void CQzOctree::SetNormalize(const CVector& a, const CVector& b) {
  m_vMin = CVector(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
  m_vMax = CVector(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

// Children are not resized, so this belongs before BuildOctree. The box (-1, 2, 0)-(3, 5, 4) has h
// = 5 and becomes (-5, -5, -5)-(5, 5, 5).
void CQzOctree::NormalizeSquare() {
  double h = 0.0;
  for (double v : {m_vMin.x, m_vMin.y, m_vMin.z, m_vMax.x, m_vMax.y, m_vMax.z}) h = std::max(h, std::fabs(v));
  m_vMin = CVector(-h, -h, -h);
  m_vMax = CVector(h, h, h);
}

void CQzOctree::BuildOctree(int depth) {
  if (m_nLevel >= depth) return;
  RemoveChildOctree();
  const CVector c((m_vMin.x + m_vMax.x) * 0.5, (m_vMin.y + m_vMax.y) * 0.5, (m_vMin.z + m_vMax.z) * 0.5);
  const CVector& n = m_vMin;
  const CVector& x = m_vMax;
  const CVector corners[8] = {{n.x, n.y, x.z}, {n.x, x.y, x.z}, {x.x, x.y, x.z}, {x.x, n.y, x.z},
                              {n.x, n.y, n.z}, {n.x, x.y, n.z}, {x.x, x.y, n.z}, {x.x, n.y, n.z}};
  for (int k = 0; k < 8; ++k) {
    CQzOctree* child = new CQzOctree;
    // An outer corner may lie below the centre, so SetNormalize orders the two. For a box from 0
    // to 8 on each axis, corner 0 is (0, 0, 8) and gives the child (0, 0, 4)-(4, 4, 8).
    child->SetNormalize(c, corners[k]);
    child->m_nLevel = m_nLevel + 1;
    child->m_pParent = this;
    m_pChild[k] = child;
    child->BuildOctree(depth);
  }
}

void CQzOctree::RemoveChildOctree() {
  for (CQzOctree*& child : m_pChild) {
    delete child;
    child = nullptr;
  }
}

void CQzOctree::GetList(CPtrList& out, LONG level) {
  if (m_nLevel == level) {
    out.AddTail(this);
    return;
  }
  for (CQzOctree* child : m_pChild)
    if (child != nullptr) child->GetList(out, level);
}

void CQzOctree::GetListEttExist(CPtrList& out) {
  if (m_bObject) {
    // The address of the node's own list is appended, so the entry is a CPtrList pointer that
    // lasts only as long as the node.
    out.AddTail(&m_listObject);
    return;
  }
  for (CQzOctree* child : m_pChild)
    if (child != nullptr) child->GetListEttExist(out);
}

// The corners run round the rectangle, so 0-2 is a diagonal and the triangles 0-1-2 and 0-2-3
// cover the side.
void CQzOctree::GetFace(CVector corners[4], LONG side) const {
  // Per side and corner, whether x, y and z come from the maximum corner.
  static const bool kFromMax[6][4][3] = {
      {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},
      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
  };
  if (side < 0 || side > 5) return;
  for (int k = 0; k < 4; ++k) {
    const bool* m = kFromMax[side][k];
    corners[k] = CVector(m[0] ? m_vMax.x : m_vMin.x, m[1] ? m_vMax.y : m_vMin.y, m[2] ? m_vMax.z : m_vMin.z);
  }
}

BOOL CQzOctree::IsCrossTriangleAndSeg(const CVector& a, const CVector& b, const CVector& c, const CVector& p,
                                      const CVector& q) const {
  const CVector n = (b - a).Cross(c - a).Unit();
  CVector x;
  if (!IsCrossSegToPlane(a, n, p, q, &x)) return FALSE;
  // Inside the closed triangle (edges and corners count), seen along the
  // axis of the normal's first non-zero component.
  auto u = [&n](const CVector& v) { return n.x != 0.0 ? v.y : (n.y != 0.0 ? v.z : v.x); };
  // Dropping an axis on which the normal is zero would flatten the triangle to a line and make its
  // area tests meaningless.
  auto w = [&n](const CVector& v) { return n.x != 0.0 ? v.z : (n.y != 0.0 ? v.x : v.y); };
  const double d1 = Side(u(a), w(a), u(b), w(b), u(x), w(x));
  const double d2 = Side(u(b), w(b), u(c), w(c), u(x), w(x));
  const double d3 = Side(u(c), w(c), u(a), w(a), u(x), w(x));
  // Mixed signs mean outside, whichever way the corners run. For (0,0), (4,0), (0,4) the point
  // (1,1) gives 4, 8, 4 and is inside; (5,1) gives 4 and then -8 and is outside; (2,2) gives a 0
  // for the second edge and still counts.
  const bool negative = d1 < 0.0 || d2 < 0.0 || d3 < 0.0;
  const bool positive = d1 > 0.0 || d2 > 0.0 || d3 > 0.0;
  return negative && positive ? FALSE : TRUE;
}

bool CQzOctree::SideCrossesTriangle(const CVector& a, const CVector& b, const CVector& c, LONG side) const {
  CVector f[4];
  GetFace(f, side);
  // The side's edges and diagonal through the triangle, then the triangle's
  // edges through the side's two halves.
  const CVector* sideSegs[5][2] = {{&f[0], &f[1]}, {&f[1], &f[2]}, {&f[2], &f[3]}, {&f[3], &f[0]}, {&f[0], &f[2]}};
  for (auto& s : sideSegs)
    if (IsCrossTriangleAndSeg(a, b, c, *s[0], *s[1])) return true;
  // A small triangle poking through the middle of the side misses the side's edges and diagonal,
  // so its own edges must be tested too.
  const CVector* edges[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
  for (auto& e : edges)
    if (IsCrossTriangleAndSeg(f[0], f[1], f[2], *e[0], *e[1])) return true;
  for (auto& e : edges)
    if (IsCrossTriangleAndSeg(f[0], f[2], f[3], *e[0], *e[1])) return true;
  return false;
}

bool CQzOctree::SideCrossesSeg(const CVector& a, const CVector& b, LONG side) const {
  CVector f[4];
  GetFace(f, side);
  return IsCrossTriangleAndSeg(f[0], f[1], f[2], a, b) || IsCrossTriangleAndSeg(f[0], f[2], f[3], a, b);
}

void CQzOctree::Register(void* object) {
  m_bObject = true;
  m_listObject.AddTail(object);
}

void CQzOctree::SetCrossTriangle(const CVector& a, const CVector& b, const CVector& c, void* object) {
  // Cleared on each node reached, so a box holding only earlier objects keeps its list but drops
  // out of GetListEttExist.
  m_bObject = false;
  if (m_nLevel == kRegistrationLevel) {
    // A triangle with two equal corners is the segment of the other two.
    if (a == b) return SetCrossSeg(b, c, object);
    // Equal corners make the cross product zero and leave no plane to test. SetCrossSeg also
    // visits the children, so returning here skips none.
    if (b == c) return SetCrossSeg(a, c, object);
    if (a == c) return SetCrossSeg(a, b, object);
    for (LONG side = 0; side < 6; ++side) {
      if (SideCrossesTriangle(a, b, c, side)) {
        Register(object);
        // One hit is enough; going on could list the object twice in this box.
        break;
      }
    }
  }
  for (CQzOctree* child : m_pChild)
    if (child != nullptr) child->SetCrossTriangle(a, b, c, object);
}

void CQzOctree::SetCrossSeg(const CVector& a, const CVector& b, void* object) {
  m_bObject = false;
  if (m_nLevel == kRegistrationLevel) {
    for (LONG side = 0; side < 6; ++side) {
      if (SideCrossesSeg(a, b, side)) {
        Register(object);
        break;
      }
    }
  }
  for (CQzOctree* child : m_pChild)
    if (child != nullptr) child->SetCrossSeg(a, b, object);
}

void CQzOctree::RemoveListAll() {
  m_listObject.RemoveAll();
  for (CQzOctree* child : m_pChild)
    if (child != nullptr) child->RemoveListAll();
}
