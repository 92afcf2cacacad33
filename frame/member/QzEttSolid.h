// CQzEttSolid: a closed body as a list of faces, entity kind 15, and the
// base of members, plates and extruded solids. It is drawn, picked,
// snapped, moved and turned through its faces, and its faces are sewn back
// into one Open CASCADE solid. Its static members are the system's Open
// CASCADE shape builders (QzEttSolidShapes.cpp); none of them catches
// anything, and neither do the sewing and the face exploring here.
//
// Record, after the entity base record: int32 schema 0, int32 per-kind
// index, int32 face count, the face records. A negative count leaves the
// faces as they are. The millimetre flag and the DGN attributes are not
// stored.
#pragma once

#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/plate/QzEttFace.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/PtrArray.h"

class TopoDS_Face;
class TopoDS_Shape;
class TopoDS_Wire;

namespace dgn {
class IDgnFile;
}

class CQzEttSolid : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttSolid)
 public:
  CQzEttSolid();
  explicit CQzEttSolid(CQzEttManage* pManage);
  // One face per face of the shape; millimetre set means the shape's
  // lengths are millimetres.
  CQzEttSolid(const TopoDS_Shape& shape, LONG millimetre);
  CQzEttSolid(const CQzEttSolid&) = delete;
  ~CQzEttSolid() override;

  // The millimetre flag, the DGN attributes and copies of the faces that
  // belong to this solid alone; not the entity base part.
  CQzEttSolid& operator=(const CQzEttSolid& src);

  // Faces; the solid owns them. Indexes are not checked.
  CQzEttFace* GetFace(int i) const { return static_cast<CQzEttFace*>(m_arrFace.GetAt(i)); }
  int GetFaceSize() const { return m_arrFace.GetSize(); }
  CQzEttEdgeArray& GetFaceBoundaryArray(int i) const { return GetFace(i)->GetBoundaryArray(); }
  // A new face of the outline (CQzEttFace::SetBoundaryArray), appended or inserted.
  void AddFace(const CVectorArray& outline);
  void InsertFace(int index, const CVectorArray& outline);
  // Takes the face itself.
  void AddFace(CQzEttFace* face);
  void RemoveAll();
  // Appends one face per face of the shape (existing faces stay), each
  // with the solid's millimetre flag.
  void SetTopoDS_Shape(const TopoDS_Shape& shape);
  // The faces' boundary faces sewn (tolerance 1e-6): a shell comes back as
  // a solid of that shell, a compound as a compound with each of its closed
  // shells made a solid, anything else as it is (a single face; nothing for
  // a solid without faces). A closed shell is oriented to bound its solid
  // from outside, whichever way the faces were given.
  TopoDS_Shape GetTopoDS_Shape() const;

  // Entity behaviour, through the faces.
  // Every boundary edge end and every triangle corner.
  void GetRange(CCubeRange& range) override;
  void Move(const CVector& move) override;
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // With mode 0 the list becomes the addresses of the start and the end of
  // every boundary edge, face by face: points, as the snapping worker reads
  // them, valid while the faces stay. Other modes leave the list alone.
  void GetIterator(CQzIterator& iterator, int mode) override;
  // List type 0 (shaded, inside glPushAttrib(GL_ENABLE_BIT)) and 1 (lines,
  // unlit): one list per type and view unless the model draws directly; 0
  // when the view's depth band rejects the solid.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // Every face drawn by its ExcuteMain, with the solid's model.
  void ExcuteMain(CALL_LIST_TYPE type, UINT mode, LONG view);
  // The faces' hit nearest origin (the first of equals).
  BOOL GetPickPoint(CVector origin, CVector direction, CVector& pick) override;
  // The view operations give each face the solid's model first, as drawing does.
  // TRUE without faces; else every face inside.
  BOOL IsInRect(CRect rect) override;
  BOOL IsFence(CPoint p1, CPoint p2) override;
  BOOL GetOsnapEndPoint(CVector pick, CVector& out, int& first) override;
  BOOL GetPolygonArray(QzPolygonArray& polygons, int flag) override;
  // A new solid of the same model (added to it, with a create record and as
  // a hole again, when add is set) given this one's faces by operator=: its
  // entity base values are a new solid's.
  CQzEntityObj* Copy(int add) override;
  void Serialize(CArchive& ar) override;

  // DGN output: when the first face's m_bDgnShape is 0, a solid element
  // (type 19, the graphic attribute, level, colour and element attribute,
  // the word after it 0) whose components the faces' elements become; then
  // every face's own output. Nothing without faces. The layer's
  // CDgnException reaches the caller.
  void CreateDGN(dgn::IDgnFile* file, UINT firstNumber, UINT level);

  // Shape builders. Faces and wires of outlines come from CQzEttFace's
  // builders (a null face when there is none); Open CASCADE exceptions reach
  // the caller.
  // out = the outline moved by distance along the unit direction (the
  // outline's normal at vertex 0 for (0, 0, 0)); nothing below 3 points.
  static void ExtrudePolygon(CVectorArray& out, CVectorArray& outline, double distance, CVector direction);
  // The outline's face extruded by thickness along its normal (reversed
  // for a negative side); the face for a thickness of 0.
  static TopoDS_Shape GetTopoDS_Shape(CVectorArray& outline, double thickness, int side);
  // The outline's face extruded by the vector; the face for (0, 0, 0).
  static TopoDS_Shape GetTopoDS_Shape(CVectorArray& outline, CVector& vector);
  static TopoDS_Shape GetTopoDS_Shape_Extrude(TopoDS_Face face, CVector& vector);
  // A disc about the axis extruded by axis × length (the axis is not made a unit).
  static TopoDS_Shape GetTopoDS_Shape_Cylinder(CVector centre, CVector axis, double radius, double length);
  // A ruled loft through the closed outlines (precision 1e-6): a solid
  // when solid is set, else the open shell of the sides.
  static TopoDS_Shape GetTopoDS_Shape_ThruSection(CPtrArray& outlines, int solid);
  static TopoDS_Shape GetTopoDS_Shape_ThruSection(std::vector<CVectorArray>* outlines, int solid);
  static TopoDS_Shape GetTopoDS_Shape_Pipe(TopoDS_Face profile, TopoDS_Wire spine);
  // Along one Bezier curve whose poles are the path (smooth set), or along
  // the path's segments, repeated points skipped.
  static TopoDS_Shape GetTopoDS_Shape_Pipe(TopoDS_Face profile, CVectorArray& path, int smooth);
  static TopoDS_Shape GetTopoDS_Shape_Mirror(TopoDS_Shape shape, CVector point, CVector normal);
  static TopoDS_Shape GetTopoDS_Shape_Translate(TopoDS_Shape shape, CVector& vector);
  // From the axis system at fromOrigin along fromAxis to the one at
  // toOrigin along toAxis; each chooses its own X direction.
  static TopoDS_Shape GetTopoDS_Shape_Displacement(TopoDS_Shape shape, CVector& fromOrigin, CVector& fromAxis,
                                                   CVector& toOrigin, CVector& toAxis);
  // About the axis through origin by the angle of (cos, sin): 0 for (0, 0).
  static TopoDS_Shape GetTopoDS_Shape_Rotate(TopoDS_Shape shape, CVector& origin, CVector& axis, CDPoint& angle);
  // Scaled along x, y and z, then translated.
  static TopoDS_Shape GetTopoDS_Shape_Deform(TopoDS_Shape shape, double scaleX, double scaleY, double scaleZ,
                                             CVector translation);

  CObArray m_arrFace;            // CQzEttFace*, owned
  LONG m_bUnitMillimetre;        // handed to the faces SetTopoDS_Shape makes; not stored
  SHORT m_nDgnGraphicAttribute;  // of the DGN solid element read or written; not stored
  LONG m_nDgnElementAttribute;   // likewise

 private:
  // Millimetre flag 0, kind 15.
  void Init();
  // Face i with the solid's model, which it needs to draw and to work in the
  // view (its centre, window pixels): the faces are the solid's alone and
  // come without one.
  CQzEttFace* ViewFace(int i) const;
};
