// The plate entity: construction, copies, the record, the corner records,
// material texts and the exchange id. Outlines are in QzEttPlateOutline.cpp,
// drawing and the solid in QzEttPlateDraw.cpp, measures, picking, snaps and
// editing in QzEttPlateEdit.cpp, DGN output in QzEttPlateDgn.cpp.
//
// Record, after the entity base record, with the stored schema that holds
// each item:
//   schema (4), per-kind index, grating type                      always
//   base outline (count, then x, y, z per point)                  above 2
//   top outline, bottom outline                                   always
//   SDNF id, SDNF values 2, 3, 4, name, SDNF value 6, SDNF text,  always
//   grade, thickness, vertex count, offset distance, SDNF shape
//   code, SDNF point values 1 and 2, texture scale x and y,
//   texture origin x and y, material kind, exchange type text,
//   holes (count, then each hole's record)
//   ZRT code                                                      above 0
//   corner records (count, then type and four values each)        above 1
//   offset mode                                                   above 2
//   slotted-holes flag, slot direction x, y, z, slot length       above 3
// Every count goes through the archive's count check first.
#include "frame/plate/QzEttPlate.h"

#include "frame/manager/QzEttManage.h"
#include "frame/entity/SnapPointsChange.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttPlate, CQzEttSolid)

namespace {

const int kSchema = 4;
// The bytes of one stored corner record: its type and four values.
const ULONGLONG kCornerRecordBytes = 4 + 4 * 8;

const char* const kMaterialNames[] = {"Steel", "Concrete", "Aluminum", "Timber"};

}  // namespace

CQzEttPlate::CQzEttPlate() { Init(); }

CQzEttPlate::CQzEttPlate(CQzEttManage* pManage) : CQzEttSolid(pManage) { Init(); }

CQzEttPlate::CQzEttPlate(LONG index) {
  Init();
  m_nIndex = index;
}

CQzEttPlate::~CQzEttPlate() {
  m_arrPlateHole.RemoveAll();
  m_arrAttrib.RemoveAll();
  m_arrVertexTop.RemoveAll();
  m_arrVertexBottom.RemoveAll();
  m_arrTop.RemoveAll();
  m_arrBottom.RemoveAll();
  m_arrBase.RemoveAll();
}

void CQzEttPlate::Init() {
  const qz::SnapPointsChange snapPointsChange(this);
  m_nEttType = ENT_PLATE;
  m_nIndex = 0;
  m_dTextureOriginX = 1.0;
  m_dTextureOriginY = 1.0;
  m_dTextureScaleX = 1.0;
  m_dTextureScaleY = 1.0;
  m_arrTop.RemoveAll();
  m_arrBottom.RemoveAll();
  m_arrVertexTop.RemoveAll();
  m_arrVertexBottom.RemoveAll();
  m_arrAttrib.RemoveAll();
  m_bSolidBuilt = 0;
  m_nGrateType = 0;
  m_nSdnfId = 0;
  m_nSdnfValue2 = 0;
  m_nSdnfValue3 = 0;
  m_nSdnfValue4 = 99;
  m_sName = "SLAB";
  m_nSdnfValue6 = 0;
  m_sSdnfText = "";
  m_sGrade = "SS400";
  m_nOffsetMode = 1;
  m_dThickness = 0.01;
  m_nVertexCount = 4;
  m_dOffsetDistance = 0.0;
  m_nSdnfShapeCode = 0;
  m_nMaterial = MATERIAL_STEEL;
  m_dSdnfPointValue1 = 1.0;
  m_dSdnfPointValue2 = 1.0;
  m_nZrtCode = 8;
  m_bSlottedHole = 0;
  m_dSlotLength = 0.0;
  m_vSlotDirection = CVector(0.0, 0.0, 0.0);
}

CQzEttPlate& CQzEttPlate::operator=(const CQzEttPlate& src) {
  const qz::SnapPointsChange snapPointsChange(this);
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_nGrateType = src.m_nGrateType;
  m_nOffsetMode = src.m_nOffsetMode;
  m_arrBase = src.m_arrBase;
  m_arrTop = src.m_arrTop;
  m_arrBottom = src.m_arrBottom;
  m_nSdnfId = src.m_nSdnfId;
  m_nSdnfValue2 = src.m_nSdnfValue2;
  m_nSdnfValue3 = src.m_nSdnfValue3;
  m_nSdnfValue4 = src.m_nSdnfValue4;
  m_sName = src.m_sName;
  m_nSdnfValue6 = src.m_nSdnfValue6;
  m_sSdnfText = src.m_sSdnfText;
  m_sGrade = src.m_sGrade;
  m_dThickness = src.m_dThickness;
  m_nVertexCount = src.m_nVertexCount;
  m_dOffsetDistance = src.m_dOffsetDistance;
  m_nSdnfShapeCode = src.m_nSdnfShapeCode;
  m_dSdnfPointValue1 = src.m_dSdnfPointValue1;
  m_dSdnfPointValue2 = src.m_dSdnfPointValue2;
  m_arrPlateHole = src.m_arrPlateHole;
  m_bSlottedHole = src.m_bSlottedHole;
  m_vSlotDirection = src.m_vSlotDirection;
  m_dSlotLength = src.m_dSlotLength;
  m_arrAttrib.Copy(src.m_arrAttrib);
  // Without these a copied concrete plate would come out as steel.
  m_nMaterial = src.m_nMaterial;
  m_sExchangeType = src.m_sExchangeType;
  m_nZrtCode = src.m_nZrtCode;
  m_dTextureOriginX = src.m_dTextureOriginX;
  m_dTextureOriginY = src.m_dTextureOriginY;
  m_dTextureScaleX = src.m_dTextureScaleX;
  m_dTextureScaleY = src.m_dTextureScaleY;
  return *this;
}

CQzEntityObj* CQzEttPlate::Copy(int add) {
  CQzEttPlate* plate = new CQzEttPlate(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(plate, 1, 1);
  *plate = *this;
  return plate;
}

void CQzEttPlate::Serialize(CArchive& ar) {
  const qz::SnapPointsChange snapPointsChange(this);
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_nIndex << m_nGrateType;
    m_arrBase.Serialize(ar);
    m_arrTop.Serialize(ar);
    m_arrBottom.Serialize(ar);
    ar << m_nSdnfId << m_nSdnfValue2 << m_nSdnfValue3 << m_nSdnfValue4 << m_sName << m_nSdnfValue6 << m_sSdnfText
       << m_sGrade << m_dThickness << m_nVertexCount << m_dOffsetDistance << m_nSdnfShapeCode << m_dSdnfPointValue1
       << m_dSdnfPointValue2 << m_dTextureScaleX << m_dTextureScaleY << m_dTextureOriginX << m_dTextureOriginY
       << m_nMaterial << m_sExchangeType;
    m_arrPlateHole.Serialize(ar);
    ar << m_nZrtCode;
    ar << m_arrAttrib.GetSize();
    for (int i = 0; i < m_arrAttrib.GetSize(); ++i) {
      const qz::PlateCorner& c = m_arrAttrib[i];
      ar << c.nType << c.dValue[0] << c.dValue[1] << c.dValue[2] << c.dValue[3];
    }
    ar << m_nOffsetMode;
    ar << m_bSlottedHole << m_vSlotDirection.x << m_vSlotDirection.y << m_vSlotDirection.z << m_dSlotLength;
    return;
  }

  int schema = 0;
  ar >> schema >> m_nIndex >> m_nGrateType;
  if (schema > 2) m_arrBase.Serialize(ar);
  m_arrTop.Serialize(ar);
  m_arrBottom.Serialize(ar);
  ar >> m_nSdnfId >> m_nSdnfValue2 >> m_nSdnfValue3 >> m_nSdnfValue4 >> m_sName >> m_nSdnfValue6 >> m_sSdnfText >>
      m_sGrade >> m_dThickness >> m_nVertexCount >> m_dOffsetDistance >> m_nSdnfShapeCode >> m_dSdnfPointValue1 >>
      m_dSdnfPointValue2 >> m_dTextureScaleX >> m_dTextureScaleY >> m_dTextureOriginX >> m_dTextureOriginY >>
      m_nMaterial >> m_sExchangeType;
  m_arrPlateHole.Serialize(ar);
  if (schema > 0) ar >> m_nZrtCode;
  if (schema > 1) {
    int count = 0;
    ar >> count;
    ar.CheckCount(count, kCornerRecordBytes);
    // A list whose length differs from the base outline's is kept as read:
    // the setters reset it, and the working outlines read only what exists.
    m_arrAttrib.SetSize(count);
    for (int i = 0; i < count; ++i) {
      qz::PlateCorner& c = m_arrAttrib[i];
      ar >> c.nType >> c.dValue[0] >> c.dValue[1] >> c.dValue[2] >> c.dValue[3];
    }
  }
  if (schema > 2) ar >> m_nOffsetMode;
  if (schema > 3) ar >> m_bSlottedHole >> m_vSlotDirection.x >> m_vSlotDirection.y >> m_vSlotDirection.z >> m_dSlotLength;

  if (schema < 3 || (m_arrBase.GetSize() == 0 && m_arrTop.GetSize() > 0)) {
    if (m_arrBottom.GetSize() < m_arrTop.GetSize()) {
      // The top is primary data and stays whole; the base takes the indexes
      // both faces hold, and every paired loop keeps to those.
      CString note;
      note.Format("plate %d: bottom outline of %d points for a top of %d, base rebuilt from %d points", m_nIndex,
                  static_cast<int>(m_arrBottom.GetSize()), static_cast<int>(m_arrTop.GetSize()),
                  static_cast<int>(m_arrBottom.GetSize()));
      ar.NoteRepair(note);
    }
    SetPlateInfo();
  }
}

void CQzEttPlate::InitAfterSerialize() {
  const qz::SnapPointsChange snapPointsChange(this);
  if (m_pManage == nullptr || m_sAttr7.IsEmpty()) return;
  void* index = nullptr;
  if (m_pManage->m_mapTexture.Lookup(m_sAttr7, index)) m_nAttr4 = static_cast<LONG>(reinterpret_cast<INT_PTR>(index));
}

void CQzEttPlate::SetDataBeforeExportSdnf() {
  if (m_nSdnfId != 0) return;
  const DWORD index = static_cast<DWORD>(m_nIndex) & 0xFFFFu;
  const DWORD kind = static_cast<DWORD>(m_nEttType) & 0xFFFFu;
  m_nSdnfId = static_cast<int>(index * 65536u + kind);
}

CString CQzEttPlate::GetMaterialString() const {
  if (m_nMaterial >= MATERIAL_STEEL && m_nMaterial <= MATERIAL_TIMBER) return CString(kMaterialNames[m_nMaterial]);
  return CString("Unknown Material");
}

void CQzEttPlate::SetMaterialString(const CString& text) {
  for (int kind = MATERIAL_STEEL; kind <= MATERIAL_TIMBER; ++kind) {
    if (text == kMaterialNames[kind]) {
      m_nMaterial = kind;
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Corner records

void CQzEttPlate::InitAttrib() {
  m_arrAttrib.SetSize(static_cast<int>(m_arrBase.GetSize()));
  for (int i = 0; i < m_arrAttrib.GetSize(); ++i) m_arrAttrib[i] = qz::PlateCorner();
}

LONG CQzEttPlate::GetAttribType(LONG i) const {
  if (m_arrAttrib.GetSize() == 0) return 0;
  return m_arrAttrib.GetAt(i).nType;
}

double CQzEttPlate::GetAttribValue(LONG i, LONG k) const {
  if (m_arrAttrib.GetSize() == 0) return 0.0;
  if (k < 0 || k > 3) AfxThrowInvalidArgException();
  return m_arrAttrib.GetAt(i).dValue[k];
}

void CQzEttPlate::SetAttribType(LONG i, LONG type) {
  if (m_arrAttrib.GetSize() != m_arrBase.GetSize()) InitAttrib();
  m_arrAttrib.ElementAt(i).nType = type;
}

void CQzEttPlate::SetAttribValue(LONG i, double v0, double v1, double v2, double v3) {
  if (m_arrAttrib.GetSize() != m_arrBase.GetSize()) InitAttrib();
  qz::PlateCorner& c = m_arrAttrib.ElementAt(i);
  c.dValue[0] = v0;
  c.dValue[1] = v1;
  c.dValue[2] = v2;
  c.dValue[3] = v3;
}

const qz::PlateCorner* CQzEttPlate::Corner(LONG i) const {
  if (i < 0 || i >= m_arrAttrib.GetSize()) return nullptr;
  return &m_arrAttrib[i];
}

LONG CQzEttPlate::CornerType(LONG i) const {
  const qz::PlateCorner* c = Corner(i);
  return c != nullptr ? c->nType : qz::PlateCorner::PLAIN;
}

double CQzEttPlate::CornerValue(LONG i) const {
  const qz::PlateCorner* c = Corner(i);
  return c != nullptr ? c->dValue[0] : 0.0;
}

CVector CQzEttPlate::DrawCentre() const { return m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector(); }
