// CQzEttCompBeamSplice: the beam and column splice (kind 27). It joins the
// members of reference slots 0 and 1 end to end, or cuts the member of slot
// 0 at a distance along it when both slots name that member: a beam splice
// (DB_SPLICE_BEAM) when the main member is not vertical, a column splice
// (DB_SPLICE_COLUMN) when it is. Its sizes come from the schedule when it is
// placed; every composition builds one of three kinds from the stored
// fields: a bolted plate splice (type 2), a base-plate splice between
// members of different depth (type 0) or a tapered member between the two
// sections (type 1).
//
// Splice frame: X (m_vDirMember) runs along the main member from its start
// to its end, N (m_vDirPlate) = -Unit(X x W) across the flange width, W
// being the main member's web direction, and V = GetNormalVector() =
// Unit(X x N), which is W for a web square to X. The working point and the
// frame vertex are the splice point.
#pragma once

#include "frame/component/QzEttCompConnect.h"
#include "geometry/DPointArray.h"

class CQzEttElement;

class CQzEttCompBeamSplice : public CQzEttCompConnect {
  DECLARE_DYNAMIC(CQzEttCompBeamSplice)
 public:
  CQzEttCompBeamSplice();
  explicit CQzEttCompBeamSplice(CQzEttManage* pManage);
  CQzEttCompBeamSplice(const CQzEttCompBeamSplice&) = delete;
  // The children stay in the model.
  ~CQzEttCompBeamSplice() override;
  // Nothing onto itself; else the connection part (no children), every own
  // field and copies of both web bolt lists.
  CQzEttCompBeamSplice& operator=(const CQzEttCompBeamSplice& src);

  // The entity and connection operations this class overrides, in table
  // order.
  // Record schema 0 after the connection record; the stored number is read
  // and not looked at. The web bolt counts and the flange gauges and edge
  // distance are not stored.
  void Serialize(CArchive& ar) override;
  // add non-zero: the copy joins the model with a create record before it
  // is assigned. No children are copied.
  CQzEntityObj* Copy(int add) override;
  // Category 4 of the model's mark table (an entry is made when missing)
  // and "BSPC_<index>"; with both references also their section names,
  // else nothing changes.
  void SetMTOInfo() override;
  // Kind 27, table code 4 and the own fields' start values.
  void Init() override;
  // With both references: the connected end, the splice type (2 for equal
  // depths, else 0), then the schedule sizes, the bolt lists and the fixed
  // connection values. Without them nothing changes.
  void SetDataDefault() override;
  // SetDataDefaultDimCtC for a vertical main member, else
  // SetDataDefaultDimBtB.
  void SetDataDefaultDim() override;
  // The children of the splice type inside one history group; MTO texts
  // and child properties for every type. Nothing but the opened and closed
  // group without both references.
  void ComposeComponent() override;
  using CQzEttCompConnect::ComposeComponent;
  CString GetTeklaConnectCode() const override { return CString(); }

  // The distance along the member of a splice inside one member.
  void SetPosTobeCreated(double pos) { m_dPosTobeCreated = pos; }
  // The section depths of references 0 and 1 differ by at most 0.0001 (a
  // missing member or section counts as depth 0).
  BOOL IsSameSection() const;

  // Defaults (metres; schedule texts are millimetres).
  void SetDataDefaultDimBtB();
  void SetDataDefaultDimCtC();
  // The flange bolt lists by the "BoltType" text of reference 1 and the web
  // bolt lists; an unknown text is reported and leaves the flange lists
  // empty, an empty one leaves them empty silently.
  void SetDataDefaultBoltArrange();
  void SetDataDefaultBoltArrangeBtB();
  void SetDataDefaultBoltArrangeCtC();
  void SetDataDefaultConnection();
  void SetDataDefaultConnectionBtB();
  void SetDataDefaultConnectionCtC();

  // Composition steps.
  // X, N, the splice point; 1 when the point was set, 0 when it cannot be
  // found.
  int SetWorkingPointAndDirection();
  // The twelve outline edges of the main section at the splice point.
  void CreateEdgeLine();
  // The two members cut back about the joint and a tapered member between
  // their sections.
  void CreateTaperType();
  // Deferred: the flange and web splice plates, completed by issue 82.
  void CreatePlate();
  // Deferred: the splice bolt groups, completed by issue 82.
  void CreateBolt();
  // Deferred: the base plate and rib plates of the base-plate splice, completed by issue 82.
  void CreateBasePlateType();

  // Reference slots 0 and 1 as members; null when not a member.
  CQzEttElement* GetMainMember() const;
  CQzEttElement* GetSubMember() const;

  // Own fields, in declaration order (metres).
  int m_bUpperFlangePlate = 1;
  int m_bLowerFlangePlate = 1;
  int m_bWebPlate = 1;
  int m_nSpliceType = 0;  // 0 base plate, 1 tapered, 2 plates
  double m_dWidthFlangePlate = 0;
  double m_dLengthFlangePlate = 0;
  double m_dWidthInnerPlate = 0;
  double m_dWidthWebPlate = 0;
  double m_dLengthWebPlate = 0;
  double m_dThickOuterPlate = 0;
  double m_dThickInnerPlate = 0;
  double m_dThickWebPlate = 0;
  double m_dThickBasePlate = 0;
  double m_dMarginBasePlate = 0;
  double m_dPosTobeCreated = 0;
  int m_bPosFromStt = 1;  // the distance runs from the member's start (0: from its end)
  LONG m_nCountRib = 0;
  double m_dThickRib = 0;
  double m_dWidthRib = 0;
  CDPointArray m_arrBoltArrangeWebX;  // (count, spacing) along the web plate's x
  CDPointArray m_arrBoltArrangeWebY;  // and along its y
  double m_dDiaBoltWeb = 0;
  double m_dLengthBoltWeb = 0;
  int m_bStaggerBolt = 0;
  LONG m_nCountBoltWeb = 0;
  LONG m_nCountBoltWebRow = 0;
  LONG m_nCountBoltWebCol = 0;
  double m_dGaugeBoltFlange = 0;
  double m_dEdgeBoltFlange = 0;
  double m_dGaugeBoltFlange2 = 0;

 private:
  // The plate and flange sizes both schedule tables hold, on the main member.
  void SetDataDefaultDimPlates(LONG code);
  // The pitch and the two flange bolt lists of the bolt type.
  void SetFlangeBoltLists(const CString& type, bool column);
  // Both references resolve to members.
  bool HasReferences() const;
  // The cutback of the end that GetMidPos finds at the joint of the two
  // members, with an undo record, on both members, which are then rebuilt.
  void CutBackAtJoint(double length);
};
