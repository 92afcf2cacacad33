// CQzEttCompTubularBasePlate: the tubular base plate (kind 74). A column of
// round section (reference slot 0) stands on a 32-sided plate with a circle
// of anchors and radial stiffeners. Its sizes come from the
// DB_TUB_BASEPLATE schedule when it is placed; every composition cuts the
// column back by the plate thickness at its lower end and builds the
// plate, the anchor group and the stiffeners as model entities held by
// handle.
//
// m_arrBoltArrangeX holds the bolt points themselves (x, y about the plate
// centre), not runs. The plate hangs from the working point down by its
// thickness.
#pragma once

#include "frame/component/QzEttCompConnect.h"
#include "geometry/DPointArray.h"

class CQzEttElement;
class CQzPieceObject;

class CQzEttCompTubularBasePlate : public CQzEttCompConnect {
  DECLARE_DYNAMIC(CQzEttCompTubularBasePlate)
 public:
  // Counts outside 1 to this lay out no bolt point and build no stiffener:
  // both come from outside (a schedule, a record).
  static constexpr LONG kMaxCount = 360;

  CQzEttCompTubularBasePlate();
  explicit CQzEttCompTubularBasePlate(CQzEttManage* pManage);
  CQzEttCompTubularBasePlate(const CQzEttCompTubularBasePlate&) = delete;
  // The spare point list frees its points; the children stay in the model.
  ~CQzEttCompTubularBasePlate() override;
  // Nothing onto itself; else the connection part, a deep copy of the spare
  // points and every own field.
  CQzEttCompTubularBasePlate& operator=(const CQzEttCompTubularBasePlate& src);

  // The entity and connection operations this class overrides, in table
  // order.
  // Record schema 1 after the connection record, read in that order
  // whatever number it holds.
  void Serialize(CArchive& ar) override;
  // add non-zero: the new plate joins the model with a create record
  // before it is assigned.
  CQzEntityObj* Copy(int add) override;
  // Category of code 11 (an entry is made when missing), "TBPLT_<index>",
  // the column's catalogue section name, an empty fourth text.
  void SetMTOInfo() override;
  // Kind 74, table code 10, own numbers 0, fixed type.
  void Init() override;
  // SetDataDefaultDim (through its slot), SetDataDefaultBoltArrange,
  // SetDataDefaultConnection.
  void SetDataDefault() override;
  // Plate, stiffener and bolt values from the schedule row of the column.
  void SetDataDefaultDim() override;
  // Only for a column of round section: frame vertex, cutback, working
  // point, plate, anchors and stiffeners inside one history group; another
  // column builds nothing and closes the group it opened.
  void ComposeComponent() override;
  using CQzEttCompConnect::ComposeComponent;
  CString GetTeklaConnectCode() const override { return CString("qzTubularBasePlate1042"); }

  // Defaults and composition steps.
  // The bolt circle midway between the pipe face and the plate edge less
  // the clearance; the first point at half a pitch, then clockwise.
  void SetDataDefaultBoltArrange();
  // Scallop 0.02, clearance 0, outer stiffener height 0.05, top width 0.02,
  // anchor length 0.4, four stiffeners.
  void SetDataDefaultConnection();
  // The column's lower end cut back by the plate thickness, with undo
  // records of the old cutback; the 3D section is rebuilt, not the lists.
  void CreateCutback();
  // Working point at the cut end; x along a diameter of the outline, y its
  // +90 degree turn about the global Z axis.
  void SetWorkingPointAndDirection();

  // Plate and anchors.
  void GetBoltsPosition2D(CDPointArray& positions) const;
  void CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const;
  void CreatePieceObjPlate3D(CQzPieceObject* piece) const;
  void CreatePlate();
  void CreateBolt();

  // Radial stiffeners.
  void CreateStiffner();
  void CreatePieceObjStiff2D(CQzPieceObject* piece) const;
  void CreatePieceObjStiff3D(CQzPieceObject* piece) const;

  // The column of reference slot 0; null when it is not a member.
  CQzEttElement* GetColumn() const;

  // Own fields, in declaration order (metres).
  CDPointArray m_arrPointSpare;   // copied and stored only
  double m_dHeightStiff = 0;      // at the pipe face
  double m_dHeightStiffEdge = 0;  // at the outer end
  double m_dWidthStiffTop = 0;    // top edge from the pipe face
  double m_dThickStiff = 0;
  int m_nCountStiff = 0;
  double m_dDiaBasePlate = 0;
  double m_dThickBasePlate = 0;
};

namespace qz {

// A "txL" schedule text: everything from the first "//" is cut off, the
// rest split at "X"; the fields in millimetres give the thickness and the
// height in metres, a missing field 0.
void ParseThicknessByHeight(const CString& text, double& thickness, double& height);

}  // namespace qz
