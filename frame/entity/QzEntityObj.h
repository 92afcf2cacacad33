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

#include <TopoDS_Shape.hxx>

#include <utility>
#include <vector>

#include "frame/entity/QzEntityItem.h"
#include "frame/entity/QzEntityPath.h"
#include "frame/entity/TypeEntityObj.h"
#include "geometry/DPoint.h"
#include "geometry/LongArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/DWordArray.h"
#include "platform/afx/Point.h"
#include "platform/afx/Rect.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CQzEttManage;
class CQzEttJoint;
class CQzIterator;

// Which of an entity's two display lists per view record is meant.
enum CALL_LIST_TYPE {
  CALL_LIST_FACE = 0,  // shaded surfaces
  CALL_LIST_LINE = 1,  // edges and outlines
};

// Boundary lines as (start, end) pairs, and outline polygons, that kinds
// hand out for snapping and clash tests.
typedef std::vector<std::pair<CVector, CVector>> QzLinePairArray;
typedef std::vector<CVectorArray> QzPolygonArray;

// The class-wide path functions and the product name come from CQzEntityPath.
class CQzEntityObj : public CQzEntityItem, public CQzEntityPath {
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

  // Colours, transparency, selection, shading (the parts that need no OpenGL).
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
  // Copies the tooltip text with its terminating zero into the buffer at *buffer.
  virtual void GetTooltipPropInfoTable(char** buffer);
  virtual CString GetPropName() const { return m_sPropName; }
  virtual BOOL IsConnection() const { return FALSE; }
  virtual BOOL IsComponent() const { return FALSE; }
  virtual void GetIterator(CQzIterator& iterator, int mode);
  virtual BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view);
  virtual CVector GetDrawColor() const { return m_vDrawColor; }
  virtual CVector GetDrawTextColor() const { return m_vDrawTextColor; }
  virtual void AddInNodeList(CQzEttJoint* joint);
  virtual void Translate(double value);
  virtual void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin);
  virtual void MoveOrigin(CVector move, CVector centre, LONG axis, CDPoint cosSin);
  virtual void InitAfterSerialize();
  virtual BOOL GetPickPoint(CVector origin, CVector direction, CVector& pick);
  virtual int ShellSortFuncUniq(const CQzEntityObj* other) const;
  virtual BOOL IsElevationBetween(double low, double high);
  virtual BOOL IsInRect(CRect rect);
  virtual BOOL IsFence(CPoint p1, CPoint p2);
  virtual BOOL IsVisible() { return m_bVisible; }
  virtual BOOL GetOsnapEndPoint(CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapEndPointBound(CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapPerPoint(CVector pick, CVector& out, int& first, CVector base, HWND wnd, LONG viewKind,
                                LONG viewType);
  virtual BOOL GetOsnapNearPoint(CVector pick, CVector& out, int& first, HWND wnd);
  virtual BOOL GetOsnapNearPointBound(CVector pick, CVector& out, int& first, HWND wnd);
  virtual BOOL GetOsnapMidPoint(CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapCenPoint(CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapNodePoint(CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapCrossPoint(CQzEntityObj* other, CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapCrossLineToFace(CQzEntityObj* other, CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapBoundCrossPoint(CQzEntityObj* other, CVector pick, CVector& out, int& first);
  virtual BOOL GetOsnapHVCrossPoint(CVector linePoint, CVector lineDir, CVector pick, CVector& out, int& first,
                                    LONG flags);
  virtual BOOL GetOsnapRefCross(CQzEntityObj* other, CVector pick, CVector& out, int& first, HWND wnd, LONG mode,
                                LONG axis, LONG view);
  virtual void GetSnapMovePointArrayStt(CVectorArray& points);
  virtual void GetSnapMovePointArrayEnd(CVectorArray& points);
  virtual void GetSnapMovePointArray(CVectorArray& points);
  virtual void GetSnapMoveAllPointArray(CVectorArray& points);
  virtual void GetBoundLineArray(QzLinePairArray& lines, int flag);
  virtual BOOL GetPolygonArray(QzPolygonArray& polygons, int flag);
  virtual BOOL CrashCheck(CQzEntityObj* other, double tolerance, double* depth);
  virtual BOOL IsMemberDepthOk(LONG axis, double level, double above, double below, int whole, LONG spare,
                               DWORD grid);
  virtual void MoveOnePoint(CVector from, CVector& to, int start);
  virtual void MoveCutback(CVector from, CVector to, int start);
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

  // Class-wide values.
  static CVector m_vDrawnColor;            // last colour given to OpenGL through the colour functions
  static double m_dDrawnTrans;             // last alpha given that way
  static double m_dTolerancePlant;         // length tolerance of the plant comparisons
  static int m_nToleranceLevel;            // decimals used with that tolerance
  static double m_dToleranceDegPlant;      // angle tolerance in degrees
};
