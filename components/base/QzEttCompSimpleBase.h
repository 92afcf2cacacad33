// CQzEttCompSimpleBase: the simple base plate (kind 43). A small plate
// seats the post of reference slot 1 on the main part of slot 0, a member's
// flange or a plate. Its sizes are fixed defaults (the table code 11 names
// no schedule table); every composition finds the mounting plane on the
// main part, puts the working point where the post's axis meets it, cuts
// the post back to the plate's top face and builds the plate and its bolt
// group.
//
// Plate frame: x along m_vDirMember, y along m_vDirPlate, origin at the
// plate centre on the mounting plane; the plate grows along x × y.
#pragma once

#include "frame/component/QzEttCompConnect.h"
#include "geometry/DPointArray.h"
#include "geometry/Vector.h"

class CQzEttElement;
class CQzPieceObject;

class CQzEttCompSimpleBase : public CQzEttCompConnect {
  DECLARE_DYNAMIC(CQzEttCompSimpleBase)
 public:
  CQzEttCompSimpleBase();
  explicit CQzEttCompSimpleBase(CQzEttManage* pManage);
  CQzEttCompSimpleBase(const CQzEttCompSimpleBase&) = delete;
  ~CQzEttCompSimpleBase() override = default;
  // Nothing onto itself; else the component part (entity part, children,
  // frame vectors), the two plate axes and the four own fields. The
  // connection part (references, working point, bolt runs and bolt data)
  // stays as this object had it.
  CQzEttCompSimpleBase& operator=(const CQzEttCompSimpleBase& src);

  // The entity and connection operations this class overrides, in table
  // order.
  // Record schema 0 after the connection record; the stored number is read
  // and not looked at.
  void Serialize(CArchive& ar) override;
  // add non-zero: the new plate joins the model with a create record
  // before it is assigned; the copy has no references until new ones are
  // stored, so it composes to nothing.
  CQzEntityObj* Copy(int add) override;
  // Category of code 9 (an entry is made when missing) and
  // "SBPLT_<index>"; the section texts stay.
  void SetMTOInfo() override;
  // Kind 43, table code 11, working point at the origin, axes (1, 0, 0) and
  // (0, 1, 0), own fields and bolt data 0, fixed type.
  void Init() override;
  // With both references resolved: the connected end, the fixed type from
  // the post's end releases, the fixed sizes and the bolt runs.
  void SetDataDefault() override;
  // Plate 0.15 × 0.08 × 0.005, bolts of 0.01, anchors of 0.4, no anchors.
  void SetDataDefaultDim() override;
  // Working point, cutback, plate and bolts inside one history group; with
  // a reference missing, nothing is built and the group is closed.
  void ComposeComponent() override;
  using CQzEttCompConnect::ComposeComponent;
  CString GetTeklaConnectCode() const override { return CString("qzSimpleBasePlate"); }

  void SetWidthPlate(double width) { m_dWidthBasePlate = width; }
  double GetWidthPlate() const { return m_dWidthBasePlate; }

  // Defaults and composition steps.
  // Two bolts each way, at 0.2 and 0.8 of each side from the plate corner.
  void SetDataDefaultBoltArrange();
  // Working point where the post's axis meets the mounting plane; x from
  // the post's outline projected onto the plane, y = N × x.
  void SetWorkingPointAndDirection();
  // The post's connected end cut to the plate's top face (a negative length
  // lengthens it), with undo records of the old cutback.
  void CreateCutback();
  // 1 when the post's start is strictly nearer the main member's upper
  // section point than its lower one.
  BOOL IsSubElmNearToMainElmUpper(CQzEttElement* main, CQzEttElement* post);

  // Plate and bolts.
  void GetBoltsPosition2D(CDPointArray& positions) const;
  void CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const;
  // The outline onto the mounting plane at the working point, the hole
  // circles onto the plate's top face.
  void CreatePieceObjPlate3D(CQzPieceObject* piece) const;
  void CreatePlate();
  void CreateBolt();

  // The main part (slot 0) and the post (slot 1, a member).
  CQzEntityObj* GetMainPart() const { return GetEntityOfReference(0); }
  CQzEttElement* GetPost() const;

  // Own fields, in declaration order (metres).
  double m_dLengthBasePlate = 0;  // L, along x
  double m_dWidthBasePlate = 0;   // W, along y
  double m_dThickBasePlate = 0;   // t
  int m_bAnchor = 0;              // 1 anchors, 0 bolts with nuts

 private:
  // The mounting plane on the main part: a point and a normal (zero
  // vectors for a main part that is neither a member nor a plate).
  void GetMountingPlane(CVector& point, CVector& normal);
  // The post's section points at both ends (without cutback) and the unit
  // direction towards the connected end's side of the plane.
  void GetPostLine(CVector& a, CVector& b, CVector& dir);
  // Both references resolve and the post is a member.
  bool HasReferences() const;
  // The plate normal x × y.
  CVector PlateNormal() const { return m_vDirMember.Cross(m_vDirPlate); }
};
