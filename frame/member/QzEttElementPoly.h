// CQzEttElementPoly: a member with one section that runs along a path of
// connected edges, straight lines and circular arcs: entity kind 75. For
// drawing every path edge becomes a temporary sub-member (straight for a
// line, curved for an arc) mitred against its neighbours; elliptic-arc
// edges are kept but not drawn. The solid is the start outline swept along
// the whole path.
//
// Record: the member's record, int32 schema 0 (read, not used), then the
// path as an edge array.
#pragma once

#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttEdgeArray.h"

class CQzEttElementArc;

class CQzEttElementPoly : public CQzEttElement {
  DECLARE_DYNAMIC(CQzEttElementPoly)
 public:
  // Two points closer than this are one joint of the path.
  static constexpr double kJointTolerance = 0.0001;

  CQzEttElementPoly();
  explicit CQzEttElementPoly(CQzEttManage* pManage);
  CQzEttElementPoly(const CQzEttElementPoly&) = delete;
  ~CQzEttElementPoly() override = default;

  // Kind 75; the solid-built flag 0.
  void InitData();

  // The member's assignment, then copies of the source's path edges.
  CQzEttElementPoly& operator=(const CQzEttElementPoly& src);
  CQzEntityObj* Copy(int add) override;

  // Adds a copy of the edge where it meets the path: the first path edge
  // whose start or end meets the edge's start or end decides the place,
  // tested in that order (start-start, end-start, start-end, end-end), and
  // the caller's edge is reversed where its wrong end meets. An empty path
  // takes it as it is. 1 when added, 0 (nothing changed) when it meets no
  // path edge.
  int InsertEdge(CQzEttEdge& edge);
  long GetPathSize() const { return static_cast<long>(m_arrPath.GetSize()); }

  // The path edges' ends only.
  void GetRange(CCubeRange& range) override;
  // The member, then the path; arcs turn their normals with the path.
  void Move(const CVector& v) override;
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;

  // Makes sub the sub-member of path edge index: a straight one for a line
  // edge, a curved one for an arc edge, mitred against its neighbours, the
  // start cutback on edge 0 and the end cutback on the last edge.
  void GetBeam(CQzEttElement& sub, CQzEttEdge* edge, long index) const;
  void GetBeam(CQzEttElementArc& sub, CQzEttEdge* edge, long index) const;
  // The sub-members' bodies (list type 0) or outlines (type 1); the model's
  // cut solid instead when the member has attached holes, drawn once.
  void DrawMain(CALL_LIST_TYPE type, UINT mode, LONG view);
  // The analytic line: every path edge's curve.
  void DrawElementYosoLinePoly(UINT mode);

  // The start outline of edge 0's sub-member, or the end outline of the
  // last edge's; empty for an empty path.
  CVectorArray GetSectionVertexArr(BOOL start) const override;
  CVectorArray GetSectionFPVertexArr(BOOL start) const override;
  // The start outline's face swept along the path's wire; a null shape for
  // an empty path or without an outline. Open CASCADE exceptions reach the
  // caller.
  TopoDS_Shape GetSolidSection() override;

  // Grips: every edge's start, then the last edge's end. The end and
  // all-point grips add nothing.
  void GetSnapMovePointArrayStt(CVectorArray& points) override;
  void GetSnapMovePointArrayEnd(CVectorArray& points) override;
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // Every edge end within kJointTolerance of picked goes to target (arc
  // centres stay); the member's own ends become the path's first start and
  // last end. Then the rebuild. The third argument is not used.
  void MoveOnePoint(CVector picked, CVector& target, int start) override;
  // The edges' starts and ends, by the member's snap rule.
  BOOL GetOsnapEndPoint(CVector pick, CVector& out, int& first) override;

  void Serialize(CArchive& ar) override;

  CQzEttEdgeArray m_arrPath;

 protected:
  void DrawBody(CALL_LIST_TYPE type, UINT mode, LONG view) override { DrawMain(type, mode, view); }
  void DrawAnalyticLine(UINT mode) override { DrawElementYosoLinePoly(mode); }
};
