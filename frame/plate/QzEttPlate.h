// CQzEttPlate: the model's plate, entity kind 4: a flat piece of constant
// thickness given by three parallel outlines, the base outline in the
// plate's reference plane and the top and bottom outlines of its two faces.
// Each base vertex may carry a corner treatment (chamfer, fillet, scallop);
// the plate owns its hole records and carries material and exchange values.
// Hole entities attached to it (extruded solids and the like) are cut from
// its Open CASCADE solid, whose faces then fill the solid base's face list.
//
// The working outlines (the faces with the corner treatments applied) and
// the pruning of round holes that have left the plate are derived data,
// rebuilt before every display-list build.
//
// Outlines may differ in length (SetArray(outline) leaves the base alone and
// a file may hold anything): every loop that pairs two outlines stays within
// the indexes both hold.
//
// Record, after the entity base record (not the solid's): schema 4 (QzEttPlate.cpp
// lists the items and the schemas that hold them).
#pragma once

#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzHoleArray.h"
#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/Array.h"
#include "platform/afx/String.h"

class TopoDS_Shape;

class CQzEttEdgeArray;
class CQzPieceObject;
namespace dgn {
class IDgnFile;
}

namespace qz {

// One corner attribute record: the treatment of a base vertex and its
// values; the first is the chamfer length or the radius, the other three
// are only kept.
struct PlateCorner {
  enum { PLAIN = 0, CHAMFER = 1, FILLET = 2, SCALLOP = 3 };
  LONG nType = PLAIN;  // another value drops the vertex from the working outlines
  double dValue[4] = {0.0, 0.0, 0.0, 0.0};
};

}  // namespace qz

class CQzEttPlate : public CQzEttSolid {
  DECLARE_DYNAMIC(CQzEttPlate)
 public:
  enum { MATERIAL_STEEL = 0, MATERIAL_CONCRETE = 1, MATERIAL_ALUMINIUM = 2, MATERIAL_TIMBER = 3 };

  // Each runs Init; the index form then sets the per-kind index.
  CQzEttPlate();
  explicit CQzEttPlate(CQzEttManage* pManage);
  explicit CQzEttPlate(LONG index);
  CQzEttPlate(const CQzEttPlate&) = delete;
  ~CQzEttPlate() override;

  // Kind 4, per-kind index 0 and the field defaults; top, bottom and the
  // working outlines and the corner records emptied; base outline and holes kept.
  void Init();
  // The entity base part, the outlines (not the working ones), the exchange
  // values, texts, thickness, holes, slot data and corner records, and also
  // material kind, exchange type text, ZRT code and the four texture values.
  // The working outlines and the solid are rebuilt by the next drawing.
  CQzEttPlate& operator=(const CQzEttPlate& src);
  // A new plate of this plate's model (added to it first, with a create
  // record, when add is set), assigned from this one.
  CQzEntityObj* Copy(int add) override;

  void Serialize(CArchive& ar) override;
  // The texture name (m_sAttr7) looked up in the model's texture table: the
  // index found becomes the texture index (m_nAttr4).
  void InitAfterSerialize() override;

  // Exchange: an SDNF id of 0 becomes (index & 0xFFFF) × 65536 + (kind & 0xFFFF).
  void SetDataBeforeExportSdnf();
  CString GetMaterialString() const;
  // Exactly "Steel", "Concrete", "Aluminum" or "Timber"; any other text
  // leaves the kind.
  void SetMaterialString(const CString& text);

  // Accessors.
  CVectorArray& GetTopArray() { return m_arrTop; }
  CVectorArray& GetBottomArray() { return m_arrBottom; }
  CVectorArray& GetBaseArray() { return m_arrBase; }
  // The working top (flag set) or bottom outline, current after RegenVertex.
  CVectorArray& GetVertex(int flag) { return flag != 0 ? m_arrVertexTop : m_arrVertexBottom; }
  // The base outline's polygon normal at vertex 0.
  CVector GetNormal() const { return m_arrBase.GetNormal(0); }
  void SetGrateType(int type) { m_nGrateType = type; }
  int IsGrateType() const { return m_nGrateType; }
  void Move(double x, double y, double z) { CQzEntityObj::Move(x, y, z); }

  // Corner records, one per base vertex or none. The getters answer 0 for
  // an empty list; the setters first reset every record (InitAttrib) when
  // the list's size differs from the base outline's. An index outside the
  // list throws CInvalidArgException.
  void InitAttrib();
  LONG GetAttribType(LONG i) const;
  double GetAttribValue(LONG i, LONG k) const;
  void SetAttribType(LONG i, LONG type);
  void SetAttribValue(LONG i, double v0, double v1, double v2, double v3);

  // Outlines (QzEttPlateOutline.cpp). n is the base outline's normal.
  // The faces from the base by the offset mode (0: base and base + n·t;
  // 1: base ± n·t/2; 2: base − n·t and base); another mode leaves them empty.
  void SetArray(const CVectorArray& base, double thickness, LONG mode);
  // Copies of both, then SetPlateInfo; nothing at all for an empty bottom.
  void SetArray(const CVectorArray& top, const CVectorArray& bottom);
  // Bottom = outline + direction × thickness (the direction not made a unit).
  void SetArray(const CVectorArray& outline, double thickness, CVector direction);
  // Bottom = outline + offset.
  void SetArray(const CVectorArray& outline, CVector offset);
  // Top and bottom both the outline; base, thickness, mode and vertex count stay.
  void SetArray(const CVectorArray& outline);
  // From a piece whose lists are in the model: its base list (not the
  // working one) gives the base outline and the corner records (scallop for
  // flag 8, chamfer for 16, a fillet flag a plain corner); the circles of its
  // first child's base list become holes of the child's radius, slotted with
  // the slotted-holes flag, only while the model's bolt-hole option is on.
  void SetArray(CQzPieceObject* piece, double thickness);
  // Bottom point i = top point i − offset (nothing outside both outlines).
  void SetArrayBottom(LONG i, CVector offset);
  // From the faces: base = midpoints for the indexes both faces hold, offset
  // mode 1, vertex count = top count, thickness = |top 0 − bottom 0| (kept
  // without a bottom). Nothing for an empty top.
  void SetPlateInfo();
  // The working outlines: copies of the faces without corner records, else
  // each record index that both faces hold treated as its record says.
  void RegenVertex();
  // Appends the closed loop of lines and arcs of the top outline with its
  // corner treatments (InitAttrib first when there are no records; a vertex
  // without a record is plain).
  void GetEdgeArray(CQzEttEdgeArray& edges);
  // Where the straight part of top edge i starts and ends, and the centre of
  // corner i's arc; (0, 0, 0) for an index outside the top outline or a
  // corner type outside 0 to 3.
  CVector GetCurPos(LONG i);
  CVector GetNextPos(LONG i);
  CVector GetCenPos(LONG i);
  // The centre of the fillet of radius r at corner A between the edges from
  // B and to C (N = −normal for an outline counter-clockwise about the
  // normal), and its tangent length √|d² − r²|, d the centre's distance from A.
  static CVector GetOffsetPos3D(CVector A, CVector B, CVector C, double r, CVector N);
  static double GetDisFillet3D(CVector A, CVector B, CVector C, double r, CVector N);
  // More than 2 top points and a top area (in its own plane) not exactly 0.
  BOOL IsValidPlate() const;
  // Deletes each point closer than 0.0001 to the next one (the last compared
  // with the first), testing the same index again; stops below 2 points.
  static void RemoveSameNextPoint(CVectorArray& points);
  // Deletes the round and slotted holes whose centre is not inside the
  // working top outline (nothing while that has fewer than 3 points).
  void ModifyHoleArr();

  // Drawing and the solid (QzEttPlateDraw.cpp). List type 0 shaded, 1 the
  // outlines; 0 when the plate is invalid, filtered out by the view's depth
  // band or has fewer than 3 vertices, else 1 (also for a list that exists
  // and for another type, which builds nothing). The OpenGL attributes are
  // as the caller had them on every return.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // Clears the solid-built flag, then deletes the lists.
  void DeleteCallList(LONG view) override;
  // With hole entities attached: the stored cut solid, or the plate's solid
  // less every attached entity's solid, made and stored; 1. 0 without
  // attached holes and when the plate's solid cannot be made. A cut that
  // throws is skipped.
  BOOL DrawSolid(CALL_LIST_TYPE type, UINT mode, LONG view);
  // The top's edge loop made a face and extruded by bottom 0 − top 0 (the
  // face itself for a zero vector); null without top or bottom points or
  // when the loop makes no face. Open CASCADE exceptions reach the caller.
  TopoDS_Shape GetSolidSection() override;
  // The tessellation vertex callback: texture coordinates of the centred
  // point from the plate being drawn, then the vertex.
  static void vertexCallback(double* v);

  // Measures, views, picking, snaps and editing (QzEttPlateEdit.cpp).
  // The smallest rectangle with a side along a base edge: width, height, area.
  double GetArea(double& width, double& height);
  // The base area less the outline holes' plan areas.
  double GetNetArea();
  double GetVolume(int flag) override;
  double GetWeight(int flag, double density) override;
  // Both faces and the top outline's perimeter × thickness.
  double GetSurfaceArea(int flag) override;
  void GetRange(CCubeRange& range) override;
  // Mode 0: the addresses of the stored top and then bottom points.
  void GetIterator(CQzIterator& iterator, int mode) override;
  BOOL GetPolygonArray(QzPolygonArray& polygons, int flag) override;
  void GetBoundLineArray(QzLinePairArray& lines, int flag) override;
  void GetSnapMovePointArray(CVectorArray& points) override;
  CVector GetHalfPosHole(CVector point, CVector direction) const { return point + direction * m_dThickness / 2.0; }
  // The top face, the bottom face when strictly nearer, then any side face
  // (outlines of equal length only), which replaces an earlier hit.
  BOOL GetPickPoint(CVector origin, CVector direction, CVector& pick) override;
  BOOL IsInRect(CRect rect) override;
  // Top edges only.
  BOOL IsFence(CPoint p1, CPoint p2) override;
  // The snaps answer TRUE only when they cleared first themselves.
  // Top and bottom points; every hole outline point ± half the thickness
  // along the hole outline's own normal.
  BOOL GetOsnapEndPoint(CVector pick, CVector& out, int& first) override;
  BOOL GetOsnapMidPoint(CVector pick, CVector& out, int& first) override;
  BOOL GetOsnapNearPoint(CVector pick, CVector& out, int& first, HWND wnd) override;
  void Move(const CVector& move) override;
  // Outlines, hole centres and outlines; hole normals and the slot
  // direction turn about the axis through the origin.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // Scales about the origin everything that has a length: the outlines, the
  // thickness, the offset distance, the SDNF point values, the slot length,
  // the corner lengths and radii, and every hole's centre, outlines, radius
  // and slot length.
  void Translate(double factor) override;
  // The first base vertex at from moves to to, its top and bottom vertices
  // by the same vector; the first round or slotted hole centred at from is
  // made a round hole at to; each outline hole's first point at from moves.
  // Then the lists are rebuilt.
  void MoveOnePoint(CVector from, CVector& to, int start) override;

  // One extruded DGN solid (QzEttPlateDgn.cpp): the top points and the
  // thickness times the model's DGN unit factor, along Unit(bottom 0 − top 0).
  // Holes are not written; an invalid plate, one with fewer than 3 top or
  // bottom points, and a plate without a model write nothing.
  void CreateDGN(dgn::IDgnFile* file, UINT model, UINT level);

  // Fields, in order.
  double m_dTextureOriginX;
  double m_dTextureOriginY;
  double m_dTextureScaleX;
  double m_dTextureScaleY;
  CVectorArray m_arrBase;          // in the reference plane; its normal is the plate's
  CVectorArray m_arrTop;
  CVectorArray m_arrBottom;
  CVectorArray m_arrVertexTop;     // working outlines
  CVectorArray m_arrVertexBottom;
  CArray<qz::PlateCorner> m_arrAttrib;  // one per base vertex, or none
  int m_bSolidBuilt;               // the cut solid is in the face list
  int m_nGrateType;                // non-zero: a grating, drawn hatched
  int m_nSdnfId;
  int m_nSdnfValue2;
  int m_nSdnfValue3;
  int m_nSdnfValue4;
  CString m_sName;
  CString m_sExchangeType;         // object type read from ZRT files
  int m_nSdnfValue6;
  CString m_sSdnfText;
  CString m_sGrade;
  int m_nOffsetMode;
  double m_dThickness;
  int m_nVertexCount;
  double m_dOffsetDistance;
  int m_nSdnfShapeCode;
  int m_nMaterial;
  double m_dSdnfPointValue1;
  double m_dSdnfPointValue2;
  CQzHoleArray m_arrPlateHole;     // the plate's own hole records (the entity base's m_arrHole holds attached hole entities)
  int m_nZrtCode;
  int m_bSlottedHole;              // holes made from a piece are slotted
  double m_dSlotLength;
  CVector m_vSlotDirection;

 private:
  // The record of corner i; null outside the list.
  const qz::PlateCorner* Corner(LONG i) const;
  // The corner type of top vertex i for the edge loop: plain without a record.
  LONG CornerType(LONG i) const;
  double CornerValue(LONG i) const;
  // The normal of the working outlines: the base's, else the top's.
  CVector WorkingNormal() const;
  // Appends the working points of one corner of a face.
  static void TreatCorner(const qz::PlateCorner& corner, const CVector& prev, const CVector& cur, const CVector& next,
                          const CVector& normal, CVectorArray& out);
  // The model's drawing centre; (0, 0, 0) without a model.
  CVector DrawCentre() const;

  // Drawing steps (QzEttPlateDraw.cpp).
  void DrawShaded(LONG view, int renderMode);
  void DrawOnlyRectTriangle();
  void DrawPlateOutline();
  // The hatch of a grating at height z with lines every spacing in x and y.
  void HatchingByCDPointArray(double z, double spacing);
  // Crossings of the line through p along d with the closed plan polygon
  // and with a round hole's circle, appended at height z.
  static void GetMatchOnPolygon(const CDPointArray& polygon, CDPoint p, CDPoint d, double z, CVectorArray& out);
  static void GetMatchOnCircleHole(const CQzHole& hole, CDPoint p, CDPoint d, double z, CVectorArray& out);
  // in's (x, y) into out, which is emptied first.
  static void Covert3To2(CVectorArray& in, CDPointArray& out);
  // The lower of the first working top and bottom points (the bottom's on a tie).
  double LowerFaceZ() const;
};
