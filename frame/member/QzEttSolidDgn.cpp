// CQzEttSolid::CreateDGN: the solid as elements of a DGN design file.
#include "frame/member/QzEttSolid.h"

#include "platform/dgn/DgnElement.h"
#include "platform/dgn/DgnFile.h"

void CQzEttSolid::CreateDGN(dgn::IDgnFile* file, UINT firstNumber, UINT level) {
  if (file == nullptr || GetFaceSize() == 0) return;
  // Faces read from a design file (m_bDgnShape 0) go back into a solid
  // element of their own, which keeps the attributes it was read with.
  dgn::ISolid* solid = nullptr;
  if (GetFace(0)->m_bDgnShape == 0) {
    solid = file->CreateElement(dgn::kElementSolid, firstNumber)->AsSolid();
    solid->SetGraphicAttribute(m_nDgnGraphicAttribute);
    solid->SetLevel(level);
    solid->SetColor(GetDGNColor());
    solid->SetElementAttribute(m_nDgnElementAttribute);
    solid->SetAttributeWord(0);
  }
  dgn::IEntity* parent = solid;
  for (int i = 0; i < GetFaceSize(); ++i)
    GetFace(i)->CreateDGN(file, firstNumber, level, solid != nullptr ? &parent : nullptr);
  if (solid != nullptr) solid->Complete();
}
