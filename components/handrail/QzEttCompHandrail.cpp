#include "components/handrail/QzEttCompHandrail.h"

IMPLEMENT_DYNAMIC(CQzEttCompHandrail, CQzEttComponent)

namespace {

const char* const kSectionParts[CQzEttCompHandrail::kSectionCount] = {"Top Rail", "Post", "Mid Bar", "Toe Plate",
                                                                      "Post Socket"};

}  // namespace

CQzEttCompHandrail::CQzEttCompHandrail(CQzEttManage* pManage) : CQzEttComponent(pManage) {
  CQzEttCompHandrail::Init();
  m_pManage = pManage;
}

CQzEttCompHandrail::CQzEttCompHandrail(CQzEttManage* pManage, CVector start, CVector end, LONG type) {
  CQzEttCompHandrail::Init();
  m_pManage = pManage;
  SetVrkType(type);
  m_vSttPoint = start;
  m_vEndPoint = end;
  if (type == 5) m_vLocalOrigin = start;
}

CQzEttCompHandrail::CQzEttCompHandrail(CQzEttManage* pManage, CVector start, CVector end, LONG type, int setPostPos)
    : CQzEttCompHandrail(pManage, start, end, type) {
  m_bSetPostPos = setPostPos;
}

CQzEttCompHandrail::CQzEttCompHandrail(CQzEttManage* pManage, CVector p1, CVector p2, CVector p3, LONG type)
    : CQzEttCompHandrail(pManage, p2, p3, type) {
  m_vPos3 = p1;
}

CQzEttCompHandrail::~CQzEttCompHandrail() { FreeRecords(); }

void CQzEttCompHandrail::Init() {
  m_nEttType = ENT_COMPHANDRAIL;
  m_pManage = nullptr;
  SetVrkType(0);
  m_cPieceType = 0;
  m_bSetPostPos = 0;
  m_bSectionNameSet = 0;
  // Records held from before would be lost with their pointers.
  FreeRecords();
}

void CQzEttCompHandrail::FreeRecords() {
  delete m_pstHandrailType1;
  delete m_pstHandrailType2;
  delete m_pstHandrailType3;
  delete m_pstHandrailType4;
  delete m_pstHandrailType5;
  delete m_pstHandrailType6;
  delete m_pstHandrailType7;
  delete m_pstHandrailType8;
  delete m_pstHandrailType9;
  delete m_pstHandrailType10;
  delete m_pstHandrailConn1;
  m_pstHandrailType1 = nullptr;
  m_pstHandrailType2 = nullptr;
  m_pstHandrailType3 = nullptr;
  m_pstHandrailType4 = nullptr;
  m_pstHandrailType5 = nullptr;
  m_pstHandrailType6 = nullptr;
  m_pstHandrailType7 = nullptr;
  m_pstHandrailType8 = nullptr;
  m_pstHandrailType9 = nullptr;
  m_pstHandrailType10 = nullptr;
  m_pstHandrailConn1 = nullptr;
}

CString CQzEttCompHandrail::GetSectionNameByComponent(CString part) {
  for (int i = 0; i < kSectionCount; ++i)
    if (part == kSectionParts[i]) return m_strSectionName[i];
  return CString("Unknown");
}

void CQzEttCompHandrail::InitSectionNamaArray() {
  for (CString& name : m_strSectionName) name.Empty();
}

void CQzEttCompHandrail::SetSectionName(LONG index, CString name) {
  if (index >= 0 && index < kSectionCount) m_strSectionName[index] = name;
}
