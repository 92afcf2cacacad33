// CVrkManager: builds or rebuilds a style component of the model in the
// style build order, and owns the multi-piece handrail layout.
#pragma once

#include "platform/afx/Object.h"

class CQzEttComponent;
class CQzEttManage;
class CSetMultiHRPieceInfo;

class CVrkManager : public CObject {
 public:
  CVrkManager();
  explicit CVrkManager(CQzEttManage* pEttManage);
  ~CVrkManager() override;
  CVrkManager(const CVrkManager&) = delete;
  CVrkManager& operator=(const CVrkManager&) = delete;

  // Resets the layout object.
  void Init();
  // newFlag non-zero: a component just created (nothing to delete, its
  // display lists are the caller's); 0: a rebuild. Without a model
  // manager nothing is done.
  void CreateVrk(int newFlag, CQzEttComponent* component);

  CQzEttManage* m_pEttManage;             // not owned; null for the default constructor
  CSetMultiHRPieceInfo* m_pMultiHRPiece;  // owned
};
