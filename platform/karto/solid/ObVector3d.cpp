/*
 * Measures how far apart two plates are by building each as a solid and asking the geometry
 * kernel. Each outline is cleaned of repeated points and closed into a wire, and the two wires are
 * lofted into a solid that is checked and then kept. The distance query builds both solids on
 * demand, and the overlap test only compares its result with a tolerance. Kernel failures are
 * caught and count as no solid or no contact.
 */
#include "platform/karto/solid/ObVector3d.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Points closer than this are one vertex of the polygon.
constexpr double kSamePoint = 1e-9;

// Only neighbours in the list are compared, so A, B, B, C, A becomes A, B, C, while a point met
// again later in the middle stays.
std::vector<gp_Pnt> DistinctPoints(const CVectorArray& points) {
  std::vector<gp_Pnt> out;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    const CVector v = points.GetAt(i);
    const gp_Pnt p(v.x, v.y, v.z);
    if (!out.empty() && out.back().Distance(p) < kSamePoint) continue;
    out.push_back(p);
  }
  // A closing copy of the first point is not a vertex of its own.
  while (out.size() > 1 && out.back().Distance(out.front()) < kSamePoint) out.pop_back();
  return out;
}

bool MakeWire(const std::vector<gp_Pnt>& points, TopoDS_Wire& wire) {
  if (points.size() < 3) return false;
  BRepBuilderAPI_MakePolygon polygon;
  for (const gp_Pnt& p : points) polygon.Add(p);
  // Adds the edge from the last point back to the first, which is why the list must not repeat it.
  polygon.Close();
  if (!polygon.IsDone()) return false;
  wire = polygon.Wire();
  return true;
}

// The first vertex of a shape, for the inside test.
bool FirstPoint(const TopoDS_Shape& shape, gp_Pnt& point) {
  TopExp_Explorer vertices(shape, TopAbs_VERTEX);
  if (!vertices.More()) return false;
  point = BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current()));
  return true;
}

// Testing one vertex is enough only when the boundaries are known to be apart: the other solid
// then lies wholly inside or wholly outside. A point on the boundary counts as inside.
bool IsInside(const TopoDS_Shape& solid, const TopoDS_Shape& other) {
  gp_Pnt p;
  if (!FirstPoint(other, p)) return false;
  BRepClass3d_SolidClassifier classifier(solid, p, Precision::Confusion());
  return classifier.State() == TopAbs_IN || classifier.State() == TopAbs_ON;
}

}  // namespace

CObVector3d::CObVector3d(CDrawObject* parent) : CDrawObject(parent) {}

CObVector3d::~CObVector3d() = default;

const TopoDS_Shape* CObVector3d::GetSolid() {
  if (m_bTried) return m_pSolid.get();
  // Set before the attempt so that a failure is remembered too; changing the point lists
  // afterwards has no effect.
  m_bTried = true;
  try {
    TopoDS_Wire top, bottom;
    if (!MakeWire(DistinctPoints(m_arrPoint1), top) || !MakeWire(DistinctPoints(m_arrPoint2), bottom)) {
      return nullptr;
    }
    // The first flag asks for a closed solid instead of a shell, the second for ruled faces
    // between the wires.
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True, Precision::Confusion());
    loft.AddWire(top);
    loft.AddWire(bottom);
    loft.Build();
    if (!loft.IsDone()) return nullptr;
    const TopoDS_Shape solid = loft.Shape();
    if (solid.IsNull() || !BRepCheck_Analyzer(solid).IsValid()) return nullptr;
    GProp_GProps props;
    // The computed volume can be negative, depending on face orientation, so its absolute value is
    // tested. The negated comparison also rejects NaN.
    BRepGProp::VolumeProperties(solid, props);
    // Two outlines in one place enclose nothing.
    if (!(std::fabs(props.Mass()) > Precision::Confusion())) return nullptr;
    m_pSolid = std::make_unique<TopoDS_Shape>(solid);
  } catch (const Standard_Failure&) {
    m_pSolid.reset();
  }
  return m_pSolid.get();
}

double CObVector3d::GetDisPlate(CObVector3d* other, int /*mode*/) {
  // Stands for "no contact", so a missing solid stays above any ordinary tolerance.
  constexpr double kApart = std::numeric_limits<double>::max();
  if (other == nullptr) return kApart;
  const TopoDS_Shape* a = GetSolid();
  const TopoDS_Shape* b = other->GetSolid();
  if (a == nullptr || b == nullptr) return kApart;
  try {
    BRepExtrema_DistShapeShape extrema(*a, *b);
    if (!extrema.IsDone()) return kApart;
    if (extrema.InnerSolution()) return 0.0;
    const double distance = extrema.Value();
    // Boundaries that meet within the kernel's precision touch; a solid
    // inside the other shares volume though their boundaries stay apart.
    if (distance <= Precision::Confusion()) return 0.0;
    // Both directions are tried because either solid may be the one that holds the other.
    if (IsInside(*a, *b) || IsInside(*b, *a)) return 0.0;
    return distance;
  } catch (const Standard_Failure&) {
    return kApart;
  }
}

long CObVector3d::IsOverlapPlate(CObVector3d* other, double tolerance) {
  const double distance = GetDisPlate(other, 0);
  // The first test keeps contact a hit at tolerance 0, where 0 < 0 fails. The tolerance itself is
  // excluded: distance 5 with tolerance 5 gives 0.
  return distance <= 0.0 || distance < tolerance ? 1 : 0;
}
