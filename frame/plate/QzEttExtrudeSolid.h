// CQzEttExtrudeSolid: a body swept from a planar profile along a path,
// entity kind 71 ("Solid Hole"): a hole or cut body that a host entity
// (through the host handle) subtracts from its own solid. The swept shape
// is built on demand and kept, and its faces are the solid part's, so that
// the body is drawn, picked and snapped as any solid.
//
// Record, after the entity base record (not the solid's): int32 schema 0,
// the profile and the path (edge array records). No faces and no shape are
// stored.
#pragma once

#include <TopoDS_Shape.hxx>

#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttEdgeArray.h"

class CQzEttExtrudeSolid : public CQzEttSolid {
  DECLARE_DYNAMIC(CQzEttExtrudeSolid)
 public:
  CQzEttExtrudeSolid();
  explicit CQzEttExtrudeSolid(CQzEttManage* pManage);
  // Each sweeps at once (GetSolidSection). From copies of profile and path;
  // from the profile and a path of one edge; from the profile and a path of
  // one straight edge from the profile's first start by the vector; from the
  // closed polyline of the outline and a path from its first point by the
  // vector. An empty profile or outline leaves the body empty.
  CQzEttExtrudeSolid(const CQzEttEdgeArray& profile, const CQzEttEdgeArray& path);
  CQzEttExtrudeSolid(const CQzEttEdgeArray& profile, const CQzEttEdge& path);
  CQzEttExtrudeSolid(const CQzEttEdgeArray& profile, const CVector& path);
  CQzEttExtrudeSolid(const CVectorArray& outline, const CVector& path);
  CQzEttExtrudeSolid(const CQzEttExtrudeSolid&) = delete;
  ~CQzEttExtrudeSolid() override;

  // The solid part, then copies of profile and path. The shape is not
  // copied: the body's own is released, as it showed the old profile.
  CQzEttExtrudeSolid& operator=(const CQzEttExtrudeSolid& src);

  // Each profile edge ends where the next one starts (the last at the first
  // one's start); nothing else of the curves changes.
  void EdgeErrorLinkRecovery();
  // Closes the profile, then, while no shape is kept, sweeps the profile's
  // face along the path's wire inside a handler that catches everything
  // (along a path of one straight edge from the face's plane, as the
  // prism of the face by that edge): a sweep that succeeds is kept and its
  // faces replace the solid part's. A copy of the kept shape; a null shape
  // when no sweep succeeded.
  TopoDS_Shape GetSolidSection() override;
  // The faces, profile and path move or turn (arcs with their normals). A
  // body attached to a host releases its shape and makes the host rebuild
  // its lists; an unattached one keeps its shape.
  void Move(const CVector& move) override;
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // A new body of the same model (added to it, with a create record and as
  // a hole again, when add is set) given this one's data by operator=: the
  // entity base is a new body's, so it is attached to no host.
  CQzEntityObj* Copy(int add) override;
  // Loading leaves the body without faces and shape until it is asked for one.
  void Serialize(CArchive& ar) override;

  TopoDS_Shape m_shapeSolid;  // the last successful sweep; null until built
  CQzEttEdgeArray m_arrProfile;
  CQzEttEdgeArray m_arrPath;

 private:
  // Millimetre flag 0, kind 71.
  void Init();
  // Releases the shape and has the host rebuild its lists, when there is a host.
  void HostRedraw();
};
