// CQzEttCompBasePlate: the column base plate (kind 23). The connection puts
// the column of reference slot 0 on a rectangular plate with anchor bolts
// and up to three families of stiffeners for H columns. It takes its sizes
// from the DB_BASEPLATE schedule when it is placed and builds its children
// on every composition: the column is cut back by the plate thickness at
// its lower end, the plate, the anchor group and the stiffeners are model
// entities held by handle.
//
// Plate frame: x along m_vDirMember (the column web for H columns), y along
// m_vDirPlate (x turned +90 degrees about the global Z axis), origin at the
// plate centre; the plate's top face lies at the working point's height.
#pragma once

#include "frame/component/QzEttCompConnect.h"
#include "geometry/DPointArray.h"

class CBaseWeld;
class CQzEttElement;
class CQzEttWeld;
class CQzPieceObject;

class CQzEttCompBasePlate : public CQzEttCompConnect {
  DECLARE_DYNAMIC(CQzEttCompBasePlate)
 public:
  CQzEttCompBasePlate();
  explicit CQzEttCompBasePlate(CQzEttManage* pManage);
  CQzEttCompBasePlate(const CQzEttCompBasePlate&) = delete;
  // The offset list frees its points; the children stay in the model.
  ~CQzEttCompBasePlate() override;
  // Nothing onto itself; else the connection part, a deep copy of the
  // offset list and every own field (the four unstored pitches too).
  CQzEttCompBasePlate& operator=(const CQzEttCompBasePlate& src);

  // The entity and connection operations this class overrides, in table
  // order.
  // Record schema 4 after the connection record; older schemas are read
  // with their gates, fields they lack keep their Init values.
  void Serialize(CArchive& ar) override;
  // add non-zero: the new base plate joins the model with a create record
  // before it is assigned.
  CQzEntityObj* Copy(int add) override;
  // Category of code 0 (an entry is made when missing), "BPLT_<index>", the
  // column's catalogue section name, an empty fourth text.
  void SetMTOInfo() override;
  // Kind 23, table code 0, fixed type, every own number and flag 0; the
  // offset list is left alone.
  void Init() override;
  // SetDataDefaultDim (through its slot), SetDataDefaultBoltArrange,
  // SetDataDefaultConnection.
  void SetDataDefault() override;
  // Plate, bolt and pitch values from the schedule row of the column.
  void SetDataDefaultDim() override;
  // The children in their fixed order inside one history group; a column
  // without a section builds nothing and closes the group it opened.
  void ComposeComponent() override;
  using CQzEttCompConnect::ComposeComponent;
  CString GetTeklaConnectCode() const override { return CString("qzBasePlate1042"); }

  // Defaults and composition steps.
  // Bolt runs from the count: an angle column one anchor at the centre;
  // else counts 2, 4 and 6 lay out one, two or three columns on two rows.
  void SetDataDefaultBoltArrange();
  // Scallop 0.02, clearance 0.02, anchor length 0.4, the ten stiffener
  // sizes 0; flags, the flange-side gap and the offsets stay.
  void SetDataDefaultConnection();
  // The column's lower end (the start only when strictly lower) cut back by
  // the plate thickness, with undo records of the old cutback.
  void CreateCutback();
  // Working point at the cut end; plate axes from the column's section.
  void SetWorkingPointAndDirection();

  // Plate and anchors.
  void GetBoltsPosition2D(CDPointArray& positions) const;
  void CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const;
  void CreatePieceObjPlate3D(CQzPieceObject* piece, int holes) const;
  void CreatePlate();
  // The group is made even when it holds no position.
  void CreateBolt();

  // Stiffeners (H columns).
  void CreateStiffnerAtFlange();
  void CreatePieceObjStiffnerAtFlange2D(CQzPieceObject* piece) const;
  void CreatePieceObjStiffnerAtFlange3D(CQzPieceObject* piece, double offset) const;
  void CreateStiffnerAtFlangeSide();
  void CreatePieceObjStiffnerAtFlangeSide2D(CQzPieceObject* piece) const;
  void CreatePieceObjStiffnerAtFlangeSide3D(CQzPieceObject* piece) const;
  void CreatePieceObjHStiffner();
  void CreatePieceObjHStiffner2D(CQzPieceObject* piece) const;
  void CreatePieceObjHStiffner3D(CQzPieceObject* piece) const;

  // Welds from the model's weld catalogue between the children, and from
  // the column to them; not part of the composition.
  void CreateWeld();
  // Accepts every weld and adds no weld line.
  bool CreateWeldLine(CQzEttWeld* weld, const CBaseWeld* record);

  // The column of reference slot 0; null when it is not a member.
  CQzEttElement* GetColumn() const;

  // Own fields, in declaration order (metres; flags are booleans).
  CDPointArray m_arrOffsetStiffFlange;  // flange-stiffener runs (count, spacing)
  double m_dGapStiffFlangeSide = 0;
  double m_dWidthStiffFlangeTop = 0;
  double m_dHeightStiffFlangeEdge = 0;
  double m_dHeightStiffFlange = 0;
  double m_dThickStiffFlange = 0;
  double m_dWidthStiffFlangeSideTop = 0;
  double m_dHeightStiffFlangeSideEdge = 0;
  double m_dHeightStiffFlangeSide = 0;
  double m_dThickStiffFlangeSide = 0;
  double m_dThickHStiff = 0;
  double m_dLevelHStiff = 0;  // top face of the horizontal stiffeners above the working point
  double m_dLengthBasePlate = 0;  // C, along x
  double m_dWidthBasePlate = 0;   // D, along y
  double m_dThickBasePlate = 0;   // t
  BOOL m_bStiffFlange = FALSE;
  BOOL m_bStiffFlangeSide = FALSE;
  BOOL m_bHStiff = FALSE;
  // Schedule pitches serving the bolt layout at creation; not stored.
  double m_dPitchBolt6 = 0;    // F
  double m_dGaugeBoltRow = 0;  // G
  double m_dEdgeDistBolt = 0;  // J
  double m_dPitchBolt4 = 0;    // E

 private:
  // A stiffener plate from the placed piece's outline, centred on it.
  void AddStiffenerPlate(CQzPieceObject& piece, double thickness, const char* mark);
};
