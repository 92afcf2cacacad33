// CQzEttCompBtoB: the beam-to-beam shear connection (kind 24). It joins the
// connected beam of reference slot 1 to the web of the main member of slot
// 0 (a girder or another beam) with a bolted shear plate welded to that
// web: a single plate, a pair of splice plates either side of the beam web
// (subtype 1), a plate with a filler plate (2) or with a lower horizontal
// stiffener (3), and vertical stiffeners behind and in front of the web.
// It takes its sizes from the DB_HINGE schedule when it is placed and
// builds its children on every composition; the children are model
// entities held by handle and found again by their marks.
//
// Connection frame: AL (m_vDirMember) is the beam's direction away from the
// main member, UP (m_vDirPlate) the global Z axis, L = GetNormalVector() =
// Unit(AL x UP). Plates are drawn in a 2D frame whose x runs along AL from
// the main member's web face and whose y runs along UP with y = 0 at the
// plate's top; the working point is that frame's origin.
#pragma once

#include "frame/component/QzEttCompConnect.h"

class CQzEttElement;
class CQzPieceObject;
class joint_attributes;

class CQzEttCompBtoB : public CQzEttCompConnect {
  DECLARE_DYNAMIC(CQzEttCompBtoB)
 public:
  CQzEttCompBtoB();
  explicit CQzEttCompBtoB(CQzEttManage* pManage);
  CQzEttCompBtoB(const CQzEttCompBtoB&) = delete;
  // The children stay in the model.
  ~CQzEttCompBtoB() override;
  // Nothing onto itself; else the connection part and every own field.
  CQzEttCompBtoB& operator=(const CQzEttCompBtoB& src);

  // The entity and connection operations this class overrides, in table
  // order.
  // Record schema 2 after the connection record; schemas 0 and 1 are read
  // with their gates (fields they lack keep their Init values), a higher
  // one as 2.
  void Serialize(CArchive& ar) override;
  // add non-zero: the copy joins the model with a create record before it
  // is assigned. No children are copied.
  CQzEntityObj* Copy(int add) override;
  // Category 1 of the model's mark table (an entry is made when missing),
  // "BTOB_<index>", and with both references their section names.
  void SetMTOInfo() override;
  // Kind 24, table code 1, subtype 0 and the own fields' start values.
  void Init() override;
  // With both references: the connected end, hinged or fixed from its end
  // release, the radii, gap, pitch and height 2, then (through their
  // slots) the schedule sizes, the bolt rows and the stiffener flags.
  void SetDataDefault() override;
  // Plate, stiffener and bolt sizes from the DB_HINGE row of the connected
  // member's section; empty values take their defaults.
  void SetDataDefaultDim() override;
  // The children in their fixed order inside one history group; nothing,
  // not even the group, without both references.
  void ComposeComponent() override;
  using CQzEttCompConnect::ComposeComponent;
  CString GetTeklaConnectCode() const override { return CString("qzShearNormal185"); }

  // Defaults. The bolt rows from the edge distance, pitch, count, gap and
  // clearance (called again after any of them changes); a single bolt adds
  // no pitch entry.
  void SetDataDefaultBoltArrange();
  // The stiffener flags, the back stiffener's cut and the filler width by
  // subtype.
  void SetDataDefaultConnection();

  // Dimension rules (metres). Those that need the members give 0 without
  // either reference; GetWidth2 and GetLengthBoltArrange use only the
  // connection's own fields.
  BOOL IsDoubleSplice() const { return m_nSubType == 1 ? TRUE : FALSE; }
  // The connected section is shallow: H (type 0) at most 0.15 deep, channel
  // (type 1) at most 0.125; never for other types or without the member.
  BOOL IsBoltArrangeHorz() const;
  // The plan angle of the connected member (towards the main member's far
  // side) in the main member's frame lies more than 5 degrees from 0, 90,
  // 180, 270 and 360.
  BOOL IsSkewSubMember() const;
  // The same test on the connected member's own direction; angle gets the
  // plan angle f when f <= 90, else |180 - f| (degrees; only its sine is
  // used).
  BOOL IsSkewSubMember(double& angle) const;
  double GetLengthBoltArrange(int listA) const;
  double GetWidth1() const;
  double GetWidth2() const;
  double GetHeight1upper() const;
  double GetHeight1() const;
  double GetHeight2() const;
  double GetHeightVStiff(int front) const;

  // The detailing program's joint attributes (millimetres); the record is
  // left as it is unless list A has two entries or more, list B three or
  // more and the main member has a section.
  void SetTekla_joint_attributes(joint_attributes* attributes) const;
  // Deletes this connection's back stiffener, without a history record,
  // when it collides with a horizontal plate of another connection at the
  // same frame vertex.
  void ModifyConnection();
  // Deletes the front, back and lower horizontal stiffeners there are,
  // without history records.
  void DetachAllStiffner();

  // Composition steps.
  void CreateCutback();
  void SetWorkingPointAndDirection();
  void CreatePlate();
  void CreatePlateSub(int index);
  void GetBoltsPosition2D(CDPointArray& positions) const;
  void CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const;
  void CreatePieceObjPlate3D(CQzPieceObject* piece, int holes) const;
  void CreateBolt();
  void CreateStiffner();
  void CreateStiffnerSubVert(int front);
  void CreatePieceObjStiffnerVert2D(CQzPieceObject* piece, int front) const;
  void CreatePieceObjStiffnerVert3D(CQzPieceObject* piece, int front) const;
  void CreateStiffnerSubHorz();
  void CreatePieceObjStiffnerHorz2D(CQzPieceObject* piece) const;
  void CreatePieceObjStiffnerHorz3D(CQzPieceObject* piece) const;
  void CreateAddPlate();

  // Reference slots 0 and 1 as members; null when not a member.
  CQzEttElement* GetMainMember() const;
  CQzEttElement* GetSubMember() const;

  // Own fields, in declaration order (metres; flags are booleans).
  double m_dThickHStiff = 0;           // horizontal stiffener
  double m_dThickVStiff = 0;           // front and back vertical stiffeners
  double m_dThickPlate = 0;            // shear plates; part of the bolt grip
  BOOL m_bSlottedHole = FALSE;
  double m_dSlotLength = 0;
  BOOL m_bFrontVStiff = FALSE;
  BOOL m_bBackVStiff = FALSE;
  BOOL m_bHStiff = FALSE;
  double m_dCutHeightBackVStiff = 0;   // vertical leg of the back stiffener's corner cut
  double m_dCutWidthBackVStiff = 0;    // its horizontal leg
  double m_dHeight1 = 0;               // bolted zone, when it does not follow the beam
  double m_dHeight2 = 0;               // below the bolted zone, when it stops short of the bottom flange
  double m_dWidthAddPlate = 0;         // filler plate (subtype 2)
  double m_dDistTopToFirstBolt = 0;    // first bolt row below the main member's top
  BOOL m_bHunched = FALSE;             // the lower part tapers to the web plate
  BOOL m_bHeight1BySubMember = FALSE;  // height 1 follows the beam's depth
  BOOL m_bHeight2ToBottomFlange = FALSE;  // height 2 runs down to the bottom flange

 private:
  // The plan angle (degrees, 0 <= f < 360) of direction in the main
  // member's plan frame, and the skew rule on it.
  double PlanAngleInMainFrame(const CVector& direction) const;
  static BOOL IsSkewAngle(double f);
  // The connected member's direction away from the main member.
  CVector SubDirectionAway() const;
};
