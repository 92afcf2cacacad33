/*
 * Holds a 3D Studio mesh chain: builds it empty, deep-copies it, frees it, stores its placement,
 * and answers material and face-normal queries. Each object owns its arrays, its list records and
 * the object after it, so destruction and assignment both walk the chain in a loop and handle one
 * object's parts at a time. The lists start with a head that is a plain member and holds no
 * record. Counts start at -1 and arrays at null, and the copy and the lookups treat both as
 * nothing there.
 */
#include "frame/exchange/drawing/QzEtt3DSObject.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQzEtt3DSObject, CQzEntityObj)

namespace {

template <class T>
void FreeList(T& head) {
  // The head is a member of the object, so only the records after it are deleted.
  T* record = head.next;
  while (record != nullptr) {
    T* next = record->next;
    delete record;
    record = next;
  }
  head.next = nullptr;
}

// A copy of the records after src's head, linked after head.
template <class T>
void CopyList(T& head, const T& src) {
  // The tail points at the link to fill next, so the copy keeps src's order and an empty src needs
  // no special case. The target list must already be empty, because its first link is overwritten
  // without being freed.
  T** tail = &head.next;
  for (const T* record = src.next; record != nullptr; record = record->next) {
    *tail = new T(*record);
    (*tail)->next = nullptr;
    tail = &(*tail)->next;
  }
}

template <class T>
void FreeArray(T*& array) {
  delete[] array;
  array = nullptr;
}

template <class T>
T* CopyArray(const T* src, LONG count) {
  // An unset count gives no array: with m_nVerticesNum at -1 the caller asks for 3 * -1 = -3
  // elements and gets null.
  if (src == nullptr || count <= 0) return nullptr;
  T* copy = new T[static_cast<size_t>(count)];
  std::copy(src, src + count, copy);
  return copy;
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
    // The link is cut before the delete, so the nested destructor finds no chain. Otherwise it
    // would free the objects after it, and this loop would then delete them again.
    next->m_pNext = nullptr;
    delete next;
    next = after;
  }
  FreeOwnParts();
}

CQzEtt3DSObject& CQzEtt3DSObject::operator=(const CQzEtt3DSObject& src) {
  if (this == &src) return *this;
  delete m_pNext;  // the destructor walks the old chain in a loop
  m_pNext = nullptr;
  CopyOwnParts(src);
  // The chain link by link, so that a long chain needs no deep stack.
  CQzEtt3DSObject** tail = &m_pNext;
  for (const CQzEtt3DSObject* from = src.m_pNext; from != nullptr; from = from->m_pNext) {
    *tail = new CQzEtt3DSObject(from->m_pManage);
    (*tail)->CopyOwnParts(*from);
    tail = &(*tail)->m_pNext;
  }
  return *this;
}

// The old parts go first, since CopyList and CopyArray overwrite pointers without freeing them.
// m_pNext is left alone; operator= rebuilds the chain.
void CQzEtt3DSObject::CopyOwnParts(const CQzEtt3DSObject& src) {
  FreeOwnParts();
  CQzEntityObj::operator=(src);
  m_nFaceSetType = src.m_nFaceSetType;
  m_nDrawStyle = src.m_nDrawStyle;
  m_nVerticesNum = src.m_nVerticesNum;
  m_nNormalVectorNum = src.m_nNormalVectorNum;
  m_nNormalBinding = src.m_nNormalBinding;
  m_nMaterialBinding = src.m_nMaterialBinding;
  m_nCoordIndexNum = src.m_nCoordIndexNum;
  m_nFaceNum2 = src.m_nFaceNum2;
  m_nFurtherNum = src.m_nFurtherNum;
  m_nMaterialIndexNum = src.m_nMaterialIndexNum;
  m_nFaceNum = src.m_nFaceNum;
  std::copy(src.m_fAmbient, src.m_fAmbient + 4, m_fAmbient);
  m_vInsertPoint = src.m_vInsertPoint;
  m_vMax = src.m_vMax;
  m_vMin = src.m_vMin;
  CopyList(m_matHead, src.m_matHead);
  CopyList(m_camHead, src.m_camHead);
  CopyList(m_lightHead, src.m_lightHead);
  m_pVertices = CopyArray(src.m_pVertices, 3 * src.m_nVerticesNum);
  m_pNormals = CopyArray(src.m_pNormals, 3 * src.m_nNormalVectorNum);
  m_pCoordIndex = CopyArray(src.m_pCoordIndex, src.m_nCoordIndexNum);
  m_pMaterialIndex = CopyArray(src.m_pMaterialIndex, src.m_nMaterialIndexNum);
  m_pLocalAxes = CopyArray(src.m_pLocalAxes, 16);
  // The fourth, sixth and eighth arrays have no count and nothing fills
  // them: they stay empty.
  m_sName = src.m_sName;
  m_sFileName = src.m_sFileName;
}

void CQzEtt3DSObject::FreeOwnParts() {
  FreeArray(m_pVertices);
  FreeArray(m_pNormals);
  FreeArray(m_pCoordIndex);
  FreeArray(m_pArray4);
  FreeArray(m_pMaterialIndex);
  FreeArray(m_pArray6);
  FreeArray(m_pLocalAxes);
  FreeArray(m_pArray8);
  FreeList(m_matHead);
  FreeList(m_camHead);
  FreeList(m_lightHead);
}

// The constructors call this while the pointers are still indeterminate, so it can only set them,
// not free them. On an object that already holds parts, FreeOwnParts has to run first and the
// chain has to be released.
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
    // The order and types here must match the reading branch, as the archive carries no field
    // names.
    ar << 0 << m_vInsertPoint.x << m_vInsertPoint.y << m_vInsertPoint.z << m_sName << m_sFileName;
  } else {
    int spare = 0;
    ar >> spare >> m_vInsertPoint.x >> m_vInsertPoint.y >> m_vInsertPoint.z >> m_sName >> m_sFileName;
  }
}

void CQzEtt3DSObject::GetRange(CCubeRange&) {}

// Number 3 steps three links from the head. In a list of two records the third step reaches null
// and the defaults below are used, as they are for -1, the number of a face without material.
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
  // For A (0, 0, 0), B (2, 0, 0) and C (0, 3, 0) the cross product is (0, 0, 6), its length 6 and
  // the result (0, 0, 1). Swapping two corners turns the normal round.
  const CVector n = (corner[1] - corner[0]).Cross(corner[2] - corner[0]);
  const double length = n.GetLength();
  if (length == 0.0) return zero;
  return coord3{n.x / length, n.y / length, n.z / length};
}
