// CQzEttLinkNode: a snap node, entity kind 41, that also keeps the handles of
// the entities linked at it, in link order (the same handle may stand more
// than once). Entities are not told when they are attached or detached, and
// deleting an entity leaves its handle in the list.
//
// Record: the snap node's record, then int32 schema 0 (not read back). The
// handle list is not stored (the unsigned-integer array has no archive
// form), so a link node read back has an empty list.
#pragma once

#include "frame/auxiliary/QzEttOsnapNode.h"
#include "platform/afx/UIntArray.h"

class CQzEttLinkNode : public CQzEttOsnapNode {
  DECLARE_DYNAMIC(CQzEttLinkNode)
 public:
  CQzEttLinkNode();
  explicit CQzEttLinkNode(CQzEttManage* pManage);
  CQzEttLinkNode(LONG index, const CVector& point);
  CQzEttLinkNode(LONG index, double x, double y, double z);
  CQzEttLinkNode(const CQzEttLinkNode&) = delete;
  ~CQzEttLinkNode() override = default;

  // The snap node's Init, then kind 41 and colour (0, 1, 0).
  void Init();

  // The snap node's assignment only: the handle list is not copied.
  CQzEttLinkNode& operator=(const CQzEttLinkNode& src);

  // At the front (atFront set) or the back of the list.
  void Attach(UINT handle, int atFront);
  // Takes out the first copy of the handle; nothing when it is absent.
  void Detach(UINT handle);
  void Clear() { m_arrLinkId.RemoveAll(); }

  // The virtual operations the link node overrides, in their table order.
  // The snap node's Move.
  void Move(const CVector& move) override;
  // A new link node on the same model (added as the snap node's copy is),
  // assigned: it starts with no handles.
  CQzEntityObj* Copy(int add) override;

  void Serialize(CArchive& ar) override;

  CUIntArray m_arrLinkId;  // handles of the linked entities, in link order
};
