#include "frame/exchange/drawing/QzEtt3DSObject.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQzEtt3DSObject, CQzEntityObj)

namespace {

template <class T>
void FreeList(T& head) {
  T* record = head.next;
  while (record != nullptr) {
    T* next = record->next;
    delete record;
    record = next;
  }
  head.next = nullptr;
}

}  // namespace

CQzEtt3DSObject::CQzEtt3DSObject() { Init(); }

CQzEtt3DSObject::CQzEtt3DSObject(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEtt3DSObject::~CQzEtt3DSObject() {
  // A chain of many meshes is freed one link at a time, not recursively.
  CQzEtt3DSObject* next = m_pNext;
  m_pNext = nullptr;
  while (next != nullptr) {
    CQzEtt3DSObject* after = next->m_pNext;
    next->m_pNext = nullptr;
    delete next;
    next = after;
  }
  delete[] m_pVertices;
  delete[] m_pNormals;
  delete[] m_pCoordIndex;
  delete[] m_pArray4;
  delete[] m_pMaterialIndex;
  delete[] m_pArray6;
  delete[] m_pLocalAxes;
  delete[] m_pArray8;
  FreeList(m_matHead);
  FreeList(m_camHead);
  FreeList(m_lightHead);
}

void CQzEtt3DSObject::Init() {
  m_nFaceSetType = 41;
  m_nDrawStyle = 50;
  m_nVerticesNum = -1;
  m_nNormalVectorNum = -1;
  m_nNormalBinding = 26;
  m_nMaterialBinding = 27;
  m_nCoordIndexNum = -1;
  m_nFaceNum2 = -1;
  m_nFurtherNum = -1;
  m_nMaterialIndexNum = -1;
  m_nFaceNum = -1;
  m_fAmbient[0] = 0.2f;
  m_fAmbient[1] = 0.2f;
  m_fAmbient[2] = 0.2f;
  m_fAmbient[3] = 1.0f;
  m_vInsertPoint = CVector(0.0, 0.0, 0.0);
  m_vMax = CVector(0.0, 0.0, 0.0);
  m_vMin = CVector(0.0, 0.0, 0.0);
  m_matHead.next = nullptr;
  m_camHead.next = nullptr;
  m_lightHead.next = nullptr;
  m_pVertices = nullptr;
  m_pNormals = nullptr;
  m_pCoordIndex = nullptr;
  m_pArray4 = nullptr;
  m_pMaterialIndex = nullptr;
  m_pArray6 = nullptr;
  m_pLocalAxes = nullptr;
  m_pArray8 = nullptr;
  m_sName = "NONE";
  m_sFileName.Empty();
  m_pNext = nullptr;
}

void CQzEtt3DSObject::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << 0 << m_vInsertPoint.x << m_vInsertPoint.y << m_vInsertPoint.z << m_sName << m_sFileName;
  } else {
    int spare = 0;
    ar >> spare >> m_vInsertPoint.x >> m_vInsertPoint.y >> m_vInsertPoint.z >> m_sName >> m_sFileName;
  }
}

void CQzEtt3DSObject::GetRange(CCubeRange&) {}

void CQzEtt3DSObject::SetMaterial(float* ambient, float* diffuse, float* specular, float* emission, float* shininess,
                                  float* transparency, LONG material) {
  const mat* found = nullptr;
  if (material == 0) {
    found = m_matHead.next;
  } else if (material > 0) {
    found = &m_matHead;
    for (LONG k = 0; k < material && found != nullptr; ++k) found = found->next;
  }
  if (found != nullptr) {
    std::copy(found->ambient, found->ambient + 4, ambient);
    std::copy(found->diffuse, found->diffuse + 4, diffuse);
    std::copy(found->specular, found->specular + 4, specular);
    std::copy(found->emission, found->emission + 4, emission);
    *shininess = found->shininess;
    *transparency = found->transparency;
    return;
  }
  const float a[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  const float d[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  const float s[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float e[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  std::copy(a, a + 4, ambient);
  std::copy(d, d + 4, diffuse);
  std::copy(s, s + 4, specular);
  std::copy(e, e + 4, emission);
  *shininess = 0.2f;
  *transparency = 0.2f;
}

coord3 CQzEtt3DSObject::CalcFaceNormal(LONG i0, LONG i1, LONG i2) {
  coord3 zero = {0.0, 0.0, 0.0};
  CVector corner[3];
  const LONG position[3] = {i0, i1, i2};
  for (int k = 0; k < 3; ++k) {
    // A damaged mesh names nothing outside its arrays.
    if (m_pCoordIndex == nullptr || m_pVertices == nullptr || position[k] < 0 || position[k] >= m_nCoordIndexNum)
      return zero;
    const int32_t v = m_pCoordIndex[position[k]];
    if (v < 0 || v >= m_nVerticesNum) return zero;
    corner[k] = CVector(m_pVertices[3 * v], m_pVertices[3 * v + 1], m_pVertices[3 * v + 2]);
  }
  const CVector n = (corner[1] - corner[0]).Cross(corner[2] - corner[0]);
  const double length = n.GetLength();
  if (length == 0.0) return zero;
  return coord3{n.x / length, n.y / length, n.z / length};
}
