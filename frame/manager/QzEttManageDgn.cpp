// CQzEttManage: the DGN solid primitives that entity writers build their
// solids from.
#include "frame/entity/Quaternion.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/VectorArray.h"
#include "platform/dgn/DgnElement.h"
#include "platform/dgn/DgnFile.h"

namespace {

dgn::DPoint3 Scaled(const CVector& p, double f) { return dgn::DPoint3{p.x * f, p.y * f, p.z * f}; }

// A new solid header of the model on the level, solid type 0, element
// attribute 0.
dgn::ISolid* NewSolid(dgn::IDgnFile* file, UINT model, UINT level) {
  dgn::ISolid* solid = file->CreateElement(dgn::kElementSolid, model)->AsSolid();
  solid->SetLevel(level);
  solid->SetSolidType(0);
  solid->SetElementAttribute(0);
  return solid;
}

// A finished circle of the radius about centre in the plane the quaternion
// turns the XY plane into; radius and centre in model units, scaled by the
// file's factor f.
dgn::IElement* NewCircle(dgn::IDgnFile* file, UINT model, UINT level, const CVector& centre, double radius,
                         const QUATERNION& q, double f) {
  dgn::IElement* circle = file->CreateElement(dgn::kElementEllipse, model);
  circle->SetLevel(level);
  dgn::GELA3 data;
  data.primaryRadius = data.secondaryRadius = radius * f;
  data.quat[0] = q.w;
  data.quat[1] = q.x;
  data.quat[2] = q.y;
  data.quat[3] = q.z;
  data.origin[0] = centre.x * f;
  data.origin[1] = centre.y * f;
  data.origin[2] = centre.z * f;
  circle->SetEllipseData(data);
  circle->Complete();
  return circle;
}

}  // namespace

dgn::ISolid* CQzEttManage::InsertDGN_Extrude(dgn::IDgnFile* file, UINT model, UINT level, CVectorArray& outline,
                                             CVector direction, double length) {
  if (file == nullptr || outline.GetSize() == 0) return nullptr;
  const double f = file->GetUnitFactor(0);
  dgn::ISolid* solid = NewSolid(file, model, level);
  // Both profiles join the solid as soon as they exist, take their points
  // while the rule lines are written, and are finished last.
  dgn::IElement* bottom = file->CreateElement(dgn::kElementShape, model);
  bottom->SetLevel(level);
  solid->AddComponent(bottom);
  dgn::IElement* top = file->CreateElement(dgn::kElementShape, model);
  top->SetLevel(level);
  solid->AddComponent(top);
  const UINT n = static_cast<UINT>(outline.GetSize());
  // A longer profile than one shape holds goes out as the layer writes long
  // point lists: a complex shape.
  bottom->SetPointCount(n + 1);
  top->SetPointCount(n + 1);
  const CVector along = direction * length;
  for (UINT i = 0; i < n; ++i) {
    const CVector p = outline.GetAt(i);
    const CVector q = p + along;
    bottom->SetPoint(i, Scaled(p, f));
    top->SetPoint(i, Scaled(q, f));
    dgn::IElement* rule = file->CreateElement(dgn::kElementLine, model);
    rule->SetClass(4);
    rule->SetLevel(level);
    rule->SetPoint(0, Scaled(p, f));
    rule->SetPoint(1, Scaled(q, f));
    rule->Complete();
    solid->AddComponent(rule);
  }
  if (n > 0) {
    bottom->SetPoint(n, Scaled(outline.GetAt(0), f));
    top->SetPoint(n, Scaled(outline.GetAt(0) + along, f));
  }
  bottom->Complete();
  top->Complete();
  solid->Complete();
  return solid;
}

dgn::ISolid* CQzEttManage::InsertDGN_Extrude_Pipe(dgn::IDgnFile* file, UINT model, UINT level, CVector start,
                                                  CVector end, double radius, dgn::ISolid* solid) {
  if (file == nullptr) return nullptr;
  const double f = file->GetUnitFactor(0);
  const bool own = solid == nullptr;
  if (own) solid = NewSolid(file, model, level);
  QUATERNION q;
  q.GenerateRotationFromDirectionVector((end - start).Unit());
  solid->AddComponent(NewCircle(file, model, level, start, radius, q, f));
  solid->AddComponent(NewCircle(file, model, level, end, radius, q, f));
  // A solid passed in is finished by its owner once it is full.
  if (own) solid->Complete();
  return solid;
}
