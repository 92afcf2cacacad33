// Shells, plates and faces made from outlines, and the offset of an outline
// along its normals.
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/SettledIndex.h"
#include "frame/member/QzEttShell.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/VectorArray.h"

namespace {

// Outlines of a smaller signed area make no plate.
constexpr double kMinPlateArea = 0.00001;

// Scales the caller's own array in place, so a coordinate of 2500 is left as 2.5 after the call.
void DivideByThousand(CVectorArray& points) {
  for (INT_PTR i = 0; i < points.GetSize(); ++i) points.SetAt(i, points.GetAt(i) / 1000.0);
}

// The texture index of a name the model's table knows; -1 otherwise.
LONG TextureIndex(const CQzEttManage& model, const CString& texture) {
  // The map's pointer-sized value holds the index number itself, not an address, so it is never
  // dereferenced. The cast back goes through INT_PTR because a LONG is narrower than a pointer on
  // 64-bit Windows.
  void* index = nullptr;
  if (texture.IsEmpty() || !model.m_mapTexture.Lookup(texture, index)) return -1;
  return static_cast<LONG>(reinterpret_cast<INT_PTR>(index));
}

// The plate's offset mode for the side the outline lies on.
LONG OffsetMode(LONG offset) {
  if (offset == 1) return 0;
  if (offset == -1) return 2;
  // Any offset other than 1 and -1, 0 included, ends here.
  return 1;
}

}  // namespace

CQzEttShell* CQzEttManage::AddShell(LONG index, CString path) {
  auto* shell = new CQzEttShell(qz::SettledIndex(*this, index, ENT_SHELL));
  AddEtt(shell, 1, 1);
  shell->m_pManage = this;
  shell->SetItemPathName(path);
  shell->CreateCallList(-1);
  return shell;
}

// The array parameter carries no length: joints must hold at least four entries, as the first four
// are read without a check.
CQzEttShell* CQzEttManage::AddShell(LONG index, CQzEttJoint* const joints[], CString path) {
  auto* shell = new CQzEttShell(qz::SettledIndex(*this, index, ENT_SHELL), joints[0], joints[1], joints[2], joints[3]);
  AddEtt(shell, 1, 1);
  shell->m_pManage = this;
  shell->SetItemPathName(path);
  shell->CreateCallList(-1);
  return shell;
}

// Both outlines are working storage: the caller gets them back without their collinear points and,
// when millimetres is nonzero, divided by 1000. The plate's vertex count is that of top after the
// clean-up.
CQzEttPlate* CQzEttManage::AddPlate(LONG index, LONG attr3, CVectorArray& top, CVectorArray& bottom, CVector colour,
                                    double trans, CString texture, int /*extra*/, CString path, LONG millimetres,
                                    int history) {
  const LONG settled = qz::SettledIndex(*this, index, ENT_PLATE);
  top.RemoveCollinearPoint();
  bottom.RemoveCollinearPoint();
  auto* plate = new CQzEttPlate(settled);
  plate->SetItemPathName(path);
  AddEtt(plate, history, 1);
  plate->m_nVertexCount = static_cast<int>(top.GetSize());
  if (millimetres != 0) {
    DivideByThousand(top);
    DivideByThousand(bottom);
  }
  plate->SetArray(top, bottom);
  plate->SetDrawColor(colour);
  plate->m_nAttr3 = attr3;
  plate->m_bModify = TRUE;
  plate->m_sAttr7 = texture;
  const LONG textureIndex = TextureIndex(*this, texture);
  // Index 0 is a valid texture. For an empty or unknown name the plate keeps the value it was
  // constructed with.
  if (textureIndex >= 0) plate->m_nAttr4 = textureIndex;
  plate->SetTrans(trans);
  plate->CreateCallList(-1);
  return plate;
}

// Makes a plate from one outline and a thickness. The outline is simplified in place even when the
// result is null, and scaled in place when millimetres is nonzero.
CQzEttPlate* CQzEttManage::AddPlate(LONG index, LONG attr3, CVectorArray& outline, LONG offset, double thickness,
                                    CVector colour, double trans, CString texture, int /*extra*/, CString path,
                                    LONG millimetres, int history) {
  const LONG settled = qz::SettledIndex(*this, index, ENT_PLATE);
  outline.RemoveCollinearPoint();
  // Tested before the plate is allocated, so a refusal leaves nothing to free or unfile. A
  // negative area is refused too. The area is in the units passed in, as the scaling comes later.
  if (outline.GetArea(nullptr, TRUE) < kMinPlateArea) return nullptr;
  // The index is given before the plate is filed: set afterwards it would
  // no longer be the one the kind map files the plate under.
  auto* plate = new CQzEttPlate(settled);
  plate->SetItemPathName(path);
  AddEtt(plate, history, 1);
  plate->m_nVertexCount = static_cast<int>(outline.GetSize());
  if (millimetres != 0) {
    DivideByThousand(outline);
    // Thickness must follow the outline into the same unit: 12 becomes 0.012.
    thickness *= 0.001;
  }
  plate->SetArray(outline, thickness, OffsetMode(offset));
  plate->SetDrawColor(colour);
  plate->m_nAttr3 = attr3;
  plate->m_bModify = TRUE;
  plate->SetTrans(trans);
  const LONG textureIndex = TextureIndex(*this, texture);
  if (textureIndex >= 0) plate->m_nAttr4 = textureIndex;
  // Comes last, once the outline, colour, transparency and texture index are set.
  plate->CreateCallList(-1);
  return plate;
}

CQzEttFace* CQzEttManage::AddFace(const CQzEttEdgeArray& edges) {
  auto* face = new CQzEttFace();
  // The boundary is set before the face is filed, so AddEtt receives a face that already has its
  // shape. No index is settled here, unlike for shells and plates.
  face->SetBoundaryArray(edges);
  AddEtt(face, 1, 1);
  return face;
}

CQzEttFace* CQzEttManage::AddFace(const CVectorArray& points) {
  auto* face = new CQzEttFace();
  face->SetBoundaryArray(points);
  AddEtt(face, 1, 1);
  return face;
}

void CQzEttManage::GetnVector(CVectorArray& out, const CVectorArray& in, double distance, BOOL strip) const {
  // Uses nothing of this model; the work is done by the entity class's static function.
  CQzEntityObj::GetnVector(out, in, distance, strip);
}
