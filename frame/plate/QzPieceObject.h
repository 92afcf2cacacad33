// CQzPieceObject: the editable two-dimensional plate outline a component
// fills before it makes a plate. Vertices are added in the piece's own XY
// plane, hole pieces hang under it as children, RegenVertex expands the
// corner treatments into a working list, and the lists are then moved into
// the model and handed to the plate. A piece is not an entity and has no
// archive form.
//
// The piece keeps two vertex lists, each with its face arrays: the base
// list holds what the caller added, the working list is rebuilt from it by
// RegenVertex. The active list is the working list while PIECE_CONV is set,
// else the base list; every vertex, face and navigation operation works on
// the active list unless it says otherwise. A face is a run of vertices
// given by a start and an end index; an end index of 0 runs to the end of
// the list and back to vertex 0 where drawing and look-up say so.
//
// Indexes are not checked beyond what the vertex list does: an index
// outside it throws CInvalidArgException. Children are owned: the
// destructor deletes them. AddChildObj does not set the child's parent and
// SetParentObj appends the piece to its parent's children, so a child must
// be registered one way only.
#pragma once

#include "frame/plate/QzPiecePoint.h"
#include "frame/plate/QzPiecePointArray.h"
#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/DWordArray.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/Object.h"
#include "platform/win/WinTypes.h"

class CKarto;
class CQuarvOptionStd;
class CQzPieceData;

class CQzPieceObject : public CObject {
 public:
  // Piece flags.
  enum {
    PIECE_ARC = 0x4,      // an arc vertex was added
    PIECE_2DIM = 0x10,    // two-dimensional piece
    PIECE_FOLD = 0x20,    // folded piece
    PIECE_OPEUNIT = 0x40,
    PIECE_LEFT = 0x100,   // the thickness lies on the left side
    PIECE_CONV = 0x200,   // the working list is the active list
    PIECE_3D = 0x400,     // three-dimensional piece
  };

  // (null, 0, 0, 1), as the components make every piece.
  CQzPieceObject();
  // The three values are kept for the caller; the piece reads none of them.
  CQzPieceObject(CQzPieceData* pData, LONG nFirst, LONG nSecond, int nThird);
  ~CQzPieceObject() override;
  // Copies layer, line colour, flags, face count, parent, the first and
  // second values, both vertex lists and all four face arrays; children,
  // the third value, the scales, the piece data, the cursor and the
  // ignore-angle flag stay.
  CQzPieceObject& operator=(const CQzPieceObject& src);

  // Parent and children.
  void AddChildObj(CQzPieceObject* pChild);
  void SetParentObj(CQzPieceObject* pParent);
  // Forgets the children without deleting them.
  void RemoveAllChildObj() { m_arrChild.RemoveAll(); }
  CQzPieceObject* GetChild(int i) const { return static_cast<CQzPieceObject*>(m_arrChild.GetAt(i)); }
  int GetChildCount() const { return m_arrChild.GetSize(); }
  int HasChild() const { return m_arrChild.GetSize() != 0 ? 1 : 0; }
  CQzPieceObject* GetParent() const { return m_pParent; }
  int IsTopPiece() const { return m_pParent == nullptr ? 1 : 0; }

  // Vertex editing. To shift faces at i by d: every face bound (end, then
  // start) of the first face-count faces that is at least i grows by d.
  //
  // Appends when index is negative or the count; otherwise inserts at index
  // and shifts faces at index by +1. A type of exactly PT_ARC or 0x4 sets
  // PIECE_ARC.
  CQzPiecePoint* AddElement(const CDPoint& pt, __int64 type, LONG index, double length);
  // An arc end by radius: the height over the chord from the previous
  // vertex (the last one when appending, else the previous vertex of mask
  // 0x83), negative for a radius of 0 or below.
  CQzPiecePoint* AddElement(const CDPoint& pt, double radius, LONG index, __int64 type);
  // An arc about the centre from startDeg over sweepDeg (degrees): its
  // start as a PT_LINE vertex at index, its end as an arc end after it.
  CQzPiecePoint* AddElement(const CDPoint& centre, double radius, double startDeg, double sweepDeg, LONG index);
  // A circle (hole) centre, not connected.
  CQzPiecePoint* AddCircle(const CDPoint& centre, double radius);
  // With bBefore at i (appended at or past the count), otherwise at i + 1;
  // faces at i shift by +1 in both cases.
  void InsertElement(LONG i, const CDPoint& pt, __int64 type, int bBefore);
  // offset vertices after the face's start (bFromStart) or before its end.
  void InsertElementOnFace(LONG face, LONG offset, const CDPoint& pt, __int64 type, int bFromStart);
  void RemoveElement(LONG i);
  // The last vertex ends the outline (continue 0); nothing for an empty list.
  void SetEnd();
  // Overwrites the last vertex and ends the outline there.
  void SetEnd(const CDPoint& pt, __int64 type, double length);
  void SetPoint(LONG i, const CDPoint& pt) { Vertex(i).SetPoint(pt); }
  CDPoint GetPoint(LONG i) const { return Vertex(i).GetPoint(); }
  double GetRadius(LONG i) const { return Vertex(i).GetLength(); }
  __int64 GetPTType(LONG i) const { return Vertex(i).GetType(); }
  void SetPTType(LONG i, __int64 type) { Vertex(i).SetType(type); }
  void AddType(LONG i, __int64 type) { Vertex(i).AddType(type); }
  // 1 when the type shares a bit with the mask.
  int IsPTType(LONG i, __int64 mask) const { return Vertex(i).Matches(mask) ? 1 : 0; }
  int IsContinue(LONG i) const { return Vertex(i).IsContinue(); }
  CQzPiecePoint* GetPointObj(LONG i) { return &Vertex(i); }
  CQzPiecePoint* GetFirstPointObj() { return &Vertex(0); }
  CQzPiecePoint* GetLastPointObj() { return &Vertex(GetUpperBound()); }
  LONG GetObjSize() const { return static_cast<LONG>(Active().GetSize()); }
  LONG GetObjSizeOrg() const { return static_cast<LONG>(m_arrPoint[0].GetSize()); }
  LONG GetUpperBound() const { return GetObjSize() - 1; }
  // Vertices matching the mask; every vertex for a mask of 0.
  LONG GetVertexSu(__int64 mask) const;
  // Vertices for which IsPTType is 1 (none for a mask of 0).
  LONG GetObjSizeByPType(__int64 mask) const;
  CQzPiecePointArray* GetPiecePointArray() { return &Active(); }
  CQzPiecePointArray* GetPiecePointArrayOrg() { return &m_arrPoint[0]; }
  // Appends (x, y) of every active vertex, whatever its type.
  void GetPointArray(CDPointArray& out) const;

  // Faces.
  void SetFaceRange(LONG start, LONG end);
  // bStart: start a + b, not counted; otherwise end a + b, counted.
  void SetFace(LONG a, int bStart, LONG b);
  void AddSttFace(LONG v) { SttFaces().Add(static_cast<DWORD>(v)); }
  void AddEndFace(LONG v) { EndFaces().Add(static_cast<DWORD>(v)); }
  LONG GetSttFace(LONG i) const { return static_cast<LONG>(SttFaces().GetAt(i)); }
  LONG GetEndFace(LONG i) const { return static_cast<LONG>(EndFaces().GetAt(i)); }
  void SetSttFace(LONG i, LONG v) { SttFaces().SetAt(i, static_cast<DWORD>(v)); }
  void SetEndFace(LONG i, LONG v) { EndFaces().SetAt(i, static_cast<DWORD>(v)); }
  CDPoint GetSttFacePoint(LONG i) const { return GetPoint(GetSttFace(i)); }
  CDPoint GetEndFacePoint(LONG i) const { return GetPoint(GetEndFace(i)); }
  void SetFaceNum(LONG n) { m_nFaceNum = n; }
  LONG GetFaceNum() const { return m_nFaceNum; }

  // Navigation. The n-th vertex matching the mask (every vertex for 0)
  // walking down from i - 1; when the walk passes 0, the last index, or the
  // last matching vertex when the last one does not match. And walking up
  // from i + 1; past the end 0, or the first matching vertex when vertex 0
  // does not match.
  LONG GetPrevIdx(LONG i, __int64 mask, LONG n) const;
  LONG GetNextIdx(LONG i, __int64 mask, LONG n) const;
  // The vertex cursor walks between low and high, wrapping round the list;
  // a step answers -1 when it leaves the bounds or comes back to where it
  // started. GetPFirst and GetPLast set the mask and bounds and start at low
  // (forward) or high (backward), on the first matching vertex.
  LONG GetPFirst(__int64 mask, LONG low, LONG high);
  LONG GetPLast(__int64 mask, LONG low, LONG high);
  // n steps on (none for n below 1: the current index); the cursor keeps
  // the result unless it is -1.
  LONG GetPNext(LONG n);
  // One step ahead and one against the cursor's direction; the cursor stays.
  LONG GetPFixNext() const { return Step(m_nCursorIdx, m_nCursorDir != 0); }
  LONG GetPFixPrev() const { return Step(m_nCursorIdx, m_nCursorDir == 0); }

  // A band outline from a 3D zig-zag (the two long sides' points given
  // alternately; the outline's points when null), flattened with its edge
  // lengths: the odd points up one side and the even points back down the
  // other are appended, the faces become the two long sides and the two
  // ends, and the clockwise flag is cleared.
  void SetApplyVectorArray(CVectorArray* pPoints);
  void SetApplyDPointArray(CDPointArray*) {}

  void SetLayer(int nLayer) { m_nLayer = nLayer; }
  int GetLayer() const { return m_nLayer; }
  void SetLineColor(int nColor) { m_nLineColor = nColor; }
  int GetLineColor() const { return m_nLineColor; }
  void SetIgnoreAngle(int bIgnore) { m_bIgnoreAngle = bIgnore; }
  int GetIgnoreAngle() const { return m_bIgnoreAngle; }
  CQzPieceData* GetPieceData() const { return m_pPieceData; }

  // Flags.
  int HaveArc() const { return m_nFlag & PIECE_ARC; }
  int Is2Dim() const { return m_nFlag & PIECE_2DIM; }
  int IsFold() const { return m_nFlag & PIECE_FOLD; }
  int HasOpeUnit() const { return m_nFlag & PIECE_OPEUNIT; }
  void SetLeftThick(int bLeft) { SetFlag(PIECE_LEFT, bLeft); }
  int IsLeft() const { return m_nFlag & PIECE_LEFT; }
  void SetUseConvData(int bUse) { SetFlag(PIECE_CONV, bUse); }
  int IsUseConvData() const { return m_nFlag & PIECE_CONV; }
  int GetUseConvData() const { return (m_nFlag & PIECE_CONV) != 0 ? 1 : 0; }
  void ToggleConv() { m_nFlag ^= PIECE_CONV; }
  void Set3D(int b3D) { SetFlag(PIECE_3D, b3D); }
  int Is3D() const { return m_nFlag & PIECE_3D; }
  // The active list's settings.
  void SetSolid(int bSolid) { Active().SetSolid(bSolid); }
  int IsSolid() const { return Active().IsSolid(); }
  void SetClockWise(int bClockWise) { Active().SetClockWise(bClockWise); }
  int IsClockWise() const { return Active().IsClockWise(); }
  void SetBoltHole(int bBoltHole) { Active().SetBoltHole(bBoltHole); }
  int IsBoltHole() const { return Active().IsBoltHole(); }

  // Corner treatments (QzPieceObjectTreat.cpp). Each Insert operation
  // expands the control vertex at i and answers the index of the last
  // vertex it dealt with; the caller's loop goes on after it.
  //
  // The working list becomes a copy of the base list and active; scallops,
  // chamfers and fillets, then breaks are expanded; then every child.
  void RegenVertex();
  // Set-backs, then scallops, chamfers and fillets measured along the
  // edges (which may be arcs), on the active list as it stands.
  void RegenVertexEx(double scallopRadius, double chamferLength, double setBack);
  LONG InsertScallop(LONG i);
  LONG InsertChamfer(LONG i);
  LONG InsertFillet(LONG i, __int64 mask);
  LONG InsertFilletAt(LONG prev, LONG i, LONG next, __int64 mask);
  // Removes the shorter leg at the corner by extending the edge beyond it;
  // an obtuse corner (or one whose neighbours are missing) becomes an
  // ordinary vertex.
  LONG InsertBreak(LONG i);
  LONG InsertScallopAtArc(LONG i, double radius);
  LONG InsertChamferAtArc(LONG i, double length);
  // x, y: the point dist from vertex i along its edge toward the previous
  // (bPrev) or next outline vertex; z: the height of the arc left between
  // that point and the neighbour (0 for a straight edge).
  CVector GetSetBackPoint(LONG i, int bPrev, double dist) const;
  // Moves vertex i to its set-back point; the remaining arc height goes to
  // the vertex that carries the arc (vertex i toward the previous vertex,
  // the next outline vertex toward the next one).
  void SetBack(LONG i, int bPrev, double dist);

  // Measures, faces and placement, in the piece's plane (QzPieceObjectMeasure.cpp).
  //
  // Straight lengths from vertex i to the end of the list (or to before
  // vertex j), stopping before the first vertex that does not continue.
  double GetLength(LONG i) const;
  double GetLength(LONG i, LONG j) const;
  // Edge lengths (or their x extents) from the smaller to the larger index,
  // round to vertex 0 after the last vertex; from the base list with bBase.
  double GetDistance(LONG i, LONG j, int bBase) const;
  double GetDistanceHor(LONG i, LONG j, int bBase) const;
  // The perimeter, arcs included.
  double GetLengthOutline() const;
  // Area and centroid with the children (holes count negative).
  double GetAreaInfo(CVector& centroid, int bExact, int) const;
  // Width and height of the smallest rectangle around the vertices of mask 0x83.
  CDPoint GetRectSize(CDPoint dir, int flag) const;
  // The first face (start below end) holding v; -1 for none.
  LONG GetFace(LONG v, int bInclusive) const;
  LONG GetMatchIndex(LONG face, LONG v, int bInclusive) const;
  // The points on the edges next to edge a-b at |dist| from its line; an
  // output whose edge runs parallel to a-b stays at its vertex.
  void GetOffset(LONG a, LONG b, CDPoint& outA, CDPoint& outB, double dist) const;
  // The corner where the offset lines of the two faces meet.
  CDPoint GetP1P2(LONG faceA, LONG faceB, double d1, double d2) const;
  // Turns the piece and its children so that p1 -> p2 becomes the +x axis.
  void RotateByPoint(CDPoint p1, CDPoint p2);
  void RotateByFace(LONG face);
  void RotateByRectSize();
  void ResizeByHVScale(int bHor, double s);
  // Puts the vertices of faces 0 and 2 (the band's long sides) in running order.
  void SetVerifyFlange();

  // Sketches into the 2D drawing layer (QzPieceObjectDraw.cpp). A null
  // drawing, or a null option object where the layer is set, throws
  // CInvalidArgException.
  void DrawPieceOutline(CKarto* pKarto, CQuarvOptionStd* pOption, int circleKind, int bMillimetre);
  void DrawPieceFace(CKarto* pKarto, LONG face, CQuarvOptionStd* pOption);
  void DrawChamferCenterLine(CKarto* pKarto, LONG index, double ratio);
  void DrawObliqueLine(CKarto* pKarto, LONG face, int bLabel, LONG from, LONG to);

  static int m_bUsePieceLayer;  // read by the callers only

  // Fields, in order.
  LONG m_nValue1;
  LONG m_nValue2;
  int m_nValue3;
  double m_dScaleHor;  // multiplied by every ResizeByHVScale of x
  double m_dScaleVer;
  CQzPieceData* m_pPieceData;  // not owned
  int m_nLayer;                // -1: none
  int m_nLineColor;            // -1: the layer's colour
  LONG m_nFaceNum;
  int m_nFlag;
  CQzPieceObject* m_pParent;
  CObArray m_arrChild;
  CDWordArray m_arrSttFace[2];  // base, working
  CDWordArray m_arrEndFace[2];
  CQzPiecePointArray m_arrPoint[2];
  __int64 m_nCursorMask;
  LONG m_nCursorIdx;
  LONG m_nCursorLow;
  LONG m_nCursorHigh;
  LONG m_nCursorDir;  // 1 forward, 0 backward
  int m_bIgnoreAngle;

 private:
  int ActiveIndex() const { return (m_nFlag & PIECE_CONV) != 0 ? 1 : 0; }
  CQzPiecePointArray& Active() { return m_arrPoint[ActiveIndex()]; }
  const CQzPiecePointArray& Active() const { return m_arrPoint[ActiveIndex()]; }
  CDWordArray& SttFaces() { return m_arrSttFace[ActiveIndex()]; }
  const CDWordArray& SttFaces() const { return m_arrSttFace[ActiveIndex()]; }
  CDWordArray& EndFaces() { return m_arrEndFace[ActiveIndex()]; }
  const CDWordArray& EndFaces() const { return m_arrEndFace[ActiveIndex()]; }
  CQzPiecePoint& Vertex(LONG i) { return Active().ElementAt(i); }
  const CQzPiecePoint& Vertex(LONG i) const { return Active().ElementAt(i); }
  void SetFlag(int bit, int on) { m_nFlag = on ? (m_nFlag | bit) : (m_nFlag & ~bit); }
  void ShiftFaces(LONG i, LONG d);
  // One cursor step from i, forward or backward.
  LONG Step(LONG i, bool forward) const;
  // Marks the vertices closer to vertex i than t PT_DONE, walking from it
  // both ways with the mask and stopping at the first one t or more away.
  void SwallowNear(LONG i, double t, __int64 mask);
  // The fillet of the control vertex i between the two given neighbours.
  LONG InsertFilletBetween(LONG i, const CDPoint& prev, const CDPoint& next, __int64 mask);
  // The corner at i cut d back along both its edges: a straight end d
  // before it, then the end d after it, reached by a scallop's arc or a
  // chamfer's line.
  LONG CutCorner(LONG i, double d, bool scallop);
  // The same measured along edges that may be arcs: vertex i becomes the
  // treatment's control vertex and the arcs on either side keep what is
  // left of their heights.
  LONG CutCornerAtArc(LONG i, double d, bool scallop);
};
