// CQzEttManage: the DGN solid primitives that entity writers build their
// solids from.
#include "frame/manager/QzEttManage.h"
#include "geometry/VectorArray.h"
#include "platform/dgn/DgnElement.h"
#include "platform/dgn/DgnFile.h"

namespace {

dgn::DPoint3 Scaled(const CVector& p, double f) { return dgn::DPoint3{p.x * f, p.y * f, p.z * f}; }

}  // namespace

dgn::ISolid* CQzEttManage::InsertDGN_Extrude(dgn::IDgnFile* file, UINT model, UINT level, CVectorArray& outline,
                                             CVector direction, double length) {
  if (file == nullptr || outline.GetSize() == 0) return nullptr;
  const double f = file->GetUnitFactor(0);
  dgn::ISolid* solid = file->CreateElement(dgn::kElementSolid, model)->AsSolid();
  solid->SetLevel(level);
  solid->SetSolidType(0);
  solid->SetElementAttribute(0);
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
