// The member's data: construction, copying and comparison, accessors, the
// node, section, cutback and cardinal-point setters, the iterator, the
// record and the binding after loading. The axis, ends and local frame are
// in QzEttElementAxis.cpp.
//
// Record, after the entity base record (int32 and float64 little-endian,
// texts in the archive string form, a point array an int32 count and three
// float64 per point, a point three float64):
//    1 int32 schema 5               29 int32 exchange code
//    2 float64 ridged offset start  30 text name
//    3 float64 ridged offset end       (schema < 2: a text and an int32, dropped)
//    4 12 int32: start release i,   31 text profile
//      end release i, i = 0 to 5    32 text material
//    5 int32 start node index       33 point orientation
//    6 int32 end node index         34 float64 distance on plane
//    7 int32 section index          35 float64 distance at depth
//    8 int32 end section index      36 point start offset
//    9 point own start              37 point end offset
//   10 point own end                38 text plan mark
//   11 int32 stored A                  (schema < 5: an int32, dropped)
//   12 int32 stored B               39 text elevation mark
//   13 text stored B                40 text section mark
//   14-19 point arrays: start,      41 text mark 4 (schema >= 3)
//      end, start and end           42 text mark 5 (schema >= 3)
//      fire-proofing, start and     43 float64 beta angle
//      end inner outline            44 int32 mark level 1
//   20 int32 shape type             45 int32 mark level 2
//   21 text stored A                46 int32 clash mark (schema >= 1)
//   22 int32 colour mode            47 int32 material code
//   23 int32 optimiser-moved flag   48 int32 analysis segments
//   24 int32 stored C               49 int32 fire-proofing present (0 or 1)
//   25 int32 exchange number        50 the fire-proofing record, when 1
//   26 int32 cardinal point         51 int32 section-merge mark
//   27 int32 exchange status        52 start cutback record
//   28 int32 exchange member type   53 end cutback record
//                                   54 int32 count of merged sub-members
//                                   55 their records (entity base part
//                                      included, no class name)
//                                   56 text member mark (schema >= 4)
#include "frame/member/QzEttElement.h"

#include <utility>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/SnapPointsChange.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttElement, CQzEttSolid)

namespace {

const int kSchema = 5;
const LONG kNone = -1;
// Orientations and offsets this close are equal.
const double kSameVector = 0.01;

}  // namespace

CQzEttElement::CQzEttElement(CQzEttManage* pManage) : CQzEttSolid(pManage) { InitData(); }

CQzEttElement::CQzEttElement() { InitData(); }

CQzEttElement::CQzEttElement(LONG index, CQzEttJoint* stt, CQzEttJoint* end) {
  InitData();
  m_nIndex = index;
  m_pJointStt = stt;
  m_pJointEnd = end;
  if (stt != nullptr) m_vStt = stt->GetPoint();
  if (end != nullptr) m_vEnd = end->GetPoint();
}

CQzEttElement::CQzEttElement(LONG index, const CVector& stt, const CVector& end) {
  InitData();
  m_nIndex = index;
  m_vStt = stt;
  m_vEnd = end;
}

CQzEttElement::~CQzEttElement() {
  delete m_pFireProofing;
  RemoveAllMergedElement();
}

void CQzEttElement::InitData() {
  const qz::SnapPointsChange snapPointsChange(this);
  m_nEttType = ENT_ELEMENT;
  m_nIndex = kNone;
  m_dBetaAngle = 0.0;
  m_dRidgedOffsetStt = 0.0;
  m_dRidgedOffsetEnd = 0.0;
  for (int i = 0; i < 6; ++i) m_nReleaseStt[i] = m_nReleaseEnd[i] = 0;
  m_nIndexJointStt = kNone;
  m_nIndexJointEnd = kNone;
  m_pJointStt = nullptr;
  m_pJointEnd = nullptr;
  m_nIndexSection = kNone;
  m_nIndexSectionEnd = kNone;
  m_bSolidBuilt = 0;
  m_vStt = CVector();
  m_vEnd = CVector();
  m_vReleaseMarkStt = CVector();
  m_vReleaseMarkEnd = CVector();
  m_CutbackStt.Init();
  m_CutbackEnd.Init();
  m_CutbackStt.m_pOwner = this;
  m_CutbackEnd.m_pOwner = this;
  m_sAttrName = "BEAM";
  m_sAttrProfile.Empty();
  m_sAttrMaterial = "SS400";
  m_vOrientation = CVector(0.0, 0.0, 1.0);
  m_nCardinalPoint = 5;
  m_pSection = nullptr;
  m_pSectionEnd = nullptr;
  RemoveAllMergedElement();
  m_nAnalysisSegment = 2;
  m_vOffsetStt = CVector();
  m_vOffsetEnd = CVector();
  m_bOptimizerMoved = 0;
  m_nSectionMergeMark = 0;
  for (CVectorArray* outline : {&m_vArrSectionStt, &m_vArrSectionEnd, &m_vArrSectionFPStt, &m_vArrSectionFPEnd,
                                &m_vArrSectionInStt, &m_vArrSectionInEnd}) {
    outline->RemoveAll();
  }
  m_nShapeType = 0;
  m_nColorMode = 0;
  m_bSectionMissing = 0;
  m_nStoredA = 0;
  m_nStoredB = 0;
  m_nStoredC = 0;
  m_sStoredA.Empty();
  m_sStoredB.Empty();
  m_nSdnfNumber = 0;
  m_nSdnfStatus = 0;
  m_nSdnfType = 1;
  m_nSdnfCode = 0;
  m_dDisOnPlane = 0.0;
  m_dDisAtDepth = 0.0;
  m_nMaterial = 0;
  m_sMarkPlan.Empty();
  m_sMarkElevation.Empty();
  m_sMarkSection.Empty();
  m_sMark4.Empty();
  m_sMark5.Empty();
  m_nMarkLevel1 = kNone;
  m_nMarkLevel2 = kNone;
  m_bElementCrash = 0;
  delete m_pFireProofing;
  m_pFireProofing = nullptr;
  m_sMarkElement.Empty();
}

// ---------------------------------------------------------------------------
// Copy and comparison

CQzEttElement& CQzEttElement::operator=(const CQzEttElement& src) {
  const qz::SnapPointsChange snapPointsChange(this);
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_dRidgedOffsetStt = src.m_dRidgedOffsetStt;
  m_dRidgedOffsetEnd = src.m_dRidgedOffsetEnd;
  for (int i = 0; i < 6; ++i) {
    m_nReleaseStt[i] = src.m_nReleaseStt[i];
    m_nReleaseEnd[i] = src.m_nReleaseEnd[i];
  }
  if (src.m_pFireProofing != nullptr && m_pFireProofing == nullptr) m_pFireProofing = new CFireProofing;
  if (src.m_pJointStt != nullptr) m_pJointStt = src.m_pJointStt;
  if (src.m_pJointEnd != nullptr) m_pJointEnd = src.m_pJointEnd;
  if (src.m_pSection != nullptr) m_pSection = src.m_pSection;
  if (src.m_pSectionEnd != nullptr) m_pSectionEnd = src.m_pSectionEnd;
  if (src.m_pFireProofing != nullptr) *m_pFireProofing = *src.m_pFireProofing;
  m_vStt = src.m_vStt;
  m_vEnd = src.m_vEnd;
  m_nIndexSection = src.m_nIndexSection;
  m_nIndexSectionEnd = src.m_nIndexSectionEnd;
  m_nStoredA = src.m_nStoredA;
  m_nStoredB = src.m_nStoredB;
  m_sStoredB = src.m_sStoredB;
  m_nShapeType = src.m_nShapeType;
  m_sStoredA = src.m_sStoredA;
  m_nColorMode = src.m_nColorMode;
  m_bOptimizerMoved = src.m_bOptimizerMoved;
  m_nStoredC = src.m_nStoredC;
  m_nSdnfNumber = src.m_nSdnfNumber;
  m_nCardinalPoint = src.m_nCardinalPoint;
  m_nSdnfStatus = src.m_nSdnfStatus;
  m_nSdnfType = src.m_nSdnfType;
  m_nSdnfCode = src.m_nSdnfCode;
  m_sAttrName = src.m_sAttrName;
  m_sAttrProfile = src.m_sAttrProfile;
  m_sAttrMaterial = src.m_sAttrMaterial;
  m_vOrientation = src.m_vOrientation;
  m_dDisOnPlane = src.m_dDisOnPlane;
  m_dDisAtDepth = src.m_dDisAtDepth;
  SetOffset(TRUE, src.m_vOffsetStt);
  SetOffset(FALSE, src.m_vOffsetEnd);
  m_sMarkPlan = src.m_sMarkPlan;
  m_sMarkElevation = src.m_sMarkElevation;
  m_sMarkSection = src.m_sMarkSection;
  m_sMark4 = src.m_sMark4;
  m_sMark5 = src.m_sMark5;
  m_dBetaAngle = src.m_dBetaAngle;
  m_nMarkLevel1 = src.m_nMarkLevel1;
  m_nMarkLevel2 = src.m_nMarkLevel2;
  m_bElementCrash = src.m_bElementCrash;
  m_nMaterial = src.m_nMaterial;
  m_nAnalysisSegment = src.m_nAnalysisSegment;
  m_vArrSectionStt = src.m_vArrSectionStt;
  m_vArrSectionEnd = src.m_vArrSectionEnd;
  m_vArrSectionFPStt = src.m_vArrSectionFPStt;
  m_vArrSectionFPEnd = src.m_vArrSectionFPEnd;
  m_vArrSectionInStt = src.m_vArrSectionInStt;
  m_vArrSectionInEnd = src.m_vArrSectionInEnd;
  m_nSectionMergeMark = src.m_nSectionMergeMark;
  return *this;
}

namespace {

// One end of the node test: both nodes equal, or neither member has one.
bool SameEndNodes(const CQzEttJoint* a, const CQzEttJoint* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return *a == *b;
}

}  // namespace

BOOL CQzEttElement::operator==(const CQzEttElement& other) const {
  if (!SameEndNodes(m_pJointStt, other.m_pJointStt) || !SameEndNodes(m_pJointEnd, other.m_pJointEnd)) return FALSE;
  if (m_pSection != nullptr && other.m_pSection != nullptr && !(*m_pSection == *other.m_pSection)) return FALSE;
  if (m_pSectionEnd != nullptr && other.m_pSectionEnd != nullptr && !(*m_pSectionEnd == *other.m_pSectionEnd)) {
    return FALSE;
  }
  if (m_pFireProofing != nullptr && other.m_pFireProofing != nullptr && !(*m_pFireProofing == *other.m_pFireProofing)) {
    return FALSE;
  }
  if (!(m_vStt == other.m_vStt) || !(m_vEnd == other.m_vEnd)) return FALSE;
  if (!EQUAL_Vec(m_vOrientation, other.m_vOrientation, kSameVector)) return FALSE;
  if (!EQUAL_Vec(m_vOffsetStt, other.m_vOffsetStt, kSameVector)) return FALSE;
  if (!EQUAL_Vec(m_vOffsetEnd, other.m_vOffsetEnd, kSameVector)) return FALSE;
  return m_nAttr1 == other.m_nAttr1 ? TRUE : FALSE;
}

BOOL CQzEttElement::IsSameElementGeometry(const CQzEttElement& other) const {
  return EQUAL_Vec(GetPosStt(TRUE, TRUE), other.GetPosStt(TRUE, TRUE), kSameVector) &&
                 EQUAL_Vec(GetPosEnd(TRUE, TRUE), other.GetPosEnd(TRUE, TRUE), kSameVector)
             ? TRUE
             : FALSE;
}

BOOL CQzEttElement::IsSameElementSection(const CQzEttElement& other) const {
  if (m_pSection != nullptr && other.m_pSection != nullptr && !m_pSection->IsSameSection(*other.m_pSection)) {
    return FALSE;
  }
  if (m_pSectionEnd != nullptr && other.m_pSectionEnd != nullptr &&
      !m_pSectionEnd->IsSameSection(*other.m_pSectionEnd)) {
    return FALSE;
  }
  return TRUE;
}

BOOL CQzEttElement::IsSameElementFireProofing(const CQzEttElement& other) const {
  if (m_pFireProofing != nullptr && other.m_pFireProofing != nullptr && *m_pFireProofing != *other.m_pFireProofing) {
    return FALSE;
  }
  return TRUE;
}

BOOL CQzEttElement::IsSameElement(const CQzEttElement& other) const {
  return IsSameElementGeometry(other) && IsSameElementSection(other) && IsSameElementFireProofing(other) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Accessors

LONG CQzEttElement::GetIndexJointStt() const {
  return m_pJointStt != nullptr ? m_pJointStt->m_nIndex : m_nIndexJointStt;
}

LONG CQzEttElement::GetIndexJointEnd() const {
  return m_pJointEnd != nullptr ? m_pJointEnd->m_nIndex : m_nIndexJointEnd;
}

void CQzEttElement::SetEndRelease(BOOL start, int index) {
  if (index < 0 || index >= 6) return;
  (start ? m_nReleaseStt : m_nReleaseEnd)[index] = 1;
}

LONG CQzEttElement::GetEndRelease(BOOL start, int index) const {
  if (index < 0 || index >= 6) return 0;
  return (start ? m_nReleaseStt : m_nReleaseEnd)[index];
}

BOOL CQzEttElement::IsEndRelease(BOOL start) const {
  const LONG* flags = start ? m_nReleaseStt : m_nReleaseEnd;
  for (int i = 0; i < 6; ++i) {
    if (flags[i] != 0) return TRUE;
  }
  return FALSE;
}

void CQzEttElement::AddMergedElement(CQzEttElement* member, BOOL owned) {
  if (member == nullptr) return;
  m_arrMergedElement.push_back(MergedEntry{member, owned != FALSE});
}

void CQzEttElement::AddMergedElementOutOfModel(CQzEttElement* member) {
  if (member == nullptr) return;
  m_arrMergedElement.push_back(MergedEntry{member, false, true, member->m_nHandle});
}

bool CQzEttElement::Owns(const MergedEntry& entry) const {
  if (!entry.whileOut) return entry.owned;
  return m_pManage == nullptr || m_pManage->GetEtt(entry.handle) != entry.element;
}

BOOL CQzEttElement::IsMergedElementOwned(int i) const {
  return Owns(m_arrMergedElement[static_cast<size_t>(i)]) ? TRUE : FALSE;
}

void CQzEttElement::RemoveAllMergedElement() {
  // Emptied first, so that a sub-member freed here never sees a list that
  // still names it; who owns what is settled before anything is freed.
  std::vector<MergedEntry> entries;
  entries.swap(m_arrMergedElement);
  std::vector<CQzEttElement*> owned;
  for (const MergedEntry& entry : entries) {
    if (Owns(entry)) owned.push_back(entry.element);
  }
  for (CQzEttElement* e : owned) delete e;
}

CVector CQzEttElement::GetDrawColor() const {
  if (m_bSectionMissing != 0) return CVector(0.0, 0.7, 0.0);
  if (IsElementHasMergedElement()) return CVector(0.5, 1.0, 0.0);
  return CQzEttSolid::GetDrawColor();
}

// ---------------------------------------------------------------------------
// Nodes, section, cutbacks and cardinal point

void CQzEttElement::SetJointStt(CQzEttJoint* joint) {
  const qz::SnapPointsChange snapPointsChange(this);
  m_pJointStt = joint;
  if (joint != nullptr) {
    m_vStt = joint->GetPoint();
  } else {
    m_nIndexJointStt = kNone;
  }
  m_bModify = TRUE;
}

void CQzEttElement::SetJointEnd(CQzEttJoint* joint) {
  const qz::SnapPointsChange snapPointsChange(this);
  m_pJointEnd = joint;
  if (joint != nullptr) {
    m_vEnd = joint->GetPoint();
  } else {
    m_nIndexJointEnd = kNone;
  }
  m_bModify = TRUE;
}

void CQzEttElement::SetSection(CQzSection* section, int history) {
  if (history != 0 && m_pManage != nullptr) m_pManage->AddHistory_ChangeSection(m_nHandle, m_pSection);
  m_pSection = section;
}

void CQzEttElement::SetCutback(BOOL start, const CQzCutback& cutback) {
  *GetCutback(start) = cutback;
  m_bModify = TRUE;
}

void CQzEttElement::SetCardinalPoint(LONG code, int record) {
  if (record != 0 && m_pManage != nullptr) m_pManage->AddHistory_ChangeCadinalPoint(m_nHandle, m_nCardinalPoint);
  m_nCardinalPoint = code;
  for (const MergedEntry& entry : m_arrMergedElement) entry.element->SetCardinalPoint(code, record);
  m_bModify = TRUE;
}

// ---------------------------------------------------------------------------
// The member's own virtual operations that later work completes


CVectorArray CQzEttElement::GetSectionVertexArr(BOOL start) const {
  return start ? m_vArrSectionStt : m_vArrSectionEnd;
}

CVectorArray CQzEttElement::GetSectionFPVertexArr(BOOL start) const {
  return start ? m_vArrSectionFPStt : m_vArrSectionFPEnd;
}

// ---------------------------------------------------------------------------
// Iterator, record and binding

void CQzEttElement::GetIterator(CQzIterator& iterator, int mode) {
  if (mode != 0) return;
  iterator.m_list.RemoveAll();
  // The worker reads the stored positions themselves, never a copy.
  const CVector* stt = m_pJointStt != nullptr ? &m_pJointStt->GetPointRef() : &m_vStt;
  const CVector* end = m_pJointEnd != nullptr ? &m_pJointEnd->GetPointRef() : &m_vEnd;
  iterator.m_list.AddTail(const_cast<CVector*>(stt));
  iterator.m_list.AddTail(const_cast<CVector*>(end));
}

void CQzEttElement::Serialize(CArchive& ar) { SerializeRecord(ar, 0, m_pManage); }

LONG CQzEttElement::SectionIndex(const CQzEttManage* list, CQzSection* section) {
  return list != nullptr ? list->GetIndexSection(section) : kNone;
}

void CQzEttElement::SerializeRecord(CArchive& ar, int depth, const CQzEttManage* list) {
  const qz::SnapPointsChange snapPointsChange(this);
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_dRidgedOffsetStt << m_dRidgedOffsetEnd;
    for (int i = 0; i < 6; ++i) ar << m_nReleaseStt[i] << m_nReleaseEnd[i];
    ar << (m_pJointStt != nullptr ? m_pJointStt->m_nIndex : kNone);
    ar << (m_pJointEnd != nullptr ? m_pJointEnd->m_nIndex : kNone);
    ar << SectionIndex(list, m_pSection) << SectionIndex(list, m_pSectionEnd);
    ar << m_vStt << m_vEnd << m_nStoredA << m_nStoredB << m_sStoredB;
    m_vArrSectionStt.Serialize(ar);
    m_vArrSectionEnd.Serialize(ar);
    m_vArrSectionFPStt.Serialize(ar);
    m_vArrSectionFPEnd.Serialize(ar);
    m_vArrSectionInStt.Serialize(ar);
    m_vArrSectionInEnd.Serialize(ar);
    ar << m_nShapeType << m_sStoredA << m_nColorMode << m_bOptimizerMoved << m_nStoredC << m_nSdnfNumber
       << m_nCardinalPoint << m_nSdnfStatus << m_nSdnfType << m_nSdnfCode;
    ar << m_sAttrName << m_sAttrProfile << m_sAttrMaterial << m_vOrientation << m_dDisOnPlane << m_dDisAtDepth
       << m_vOffsetStt << m_vOffsetEnd;
    ar << m_sMarkPlan << m_sMarkElevation << m_sMarkSection << m_sMark4 << m_sMark5;
    ar << m_dBetaAngle << m_nMarkLevel1 << m_nMarkLevel2 << m_bElementCrash << m_nMaterial << m_nAnalysisSegment;
    ar << (m_pFireProofing != nullptr ? 1 : 0);
    if (m_pFireProofing != nullptr) m_pFireProofing->Serialize(ar);
    ar << m_nSectionMergeMark;
    m_CutbackStt.Serialize(ar);
    m_CutbackEnd.Serialize(ar);
    ar << static_cast<int>(m_arrMergedElement.size());
    for (const MergedEntry& entry : m_arrMergedElement) {
      CQzEttElement* sub = entry.element;
      sub->SerializeRecord(ar, depth + 1, sub->m_pManage != nullptr ? sub->m_pManage : list);
    }
    ar << m_sMarkElement;
    return;
  }

  int schema = 0;
  ar >> schema;
  if (schema > kSchema) schema = kSchema;
  CString dropText;
  int dropped = 0;
  ar >> m_dRidgedOffsetStt >> m_dRidgedOffsetEnd;
  for (int i = 0; i < 6; ++i) ar >> m_nReleaseStt[i] >> m_nReleaseEnd[i];
  ar >> m_nIndexJointStt >> m_nIndexJointEnd >> m_nIndexSection >> m_nIndexSectionEnd;
  // The indexes decide once the model is read (InitAfterSerialize), not
  // what this object pointed at before.
  m_pJointStt = nullptr;
  m_pJointEnd = nullptr;
  ar >> m_vStt >> m_vEnd >> m_nStoredA >> m_nStoredB >> m_sStoredB;
  m_vArrSectionStt.Serialize(ar);
  m_vArrSectionEnd.Serialize(ar);
  m_vArrSectionFPStt.Serialize(ar);
  m_vArrSectionFPEnd.Serialize(ar);
  m_vArrSectionInStt.Serialize(ar);
  m_vArrSectionInEnd.Serialize(ar);
  ar >> m_nShapeType >> m_sStoredA >> m_nColorMode >> m_bOptimizerMoved >> m_nStoredC >> m_nSdnfNumber >>
      m_nCardinalPoint >> m_nSdnfStatus >> m_nSdnfType >> m_nSdnfCode;
  ar >> m_sAttrName;
  if (schema < 2) ar >> dropText >> dropped;
  ar >> m_sAttrProfile >> m_sAttrMaterial >> m_vOrientation >> m_dDisOnPlane >> m_dDisAtDepth >> m_vOffsetStt >>
      m_vOffsetEnd;
  ar >> m_sMarkPlan;
  if (schema < 5) ar >> dropped;
  ar >> m_sMarkElevation >> m_sMarkSection;
  if (schema >= 3) ar >> m_sMark4 >> m_sMark5;
  ar >> m_dBetaAngle >> m_nMarkLevel1 >> m_nMarkLevel2;
  if (schema >= 1) ar >> m_bElementCrash;
  ar >> m_nMaterial >> m_nAnalysisSegment;
  int fireProofing = 0;
  ar >> fireProofing;
  if (fireProofing != 0 && fireProofing != 1) AfxThrowArchiveException(CArchiveException::badIndex);
  if (fireProofing == 1) {
    CFireProofing* record = new CFireProofing;
    delete m_pFireProofing;
    m_pFireProofing = record;
    m_pFireProofing->Serialize(ar);
  }
  ar >> m_nSectionMergeMark;
  m_CutbackStt.Serialize(ar);
  m_CutbackEnd.Serialize(ar);

  int count = 0;
  ar >> count;
  ar.CheckCount(count, kMinRecordBytes);
  // Each level nests a whole record in its parent's, so a crafted file
  // could run the reader out of stack long before the data runs out.
  if (count > 0 && depth >= kMaxMergedDepth) AfxThrowArchiveException(CArchiveException::badIndex);
  // Read into fresh members, each in the list (and so freed with this
  // member) before it reads.
  RemoveAllMergedElement();
  for (int i = 0; i < count; ++i) {
    CQzEttElement* sub = new CQzEttElement;
    m_arrMergedElement.push_back(MergedEntry{sub, true});
    sub->SerializeRecord(ar, depth + 1, list);
  }
  if (schema >= 4) ar >> m_sMarkElement;

  // The outlines are derived (rebuilt from the section); their drawing takes
  // vertex i of both ends, so a pair of unequal point counts is emptied.
  const std::pair<CVectorArray*, CVectorArray*> pairs[] = {{&m_vArrSectionStt, &m_vArrSectionEnd},
                                                           {&m_vArrSectionFPStt, &m_vArrSectionFPEnd},
                                                           {&m_vArrSectionInStt, &m_vArrSectionInEnd}};
  for (const auto& [stt, end] : pairs) {
    if (stt->GetSize() == end->GetSize()) continue;
    if (end->GetSize() == 0 && IsStartOutlineOnly()) continue;
    stt->RemoveAll();
    end->RemoveAll();
    ar.NoteRepair("member outlines of unequal point counts emptied");
  }
}

void CQzEttElement::InitAfterSerialize() {
  const qz::SnapPointsChange snapPointsChange(this);
  CQzEttSolid::InitAfterSerialize();
  m_pJointStt = m_pManage != nullptr ? m_pManage->GetJoint(GetIndexJointStt()) : nullptr;
  m_pJointEnd = m_pManage != nullptr ? m_pManage->GetJoint(GetIndexJointEnd()) : nullptr;
  // An index past the model's list names no section.
  auto listed = [this](LONG index) -> CQzSection* {
    if (m_pManage == nullptr || index < 0 || index >= m_pManage->m_arrSection.GetSize()) return nullptr;
    return static_cast<CQzSection*>(m_pManage->m_arrSection.GetAt(index));
  };
  SetSection(listed(m_nIndexSection), 0);
  m_pSectionEnd = listed(m_nIndexSectionEnd);
  for (const MergedEntry& entry : m_arrMergedElement) {
    entry.element->m_pManage = m_pManage;
    entry.element->InitAfterSerialize();
  }
}

CQzEttElement* qz::AsMember(CQzEntityObj* e) {
  return e != nullptr && e->is(ENT_ELEMENT) && e->IsKindOf(RUNTIME_CLASS(CQzEttElement)) ? static_cast<CQzEttElement*>(e)
                                                                                         : nullptr;
}
