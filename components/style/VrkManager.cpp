/*
 * Holds the model manager pointer and the multi-piece layout object, and hands component builds on
 * to ComposeStyleComponent.
 */
#include "components/style/VrkManager.h"

#include "components/style/SetMultiHRPieceInfo.h"
#include "frame/component/ComposeStyleComponent.h"

CVrkManager::CVrkManager() : CVrkManager(nullptr) {}

CVrkManager::CVrkManager(CQzEttManage* pEttManage)
    : m_pEttManage(pEttManage), m_pMultiHRPiece(new CSetMultiHRPieceInfo) {
  Init();
}

CVrkManager::~CVrkManager() { delete m_pMultiHRPiece; }

void CVrkManager::Init() { m_pMultiHRPiece->Init(); }

void CVrkManager::CreateVrk(int newFlag, CQzEttComponent* component) {
  if (m_pEttManage == nullptr) return;
  // newFlag 0 gives 1 for both flags passed on; other values give 0.
  const int rebuild = newFlag == 0 ? 1 : 0;
  qz::ComposeStyleComponent(component, rebuild, rebuild);
}
