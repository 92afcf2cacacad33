/*
 * Turns a centre, an axis and a corner count into the two outlines of a prism on a plate the
 * caller supplies.
 */
#include "frame/exchange/analysis/ImpExpZRT.h"

#include "frame/plate/QzEttPlate.h"

void CImpExpZRT::GetQzPlateInBolts(CQzEttPlate* plate, CVector position, CVector direction, int sides, double size,
                                   double thickness) {
  if (plate == nullptr) return;
  const CVector n = direction.Unit();
  const CVector far = position + n * thickness;
  CQzEntityObj::GetVecArrRegularPolygon(plate->m_arrTop, position, n, sides, size);
  CQzEntityObj::GetVecArrRegularPolygon(plate->m_arrBottom, far, n, sides, size);
  // The polygons start with their centres, which are no corners.
  plate->m_arrTop.RemoveAt(0);
  plate->m_arrBottom.RemoveAt(0);
  if (plate->m_arrTop.GetSize() == 0) return;
  plate->m_nVertexCount = static_cast<int>(plate->m_arrTop.GetSize());
  // Measured from the outlines, so the sign is lost: a thickness of -20 puts the bottom 20 against
  // direction but stores 20.
  plate->m_dThickness = (plate->m_arrBottom.GetAt(0) - plate->m_arrTop.GetAt(0)).GetLength();
}
