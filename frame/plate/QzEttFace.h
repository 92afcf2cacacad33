// CQzEttFace: a surface patch of the model, entity kind 9: a closed boundary
// of edges and the triangle mesh (points, one normal per point, triangles)
// by which the patch is drawn, picked and exported. The mesh is derived
// data: the setters and the Open CASCADE conversion rebuild it from the
// boundary. The boundary need not be stored in chain order; what needs a
// chain links a copy (CQzEttEdgeArray::LinkArrange).
//
// The static members are the system's planar and circular Open CASCADE face
// builders; every face builder answers a null face instead of raising.
//
// Record, after the entity base record: int32 schema 0, int32 per-kind
// index, the boundary (edge array record), the points and the normals (each
// int32 count and three doubles per point), the triangles (int32 count and
// triangle records), int32 m_bDgnShape. A loaded mesh that names a point
// outside the point array, or that has triangles and fewer normals than
// points, is dropped (noted on the archive as a repair); the boundary stays.
#pragma once

#include <memory>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzThreeNode.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "geometry/SimpleTypedArray.h"
#include "geometry/VectorArray.h"

class TopoDS_Face;
class TopoDS_Shape;
class TopoDS_Wire;

namespace dgn {
class IDgnFile;
class IEntity;
}  // namespace dgn

class CQzEttFace : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttFace)
 public:
  typedef CSimpleTypedArray<CQzThreeNode> TriangleArray;

  CQzEttFace();
  explicit CQzEttFace(CQzEttManage* pManage);
  // Copies without the entity base part (no model, a new entity's look).
  CQzEttFace(const CQzEttFace& src);
  explicit CQzEttFace(const CQzEttFace* src);
  // From an Open CASCADE face, or the first face of a shape; millimetre set
  // means the shape's lengths are millimetres (divided by 1000).
  CQzEttFace(const TopoDS_Face& face, LONG millimetre);
  CQzEttFace(const TopoDS_Shape& shape, LONG millimetre);
  ~CQzEttFace() override;

  // Flags, boundary and mesh; not the entity base part.
  CQzEttFace& operator=(const CQzEttFace& src);
  // Appends the other's edges, points, triangles (indexes raised by the
  // earlier point count) and normals.
  CQzEttFace& operator+=(const CQzEttFace& src);
  // A new face of the same model, added to it (with a create record and as a
  // hole of its host again) when add is set, then assigned from this one.
  CQzEntityObj* Copy(int add) override;

  // Boundary and mesh from a closed outline: an edge for every two
  // consecutive points that differ (the last back to the first). More than
  // four points are meshed through Open CASCADE (the fan when that gives no
  // triangle; no mesh when the face cannot be built), four or fewer by the fan.
  void SetBoundaryArray(const CVectorArray& outline);
  // Boundary (unless edges is the face's own) and mesh from edges: Open
  // CASCADE, else the fan.
  void SetBoundaryArray(const CQzEttEdgeArray& edges);
  // The mesh again from the face's own boundary.
  void ResetBoundaryArray();
  // The fan of the chained boundary, appended: nothing for a boundary that
  // does not chain or has more than four edges.
  void SetVectorOnlyBound();
  // pts holds the centre and then the n corners: a fan about the centre and
  // the n corner edges appended to the boundary. Raises
  // CInvalidArgException, changing nothing, when pts holds fewer than n + 1 points.
  void SetRegularPolygon(const CVectorArray& pts, int n);
  void SetRegularPolygon(const CVector& centre, const CVector& normal, int n, double radius);
  // One triangle, or two, with their edges appended to the boundary.
  void SetTriangle(const CVector& a, const CVector& b, const CVector& c);
  void SetRectangle(const CVector& a, const CVector& b, const CVector& c, const CVector& d);
  // One normal per point: the unit sum of the cross products of the
  // triangles that use the point (larger triangles weigh more).
  void CalcVectorNormal();
  // Boundary and mesh emptied.
  void Clear();

  CQzEttEdgeArray& GetBoundaryArray() { return m_arrBoundary; }
  const CQzEttEdgeArray& GetBoundaryArray() const { return m_arrBoundary; }
  // Appends the start and the end of every boundary edge, in array order.
  void GetNodeArray(CVectorArray& out) const;
  // The three points, or point normals, of triangle i in its index order.
  void GetTriangleVector(CVector out[3], LONG i) const;
  void GetTriangleNormalVector(CVector out[3], LONG i) const;
  // Unit((p1 - p0) × (p2 - p0)) of triangle i.
  CVector GetNormal(int i) const;
  // Appends the start of every edge of the chained boundary: the outline in
  // chain order. Nothing when the boundary is empty or does not chain.
  virtual void GetSortedNodePointArray(CVectorArray& out);

  // The start and end point of every boundary edge.
  void GetRange(CCubeRange& range) override;
  void InitAfterSerialize() override {}
  void Serialize(CArchive& ar) override;

  // Drawing. List type 0 is the shaded mesh, list type 1 the boundary
  // lines (unlit). 0 when the view's depth band rejects the face, else 1;
  // one list per type and view unless the model draws directly.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // The geometry of one list type without list handling, every vertex less
  // the view's centre; a face without triangles draws its lines. Type 0
  // gives each vertex its point normal (m_bSmooth) or each triangle the one
  // normal Unit((p0 - p1) × (p2 - p1)). The solid draws its faces with it.
  void ExcuteMain(CALL_LIST_TYPE type, UINT mode, LONG view);

  // Moves. Move and Rotate carry the mesh points and the boundary curves
  // (Rotate turns arc normals too, and recomputes the point normals).
  void Move(const CVector& move) override;
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // Edge ends closer than the plant tolerance to from become to, then the
  // face is meshed again and its lists rebuilt in every view.
  void MoveOnePoint(CVector from, CVector& to, int start) override;
  // Edge ends within the plant tolerance of from in every coordinate become
  // to; no meshing.
  void MoveEdgeNode(const CVector& from, const CVector& to);
  // Edge ends within the plant tolerance of p in x and y take p's z.
  void MoveEdgeNodeOnZ(const CVector& p);
  // Appends the start of every boundary edge.
  void GetSnapMovePointArray(CVectorArray& points) override;
  // With mode 0 the iterator's list becomes the addresses of every boundary
  // edge's start and end, for editing in place; other modes do nothing.
  void GetIterator(CQzIterator& iterator, int mode) override;

  // Picking and selection. The pick crosses the line with each triangle's
  // plane (through its first point, with the normal of the mesh points at
  // point 0); TRUE at the first crossing inside a triangle. On FALSE, pick
  // holds the last crossing found, if any.
  BOOL GetPickPoint(CVector origin, CVector direction, CVector& pick) override;
  // Every boundary end inside the window rectangle (TRUE for no boundary).
  BOOL IsInRect(CRect rect) override;
  // A boundary edge crosses the fence p1-p2 in the window.
  BOOL IsFence(CPoint p1, CPoint p2) override;
  // Snaps, in drawing coordinates (model less the view's centre): the
  // boundary ends, and the points of the boundary segments under the line
  // of sight through pick (within 5 pixels and 0.00001 of the segment). The
  // first candidate is taken while first is set (which clears it); a later
  // one only when strictly nearer pick in the window.
  BOOL GetOsnapEndPoint(CVector pick, CVector& out, int& first) override;
  BOOL GetOsnapNearPoint(CVector pick, CVector& out, int& first, HWND wnd) override;
  // One three-point polygon per triangle; TRUE.
  BOOL GetPolygonArray(QzPolygonArray& polygons, int flag) override;

  // DGN output into a file of the design-file layer, every element created
  // for model firstNumber on level. With m_bDgnShape set: the chained
  // boundary as one complex shape of lines and arcs, or, when the boundary
  // does not chain, one three-line complex shape per triangle; the parent is
  // not used. With it clear: a single line or arc for a one-edge boundary,
  // else one complex shape of the edges (in chain order when they chain),
  // added to *parent when one is given. Lines go in positional units (times
  // the file's factor), arcs as GetDgnArcData gives them (model units, which
  // the layer converts). An empty boundary writes nothing in that form. The
  // layer's CDgnException (a level above 63, coordinates it cannot encode)
  // reaches the caller.
  void CreateDGN(dgn::IDgnFile* file, UINT firstNumber, UINT level, dgn::IEntity** parent);

  // Open CASCADE and meshing.
  // Meshes the face (deflection 1.0, absolute, angle 0.5) and puts its
  // triangulation into the arrays: points divided by 1000 when millimetre is
  // set, unit normals, 0-based triangles. Without a triangulation the arrays
  // keep their contents and the triangle count is 0. Never raises.
  static void transferToArray(CVectorArray& points, CVectorArray& normals, TriangleArray& triangles,
                              const TopoDS_Face& face, int& nPoints, int& nTriangles, LONG millimetre);
  // The closed polyline of the outline without its collinear points; a null
  // wire for two points or fewer. Open CASCADE exceptions reach the caller.
  static TopoDS_Wire GetTopoDS_Wire(const CVectorArray& outline);
  // The planar face of a closed outline; null when there is none.
  static TopoDS_Face GetTopoDS_Face(const CVectorArray& outline);
  // The face of the edges' wire, in the plane of the first two edges when
  // they span one, else where Open CASCADE finds it; null on failure.
  static TopoDS_Face GetTopoDS_Face(const CQzEttEdgeArray& edges);
  // A disc; null for a zero normal, a negative radius or any other failure.
  static TopoDS_Face GetTopoDS_Face_Circle(CVector centre, CVector normal, double radius);
  // The face of the boundary (the edge form above).
  TopoDS_Face GetTopoDS_Face_ByEdge() const;
  // A face without surface that carries the mesh as its triangulation.
  TopoDS_Face GetTopoDS_Face() const;
  // Meshes the face into the arrays and replaces the boundary with the
  // face's edges (lines by their vertices, circles as arcs, Bezier and
  // B-spline curves as their control polygons), all divided by 1000 when
  // m_bUnitMillimetre is set. The shape form takes its first face; a shape
  // without one changes nothing.
  void SetTopoDS_Face(const TopoDS_Shape& shape);
  void SetTopoDS_Face(const TopoDS_Face& face);

  int m_bUnitMillimetre;  // Open CASCADE input in millimetres; not stored
  int m_bSmooth;          // draw with the point normals (else one per triangle); not stored
  int m_bDgnShape;        // DGN output as one closed shape (else the edges as they are); stored
  CQzEttEdgeArray m_arrBoundary;
  CVectorArray m_arrVector;        // mesh points, model coordinates
  TriangleArray m_arrTriangle;     // 0-based indexes into m_arrVector
  CVectorArray m_arrVectorNormal;  // the normal of point i is element i

 private:
  // Per-kind index -1, kind 9, m_bSmooth 1, m_bDgnShape 1.
  void Init();
  // Deletes points, triangles and normals.
  void ClearMesh();
  // Meshes an Open CASCADE face of this face's boundary, or the fan when
  // that gives no triangle.
  void MeshOrFan(const TopoDS_Face& face);
  // Drops a loaded mesh that cannot be right, noting it on the archive.
  void RepairLoadedMesh(CArchive& ar);

  // The triangulation of the face as buffers of three values per node
  // (points, normals) and per triangle (1-based nodes made 0-based). A
  // buffer stays null when it was not made (no triangulation).
  static void transferToArrayOrgin(const TopoDS_Face& face, std::unique_ptr<double[]>& points,
                                   std::unique_ptr<double[]>& normals, std::unique_ptr<LONG[]>& triangles,
                                   int& nPoints, int& nTriangles);
};
