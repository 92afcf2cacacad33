// CQzEttCompClipBase: the clip-angle connection (kind 78). It fastens the
// end of the beam of reference slot 1 to a support in slot 0 (a member or a
// plate) with up to four bolted angle cleats: far and near against the beam
// web, top and bottom against its flanges. Each clip is a short member of an
// angle section with a bolt group in each leg. The web leg is the angle's
// first dimension, the flange leg its second. It reads no schedule: the
// defaults come from the model's section "L150X100X9".
//
// Connection frame: D (m_vDirMember) along the beam away from the support,
// U (m_vDirPlate) the beam's section up direction (H beams) and N = U x D.
// The base's bolt lists hold the flange-at-flange arrangement and its bolt
// diameter that of the flange legs.
#pragma once

#include "frame/component/QzEttCompConnect.h"

class CQzEttElement;
class CQzEttPlate;
class CQzSection;
class joint_attributes;

class CQzEttCompClipBase : public CQzEttCompConnect {
  DECLARE_DYNAMIC(CQzEttCompClipBase)
 public:
  CQzEttCompClipBase();
  explicit CQzEttCompClipBase(CQzEttManage* pManage);
  CQzEttCompClipBase(const CQzEttCompClipBase&) = delete;
  // The children stay in the model.
  ~CQzEttCompClipBase() override;
  // Nothing onto itself; else the component part (with copies of the
  // children) and every own field. The connection part is not assigned.
  CQzEttCompClipBase& operator=(const CQzEttCompClipBase& src);

  // The entity and connection operations this class overrides, in table
  // order.
  // Record schema 0 after the connection record; the schema read is not
  // checked.
  void Serialize(CArchive& ar) override;
  // Category 9 of the model's mark table (an entry is made when missing)
  // and "CBLT_<index>"; the section texts stay.
  void SetMTOInfo() override;
  void SetDataDefault() override;
  void SetDataDefaultDim() override {}
  // The beam's cutback, the frame and the clips the flags ask for, inside
  // one history group.
  void ComposeComponent() override;
  using CQzEttCompConnect::ComposeComponent;
  CString GetTeklaConnectCode() const override { return CString("qzClipBasePlate"); }

  // A new connection without references added to this one's model (with a
  // create record) and assigned from it. The entity's Copy (int) stays the
  // base's, which makes nothing.
  virtual CQzEttCompClipBase* Copy();
  using CQzEntityObj::Copy;

  // The record is left as it is.
  void SetTekla_joint_attributes(joint_attributes*) const {}

  CQzSection* GetSecAtWeb() const { return m_pSecAtWeb; }
  void SetSecAtWeb(CQzSection* section) { m_pSecAtWeb = section; }
  CQzSection* GetSecAtFlange() const { return m_pSecAtFlange; }
  void SetSecAtFlange(CQzSection* section) { m_pSecAtFlange = section; }
  double GetLengthClipWeb() const { return m_dLengthClipWeb; }
  void SetLengthClipWeb(double length) { m_dLengthClipWeb = length; }
  double GetLengthClipFlange() const { return m_dLengthClipFlange; }
  void SetLengthClipFlange(double length) { m_dLengthClipFlange = length; }
  int IsFarMid() const { return m_bIsFarMid; }
  void SetIsFarMid(int flag) { m_bIsFarMid = flag; }
  int IsNearMid() const { return m_bIsNearMid; }
  void SetIsNearMid(int flag) { m_bIsNearMid = flag; }
  int IsTopMid() const { return m_bIsTopMid; }
  void SetIsTopMid(int flag) { m_bIsTopMid = flag; }
  int IsBottomMid() const { return m_bIsBottomMid; }
  void SetIsBottomMid(int flag) { m_bIsBottomMid = flag; }
  void SetArrBoltHorzWebAtFlange(CDPointArray rows) { qz::CopyPoints(m_arrBoltHorzWebAtFlange, rows); }
  void SetArrBoltVertWebAtFlange(CDPointArray rows) { qz::CopyPoints(m_arrBoltVertWebAtFlange, rows); }
  void SetBoltArrangeWebAtFlange(LONG number) { m_nBoltArrangeWebAtFlange = number; }
  void SetBoltZigZagWebAtFlange(int flag) { m_bBoltZigZagWebAtFlange = flag; }
  void SetArrBoltHorzFlangeAtWeb(CDPointArray rows) { qz::CopyPoints(m_arrBoltHorzFlangeAtWeb, rows); }
  void SetArrBoltVertFlangeAtWeb(CDPointArray rows) { qz::CopyPoints(m_arrBoltVertFlangeAtWeb, rows); }
  void SetArrBoltHorzWebAtWeb(CDPointArray rows) { qz::CopyPoints(m_arrBoltHorzWebAtWeb, rows); }
  void SetArrBoltVertWebAtWeb(CDPointArray rows) { qz::CopyPoints(m_arrBoltVertWebAtWeb, rows); }
  void SetBoltArrangeFlangeAtWeb(LONG number) { m_nBoltArrangeFlangeAtWeb = number; }
  void SetBoltArrangeWebAtWeb(LONG number) { m_nBoltArrangeWebAtWeb = number; }
  void SetbBoltZigZagFlangeAtWeb(int flag) { m_bBoltZigZagFlangeAtWeb = flag; }
  void SetbBoltZigZagWebAtWeb(int flag) { m_bBoltZigZagWebAtWeb = flag; }
  void SetBoltDiaAtWeb(double diameter) { m_dBoltDiaAtWeb = diameter; }

  // Clip kinds of the private steps.
  enum ClipKind : LONG { kFar = 0, kNear = 1, kTop = 2, kBottom = 3 };

  // Own fields, in declaration order (metres; flags are booleans). The
  // sections belong to the model and are not stored.
  CQzSection* m_pSecAtWeb = nullptr;     // far and near clips
  CQzSection* m_pSecAtFlange = nullptr;  // top and bottom clips
  double m_dLengthClipWeb = 0;
  double m_dLengthClipFlange = 0;
  int m_bIsFarMid = 0;
  int m_bIsNearMid = 0;
  int m_bIsTopMid = 0;
  int m_bIsBottomMid = 0;
  CDPointArray m_arrBoltHorzWebAtFlange;  // across the web leg of the flange clips
  CDPointArray m_arrBoltVertWebAtFlange;  // along the flange clips
  LONG m_nBoltArrangeWebAtFlange = 0;     // stored only
  int m_bBoltZigZagWebAtFlange = 0;       // stored only
  CDPointArray m_arrBoltHorzFlangeAtWeb;  // across the flange leg of the web clips
  CDPointArray m_arrBoltVertFlangeAtWeb;  // along the web clips
  CDPointArray m_arrBoltHorzWebAtWeb;     // across the web leg of the web clips
  CDPointArray m_arrBoltVertWebAtWeb;     // along the web clips
  LONG m_nBoltArrangeFlangeAtWeb = 0;     // stored only
  LONG m_nBoltArrangeWebAtWeb = 0;        // stored only
  int m_bBoltZigZagFlangeAtWeb = 0;       // stored only
  int m_bBoltZigZagWebAtWeb = 0;          // stored only
  double m_dBoltDiaAtWeb = 0;             // the web-leg bolts

 private:
  // Kind 78, the frame vectors and every own field to its start value.
  void Init() override;

  // Defaults: the four arrangements from the sections and lengths (nothing
  // without either section), and one of them: both lists emptied, then
  // 0.2 and 0.8 of the leg's width across and of the clip's length along.
  void SetDataDefaultBoltArrange();
  void SetBoltArrange(CDPointArray& horizontal, CDPointArray& vertical, LONG kind, int flangeLeg);
  // The 2D bolt positions of one leg: the outer ring of its grid.
  void GetBoltsPosition2D(CDPointArray& positions, LONG kind, int flangeLeg) const;

  // Composition steps (QzEttCompClipBaseBuild.cpp).
  void CreateCutback();
  void SetWorkingPointAndDirection();
  void CreateFarClip(int flangeBolts, int webBolts);
  void CreateNearClip(int flangeBolts, int webBolts);
  void CreateTopClip(int flangeBolts, int webBolts);
  void CreateBottomClip(int flangeBolts, int webBolts);
  // The clip member of the kind about its centre, then its bolt groups.
  void CreateClip(LONG kind, const CVector& centre, const CVector& axis1, const CVector& axis2, const CVector& run,
                  const char* mark, int flangeBolts, int webBolts);
  void CreateBolt(LONG kind);
  void CreateBoltWeb(LONG kind);
  void SetPos3DBolt(LONG kind, CVector& origin, CVectorArray& positions) const;
  void SetPos3DBoltWeb(LONG kind, CVector& origin, CVectorArray& positions) const;
  // Appends origin + ax x + ay y for each 2D position (x, y) of the leg.
  void PlaceBolts(LONG kind, int flangeLeg, const CVector& origin, const CVector& ax, const CVector& ay,
                  CVectorArray& positions) const;

  // Reference slot 1 as a member; null when not a member.
  CQzEttElement* GetBeam() const;
  // The plane a plate support offers: through its first outline point, with
  // the reversed normal. FALSE for a plate without outline.
  static BOOL SupportPlane(CQzEttPlate& plate, CVector& point, CVector& normal);
  // The support member's web runs along the beam (the beam meets its
  // flange), within the parallel tolerance.
  static bool WebAlongBeam(const CQzEttElement& support, const CQzEttElement& beam);
  // The clip section of the kind (web or flange), or null.
  CQzSection* ClipSection(LONG kind) const;
  // N = U x D.
  CVector Normal() const { return m_vDirPlate.Cross(m_vDirMember); }
};
