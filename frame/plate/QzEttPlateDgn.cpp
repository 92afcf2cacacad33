// CQzEttPlate::CreateDGN: the plate as one extruded solid of a DGN design file.
#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttPlate.h"

void CQzEttPlate::CreateDGN(dgn::IDgnFile* file, UINT model, UINT level) {
  if (file == nullptr || m_pManage == nullptr) return;
  if (!IsValidPlate() || m_arrTop.GetSize() < 3 || m_arrBottom.GetSize() < 3) return;
  // The model's DGN unit factor; the extrusion applies the file's own on top.
  const double f = m_pManage->m_dUnitFactor;
  CVectorArray points;
  for (INT_PTR i = 0; i < m_arrTop.GetSize(); ++i) points.Add(m_arrTop.GetAt(i) * f);
  const CVector direction = (m_arrBottom.GetAt(0) - m_arrTop.GetAt(0)).Unit();
  m_pManage->InsertDGN_Extrude(file, model, level, points, direction, f * m_dThickness);
}
