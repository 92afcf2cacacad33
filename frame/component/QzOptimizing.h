// CQzOptimizing: the model optimiser, one per model, made and freed by the
// model manager. It edits and analyses the structural members of that
// model: merging and splitting members, classifying them (column, post,
// girder, cantilever, beam, braces), ordering members, nodes and plan
// points along a line, and the member and node look-ups the connections
// and components ask. It also keeps four change groups (moved, added,
// deleted and section-changed members) that the host fills and the
// analysis writer reports.
//
// Tolerances: points are equal when strictly less than 0.01 apart; a point
// lies on a member when it is at most 0.01 from the member's segment;
// directions are parallel when equal or opposite within 0.01. Member end
// codes are 1 for the start and 0 for the end.
//
// The look-ups walk the model's maps; a qz::OptimizingQueryScope (see
// OptimizingQuery.h) lets a batch of calls share a query index instead,
// with the same results in the same order.
#pragma once

#include <utility>
#include <vector>

#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/LongArray.h"
#include "geometry/Vector.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/TypedPtrArray.h"
#include "platform/win/WinTypes.h"

class CArchive;
class CDoubleArray;
class CObVector3d;
class CQzDrawingMarkData;
class CQzDrawingRange;
class CQzEntityObj;
class CQzEttElement;
class CQzEttPlate;
class CQzEttJoint;
class CQzEttManage;
class CQzSection;
class CVectorArray;
namespace qz {
class OptimizingQueryIndex;
}

class CQzOptimizing : public CObject {
 public:
  typedef CTypedPtrArray<CObArray, CQzEttJoint*> CJointArray;
  typedef CTypedPtrArray<CObArray, CQzEttElement*> CElementArray;
  typedef CTypedPtrArray<CObArray, CQzSection*> CSectionArray;
  // Clashing entity pairs (first, second) as the selection check finds them.
  typedef std::vector<std::pair<CQzEntityObj*, CQzEntityObj*>> CCrashPairArray;

  // The classification codes of a member (its shape type).
  enum TYPE_ELEM_SHAPE {
    SHAPE_UNKNOWN = 0,
    SHAPE_COLUMN = 1,
    SHAPE_POST = 2,
    SHAPE_GIRDER = 3,
    SHAPE_CANTILEVER = 4,
    SHAPE_BEAM = 5,
    SHAPE_VBRACE = 6,
    SHAPE_HBRACE = 7,
  };

  CQzOptimizing();
  explicit CQzOptimizing(CQzEttManage* pManage);
  ~CQzOptimizing() override;
  CQzOptimizing(const CQzOptimizing&) = delete;
  CQzOptimizing& operator=(const CQzOptimizing&) = delete;

  // Schema 0 (read and ignored), the end-tab distance, then the twelve
  // lists in field order: number and value lists as a count and 32-bit
  // values (resized to the count before they are read), name lists in the
  // string array's form. The model document does not store this record.
  void Serialize(CArchive& ar) override;

  // ---- Merging and splitting (QzOptimizingEdit.cpp, QzOptimizingSplit.cpp)
  // Merges the chain into its first member in SortElementArrFromMinIndex
  // order: the other members, then the inner nodes are deleted (undo
  // records, each once; a node another member of the model still uses
  // stays), and the first member runs from its outer node to the last's.
  // "Element %d, " for each member but the last, "Element %d Merged\r\n"
  // for the last. Fewer than two members: the empty text, nothing changed.
  CString MergeElement(CElementArray& members);
  // Splits member in two at the point ratio of its length from its start:
  // a node numbered k there (negative: the highest node number plus one),
  // and a copy of member numbered above the highest member number from that
  // node to member's end node, carrying member's end cutback length; member
  // then ends at the node with no end cutback. One undo record for each new
  // entity and each cutback change, no group, and a joint-change record for
  // member's end after the node's create record. "Element %d Splited\r\n"
  // with member's number. member must belong to the optimiser's model.
  CString SplitElement(CQzEttElement* member, double ratio, LONG k);
  // The ratio of point's distance from member's start to its length.
  CString SplitElement(CQzEttElement* member, CVector point, LONG k);
  // The same split at a node already in the model, which becomes the end of
  // member and the start of the copy; no node is made.
  CString SplitElementAtJoint(CQzEttElement* member, CQzEttJoint* joint);
  // Splits member in three at the distances a and b from its start: new
  // nodes N1 and N2 and new members N1-N2 and N2-end, numbered above the
  // highest at their creation, taking member's role, colour and the
  // section of its name; member ends at N1. "Element %d Splited\r\n".
  CString SplitElementTo3EA(CQzEttElement* member, double a, double b);
  // The members at the node, bracing included: two parallel ones are
  // merged, two others give the empty text, any other count
  // "can not delete joint\r\n".
  CString RemoveJoint(CQzEttJoint* joint);
  // The unit vector from the first member's midpoint to the second's.
  CVector GetDirectionOfTwinElm(CQzEttElement* first, CQzEttElement* second);
  BOOL IsSameElementWithImport(CQzEttElement* member, CQzEttManage* other);
  // Both cutback lengths of every member to 0, with undo records; solids
  // and display lists rebuilt.
  void ResetCutback();

  // ---- Classification (QzOptimizingClass.cpp)
  // Sets the member's role code; a member of a component is left alone.
  void SetElementType(CQzEttElement* member);
  // Reset, classify and colour the selected members / all members (the
  // vertical ones first), reporting progress.
  void SetElementTypeSelected();
  void SetElementTypeTotal();
  void ResetElementShapeType();
  void SetDrawColorSelectedByShapeType();
  void SetDrawColorAllByShapeType();
  void SetOrientationVectorSelectedByBetaAngle(int mode);
  void SetOrientationVectorAllByBetaAngle(int mode);
  // Mode 1: level (|d.z| at most 0.01) and more than 5 degrees in plan from
  // each axis direction; mode 0: |d.z| above 0.01 and not along z. FALSE
  // for a null member.
  BOOL IsElementBracing(const CQzEttElement* member, int mode) const;

  // Column, post and node look-ups.
  BOOL IsExistRestraint();
  // Appends every restrained node of the model, in handle-map order.
  void GetJointArrRestraint(CJointArray& nodes);
  // The lowest node at the plan point (within the plant tolerance), found
  // only strictly below 1e9; null when none.
  CQzEttJoint* GetJointLowerEL(CDPoint point);
  // A restrained node stands at the plan point (plan distance below 0.01).
  BOOL IsColumnPos(CDPoint point);
  BOOL IsColumnPos(CQzEttJoint* joint);
  void GetJointArrAtColumnPos(CJointArray& nodes);
  // The elevation of the first restrained node inside the outline's plan
  // polygon, its number to number; 0.0 and number unchanged when none.
  double GetLowerElevationInPolygon(CVectorArray& outline, LONG& number);
  // Members with both ends less than 0.01 from the plan point in plan.
  void GetElementArrVerticalAtSamePos(CDPoint point, CElementArray& members);
  void GetElementArrVerticalAtSamePos(CDPoint point, std::vector<CQzEttElement*>& members);
  void GetElementArrVerticalTot(CElementArray& members);
  BOOL IsPosInColumn(CVector point);
  BOOL IsJointInColumn(CQzEttJoint* joint);
  // Upper end: the end of greater elevation, the end point when level.
  // Lower end: the start point when level.
  BOOL IsPostPosUpper(CVector point);
  BOOL IsPostPosLower(CVector point);
  BOOL IsPostPos(CVector point);
  void GetElementArrByShapeType(CElementArray& members, LONG code);
  void GetElementArrByShapeType(const CString& block, CElementArray& members, LONG code);

  // ---- Orderings (QzOptimizing.cpp)
  // Appends the input members ordered by the distance of their midpoints
  // from a base point: the lowest end point (by z, y, x) when dir is exactly
  // the unit vector from it to the highest, the highest for the opposite,
  // else the origin.
  void SortElementArrByDir(const CElementArray& in, CElementArray& out, CVector dir);
  void SortElementArrByDir(const std::vector<CQzEttElement*>& in, std::vector<CQzEttElement*>& out, CVector dir);
  // Orders along the first member's direction, and along the opposite when
  // that puts a higher number first; returns the direction used. The list
  // form answers the zero vector for an empty input; the vector form throws
  // std::out_of_range.
  CVector SortElementArrFromMinIndex(const CElementArray& in, CElementArray& out);
  CVector SortElementArrFromMinIndex(const std::vector<CQzEttElement*>& in, std::vector<CQzEttElement*>& out);
  // In place, by the plan distance from the base point chosen as above (in
  // plan, the points ordered by x then y).
  void SortPointArrByDir(CDPointArray& points, CVector dir);
  // In place, by the distance from base; later copies dropped; refilled
  // with the model's nodes by number. second is not used.
  void SortJointArrByDir(CJointArray& nodes, CQzEttJoint* base, CQzEttJoint* second);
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

  // ---- Member and node queries (QzOptimizingQuery.cpp). Results are
  // appended; nothing clears the caller's list.
  // Members (handle-map order) with a joint of the node's number at an end,
  // else passing within 0.01 of it; bracing only with includeBracing.
  void GetElementArrIncludeJoint(CQzEttJoint* joint, CElementArray& members, int includeBracing);
  void GetElementArrIncludeJoint(CQzEttJoint* joint, std::vector<CQzEttElement*>& members, int includeBracing);
  // Members whose start or end joint is that very node.
  int GetElementSizeIncludeJoint(CQzEttJoint* joint);
  // Members at the node with a joint of its number: level ones
  // (horizontal set) or upward ones (otherwise).
  int GetElementSizeIncludeJointHorVer(CQzEttJoint* joint, int horizontal, int includeBracing);
  // Members (selection or member map) whose start or end equals the point,
  // or whose segment passes within 0.01 of it.
  void GetElementArrAtJointPos(CVector point, CElementArray& members, int includeBracing, int selection);
  void GetElementArrAtJointPos(CVector point, std::vector<CQzEttElement*>& members, int includeBracing,
                               int selection);
  // The first member at that end's point, other than member, parallel to it.
  CQzEttElement* GetElementConnected(CQzEttElement* member, int atStart, int includeBracing, int selection);
  CQzEttElement* GetElementByJoint(CQzEttJoint* a, CQzEttJoint* b);
  CQzEttElement* GetElementByJoint(CQzEttJoint* joint);
  CQzEttJoint* GetJointByPoint(CVector point, double tolerance);
  void GetJointArrAtEle(CJointArray& out, const CJointArray& in, double elevation, double tolerance);
  void GetJointArrAtEle(std::vector<CQzEttJoint*>& out, const std::vector<CQzEttJoint*>& in, double elevation,
                        double tolerance);
  // The distance of point from the segment start-end is at most tolerance.
  static BOOL IsPointInRange3D(CVector point, CVector start, CVector end, double tolerance);
  BOOL IsJointInRange(CQzEttJoint* joint, CVector start, CVector end);
  BOOL IsPointInRange2D(CDPoint point, CDPoint start, CDPoint end);
  BOOL IsElementInRange(CQzEttElement* member, CVector start, CVector end);
  BOOL IsElementInRange2D(CQzEttElement* member, CDPoint start, CDPoint end);
  // Members lying between the nodes; with level only those whose direction
  // z is exactly 0.
  void GetElementArrBetweenJoint(CQzEttJoint* a, CQzEttJoint* b, CElementArray& members, int level);
  void GetElementArrBetweenJoint(CQzEttJoint* a, CQzEttJoint* b, std::vector<CQzEttElement*>& members, int level);
  // The input members lying on member's line (extended by 100000 each way).
  void GetElementArrAtSameDir(CQzEttElement* member, const CElementArray& in, CElementArray& out);
  void GetElementArrAtSameDir(CQzEttElement* member, const std::vector<CQzEttElement*>& in,
                              std::vector<CQzEttElement*>& out);
  // The direction pointing away from the node.
  CVector GetDirectionByBaseJoint(CQzEttElement* member, CQzEttJoint* joint);
  // TRUE when one of the rotational releases (the last three of the six
  // end releases) of that end (start non-zero: the start) is exactly 1.
  // FALSE for a null member.
  BOOL IsEndReleaseHinge(const CQzEttElement* member, int start) const;
  BOOL IsElementInElementArr(CQzEttElement* member, const CElementArray& members);
  BOOL IsElementInElementArr(CQzEttElement* member, const std::vector<CQzEttElement*>& members);
  // List forms: every occurrence of the pointer goes.
  void RemoveJoint(CJointArray& nodes, CQzEttJoint* joint);
  void RemoveJoint(std::vector<CQzEttJoint*>& nodes, CQzEttJoint* joint);
  // Later copies of a pointer go; first occurrences keep their order.
  void RemoveSameJoint(std::vector<CQzEttJoint*>& nodes);
  void RemoveSameSection(CObArray& sections);

  // ---- Other services (QzOptimizingQuery.cpp)
  // 1 when the schedule table of the code has a row named as the member's
  // section; 0 for no member or section, a code outside 0 to 10, no
  // schedule file, a database error, or no row.
  int IsExistSchedule(LONG code, CQzEttElement* member);
  // Later members of the same number go / later equal texts (exact bytes).
  void RemoveSameElement(CElementArray& members);
  void RemoveSameElement(std::vector<CQzEttElement*>& members);
  void RemoveSameString(CStringArray& strings);
  // The first node (node-map order) less than tolerance from the position:
  // its number to number, 1; else 0, number unchanged.
  int IsSamePosWithManage(CVector position, LONG& number, double tolerance);
  int IsJointIndexInManage(LONG number);
  // The first vertical member at the point's plan position whose ends
  // enclose its elevation (bounds included); null when none.
  CQzEttElement* GetElementVertAtPoint(CVector point);

  // ---- Clash checks and plate collision (QzOptimizingCrash.cpp)
  // Clears every entity's clashed flag, then for each selected entity not
  // yet flagged appends the first selected entity its own CrashCheck finds
  // clashing, with the reported value. Stays quadratic in the selection:
  // each pair is the entities' own test, and no bound common to all of them
  // allows a prefilter.
  void FindCrashedMembersOnSelection(CCrashPairArray& pairs, CDoubleArray& values, double tolerance);
  // The whole-model check of members built from merged sub-members: clears
  // and sets the member clash flags and appends its report lines.
  void FindCrashedElement(CStringArray& report);
  // Appends the members at the plain ends of member's merged sub-members
  // (of member itself when it has none), later repeats removed.
  void GetElementsToCrashCkeck(CQzEttElement* member, CElementArray& members);
  // Two H-section members clash when a flange or web box of one, shortened
  // by the larger section depth at both ends, meets the same box of the
  // other.
  int IsCrashed(CQzEttElement* a, CQzEttElement* b);
  // 1 when the outline objects of the plates overlap or come closer than
  // tolerance; value is not changed. A plate without a solid meets nothing.
  int IsCollisionPlate(CQzEttPlate* a, CQzEttPlate* b, double tolerance, double& value);
  int IsCollisionPlate(CObVector3d* a, CObVector3d* b, double tolerance, double& value);
  // 2 for distance <= 0 (touching or overlapping), 1 below tolerance, else 0.
  long IsOverlapPlate(CObVector3d* a, CObVector3d* b, double tolerance, double& distance);
  // A new outline object of the plate's top and bottom outlines, which the
  // caller deletes; null for a null plate.
  CObVector3d* CreateObVector3d(CQzEttPlate* plate);
  // Level members with fire-proofing: type code 1 becomes 2 and 3 becomes
  // 4; their fire-proofing outlines and display lists are rebuilt. No undo
  // record. The argument is not read.
  void ModifyFireProofing(CStringArray& report);

  // ---- Drawing mark data (QzOptimizingMark.cpp). A member belongs to a
  // range when either of its drawing-range reference numbers is the range's
  // member reference number. A range whose grid is missing is left as it is.
  // Rebuilds the plan marks: the first level always, later levels holding a
  // level member of the range within 0.01; the range's members outside
  // components starting within 0.01 of a level take its name.
  void CreateDrawingMarkDataPlan(CQzDrawingRange* range);
  // Rebuilds the elevation marks (Y lines) / section marks (X lines): one
  // per line holding a member of the range in plan (vertical ones by their
  // midpoint); those outside components take its name.
  void CreateDrawingMarkDataEL(CQzDrawingRange* range);
  void CreateDrawingMarkDataSection(CQzDrawingRange* range);
  // The first plan mark whose band (level less below less 0.01 to level
  // plus above plus 0.01) holds the member's plain start elevation.
  CQzDrawingMarkData* GetDrawingPlanMarkData(CQzDrawingRange* range, CQzEttElement* member);
  int IsExistElementAtRangeAndEL(double level, CQzDrawingRange* range);
  int IsExistElementAtRangeAndXY(CVector start, CVector end, CQzDrawingRange* range);
  // Empties joints, then the joints inside the first four points of the
  // range's polygon, in joint-map order; none for fewer than four.
  void GetJointArrInRange(CJointArray& joints, CQzDrawingRange* range);
  // The names of the model's sections, in list order.
  void GetSectionStringArr(CStringArray& names);
  // The parts joined by the separator; "" for none.
  CString MakeOneString(CStringArray& parts, CString separator);
  // ---- Bracing data (QzOptimizingBracing.cpp). A bracing record is a
  // point (main member number, brace number, arrangement) of doubles;
  // readers take the integer parts.
  // Empties records, then appends one record for each brace end (end, then
  // start, braces of role 7 with horizontal set, else 6, in handle-map
  // order, only selected ones with selectedOnly) that has a main member.
  void SetBracingMainSubElm(CVectorArray& records, int horizontal, int selectedOnly);
  // Appends, for each record, the group of copies of the records whose
  // braces end at the same point (within 0.01) near their main members, in
  // list order; a group equal to an earlier one is not kept. kind is unused.
  void MakeBracingData_TypeToBeam(CVectorArray& records, std::vector<CVectorArray>& groups, int kind);
  // Same count and each point equal within 0.01.
  int IsSameVectorArray(CVectorArray& a, CVectorArray& b);
  // 0: no second brace and main is a brace of the matching role (VBRACE
  // for an inclined brace, HBRACE for a flat one); 1: a flat brace whose
  // node nearer main carries a column; 2 otherwise.
  LONG GetBracingType(CQzEttElement* main, CQzEttElement* brace, CQzEttElement* second);
  // The angle of brace seen from main in the gusset plane, degrees in [0, 360).
  double GetDegreeBetMainAndSubOut(CQzEttElement* main, CQzEttElement* brace);
  // Unit normal of the gusset plate, turned by the legs of an angle or the
  // stem of a tee.
  CVector GetDirectionNormalConnectionPlate(CQzEttElement* main, CQzEttElement* brace);
  // 1 when brace is the only brace on its side of main; beam is set to -1
  // first, and to the beam or post between two braces when one is found.
  int IsConnectionHasOneSubBracing(CQzEttElement* main, CQzEttElement* brace, LONG& beam);
  int IsConnectionHasOneSubBracingCheck(CQzEttElement* main, CQzEttElement* brace, LONG& beam);
  // Deletes the selected bracing connections (table code 7 with horizontal
  // set, else 8), with their children, in one undo step; the braces'
  // offsets at the connection are reset without a record.
  void RemoveSelectedConnectionBracing(int horizontal);

  // ---- Automatic cutbacks, top of steel, end tabs (QzOptimizingCutback.cpp).
  // Each change is an undo step of its own; the member's solid and display
  // lists are rebuilt after it.
  // ResetCutback, then the joint pass, then the bracing pass.
  void SetCutbackAuto();
  // At every node: a post hanging from a beam span is cut by the beam's
  // depth; else the members against the last vertical member (nothing at a
  // support under a column); else against the main level member.
  void SetCutbackGeneralAuto();
  // The braces (vertical, then horizontal) cut against their main members.
  void SetCutbackBracingAuto();
  // other cut back at its end nearer main by the larger of main's depth and
  // width; nothing for a null member. kind is unused.
  void SetCutbackBetElm(CQzEttElement* main, CQzEttElement* other, int kind);
  // Cardinal points of level members from their exact beta angles (0, 90,
  // 180, 270 give 8, 4, 2, 6); a block name beginning "Comp" protects one.
  void SetTOSAuto();
  // The top of the vertical stack on each support (every support, or those
  // where a selected vertical member starts) gets a cutback of minus the
  // end-tab distance at its upper end.
  void SetEndTabDist();
  void SetEndTabDistSelected();
  // 1 when the node's plan point is within 0.01 of one of the points.
  int IsJointInXyArr(CQzEttJoint* joint, CDPointArray& points);
  // Stable, by the start points' x (byX) or y, ascending or descending.
  void SortVerticalElement(int byX, int ascending, CElementArray& members);

  // ---- Section runs and imported members (QzOptimizingRun.cpp).
  // TRUE when the members form one straight run, each joined end to end to
  // the selected members beside it.
  BOOL IsValidMergeArr(CElementArray& members);
  // One undo group: a new member copied from the run's first (in
  // SortElementArrFromMinIndex order) spans the run, gathers its releases
  // and fire-proofing set-backs, and holds the run's members, taken out of
  // the model, as its sub-members. The integer has no effect.
  void MergeSectionArr(CElementArray& members, int unused);
  // Merges every run of the selection (selection set) or the model, cut at
  // a change of section name, a hinged touching end or a member already
  // visited; a member alone is a run too.
  void MergeSectionAuto(int selection);
  // The first member of this model (member-map order) of the imported
  // member's section that shares one end with it, or runs in its direction;
  // nothing is changed.
  CQzEttElement* GetWillBeMoveElementAtManage(CQzEttElement* imported);
  // Takes over the imported member's geometry on the member found as above
  // (the direction case also needs the midpoints within 1.0): the node at
  // the other end moves, or the member takes this model's nodes of the
  // imported member's joint numbers. Marks it updated; null when none.
  CQzEttElement* SetMoveDataToElementAtManage(CQzEttElement* imported);

  // ---- Post queries (QzOptimizingPost.cpp). beam and post are member
  // numbers, -1 when not found; the answer needs both.
  // A post with its upper (or lower) end at the node, that end's joint
  // inside the span of a beam or girder there, shrunk by 0.1 at each end.
  int IsPostVerticalToBeam(CQzEttJoint* joint, int upper, LONG& beam, LONG& post);
  // The same at a bare position, with the post's end point.
  int IsPostVerticalToBeamWithoutJoint(CVector position, int upper, LONG& beam, LONG& post);
  // 1 when the post's web runs along the beam in plan (within 5 degrees,
  // either way round).
  int IsPostWebDirSameWithBeam(CQzEttElement* beam, CQzEttElement* post);

  // ---- Selection edits (QzOptimizingSelection.cpp).
  // Cuts member back at the flange face of the H member other nearer the
  // pick (the part on the pick's side stays), with undo records; refuses
  // with a message box for a non-member, a non-H other member, or a pick
  // as far from both faces (also when neither face meets the member).
  void DoCutbackByBeamToBeam(CVector pick, CQzEntityObj* member, CQzEntityObj* other);
  // Selected straight and curved members take the nodes at their end
  // points, new "Joint" nodes where there are none; each changed end is a
  // joint-change undo record after the new node's create record.
  void ResetElementofLinkedJointOnSelections();
  // Deletes the selected connections with their children, in one undo step.
  void RemoveSelectedConnection();
  // The member start, end or midpoint nearest in plan (handle-map order, a
  // later one only when strictly nearer); (0, 0) without members.
  CDPoint FindNearestPos(double x, double y);

  CQzEttManage* m_pManage = nullptr;  // the owning model, set by it
  double m_dEndTabDistance = 0.15;
  // The change groups: member numbers, labels and values.
  CLongArray m_arrMovedIndex;
  CStringArray m_arrMovedName;
  CLongArray m_arrMovedValue;
  CLongArray m_arrAddedIndex;
  CStringArray m_arrAddedName;
  CLongArray m_arrAddedValue;
  CLongArray m_arrDeletedIndex;
  CStringArray m_arrDeletedName;
  CLongArray m_arrDeletedValue;
  CLongArray m_arrSectionIndex;
  CStringArray m_arrSectionName;
  CLongArray m_arrSectionValue;

 private:
  friend class qz::OptimizingQueryIndex;
  // The index of the open query scope, or null (the walks answer then).
  qz::OptimizingQueryIndex* Index() const;
  // Records the change of one end's joint (joint-change undo record) when
  // it changes, then sets it and the end point to the joint's position.
  void ChangeJoint(CQzEttElement* member, BOOL start, CQzEttJoint* joint);
  // A member of the model uses the node as a joint.
  bool IsJointUsed(CQzEttJoint* joint);
  // The members a post-end look-up at the point needs to see.
  std::vector<CQzEttElement*> PostCandidates(CVector point);
  std::vector<CQzEttElement*> ImportCandidates(CQzEttElement* imported);
  // The end-tab pass over the supports at these plan points.
  void SetEndTabDistAt(const std::vector<CDPoint>& points);
};
