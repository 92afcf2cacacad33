// CQzOptimizing: the model optimiser, one per model, made and freed by the
// model manager. It edits and analyses the structural members of that
// model; what is built so far are the look-ups the grid fits use (rows of
// plan points or nodes across a line, the restrained nodes) and the split
// of a member in two.
#pragma once

#include <vector>

#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/Vector.h"
#include "platform/afx/String.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/Object.h"
#include "platform/afx/TypedPtrArray.h"

class CQzEttElement;
class CQzEttJoint;
class CQzEttManage;

// Deferred: the optimiser's other members, completed by issue 47.
class CQzOptimizing : public CObject {
 public:
  typedef CTypedPtrArray<CObArray, CQzEttJoint*> CJointArray;

  CQzOptimizing() = default;
  explicit CQzOptimizing(CQzEttManage* pManage) : m_pManage(pManage) {}
  ~CQzOptimizing() override = default;
  CQzOptimizing(const CQzOptimizing&) = delete;
  CQzOptimizing& operator=(const CQzOptimizing&) = delete;

  // Rows across a line. Every entry's position is the unsigned plan distance
  // from origin to the foot of its perpendicular on the line through origin
  // along dir. Entries are sorted by position (stable) and cut into rows
  // where the position grows by more than 0.01 from the previous entry;
  // the result holds no row for fewer than two entries.
  // Points closer than 1e-10 to an earlier point are dropped first; a row
  // holds the points themselves.
  std::vector<CDPointArray> SortPointArrByDir(CDPointArray points, CDPoint origin, CDPoint dir);
  // Later copies of one node pointer are dropped first; nodes is refilled
  // in the sorted order with the model's nodes looked up by number; a row
  // holds (node number, position) pairs.
  std::vector<CDPointArray> SortJointArrByDir(std::vector<CQzEttJoint*>& nodes, CVector origin, CVector dir);

  // TRUE when one of the rotational releases (the last three of the six
  // end releases) of that end (start non-zero: the start) is exactly 1.
  // FALSE for a null member.
  BOOL IsEndReleaseHinge(const CQzEttElement* member, int start) const;

  // Appends every restrained node of the model, in handle-map order.
  void GetJointArrRestraint(CJointArray& nodes);

  // Splits member in two at the point ratio of its length from its start:
  // a node numbered k there (negative: the highest node number plus one),
  // and a copy of member numbered above the highest member number from that
  // node to member's end node, carrying member's end cutback length; member
  // then ends at the node with no end cutback. One undo record for each new
  // entity and each cutback change, no group, none for the change of
  // nodes. "Element %d Splited\r\n" with member's number. member must
  // belong to the optimiser's model.
  CString SplitElement(CQzEttElement* member, double ratio, LONG k);
  // The ratio of point's distance from member's start to its length.
  CString SplitElement(CQzEttElement* member, CVector point, LONG k);
  // The same split at a node already in the model, which becomes the end of
  // member and the start of the copy; no node is made.
  CString SplitElementAtJoint(CQzEttElement* member, CQzEttJoint* joint);
  // The distance of point from the segment start-end is at most tolerance.
  static BOOL IsPointInRange3D(CVector point, CVector start, CVector end, double tolerance);

  CQzEttManage* m_pManage = nullptr;  // the owning model, set by it
};
