// CQzEttCompBtoCWeb: the beam-to-column-web connection (kind 25). The beam
// of reference slot 1 meets the web of the column of slot 0. The pin (0)
// and splice-weld (1) subtypes weld a shear plate to the column web that
// reaches past the column flange tips and is bolted to the beam web; the
// weld-only subtype (2) cuts the beam back to the web face and builds no
// plate. Every subtype stiffens the column web panel: horizontal
// stiffeners at the beam flange levels on the beam side (near) and the
// other side (far), a vertical far stiffener, and on request side,
// upper-down and haunch-bracket plates. Sizes come from DB_HINGE (hinged
// ends) or DB_BTC_FIX (fixed ends); the children are found again by mark.
//
// Connection frame: d (m_vDirMember) runs along the beam away from the
// column, up (m_vDirPlate) is the global Z axis, n = GetNormalVector() =
// Unit(d x up). The plate is drawn with x along d from the column web face
// and y upwards, hanging below the working point.
#pragma once

#include "frame/component/QzEttCompConnect.h"

class CQzEttElement;
class CQzEttPlate;
class CQzPieceObject;
class joint_attributes;

class CQzEttCompBtoCWeb : public CQzEttCompConnect {
  DECLARE_DYNAMIC(CQzEttCompBtoCWeb)
 public:
  CQzEttCompBtoCWeb();
  explicit CQzEttCompBtoCWeb(CQzEttManage* pManage);
  CQzEttCompBtoCWeb(const CQzEttCompBtoCWeb&) = delete;
  // The children stay in the model.
  ~CQzEttCompBtoCWeb() override;
  // Nothing onto itself; else the connection part and every own field.
  CQzEttCompBtoCWeb& operator=(const CQzEttCompBtoCWeb& src);

  // The entity and connection operations this class overrides, in table
  // order.
  // Record schema 3 after the connection record; schemas 0 to 2 are read
  // with their gates and skipped values, a higher one as 3.
  void Serialize(CArchive& ar) override;
  // add non-zero: the copy joins the model with a create record before it
  // is assigned. No children are copied.
  CQzEntityObj* Copy(int add) override;
  // Category 2 of the model's mark table, "BTCW_<index>", and with both
  // references the column's and the beam's section names.
  void SetMTOInfo() override;
  // Kind 25, table code 1, subtype 0, not fixed, the own fields' defaults.
  void Init() override;
  // With both references: the connected end, fixed or hinged from its end
  // release (subtype 2 or 0), then the subtype's defaults.
  void SetDataDefault() override;
  // Thicknesses, edge distance and bolts from the beam's row of DB_BTC_FIX
  // (fixed) or DB_HINGE; empty values take their defaults.
  void SetDataDefaultDim() override;
  // Working point, cutbacks, channel offset, plate and bolts, stiffeners
  // in one history group; nothing, not even the group, without both
  // references.
  void ComposeComponent() override;
  using CQzEttCompConnect::ComposeComponent;
  CString GetTeklaConnectCode() const override;

  // Defaults. The preset of the subtype (0 pin, 1 splice-weld, 2 weld-only,
  // any other none), then the dimensions, the members around, the bolt
  // rows and the stiffener flags; nothing without both references.
  void SetDataDefaultByJointType(LONG subtype);
  void SetDataDefaultPinConnect();
  void SetDataDefaultSpliceWeld();
  void SetDataDefaultWeldOnly();
  // Selected by no subtype; for the host.
  void SetDataDefaultEndPlate();
  // The edge row in both lists and the pitch row across (shallow beams)
  // or down the plate; nothing for subtype 2.
  void SetDataDefaultBoltArrange();
  // The stiffener flags (no far ones when a connection already joins the
  // column and the member of slot 2), bolts in one row, splice height.
  void SetDataDefaultConnection();

  // Dimension rules (metres).
  BOOL IsBoltArrangeHorz() const;
  // Not weld-only, an H beam and its bolts in one row.
  BOOL IsCutLowerFlangeOfHType() const;
  double GetLengthBoltArrange(int listA) const;
  // 0 without either reference.
  double GetWidth1() const;
  double GetWidth2() const;
  double GetHeight1upper() const;
  double GetHeight1() const;
  // 0 without the beam.
  double GetHeight2() const;
  double GetHeightSplice() const;

  // The detailing program's joint attributes (millimetres). A bolt row
  // entry the lists lack is not read: its attributes keep their values.
  void SetTekla_joint_attributes(joint_attributes* attributes) const;

  // Composition steps.
  void CreateCutback();
  void ChangeElementWorkingPoint();
  void SetWorkingPointAndDirection();
  void CreatePlate();
  void CreateBolt();
  void GetBoltsPosition2D(CDPointArray& positions) const;
  void CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const;
  void CreatePieceObjPlate3D(CQzPieceObject* piece, int holes) const;

  // Stiffeners (QzEttCompBtoCWebStiffener.cpp).
  void CreateStiffner();
  void CreateStiffnerSubVert();
  void CreatePieceObjStiffnerVert2D(CQzPieceObject* piece) const;
  void CreatePieceObjStiffnerVert3D(CQzPieceObject* piece) const;
  void CreateStiffnerSubHorz(int near, int upper);
  void CreatePieceObjStiffnerHorz2D(CQzPieceObject* piece, int near) const;
  void CreatePieceObjStiffnerHorz3D(CQzPieceObject* piece, int upper, int near) const;
  void CreateStiffnerUpperDnAdd();
  void CreatePieceObjStiffnerUpperDnAdd2D(CQzPieceObject* piece) const;
  void CreatePieceObjStiffnerUpperDnAdd3D(CQzPieceObject* piece, int first) const;
  void CreateStiffnerSideAdd(int upper);
  void CreatePieceObjStiffnerSideAdd2D(CQzPieceObject* piece) const;
  void CreatePieceObjStiffnerSideAdd3D(CQzPieceObject* piece, int first, int upper) const;
  // The haunch under the beam for a neighbour deeper by height.
  void CreateStiffnerBracket(double height);
  // Deletes the vertical and horizontal near and far stiffeners there are;
  // side and upper-down stiffeners and the bracket stay.
  void DetachAllStiffner();
  // Adjusts the stiffeners and the plate against the other connections at
  // the frame vertex (weld-only: ModifyConnectionFix, else
  // ModifyConnectionHinge).
  void ModifyConnection();
  void ModifyConnectionFix();
  void ModifyConnectionHinge();

  // Reference slots 0 and 1 as members; null when not a member.
  CQzEttElement* GetColumn() const;
  CQzEttElement* GetBeam() const;

  // Own fields, in declaration order (metres; flags are booleans).
  double m_dThickStiffNear = 0;       // places the near stiffeners, the plate top and the bracket
  double m_dThickStiffFar = 0;        // places the far stiffeners
  double m_dThickStiff = 0;           // the stiffener plates' own thickness
  double m_dThickPlate = 0;           // shear plate; part of the bolt grip
  double m_dOffsetCorner = 0;         // moves the plate's corner at the flange tips
  double m_dSetbackStiffWeb = 0;      // weld-only near stiffeners from the web face
  double m_dMinWidthStiff = 0;        // smallest side space; weld-only adjustment threshold
  double m_dReservedSize = 0;         // stored, not used
  double m_dGapUpperDnStiff = 0;      // upper-down stiffeners from the column flanges
  double m_dSlotLength = 0;
  double m_dHeightSplice = 0;         // total plate height when it does not follow the beam
  double m_dHeight1 = 0;              // bolted zone when it does not follow the beam
  double m_dDistTopToFirstBolt = 0;   // first bolt row below the plate's reference line
  BOOL m_bSlottedHole = FALSE;
  BOOL m_bHeight1BySubMember = FALSE;  // the plate's zones follow the beam depth
  BOOL m_bHStiffUpNear = FALSE;
  BOOL m_bHStiffDnNear = FALSE;
  BOOL m_bHStiffUpFar = FALSE;
  BOOL m_bHStiffDnFar = FALSE;
  BOOL m_bVStiffFar = FALSE;
  BOOL m_bSideStiffUpper = FALSE;
  BOOL m_bUpperDnStiff = FALSE;
  BOOL m_bSideStiffLower = FALSE;
  BOOL m_bBracket = FALSE;
  BOOL m_bBoltInOneRow = FALSE;

 private:
  // A stiffener plate of the thickness from its placed piece, marked
  // (null: unmarked) and made a child; nothing for an empty piece.
  void AttachStiffener(CQzPieceObject& piece, double thickness, const char* mark);
  // Deletes the child with that mark when there is one.
  void DeleteChild(const char* mark);
  // Moves the child with that mark down (negative) or up and redraws it.
  void MoveChild(const char* mark, double dz);
  // Deletes the shear plate and builds it again.
  void RecreatePlate();
  // The shared start of both adjustments: the depths of the beam, slot 2
  // and the deeper of slots 3 and 4, and the far flags the neighbours'
  // plates clear.
  void ModifyConnectionStart(double& beam, double& second, double& side);
};
