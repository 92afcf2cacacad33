// CQzEttCompPipe: one buried drainage run (kind 37) between an up and a
// down end: a circular or double circular pipe, a ditch or a trench. Each
// end may lie at a manhole, described by a private manhole record that the
// pipe owns with its section and end-piece records; they are never added to
// the model. Composing replaces the children inside one history group.
#pragma once

#include "frame/component/QzEttComponent.h"
#include "geometry/Vector.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CQzEttCompManhole;
class CQzSectionPipe;
class CQzSectionPipeEnd;
class TopoDS_Wire;

// Four texts and six numbers the host keeps with a pipe; stored with it.
class CQzPipeItem : public CObject {
 public:
  CString m_strText[4];
  double m_dValue[6] = {};
};

class CQzEttCompPipe : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompPipe)
 public:
  CQzEttCompPipe();
  explicit CQzEttCompPipe(CQzEttManage* pManage);
  CQzEttCompPipe(const CQzEttCompPipe&) = delete;
  // Frees the six owned records.
  ~CQzEttCompPipe() override;
  // Nothing onto itself; else the component part, the owned records end by
  // end and the stored fields. The host item, the four direction and cut
  // vectors, the elbow sizes and the label fields stay this pipe's.
  CQzEttCompPipe& operator=(const CQzEttCompPipe& src);

  using CQzEttComponent::ComposeComponent;
  using CQzEttComponent::Move;

  // The entity and component operations this class overrides, in table
  // order.
  // The component part, the four section and end-piece records, then the
  // own part: schema 2 written, 0 to 2 read (a later one reads as 2).
  void Serialize(CArchive& ar) override;
  // Deferred: the pipe's Move, Rotate, MoveOrigin and MoveLinkNode (end points, link nodes and end vectors), completed by issue 105.
  // The base table and the two stored end points as six rows.
  CString GetTooltipPropInfoTable() override;
  // add non-zero: the new pipe joins the model before it is assigned.
  CQzEntityObj* Copy(int add) override;
  // Kind 37 and the defaults; the six owned records are made on the first
  // call and reset in place on later ones.
  void Init() override;
  // One history group: the children deleted, the own display lists
  // dropped, the run built; then the transparency passed on.
  void ComposeComponent(int history) override;
  // Deferred: the pipe's DGN output, completed by issue 108.
  // The added slot.
  virtual void Move(double x, double y, double z) { Move(CVector(x, y, z)); }

  // The straight path from the built down end to the built up end and the
  // builder for the down section's kind; a circular pipe gets its label.
  void CreatePipe(int history);
  // The last text child, or a new one with the formatted label, at the
  // middle of the run, lying flat.
  void CreateText();
  int IsValid() const;

  // Deferred: the built end positions, completed by issue 105; until then the stored end point of that end (0 down, 1 up).
  CVector GetPosPipeUpDn(int up) const;
  // Deferred: the run solids of the three kinds, completed by issue 105.
  void CreateCircular(const TopoDS_Wire& wire, int history);
  void CreateDitch(const TopoDS_Wire& wire, int history);
  void CreateTrench(const TopoDS_Wire& wire, int history);
  // Deferred: whether the end's ditch meets the manhole along its length, completed by issue 105; answers 0.
  int GetIsMatchSeg(int up) const;

  // Size look-ups in the pipe-size database, each with one opening of the
  // file. This pipe's down section kind or end types decide; the target's
  // fields are filled. 1 when a row was found.
  // By a prefix of the size key: "Pipe" for a circular run (the diameter
  // at both ends, elbow sizes, wall), else "Ditch" (both ends).
  int SetPipeSectionDB(CQzEttCompPipe* target, CString key);
  // The name of the ditch with these three sizes, then SetPipeSectionDB.
  void SetDitchDBAfterFindName(CQzEttCompPipe* target, CString width, CString height, CString thickness);
  // The end piece of the manhole end (the up end when both are): 0 without
  // opening the file when neither end is at a manhole.
  int SetPipeEndSectionDB(CQzEttCompPipe* target, CString key);

  // Accessors.
  int IsDoubleCir() const { return m_bDoubleCir; }
  int IsDitchTrap() const { return m_bDitchTrap; }
  int IsGrating() const { return m_bGrating; }
  void SetPosUp(CVector p) { m_vPosUp = p; }
  void SetPosDown(CVector p) { m_vPosDown = p; }
  CVector GetPosUp() const;
  CVector GetPosDown() const;
  static int IsTypeManhole(long type) { return type == 1 ? 1 : 0; }
  static int IsTypeElbow(long type) { return type >= 2 && type <= 4 ? 1 : 0; }
  static int IsTypeElbowL(long type) { return type == 2 ? 1 : 0; }
  static int IsTypeElbowT(long type) { return type == 3 ? 1 : 0; }
  static int IsTypeElbowR(long type) { return type == 4 ? 1 : 0; }
  int IsTypeTrench() const;
  int IsPartition() const { return m_dPartition > 0 ? 1 : 0; }
  int IsDitchEnd(int up) const;
  double GetValueMulUnitExp(double value) const;
  // The down diameter in millimetres over 25 (nominal inches).
  double GetDiaPipe() const { return m_dHeightDown * 1000 * 0.04; }
  double GetDataAPipeSupport() const { return GetValueMulUnitExp(m_dHeightDown + 0.15); }
  double GetDataBPipeSupport() const { return GetValueMulUnitExp(m_dHeightDown + 0.2); }
  double GetWidthDitchEnd(const CQzEttCompManhole* manhole, int up) const;
  double GetHeightDitchEnd(int up) const;

  CQzPipeItem m_itemPipe;
  int m_bDoubleCir = 0;
  int m_bDitchTrap = 0;
  int m_bGrating = 0;
  int m_bNoLink = 0;
  int m_bArc = 0;
  int m_nTypeUp = 0;
  int m_nTypeDown = 0;
  int m_nSupportType = 1;
  CString m_strSize;
  CString m_strKind;
  CString m_strNodeUp;
  CString m_strNodeDown;
  double m_dHeightUp = 0;
  double m_dWidthUp = 0;
  double m_dThickUp = 0;
  double m_dHeightDown = 0;
  double m_dWidthDown = 0;
  double m_dThickDown = 0;
  double m_dElevUp = 0;
  double m_dElevDown = 0;
  double m_dMiterUp = 0;
  double m_dMiterDown = 0;
  double m_dThickPipe = 0;
  double m_dPartition = 0;
  double m_dGapDouble = 0;
  double m_dExtraUp = 0;
  double m_dExtraDown = 0;
  double m_dOffsetUp = 0;
  double m_dOffsetDown = 0;
  double m_dExtra2Up = 0;
  double m_dExtra2Down = 0;
  double m_dExtra3 = 0;
  CVector m_vPosUp;
  CVector m_vPosDown;
  CVector m_vCenterArc;
  CVector m_vNormalArc{0, 0, 1};
  CVector m_vCutUp;
  CVector m_vCutDown;
  CVector m_vDirUp;
  CVector m_vDirDown;
  int m_bConnection = 0;
  double m_dConnThick = 0;
  double m_dConnPitch = 0;
  double m_dConnLength = 0;
  double m_dRadiusElbowL = 0;  // the three elbow sizes: set by the look-up, not stored
  double m_dLengthElbowT = 0;
  double m_dLengthElbowR = 0;
  CString m_strText;  // label of a circular pipe, not stored
  CVector m_vColorText;
  double m_dHeightText = 0;
  CQzEttCompManhole* m_pManholeUp = nullptr;
  CQzEttCompManhole* m_pManholeDown = nullptr;
  CQzSectionPipe* m_pSectionUp = nullptr;
  CQzSectionPipe* m_pSectionDown = nullptr;
  CQzSectionPipeEnd* m_pEndUp = nullptr;
  CQzSectionPipeEnd* m_pEndDown = nullptr;
  DWORD m_hNodeUp = 0;
  DWORD m_hNodeDown = 0;
};
