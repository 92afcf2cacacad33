// The document's building operations: one entity from plain values, bound
// to the document and added to the model in one call.
#include <cmath>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

#include "components/base/QzEttCompFoundation.h"
#include "components/pipe/QzEttCompManhole.h"
#include "components/pipe/QzEttCompPipe.h"
#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttSolid.h"
#include "frame/member/QzSection.h"
#include "geometry/Angles.h"
#include "geometry/VectorArray.h"
#include "render/document/QzManage.h"
#include "render/document/RoundBarShape.h"

namespace {

// Converts the radians of BetaFromOrientation to the degrees SetBetaAngle is given: a quarter
// turn, about 1.5708, becomes 90.
constexpr double kDegreesPerRadian = 57.29577951308232;

// The beta angle (radians) of a member whose web points along (x, y).
double BetaFromOrientation(const CDPoint& orientation) { return qz::TurnAngle(orientation); }

// Tells a real overlap from an empty one. A boolean operation with nothing in common can still
// return a non-null compound with no solid in it, so IsNull alone is not enough.
bool HasSolid(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return false;
  if (!TopExp_Explorer(shape, TopAbs_SOLID).More()) return false;
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  // VolumeProperties fills the mass with the volume, so a solid with zero or negative volume is
  // refused too.
  return props.Mass() > 0.0;
}

}  // namespace

// A null shape is the one failure result, for bad input and for a modelling error alike;
// AddRoundBar turns it into a null pointer.
TopoDS_Shape qz::RoundBarShape(const CVector& start, const CVector& end, double diameter) {
  const CVector axis = end - start;
  const double length = axis.GetLength();
  // Written as negated comparisons so that a NaN diameter or length is refused as well. The length
  // test also keeps 1.0 / length below from dividing by zero.
  if (!(diameter > 0.0) || !(length > 0.0)) return TopoDS_Shape();
  try {
    // The cylinder's height is the axis scaled by the length: the axis goes
    // in as a unit vector.
    return CQzEttSolid::GetTopoDS_Shape_Cylinder(start, axis * (1.0 / length), diameter * 0.5, length);
  } catch (const Standard_Failure&) {
    return TopoDS_Shape();
  }
}

// Builds the whole bar first and then intersects it with the extruded outline, so a bar that
// RoundBarShape refuses never reaches the boolean operation.
TopoDS_Shape qz::RoundBarShapeInPrism(const CVector& start, const CVector& end, double diameter,
                                      CVectorArray& outline, CVector extrusion) {
  const TopoDS_Shape bar = RoundBarShape(start, end, diameter);
  if (bar.IsNull()) return bar;
  try {
    const TopoDS_Shape prism = CQzEttSolid::GetTopoDS_Shape(outline, extrusion);
    if (prism.IsNull()) return TopoDS_Shape();
    BRepAlgoAPI_Common common(prism, bar);
    // The operation can report failure through its status without throwing, so both tests are
    // needed beside the catch.
    if (!common.IsDone() || common.HasErrors()) return TopoDS_Shape();
    const TopoDS_Shape result = common.Shape();
    return HasSolid(result) ? result : TopoDS_Shape();
  } catch (const Standard_Failure&) {
    return TopoDS_Shape();
  }
}

CQzEttElement* CQzManage::AddBeam(LONG index, LONG attribute, CVector start, CVector end, CDPoint orientation,
                                  LONG sectionIndex, CString treePath) {
  // Checked before anything is made: a member without a section is no member.
  if (sectionIndex < 0) sectionIndex = static_cast<LONG>(m_arrSection.GetSize()) - 1;
  // With three sections, -1 has become 2 and passes, while 3 is refused. With an empty table, -1
  // stays -1 and is refused here.
  if (sectionIndex < 0 || sectionIndex >= m_arrSection.GetSize()) return nullptr;
  auto* member = new CQzEttElement(this);
  // Both nodes are requested only after the section check, so a null return leaves no stray nodes
  // in the model.
  member->SetJointStt(AddJoint(-1, start, "Joint", 0));
  member->SetJointEnd(AddJoint(-1, end, "Joint", 0));
  member->SetItemPathName(treePath);
  // Filed under the index asked for (-1 the next free one), so that the
  // kind map and the member agree on it.
  AddElement(index, member);
  member->SetSection(static_cast<CQzSection*>(m_arrSection[sectionIndex]), 0);
  member->SetBetaAngle(BetaFromOrientation(orientation) * kDegreesPerRadian);
  member->m_nAttr1 = attribute;
  // The 3D section and the call list come last, once the nodes, section and beta angle are set.
  member->CreateSection3D();
  member->CreateCallList(-1);
  return member;
}

// Shared end of both round bar operations. The shape is tested before the entity is allocated, so
// a refused bar leaves nothing to free or to take out of the model.
CQzEttSolid* CQzManage::AddRoundBar(LONG index, LONG attribute, const TopoDS_Shape& shape, const CString& treePath) {
  if (shape.IsNull()) return nullptr;
  auto* solid = new CQzEttSolid(shape, 0);
  // The constructor receives only the shape, so the document is set by hand before AddSolid files
  // the entity.
  solid->m_pManage = this;
  solid->m_nAttr1 = attribute;
  solid->m_vDrawColor = CVector(1.0, 0.5, 0.0);
  solid->m_bModify = TRUE;
  solid->SetItemPathName(treePath);
  AddSolid(index, solid);
  return solid;
}

CQzEttSolid* CQzManage::AddCircleBeamBySolid(LONG index, LONG attribute, CVector start, CVector end, double diameter,
                                             CString treePath) {
  return AddRoundBar(index, attribute, qz::RoundBarShape(start, end, diameter), treePath);
}

CQzEttSolid* CQzManage::AddCircleBeamBySolidInRect(LONG index, LONG attribute, CVector start, CVector end,
                                                   double diameter, CVectorArray& outline, CVector extrusion,
                                                   CString treePath) {
  return AddRoundBar(index, attribute, qz::RoundBarShapeInPrism(start, end, diameter, outline, extrusion), treePath);
}

CQzEttDimension* CQzManage::AddDimension(CVector start, CVector end, CVector position, double value,
                                         CString treePath, CVector drawColour, CVector textColour) {
  auto* dimension = new CQzEttDimension(this);
  dimension->m_vecStart = start;
  dimension->m_vecEnd = end;
  // The dimension keeps no position point: the third point is its offset
  // direction, as the dimension's own interface names its arguments.
  dimension->m_vecOffsetDir = position;
  dimension->m_dOffset = value;
  dimension->m_vDrawColor = drawColour;
  dimension->m_vDrawTextColor = textColour;
  dimension->m_bModify = TRUE;
  dimension->SetItemPathName(treePath);
  // The fields are filled before the dimension is added, and the call list is created after that.
  AddEtt(dimension, 1, 1);
  dimension->CreateCallList(-1);
  return dimension;
}

CQzEttCompFoundation* CQzManage::AddFooting() {
  auto* footing = new CQzEttCompFoundation();
  // Unlike the dimension, the footing is constructed without the document, so the link is made
  // here, before AddEtt.
  footing->m_pManage = this;
  footing->m_sPropName = "Footing Component";
  AddEtt(footing, 1, 1);
  footing->CreateCallList(-1);
  return footing;
}

CQzEttCompPipe* CQzManage::AddPipe() {
  auto* pipe = new CQzEttCompPipe();
  pipe->m_pManage = this;
  pipe->m_sName = "Pipe Component";
  AddEtt(pipe, 1, 1);
  pipe->CreateCallList(-1);
  return pipe;
}

CQzEttCompManhole* CQzManage::AddManhole() {
  auto* manhole = new CQzEttCompManhole();
  manhole->m_pManage = this;
  manhole->m_sName = "Manhole Component";
  AddEtt(manhole, 1, 1);
  manhole->CreateCallList(-1);
  return manhole;
}

CQzEttCompManhole* CQzManage::AddManhole(CString name) {
  CQzEttCompManhole* manhole = AddManhole();
  // Only m_strSection takes the given name; m_sName stays "Manhole Component", so manholes of
  // different sizes share that name.
  manhole->m_strSection = name;
  return manhole;
}
