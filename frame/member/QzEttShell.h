// CQzEttShell: an analysis surface element, entity kind 3, spanned by four
// analysis nodes in corner order: drawn as one shaded quadrilateral, or as
// its outline (corners 0 to 3, not closed) with both diagonals. It does not
// own its nodes; it keeps their per-kind indexes, and resolves them through
// its model.
//
// Record, after the entity base record: int32 schema 0, the four node
// numbers as int32 in corner order.
#pragma once

#include "frame/entity/QzEntityObj.h"

class CQzEttJoint;

class CQzEttShell : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttShell)
 public:
  // No model, the given per-kind index, no nodes (node numbers -1, which
  // name no node).
  explicit CQzEttShell(LONG index);
  // As above, with the nodes in corner order; each node number is its
  // node's per-kind index (-1 for a null node).
  CQzEttShell(LONG index, CQzEttJoint* a, CQzEttJoint* b, CQzEttJoint* c, CQzEttJoint* d);
  // The model's shell without nodes (node numbers -1).
  explicit CQzEttShell(CQzEttManage* pManage);
  CQzEttShell(const CQzEttShell&) = delete;
  ~CQzEttShell() override = default;

  // The entity base part, the node numbers and the nodes.
  CQzEttShell& operator=(const CQzEttShell& src);

  // Sets the node numbers and resolves each with CQzEttManage::GetJoint (a
  // number that names no node, or a shell without a model, gives null).
  void SetNodeNumber(LONG a, LONG b, LONG c, LONG d);
  // Kind 3.
  void InitData();

  // The positions of the nodes it has.
  void GetRange(CCubeRange& range) override;
  // List type 0: one GL_QUADS quadrilateral through the four corners, with
  // the normal of the first three nodes. List type 1: at line width 2, a
  // line strip through corners 0 to 3 and the diagonals 0-2 and 1-3. Every
  // vertex less the view's centre; nothing is drawn unless all four nodes
  // are there. 0 when the view's depth band rejects the shell, else 1.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // Loading clears the nodes; InitAfterSerialize resolves them from the node
  // numbers once every node is in the model.
  void Serialize(CArchive& ar) override;
  void InitAfterSerialize() override;

  LONG m_nNodeNumber[4];     // the nodes' per-kind indexes, in corner order
  CQzEttJoint* m_pJoint[4];  // resolved from the node numbers; not owned, not stored
};
