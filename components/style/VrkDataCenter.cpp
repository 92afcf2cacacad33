#include "components/style/VrkDataCenter.h"

#include "frame/entity/EntityPath.h"
#include "frame/manager/QzEttManage.h"

CVrkDataCenter::CVrkDataCenter(int bReadFiles) { Construct(nullptr, bReadFiles); }

CVrkDataCenter::CVrkDataCenter(CQzEttManage* pEttManage, int bReadFiles) { Construct(pEttManage, bReadFiles); }

void CVrkDataCenter::Construct(CQzEttManage* pEttManage, int bReadFiles) {
  m_bVrkDCWorking = 0;
  m_pEttManage = pEttManage;
  m_pCurComponent = nullptr;
  m_nCurWorkingComponentType = -1;
  // The current set starts at zero until it is first filled.
  m_stCurHandrailType1 = {};
  m_stCurHandrailType2 = {};
  m_stCurHandrailType3 = {};
  m_stCurHandrailType4 = {};
  m_stCurHandrailType5 = {};
  m_stCurHandrailType6 = {};
  m_stCurHandrailType7 = {};
  m_stCurHandrailType8 = {};
  m_stCurHandrailType9 = {};
  m_stCurHandrailType10 = {};
  m_stCurHandrailConn1 = {};
  m_stCurStairType1 = {};
  m_stCurStairType2 = {};
  m_stCurStairType3 = {};
  m_stCurStairConn1 = {};
  m_stCurCageLadderType1 = {};
  m_stCurCageLadderType2 = {};
  m_stCurCageLadderType3 = {};
  m_stCurCageLadderConn1 = {};
  FinishVrkDataCenter();
  Init(bReadFiles);
}

CVrkDataCenter::~CVrkDataCenter() = default;

void CVrkDataCenter::Init(int bReadFiles) {
  m_nCurWorkingComponentType = -1;
  m_cVrkDefault.m_pVrkDataCenter = this;
  if (bReadFiles) {
    m_cVrkDefault.ReadCompSectionFile(qz::EntityPath::MakeExeFullPath("default.vrksec"));
    m_cVrkDefault.ReadFile(qz::EntityPath::MakeExeFullPath("default.vrkdef"));
  }
}

void CVrkDataCenter::MakeStatusVrkDCCurrentlyWorking(LONG style) {
  if (style < 0)
    FinishVrkDataCenter();
  else
    StartVrkDataCenter();
  m_nCurWorkingComponentType = style;
}

void CVrkDataCenter::AddCurCompSectionData(const _match_component_to_section* pData) {
  m_arrCurCompSection.Add(*pData);
}

void CVrkDataCenter::AddCurCompSectionData(LONG style, CString component, CString section) {
  _match_component_to_section entry{};
  entry.style = style;
  qz::CopyStyleText(entry.component, component);
  qz::CopyStyleText(entry.section, section);
  m_arrCurCompSection.Add(entry);
}

void CVrkDataCenter::RemoveAllCurCompSectionData() { m_arrCurCompSection.RemoveAll(); }

int CVrkDataCenter::GetSectionDBFullPath(CString& path) {
  if (m_pEttManage == nullptr || m_pEttManage->m_sSectionDBPath.IsEmpty()) return 0;
  path = m_pEttManage->m_sSectionDBPath;
  return 1;
}
