// CQzEttComponent: the base of every parametric component. A component is an
// entity of kind 17 whose parts are ordinary entities of the model, kept as
// children by handle: the model owns them, the component resolves each
// handle through the model at every use and never frees a child.
//
// Every child's parent handle is the component's handle; AttachEtt and
// DetachEtt keep the list and the parent handles in step.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "platform/afx/PtrList.h"

class CQzEttComponent : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttComponent)
 public:
  CQzEttComponent();
  explicit CQzEttComponent(CQzEttManage* pManage);
  // The children stay in the model.
  ~CQzEttComponent() override;

  BOOL IsComponent() const override { return TRUE; }
  // The union of the ranges of the children that still exist.
  void GetRange(CCubeRange& range) override;

  // Resets the component fields: kind 17, per-kind index -1.
  virtual void Init();

  // The child handles in attach order (the values are 32-bit handles).
  CPtrList& GetEntityList() { return m_listEntity; }
  const CPtrList& GetEntityList() const { return m_listEntity; }
  int GetEntityCount() const { return m_listEntity.GetCount(); }

  // addToManager non-zero: the child is first added to the model (with a
  // create undo record when history is non-zero). Then the child's parent
  // handle becomes this component's handle and its handle is listed, once.
  void AttachEtt(CQzEntityObj* child, int history, int addToManager);
  // Removes every entry of the child's handle; clearParent non-zero also
  // sets the child's parent handle to 0.
  void DetachEtt(CQzEntityObj* child, int clearParent);
  // Every child that still exists becomes a free entity (parent handle 0);
  // the list is emptied.
  void Explode();

  // State applied to the children that still exist. SetSelection selects
  // them and then the component; MakeChildSelected leaves the component's
  // own state; MakeChildVisible records no undo.
  BOOL SetSelection(int select);
  void MakeChildSelected(int select);
  void MakeChildVisible(int visible);

 protected:
  // The children that still exist, in list order (a stale handle and the
  // component itself are skipped).
  template <class F>
  void ForEachChild(F&& f) const;

  CPtrList m_listEntity;  // child handles held in the pointer values
};

namespace qz {

// e as a component; null for null and for every other kind.
CQzEttComponent* AsComponent(CQzEntityObj* e);
// The component that owns e: e's parent handle resolved in model, when that
// names a component other than e (a parent handle read from a file may name
// any kind of entity, or e itself). Null otherwise.
CQzEttComponent* OwnerComponent(const CQzEttManage* model, const CQzEntityObj& e);

}  // namespace qz
