// CQzEntityObj: the base class of every model entity. It carries what all
// entities share (handle, parent handle, kind, per-kind index, flags, block
// name and GUID, colours and transparency, display-list ids, hole and weld
// lists, stored attribute fields, the owning model), the 64 virtual
// operations through which the model, the views and the exchange code treat
// every entity alike, and the archive record that every entity record
// begins with.
//
// Entities refer to each other only by handle and resolve handles through
// their model (CQzEttManage::GetEtt); an entity never frees another entity.
#pragma once

#include <utility>
#include <vector>

#include "frame/entity/EntityPath.h"
#include "frame/entity/QzEntityItem.h"
#include "frame/entity/TypeEntityObj.h"
#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/DoubleArray.h"
#include "geometry/LongArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/DWordArray.h"
#include "platform/afx/Point.h"
#include "platform/afx/Rect.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CQzEttElement;
class CQzEttManage;
class CQzEttJoint;
class CQzHoleArray;
class CQzEttWeld;
class CQzIterator;
class TopoDS_Shape;
struct GLUtesselator;

// Which of an entity's two display lists per view record is meant.
enum CALL_LIST_TYPE {
  CALL_LIST_FACE = 0,  // shaded surfaces
  CALL_LIST_LINE = 1,  // edges and outlines
};

// Boundary lines as (start, end) pairs, and outline polygons, that kinds
// hand out for snapping and clash tests.
typedef std::vector<std::pair<CVector, CVector>> QzLinePairArray;
typedef std::vector<CVectorArray> QzPolygonArray;

namespace qz {
// The longest spacing list that ConvertOffsetPointArrayToOffsetDoubleArray
// makes: a bolt row every 10 mm along a 1 km member.
constexpr int kMaxSpacingValues = 100000;
}  // namespace qz

// The class-wide path functions and the product name come from qz::EntityPath,
// so they are reached as CQzEntityObj::GetExePath() and so on.
class CQzEntityObj : public CQzEntityItem, public qz::EntityPath {
  DECLARE_DYNAMIC(CQzEntityObj)
 public:
  // A free entity: no model.
  CQzEntityObj();
  // An entity of the model pManage (which may be null).
  explicit CQzEntityObj(CQzEttManage* pManage);
  ~CQzEntityObj() override;

  // Resets the fields to their defaults, except the block name, the mark,
  // the tree path, attribute texts 1 to 7, the attribute XML, m_vAttr,
  // m_nAttr3, the hole and weld lists and the model.
  void InitMember();

  // Copies the kind, look, texts and attributes; never the identity
  // (handle, parent, index), status, user data, origin index, hole and weld
  // lists, model, highlight or display lists.
  CQzEntityObj& operator=(const CQzEntityObj& src);

  // Identity and plain accessors.
  BOOL is(TYPE_ENTITY_OBJ type) const { return type == m_nEttType ? TRUE : FALSE; }
  // The selected bit read as a signed one-bit field: all bits set when selected.
  BOOL IsSelection() const { return (m_nStatus & 1u) != 0 ? -1 : 0; }
  BOOL IsShade() const { return m_bShade; }
  DWORD HasParent() const { return m_nParent; }
  void SetOriginIndex(LONG index);
  // The origin index, or the per-kind index while the origin index is negative.
  LONG GetOriginIndex() const { return m_nOriginIndex < 0 ? m_nIndex : m_nOriginIndex; }
  void SetUserData(LONG first, LONG second);
  void SetItemPathName(const CString& path);
  CString GetItemPathName() const { return m_sItemPathName; }
  void SetEntityMark(const CString& mark);
  CString GetEntityMark() const { return m_sEntityMark; }
  CString GetStringEntType() const { return GetStringEntType(m_nEttType); }
  // The display name of a kind code; "Unknown" for codes without one.
  static CString GetStringEntType(LONG type);
  void Move(double dx, double dy, double dz) { Move(CVector(dx, dy, dz)); }

  // Colours, transparency, selection, shading.
  BOOL IsCreateCallList(LONG view) const;
  void SetDrawColor(double r, double g, double b) { SetDrawColor(CVector(r, g, b)); }
  void SetDrawColor(const CVector& color);
  void SetDrawTextColor(const CVector& color);
  // The text colour (text non-zero) or the drawing colour, tinted while selected.
  CVector GetColor(int text) const;
  double GetTrans() const { return m_dTrans; }
  BOOL IsNotTrans() const { return m_dTrans == 1.0 ? TRUE : FALSE; }
  // Visible, and transparent for the transparent pass (pass non-zero) or opaque for the other.
  BOOL IsDrawEnable(int transparentPass) const;
  // The DGN colour index of the drawing colour: 7 for black, else the lowest
  // index of the same colour, -1 for a colour outside the table.
  LONG GetDGNColor() const;
  // The drawing colour of a DGN index (-1 to 255; black for any other).
  void SetDGNColor(LONG index);
  // Selects (bit 0 of select set) or deselects in the model's selection;
  // FALSE without change unless both selection flags are set and there is a model.
  BOOL SetSelection(int select);
  // record non-zero: the old value goes into the undo history first.
  void SetShade(int shade, int record);
  void SetVisible(int visible, int record);
  // The OpenGL colour of boundary lines: the filter colour for an entity
  // that fails the selection filter, light grey while selected, else the
  // drawing colour times factor; alpha the opacity.
  void SetColorBoundary(double factor) const;

  // OpenGL drawing for the kinds' display lists; they run with the view's
  // context current. The colour calls remember the last colour and alpha
  // they passed in m_vDrawnColor and m_dDrawnTrans.
  static void glColor3fQz(double r, double g, double b);
  static void glColor4fQz(double r, double g, double b, double a);
  static void glSetColorQz(const CVector& color) { glColor3fQz(color.x, color.y, color.z); }
  static void glSetColor4Qz(const CVector& color, double a) { glColor4fQz(color.x, color.y, color.z, a); }
  static CVector GetDrawnColor() { return m_vDrawnColor; }
  static double GetDrawnTrans() { return m_dDrawnTrans; }
  // A GLU sphere of 15 slices and 5 stacks, wire or filled, smooth normals.
  static void EntitySphere(CVector centre, double radius, int wire);
  // Bitmap-font text: the font's lists start at listBase for character 32,
  // so byte c runs list listBase + c - 32. Nothing for a zero base or no text.
  static void FontPuts(int listBase, const char* text);
  // A filled triangle at apex, its sides along dir turned by plus and minus
  // angle degrees about dir x ref, size long (towards -dir when side is 0).
  static void DrawTriangle3D(CVector apex, double size, CVector dir, CVector ref, double angle, int side);
  // Translates by b - a, then turns direction c onto direction d (about
  // c x e when they are opposite). f is not used.
  static void GLTransform(const CVector& a, const CVector& b, const CVector& c, const CVector& d, const CVector& e,
                          const CVector& f);
  // Turns ref onto the direction from p1 to p2.
  void VectorRotate(CVector& p1, CVector& p2, CVector ref);
  // A flat outline as a plate of the thickness along the outline's normal,
  // through the tessellator (its begin, vertex and end callbacks draw): the
  // bottom cap, and with a thickness above 0 the top cap and the side
  // quads. Every vertex is drawn as point - origin. Outlines of any size.
  static void EntityTess(GLUtesselator* tess, CVectorArray& outline, double thickness, const CVector& origin);
  // A plate between two outlines of as many points: both faces through the
  // tessellator, with the holes' outlines as inner contours when withHoles
  // is set, the side quads, and the holes' walls whenever holes are given.
  // Every vertex is drawn as point - origin; outlines and holes stay as
  // they are.
  static void EntityTessChange(GLUtesselator* tess, CVectorArray& bottom, CVectorArray& top, const CVector& origin,
                               CQzHoleArray* holes, int withHoles);

  // Links to other entities, resolved through the model. Without a model
  // every handle is unresolved.
  // The last entity up the parent chain (this entity when it has no parent
  // that resolves). A chain that comes back on itself (a damaged file) ends
  // before the entity met twice.
  CQzEntityObj* GetTopParent() const;
  // The top parent is a handrail, stair, ladder or platform component.
  BOOL IsCompVrkObj() const;
  BOOL IsConnectObj() const;
  BOOL IsCompObj() const;
  // The hole names this entity as its host, which lists the hole's handle once.
  void AttachHole(CQzEntityObj* hole);
  // Takes the first copy of the hole's handle out of the list; the hole's
  // host handle stays.
  void DetachHole(CQzEntityObj* hole);
  // Weld links. The weld's handle joins this entity's weld list; the weld's
  // first part becomes this entity and its second other.
  void AttachWeld(DWORD other, CQzEttWeld* weld);
  // A new weld of this entity's model, added with a "create" undo record,
  // registered on this entity and then on the entity of handle other, so
  // that its parts end as (other, this). When other names no entity the
  // weld is still made, added and registered here, with parts (this,
  // other). Null only for an entity without a model (nothing is made).
  CQzEttWeld* CreateAttachWeld(DWORD other);
  // The handles of the parts of every weld reachable from this entity
  // through welds and their parts, each once, in ascending order; empty for
  // an entity without welds. Handles that do not resolve are not walked.
  void GetObjectsAssem(CDWordArray& handles) const;
  // Appends one <ITEM> element holding the two texts as they are (no escaping).
  void InsertAttribXML(CString title, CString value);
  // Clash tests.
  void ClearCrashInfo() { m_bCrash = FALSE; }
  // The depth of other's outline in the face: minus the distance from the
  // face of the nearer end of the last of other's edges that pierce it; with
  // none, the smallest distance of other's points for a positive tolerance,
  // else 1e21. TRUE when the depth is less than the tolerance.
  static BOOL IsCrash(CVectorArray& face, CVectorArray& other, double tolerance, double* depth);

  // Static geometry shared by the kinds; they keep no state.
  // Tolerant equality: the distance is less than the tolerance (so a
  // distance equal to it is not equal). The BothDir forms also accept -b.
  static BOOL EQUAL_Vec(CVector a, CVector b, double tolerance);
  static BOOL EQUAL_BothDirVec(CVector a, CVector b, double tolerance);
  static BOOL EQUAL_CDPoint(CDPoint a, CDPoint b, double tolerance);
  static BOOL EQUAL_BothDirCDPoint(CDPoint a, CDPoint b, double tolerance);
  // The triangles of p with consecutive edges (no closing edge) all turn
  // one way; a point on an edge or a vertex passes, and so does every point
  // for fewer than 2 points.
  static BOOL IsInsidePointOnPolygon(const CVectorArray& poly, CVector p);
  // p projected along the polygon's normal onto its plane lies inside
  // (CVectorArray::IsInnerPoint, not in boundary mode).
  static BOOL IsInnerOfPolygon(CVectorArray& poly, CVector p);
  // In plan: an odd number of edges cross the ray from p towards -x (at p or
  // to its left).
  static BOOL IsInnerOfPolygon2(CVectorArray& poly, CVector p);
  // The number of edges that cross the horizontal line through p is odd
  // (inside non-zero) or even (inside 0).
  static BOOL CheckXyByPolygon(CDPoint p, const CDPointArray& poly, int inside);
  static void ConvertVectorArrayToPointArray(const CVectorArray& in, CDPointArray& out);
  static void ConvertPointArrayToVectorArray(const CDPointArray& in, CVectorArray& out);
  // The outline, without collinear points, laid into the XY plane: its first
  // point at the origin, its first edge along +x, its normal along +z. The
  // second form takes point into the same frame.
  static void ConvertVectorArrToDPointArr(CDPointArray& out, const CVectorArray& in);
  static void ConvertVectorArrToDPointArr(CDPointArray& out, const CVectorArray& in, CVector& point);
  // A spacing list (x a count, y a spacing) as one value per step: the
  // spacings, or with cumulative set the running positions. Empty when a
  // count is not above 0, and when the counts add up to more than
  // qz::kMaxSpacingValues (more bolt rows than any member holds).
  static void ConvertOffsetPointArrayToOffsetDoubleArray(const CDPointArray& info, CDoubleArray& out, int cumulative);
  // One value per step back to runs of equal spacings (within tolerance +
  // 0.00001). With joinFirst 0 the first value stays a run of its own, with
  // joinLast 0 the last one; a single value gives an empty list.
  static void ConvertOffsetDoubleArrayToOffsetInfo(CDoubleArray& values, CDPointArray& info, double tolerance,
                                                   int joinFirst, int joinLast);
  static BOOL CompareByCondition(double a, double b, CString condition, double tolerance);
  // The faces of a plate of the given thickness about its mid outline:
  // points repeated within 1e-10 are taken out of mid first.
  static void GetvArrPlate(CVectorArray& mid, CVectorArray& top, CVectorArray& bottom, double thickness);
  // out = every base point moved by dir × distance; the number of points.
  static int GetvArrPlateByDir(const CVectorArray& base, CVectorArray& out, CVector dir, double distance);
  // The points moved by distance along the polygon's normal, or for a
  // triangle strip along a running mitred normal. Nothing below 3 points.
  static void GetnVector(CVectorArray& out, const CVectorArray& in, double distance, int strip);
  // The centre followed by the corners of a regular polygon about normal,
  // clockwise seen from its tip.
  static void GetVecArrRegularPolygon(CVectorArray& out, const CVector& centre, const CVector& normal, int corners,
                                      double radius);
  static CVector MoveAPoint(CVector p, CVector move) { return p + move; }
  // Turned about the line through centre along axis 0 (x), 1 (y) or 2 (z);
  // (0, 0, 0) for another axis code.
  static CVector RotateAPoint(CVector p, CVector centre, LONG axis, CDPoint cosSin);
  static CVector MoveNRotateAPoint(CVector p, CVector move, CVector centre, LONG axis, CDPoint cosSin);
  // Planar Boolean operations on outlines, through Open CASCADE faces.
  // PolygonCut: b cut from a; the result's outline in chain order in out,
  // FALSE when there is no result. PolygonMerge: out = a with all of b
  // inserted after the first edge of a that a point of b lies on or beside
  // (b then runs the other way round); FALSE when none does. PolygonUnin:
  // PolygonMerge of (a without b, b); mode is not used.
  static BOOL PolygonCut(CVectorArray a, CVectorArray b, CVectorArray& out);
  static BOOL PolygonMerge(CVectorArray a, CVectorArray b, CVectorArray& out);
  static BOOL PolygonUnin(CVectorArray a, CVectorArray b, CVectorArray& out, int mode);
  // The plan angle in degrees, 0 to 360 (counter-clockwise), from main's
  // direction to sub's direction run towards main (from sub's end farther
  // from main, as GetNearSttPoint tells); 0 for a null member or when either
  // direction has no plan part.
  static double GetDegreeBetMainAndSubOutPlan(CQzEttElement* main, CQzEttElement* sub);
  // Bolt spacings (count, spacing in metres) as text in millimetres, "2@75,100".
  static void GetStringBolt(CString& out, CDPointArray& spacing);
  static void SetBoltArr(CDPointArray& spacing, CString& text);
  // Occurrences of pattern in the upper-cased text, overlapping ones
  // included; 0 for an empty pattern.
  static LONG GetCountMatchStr(const CString& text, CString pattern);

  // The 64 virtual operations, in their table order (after the five of
  // CObject and the two of CQzEntityItem).
  UINT GetItemType() const override { return 0; }
  void GetRange(CCubeRange& range) override = 0;
  virtual void SetTrans(double trans);
  virtual void SetColor() const;
  virtual void Move(const CVector& move);
  virtual void DeleteCallList(LONG view);
  virtual void CreateCallList(LONG view);
  virtual void RecreateCallList(LONG view);
  virtual CString GetTooltipPropInfoTable();
  // Copies the tooltip text with its terminating zero into the buffer at
  // *buffer, which holds size bytes: a longer text is cut (never inside a
  // double-byte character) so that the zero fits.
  virtual void GetTooltipPropInfoTable(char** buffer, int size);
  virtual CString GetPropName() const { return m_sPropName; }
  virtual BOOL IsConnection() const { return FALSE; }
  virtual BOOL IsComponent() const { return FALSE; }
  virtual void GetIterator(CQzIterator& iterator, int mode);
  // Not virtual: tells the model that what GetIterator hands out changed
  // (points added, removed, replaced or moved). Every change of an entity's
  // snap points calls it, so that the snapping workers never search a stale
  // copy; an entity outside a model has nothing to tell.
  void SnapPointsChanged();
  virtual BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view);
  virtual CVector GetDrawColor() const { return m_vDrawColor; }
  virtual CVector GetDrawTextColor() const { return m_vDrawTextColor; }
  virtual void AddInNodeList(CQzEttJoint* joint);
  virtual void Translate(double value);
  virtual void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin);
  // Rotate about the line through centre along axis 0 (x), 1 (y) or 2 (z),
  // then Move.
  virtual void MoveOrigin(CVector move, CVector centre, LONG axis, CDPoint cosSin);
  virtual void InitAfterSerialize();
  virtual BOOL GetPickPoint(CVector origin, CVector direction, CVector& pick);
  // 0 for equal handles, -1 when other's is smaller, 1 when it is larger.
  virtual int ShellSortFuncUniq(const CQzEntityObj* other) const;
  virtual BOOL IsElevationBetween(double low, double high);
  virtual BOOL IsInRect(CRect rect);
  virtual BOOL IsFence(CPoint p1, CPoint p2);
  virtual BOOL IsVisible() { return m_bVisible; }
  virtual BOOL GetOsnapEndPoint(CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapEndPointBound(CVector pick, CVector& out, int& first);
  // The snaps keep the best point so far in out while first is 0; the
  // default perpendicular snap takes the foot of the line from base along
  // each polygon's normal, the farthest from base winning, measured about
  // the view's centre vector.
  virtual BOOL GetOsnapPerPoint(CVector pick, CVector& out, int& first, CVector base, HWND wnd, LONG viewKind,
                                LONG viewType);
  virtual BOOL GetOsnapNearPoint(CVector pick, CVector& out, int& first, HWND wnd);
  virtual BOOL GetOsnapNearPointBound(CVector pick, CVector& out, int& first, HWND wnd);
  virtual BOOL GetOsnapMidPoint(CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapCenPoint(CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapNodePoint(CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapCrossPoint(CQzEntityObj* other, CVector pick, CVector& out, int& first);
  // The crossing snaps measure candidates (display points: model less the
  // view's centre vector) in the current view's window: the nearest to pick
  // on screen wins. Line to face crosses this entity's boundary lines with
  // the planes of other's polygons; the HV and bound crossings take the
  // nearest points of two whole lines that meet within 5 pixels.
  virtual BOOL GetOsnapCrossLineToFace(CQzEntityObj* other, CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapBoundCrossPoint(CQzEntityObj* other, CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapHVCrossPoint(CVector linePoint, CVector lineDir, CVector pick, CVector& out, int& first,
                                    LONG flags);
  // The crossing with a reference line (kind 72, this entity or other,
  // this one first): the plane through the line that holds its direction
  // as seen in the view and the placement normal of GetNormalByDepth (wnd,
  // mode, axis, view) cuts the other entity's boundary lines; the nearest
  // crossing on screen wins. FALSE when neither is a reference line.
  virtual BOOL GetOsnapRefCross(CQzEntityObj* other, CVector pick, CVector& out, int& first, HWND wnd, LONG mode,
                                LONG axis, LONG view);
  virtual void GetSnapMovePointArrayStt(CVectorArray& points);
  virtual void GetSnapMovePointArrayEnd(CVectorArray& points);
  virtual void GetSnapMovePointArray(CVectorArray& points);
  virtual void GetSnapMoveAllPointArray(CVectorArray& points);
  virtual void GetBoundLineArray(QzLinePairArray& lines, int flag);
  virtual BOOL GetPolygonArray(QzPolygonArray& polygons, int flag);
  // IsCrash over each pair of polygons; a clash marks both entities, and a
  // marked entity (or other being this one) finds no clash.
  virtual BOOL CrashCheck(CQzEntityObj* other, double tolerance, double* depth);
  // The box's y (axis 0), x (1) or z (2) extent in the view's user system
  // lies in [level - below, level + above] (whole set) or overlaps it; any
  // other axis passes, a grid other than the one named fails.
  virtual BOOL IsMemberDepthOk(LONG axis, double level, double above, double below, int whole, LONG spare,
                               DWORD grid);
  virtual void MoveOnePoint(CVector from, CVector& to, int start);
  virtual void MoveCutback(CVector from, CVector to, int start);
  // Move by to - from, then rebuild the display lists.
  virtual void MoveAllPoint(CVector from, CVector to);
  virtual void PostMove();
  virtual CQzEntityObj* Copy(int add);
  virtual TopoDS_Shape GetSolidSection();
  virtual double GetVolume(int flag);
  virtual double GetWeight(int flag, double density);
  virtual double GetSurfaceArea(int flag);
  virtual void SetMTOInfo();

  // The shared record: schema 6 written; schemas 0 to 5 read, a field they
  // lack keeping its value; a higher schema read as 6.
  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

 protected:
  // The display-list bracket of a kind's ExcuteCallList. FALSE when the list
  // of (view, type) is built already: nothing to draw. Otherwise TRUE, with a
  // new list of (view, type) open for drawing, or none while the model draws
  // without display lists or while another list is being compiled (the
  // drawing goes into that one); EndCallList (type, view) closes it after the drawing.
  BOOL BeginCallList(CALL_LIST_TYPE type, LONG view);
  void EndCallList(CALL_LIST_TYPE type, LONG view) const;
  // The view's depth band, the first test of every display-list builder:
  // TRUE while the view record's band is off (m_nDepthState 2), and for an
  // entity without a model or a view without a record. Otherwise
  // IsMemberDepthOk with the record's band values; spare and grid are the
  // caller's (-1 and -1 for most kinds; the member, grid and reference line
  // pass the record's m_nDepthParam1 and m_nDepthParam2). A negative view is
  // the model's current one.
  BOOL IsInDepthBand(LONG view, LONG spare, DWORD grid);

 public:
  // Fields, in declaration order.
  DWORD m_nHandle = 0;                     // 0 until the model issues one
  DWORD m_nParent = 0;                     // handle of the owning component; 0 = none
  CQzEntityObj* m_pParentEtt = nullptr;    // the parent while a model merge renumbers handles
  TYPE_ENTITY_OBJ m_nEttType = ENT_NONE;   // set by each derived constructor
  LONG m_nIndex = -1;                      // per-kind index
  DWORD m_nStatus = 0;                     // bit 0: selected
  BOOL m_bNew = FALSE;
  BOOL m_bModify = FALSE;
  BOOL m_bDrawLine = TRUE;                 // the lines list is drawn over the shaded faces
  LONG m_nAttr1 = 0;
  BOOL m_bSelectEnable = TRUE;             // may be selected and picked
  BOOL m_bHighlightLine = TRUE;            // lines drawn once more while highlighted
  BOOL m_bSelectable = TRUE;               // second condition for selection
  BOOL m_bDisconnected = FALSE;            // taken out of the model's maps
  BOOL m_bFilterPass = TRUE;               // passes the model's selection filter
  BOOL m_bCrash = FALSE;                   // found clashing
  CString m_sGUID;
  CString m_sBlockName;
  CString m_sAttr1;
  CString m_sAttr2;
  CString m_sAttr3;
  CString m_sAttr4;
  CString m_sAttr5;
  CString m_sAttr6;
  CString m_sAttrXML;
  LONG m_nAttr3 = 0;                       // set by the constructors, not by InitMember
  LONG m_nFileIndex = 0;                   // referenced file the entity came from; 0 = the model's own
  LONG m_nAttr4 = -1;
  CString m_sAttr7;
  CVector m_vAttr;
  CString m_sEntityMark;
  LONG m_nUserData2 = 0;
  LONG m_nUserData1 = 0;
  CString m_sPropName;
  DWORD m_nHostHandle = 0;                 // for a hole: the entity it cuts
  CLongArray m_arrHole;                    // handles of the holes attached to this entity
  double m_dTrans = 1.0;                   // opacity; exactly 1.0 = opaque
  CVector m_vDrawColor;
  CVector m_vDrawTextColor;
  BOOL m_bShade = TRUE;
  BOOL m_bVisible = TRUE;
  LONG m_nOriginIndex = -1;                // index in the import source; -1 = none
  CString m_sItemPathName;                 // path of the entity's model-tree item
  CString m_sAttr8;
  CString m_sAttr9;
  CString m_sAttr10;
  CString m_sAttr11;
  CDWordArray m_arrWeld;                   // handles of the welds attached to this entity
  CQzEttManage* m_pManage = nullptr;       // owning model; null for a free entity
  BOOL m_bHighlight = FALSE;               // in the model's highlight set
  LONG m_nCallList[4][2];                  // display-list ids per view and CALL_LIST_TYPE; -1 = none
  // Not stored: the last window test of the view's immediate drawing found
  // the entity inside the window; the picking pass draws by this flag.
  BOOL m_bInWindow = TRUE;
  // Not stored: an imported object the view leaves out of its drawing.
  BOOL m_bSkipImported = FALSE;

  // Class-wide values.
  static CVector m_vDrawnColor;            // last colour given to OpenGL through the colour functions
  static double m_dDrawnTrans;             // last alpha given that way
  static double m_dTolerancePlant;         // length tolerance of the plant comparisons
  static int m_nToleranceLevel;            // decimals used with that tolerance
  static double m_dToleranceDegPlant;      // angle tolerance in degrees
};
