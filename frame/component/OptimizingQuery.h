// The optimiser's query index: members by segment in a uniform grid, nearly
// vertical members and nodes by plan cell, and members by joint pointer and
// by joint number. While a qz::OptimizingQueryScope is open on a model the
// optimiser's look-ups answer from it instead of walking the model's maps,
// with the same results in the same order: candidates from the index pass
// the walk's own test and are ordered by the walked map's order
// comparison.
//
// The model tells the open index of every entity it files or takes out,
// every node move and every change of a member's ends or joints (through
// the snap-point change each of those setters reports), and the index
// updates the entries concerned. Role codes, sections and the selection are
// read at query time.
//
// For the connections' look-ups the index also files the members' ends
// with end offsets and the connections' frame vertices in cells of the
// points' tolerance (0.001); the member's offset setter and the
// connection's frame-vertex setter report their changes.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "geometry/DPoint.h"
#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"

class CQzEntityObj;
class CQzEttCompConnect;
class CQzEttElement;
class CQzEttJoint;
class CQzEttManage;
class CQzOptimizing;

namespace qz {

class OptimizingQueryIndex {
 public:
  // The members' and nodes' grid is built from the model's members.
  explicit OptimizingQueryIndex(CQzEttManage& model);
  OptimizingQueryIndex(const OptimizingQueryIndex&) = delete;
  OptimizingQueryIndex& operator=(const OptimizingQueryIndex&) = delete;

  // The index open on the model, or null.
  static OptimizingQueryIndex* Of(const CQzEttManage& model);

  // What the model reports.
  void Added(CQzEntityObj* e);
  void Removed(CQzEntityObj* e);
  void Changed(const CQzEntityObj* e);
  void Clear();

  // The optimiser's look-ups (see CQzOptimizing for their rules).
  void ElementsIncludeJoint(const CQzOptimizing& optimizing, CQzEttJoint* joint, int includeBracing,
                            std::vector<CQzEttElement*>& out) const;
  void ElementsAtJointPos(const CQzOptimizing& optimizing, CVector point, int includeBracing, int selection,
                          std::vector<CQzEttElement*>& out) const;
  CQzEttElement* ElementByJoint(const CQzEttJoint* joint) const;
  CQzEttJoint* JointLowerEL(CDPoint point) const;
  BOOL IsColumnPos(CDPoint point) const;
  void ElementsVerticalAtSamePos(CDPoint point, std::vector<CQzEttElement*>& out) const;
  // The members with an end (with offsets, without cutbacks) that may lie
  // within 0.001 of the point, in member-map order; the caller tests them.
  void MemberEndsNear(CVector point, std::vector<CQzEttElement*>& out) const;
  // The connections whose frame vertex may lie within 0.001 of the point,
  // in handle-map order; the caller tests them.
  void ConnectionsNear(CVector point, std::vector<CQzEttCompConnect*>& out) const;
  // Members (member-map order) that may have an end less than 0.01 from
  // start or end, or a direction less than 0.01 from dir: every member an
  // imported member with these ends and direction can be taken over by.
  void ImportCandidates(const CQzOptimizing& optimizing, CVector start, CVector end, CVector dir,
                        std::vector<CQzEttElement*>& out) const;

  // The widening of the cells: a look-up with a larger tolerance walks.
  static constexpr double kInflation = 0.01;

 private:
  struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct CellHash {
    size_t operator()(const Cell& c) const;
  };
  typedef std::unordered_map<Cell, std::vector<CQzEttElement*>, CellHash> MemberGrid;
  typedef std::unordered_map<Cell, std::vector<CQzEttJoint*>, CellHash> JointGrid;
  // Where a member is filed, so that it can be taken out again.
  struct MemberEntry {
    std::vector<Cell> cells;
    bool planCell = false;
    Cell plan{0, 0, 0};
    CQzEttJoint* joints[2] = {nullptr, nullptr};
    LONG numbers[2] = {0, 0};
    // The cells of the two ends with offsets; unfiled when not finite.
    bool endsFiled = false;
    Cell ends[2] = {{0, 0, 0}, {0, 0, 0}};
    bool dirFiled = false;  // in a direction cell, else in m_dirUnfiled
    Cell dir{0, 0, 0};
  };
  static bool DirectionCell(const CVector& d, Cell& c);

  Cell CellOf(double x, double y, double z) const;
  static Cell FineCellOf(const CVector& p);
  void AddConnection(CQzEttCompConnect* c);
  void RemoveConnection(CQzEttCompConnect* c);
  void AddMember(CQzEttElement* m);
  void RemoveMember(CQzEttElement* m);
  void AddJoint(CQzEttJoint* j);
  void RemoveJoint(CQzEttJoint* j);
  // Files again every member standing on the node.
  void RefileMembersOf(const CQzEttJoint* j);
  // The nodes in the plan cells within tolerance of the point.
  template <class Visit>
  void VisitJointsNear(CDPoint point, double tolerance, Visit visit) const;

  CQzEttManage& m_model;
  double m_dCell = 1.0;
  MemberGrid m_grid;
  MemberGrid m_vertical;
  JointGrid m_joints;
  std::unordered_map<const CQzEttElement*, MemberEntry> m_members;
  std::unordered_map<const CQzEttJoint*, Cell> m_jointCells;
  std::unordered_map<const CQzEttJoint*, std::vector<CQzEttElement*>> m_byJoint;
  std::unordered_map<LONG, std::vector<CQzEttElement*>> m_byNumber;
  std::vector<CQzEttElement*> m_unfiled;  // members too far out for a cell
  MemberGrid m_endCells;                  // member ends with offsets, fine cells
  std::vector<CQzEttElement*> m_endsUnfiled;
  std::unordered_map<Cell, std::vector<CQzEttCompConnect*>, CellHash> m_connections;  // by frame vertex
  std::unordered_map<const CQzEttCompConnect*, Cell> m_connectionCells;
  std::vector<CQzEttCompConnect*> m_connectionsUnfiled;
  MemberGrid m_byDirection;                // unit directions in cells of 0.01
  std::vector<CQzEttElement*> m_dirUnfiled;
};

// While one lives on the calling thread, scopes open no index and the
// look-ups walk the model: the answers the index must give.
class OptimizingQueryWalksOnly {
 public:
  OptimizingQueryWalksOnly();
  ~OptimizingQueryWalksOnly();
  OptimizingQueryWalksOnly(const OptimizingQueryWalksOnly&) = delete;
  OptimizingQueryWalksOnly& operator=(const OptimizingQueryWalksOnly&) = delete;
  static bool Active();
};

// Opens the model's query index for its lifetime; nested scopes share the
// outermost one's index.
class OptimizingQueryScope {
 public:
  explicit OptimizingQueryScope(CQzEttManage& model);
  ~OptimizingQueryScope();
  OptimizingQueryScope(const OptimizingQueryScope&) = delete;
  OptimizingQueryScope& operator=(const OptimizingQueryScope&) = delete;

 private:
  CQzEttManage& m_model;
  OptimizingQueryIndex* m_pOwned = nullptr;
};

}  // namespace qz
