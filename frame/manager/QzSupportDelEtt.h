// CQzSupportDelEtt: collects the entities an operation removes (a component
// with its children) and deletes them together at the end, so that nothing
// is deleted while the operation still walks the model. It lives on the
// operation's stack and deletes what it holds when it goes.
//
// Every deletion goes through the model with an undo record; the caller
// brackets the whole with SetHistoryStart / SetHistoryEnd for one undo step.
// An entity collected more than once keeps its first place and is deleted
// once.
#pragma once

#include <unordered_set>

#include "platform/afx/PtrList.h"

class CQzEntityObj;
class CQzEttManage;

class CQzSupportDelEtt {
 public:
  explicit CQzSupportDelEtt(CQzEttManage* pManage);
  // ExcuteDeleteEtts.
  virtual ~CQzSupportDelEtt();
  CQzSupportDelEtt(const CQzSupportDelEtt&) = delete;
  CQzSupportDelEtt& operator=(const CQzSupportDelEtt&) = delete;

  // Appends the entity; null and repeats are dropped.
  void Delete(CQzEntityObj* e);
  // For a component, DeleteAll of each child in the component's order (a
  // child handle that names no entity is skipped); nothing for other kinds.
  void DeleteChildObjs(CQzEntityObj* e);
  // DeleteChildObjs, then Delete of the entity: each child's own children
  // come before the child, the component last.
  void DeleteAll(CQzEntityObj* e);
  // Deletes the collected entities in collection order (not forced, with
  // history, freed) and empties the collection. Entities that the model
  // refuses to delete (those of referenced files) stay in the model.
  void ExcuteDeleteEtts();

  CQzEttManage* m_pManage;
  CPtrList m_listEtt;  // CQzEntityObj*, in collection order

 private:
  std::unordered_set<const CQzEntityObj*> m_setEtt;       // what m_listEtt holds
  std::unordered_set<const CQzEntityObj*> m_setExpanding;  // components whose children are being collected
};
