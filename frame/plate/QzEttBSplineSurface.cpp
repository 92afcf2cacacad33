/*
 * Holds a B-spline surface as two rows of poles with their weights and two raw description blocks,
 * and writes it back to a DGN file. The blocks are passed to the file layer unchanged, while poles
 * and weights become component elements under a surface header. CreateDGN therefore relies on
 * blocks and arrays describing the same surface; nothing here recomputes one from the other.
 */
#include "frame/plate/QzEttBSplineSurface.h"

#include <cstring>

#include "frame/entity/CubeRange.h"
#include "platform/dgn/DgnElement.h"
#include "platform/dgn/DgnFile.h"

IMPLEMENT_DYNAMIC(CQzEttBSplineSurface, CQzEntityObj)

static_assert(CQzEttBSplineSurface::kHeaderBytes == static_cast<int>(dgn::kPoleKnotDescriptionBytes),
              "the header block is the layer's pole and knot description");
// The block goes to the layer without a separate length, so a size difference has to stop the
// build here.
static_assert(CQzEttBSplineSurface::kUVDescriptionBytes == static_cast<int>(dgn::kUVDescriptionBytes),
              "the U and V block is the layer's");

CQzEttBSplineSurface::CQzEttBSplineSurface() {
  m_nEttType = ENT_BSPLINESURFACE;
  std::memset(m_SurfaceHeader, 0, sizeof m_SurfaceHeader);
  std::memset(m_SurfaceUVDescription, 0, sizeof m_SurfaceUVDescription);
}

CQzEttBSplineSurface::CQzEttBSplineSurface(CQzEttManage* pManage) : CQzEntityObj(pManage) {
  m_nEttType = ENT_BSPLINESURFACE;
  std::memset(m_SurfaceHeader, 0, sizeof m_SurfaceHeader);
  std::memset(m_SurfaceUVDescription, 0, sizeof m_SurfaceUVDescription);
}

CQzEttBSplineSurface::~CQzEttBSplineSurface() {
  for (int row = 0; row < 2; ++row) {
    m_arrPole[row].RemoveAll();
    m_arrWeight[row].RemoveAll();
  }
}

CQzEttBSplineSurface& CQzEttBSplineSurface::operator=(const CQzEttBSplineSurface& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  std::memcpy(m_SurfaceHeader, src.m_SurfaceHeader, sizeof m_SurfaceHeader);
  std::memcpy(m_SurfaceUVDescription, src.m_SurfaceUVDescription, sizeof m_SurfaceUVDescription);
  for (int row = 0; row < 2; ++row) {
    m_arrPole[row] = src.m_arrPole[row];
    m_arrWeight[row] = src.m_arrWeight[row];
  }
  return *this;
}

// The range is taken from the poles, not from points on the surface, so it need not fit the
// surface tightly. Without poles the range is left as it came.
void CQzEttBSplineSurface::GetRange(CCubeRange& range) {
  for (const CVectorArray& row : m_arrPole) {
    for (INT_PTR i = 0; i < row.GetSize(); ++i) range.Apply(row.GetAt(i));
  }
}

void CQzEttBSplineSurface::CreateDGN(dgn::IDgnFile* file, UINT firstNumber, UINT level) {
  if (file == nullptr) return;
  // Never filled: nothing to give back.
  if (m_arrPole[0].GetSize() == 0 && m_arrPole[1].GetSize() == 0) return;
  dgn::IElement* header = file->CreateElement(dgn::kElementBSplineSurface, firstNumber);
  header->SetLevel(0);
  header->SetProperties(file->GetElementFlag());
  header->SetUVDescription(m_SurfaceUVDescription);
  header->SetPoleKnotDescription(m_SurfaceHeader);
  header->SetColor(GetDGNColor());
  // The components go in as poles, weights, poles, weights, one pair per row. If only one row has
  // poles, the other is still written, with a point count of 0.
  for (int row = 0; row < 2; ++row) {
    const CVectorArray& poles = m_arrPole[row];
    dgn::IElement* poleRow = file->CreateElement(dgn::kElementBSplinePole, firstNumber);
    poleRow->SetLevel(level);
    poleRow->SetPointCount(static_cast<UINT>(poles.GetSize()));
    for (INT_PTR i = 0; i < poles.GetSize(); ++i) {
      const CVector p = poles.GetAt(i);
      poleRow->SetPoint(static_cast<UINT>(i), p.x, p.y, p.z);
    }
    // Each row is completed before it is added to the header, and the header is completed last,
    // once its four components are in place.
    poleRow->Complete();
    header->AsEntity()->AddComponent(poleRow);

    const CDoubleArray& weights = m_arrWeight[row];
    dgn::IElement* weightRow = file->CreateElement(dgn::kElementBSplineWeight, firstNumber);
    weightRow->SetLevel(level);
    weightRow->SetWeightCount(static_cast<UINT>(weights.GetSize()));
    for (INT_PTR i = 0; i < weights.GetSize(); ++i) {
      weightRow->SetWeight(static_cast<UINT>(i), *static_cast<const double*>(weights.GetAt(i)));
    }
    weightRow->Complete();
    header->AsEntity()->AddComponent(weightRow);
  }
  header->Complete();
}
