// CQzOctree: an axis-parallel box split into eight octants, recursively, to
// a chosen depth. Triangles and segments (caller objects named by an untyped
// pointer, not owned) are registered in the level-3 boxes whose faces they
// cross, so that pairwise tests can be limited to objects sharing a box.
//
// A node owns its eight children; its parent is not owned. The object flag
// tells whether the latest registration call that reached the node put its
// object there.
#pragma once

#include "geometry/Vector.h"
#include "platform/afx/Object.h"
#include "platform/afx/PtrList.h"
#include "platform/win/WinTypes.h"

class CQzOctree : public CObject {
 public:
  enum { kRegistrationLevel = 3 };

  CQzOctree();
  ~CQzOctree() override;

  // The box a..b, each axis ordered so that the minimum is not above the maximum.
  void SetNormalize(const CVector& a, const CVector& b);
  // The cube (-h, -h, -h)-(h, h, h), h the largest absolute corner coordinate.
  void NormalizeSquare();
  // Splits down to level depth; children made before are replaced.
  void BuildOctree(int depth);
  void RemoveChildOctree();

  // Appends the nodes of that level (pointers to CQzOctree).
  void GetList(CPtrList& out, LONG level);
  // Appends the objects of every flagged node (an object may come once per
  // node); the search does not go below a flagged node.
  void GetListEttExist(CPtrList& out);

  void SetCrossTriangle(const CVector& a, const CVector& b, const CVector& c, void* object);
  void SetCrossSeg(const CVector& a, const CVector& b, void* object);
  // Empties the object lists of this node and all below; flags stay.
  void RemoveListAll();

  CVector m_vMin;
  CVector m_vMax;
  CQzOctree* m_pChild[8];
  CQzOctree* m_pParent;
  int m_nLevel;
  CPtrList m_listObject;
  bool m_bObject;

 private:
  // The corners of side 0 (x = min) .. 5 (z = max); another side leaves them.
  void GetFace(CVector corners[4], LONG side) const;
  // Whether segment p-q meets the closed triangle a-b-c.
  BOOL IsCrossTriangleAndSeg(const CVector& a, const CVector& b, const CVector& c, const CVector& p,
                             const CVector& q) const;
  bool SideCrossesTriangle(const CVector& a, const CVector& b, const CVector& c, LONG side) const;
  bool SideCrossesSeg(const CVector& a, const CVector& b, LONG side) const;
  void Register(void* object);
};
