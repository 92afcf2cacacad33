#include "components/stair/QzEttCompStair.h"

#include "components/style/VrkDataCenter.h"
#include "frame/manager/QzEttManage.h"

// The stair's run-time record names CObject as its base.
IMPLEMENT_DYNAMIC(CQzEttCompStair, CObject)

namespace {

const char* const kSectionParts[CQzEttCompStair::kSectionCount] = {"Stringer", "Treads", "Footing", "Connection"};

}  // namespace

CQzEttCompStair::CQzEttCompStair() { CQzEttCompStair::Init(); }

CQzEttCompStair::CQzEttCompStair(CQzEttManage* pManage) : CQzEttComponent(pManage) { CQzEttCompStair::Init(); }

CQzEttCompStair::~CQzEttCompStair() = default;

void CQzEttCompStair::Init() {
  m_nEttType = ENT_COMPSTAIR;
  m_bSectionNameReady = 0;
  if (m_pManage != nullptr && m_pManage->GetVrkDataCenter() != nullptr)
    SetVrkType(m_pManage->GetVrkDataCenter()->m_nCurWorkingComponentType);
}

CString CQzEttCompStair::GetSectionNameByComponent(CString part) {
  for (int i = 0; i < kSectionCount; ++i)
    if (part == kSectionParts[i]) return m_sSectionName[i];
  return CString("Unknown");
}

void CQzEttCompStair::InitSectionNamaArray() {
  for (CString& name : m_sSectionName) name.Empty();
}

void CQzEttCompStair::SetSectionName(LONG index, CString name) {
  if (index >= 0 && index < kSectionCount) m_sSectionName[index] = name;
}
