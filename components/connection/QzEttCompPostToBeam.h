// CQzEttCompPostToBeam: the post-to-beam connection (kind 28). It joins the
// end of a post (reference slot 1) to the beam of slot 0 that carries it or
// from which it hangs: subtype 0 stands the post on a base plate bolted to
// the beam flange, with rib plates on an H post and stiffeners in the beam
// web; any other subtype laps a splice plate on the post web. Its sizes come
// from the DB_PTB schedule row of the post's section.
//
// Connection frame: D1 (m_vDirPlate) and D2 (m_vDirMember) are horizontal
// units from the post's section, D1 across the beam and D2 along it; the
// working point is the post's cut end at the beam, the frame vertex its
// uncut end.
#pragma once

#include "frame/component/QzEttCompConnect.h"

class CQzEttElement;
class CQzPieceObject;
class joint_attributes;

class CQzEttCompPostToBeam : public CQzEttCompConnect {
  DECLARE_DYNAMIC(CQzEttCompPostToBeam)
 public:
  // Without a model: the placing action adds the connection with AddEtt,
  // which binds it to the model.
  CQzEttCompPostToBeam();
  explicit CQzEttCompPostToBeam(CQzEttManage* pManage);
  CQzEttCompPostToBeam(const CQzEttCompPostToBeam&) = delete;
  // The children stay in the model.
  ~CQzEttCompPostToBeam() override;
  // Nothing onto itself; else the connection part and every own field.
  CQzEttCompPostToBeam& operator=(const CQzEttCompPostToBeam& src);

  // The entity and connection operations this class overrides, in table
  // order.
  // Record schema 3 after the connection record; older schemas lack their
  // later items (kept as they are), a higher one reads as 3. The splice
  // plate's sizes are not stored.
  void Serialize(CArchive& ar) override;
  // add non-zero: the copy joins the model with a create record before it
  // is assigned. No children are copied.
  CQzEntityObj* Copy(int add) override;
  // Category 5 of the model's mark table, "PTOB_<index>", and with both
  // references the beam's and the post's section names.
  void SetMTOInfo() override;
  // Kind 28, table code 6, subtype 0 and the own fields' start values.
  void Init() override;
  // With both references and a model: the connected end, fixed or hinged
  // from its end release, whether the post's web crosses the beam, then
  // (through their slots) the schedule sizes, the bolt rows and the beam
  // sizes. The subtype stays.
  void SetDataDefault() override;
  // Bolt, plate and rib sizes from the DB_PTB row of the post's section by
  // column set (A hinged, B fixed, C web across the beam); empty values 0.
  void SetDataDefaultDim() override;
  // The cutback, frame and children inside one history group; nothing
  // without both references.
  void ComposeComponent() override;
  using CQzEttCompConnect::ComposeComponent;
  CString GetTeklaConnectCode() const override { return CString("qzPostToBeam39"); }

  // Defaults: the bolt rows of a hinged end (one column, or two on an H
  // post with four bolts) and of a fixed end (two columns for four bolts),
  // and the beam's outstand, clear depth and the rib shape.
  void SetDataDefaultBoltArrangeInside();
  void SetDataDefaultBoltArrangeOutside();
  void SetDataDefaultConnection();

  // The base plate's sizes for subtype 0, the splice plate's otherwise.
  double GetThick() const { return m_nSubType == 0 ? m_dThickBasePlate : m_dThickSplice; }
  double GetWidth() const { return m_nSubType == 0 ? m_dWidthPlate : m_dWidthSplice; }
  double GetHeight() const { return m_nSubType == 0 ? m_dHeightPlate : m_dHeightSplice; }
  // The schedule's bolt count.
  LONG GetRowQty() const { return m_nCountBoltRow; }
  void GetBoltsPosition2D(CDPointArray& positions) const;

  // The detailing program's joint attributes (millimetres). A bolt list
  // entry that is missing leaves the attributes read from it as they are.
  void SetTekla_joint_attributes(joint_attributes* attributes) const;

  // Composition steps.
  void CreateCutback();
  void SetWorkingPointAndDirection();
  void CreatePlate();
  void CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const;
  void CreatePieceObjPlate3D(CQzPieceObject* piece, int holes) const;
  void CreateBolt();
  void CreateRibPlate();
  void CreatePieceObjStiffner2D(CQzPieceObject* piece) const;
  void CreatePieceObjStiffner3D(CQzPieceObject* piece, int k) const;
  void CreateStiffnerInMain();
  void CreatePieceObjStiffnerInMain2D(CQzPieceObject* piece) const;
  void CreatePieceObjStiffnerInMain3D(CQzPieceObject* piece, int k, int u) const;
  void CreateSplice();
  void CreatePieceObjSplice2D(CQzPieceObject* piece, int holes) const;
  void CreatePieceObjSplice3D(CQzPieceObject* piece, int holes) const;

  // Reference slots 0 (the beam) and 1 (the post) as members; null when not
  // a member.
  CQzEttElement* GetMainMember() const;
  CQzEttElement* GetSubMember() const;

  // Own fields, in declaration order (metres; flags are booleans).
  BOOL m_bStiffnerInMain = TRUE;   // stiffeners in the beam web under the post
  BOOL m_bPostAboveBeam = TRUE;    // the post's end at the beam is its lower end
  BOOL m_bWebAcrossBeam = FALSE;   // the post's web is not parallel to the beam
  BOOL m_bSlottedSplice = FALSE;   // splice holes are vertical slots
  double m_dSlotLengthSplice = 0;
  double m_dWidthPlate = 0;        // base plate width C (plate x, along D2)
  double m_dHeightPlate = 0;       // base plate height D (plate y, along D1)
  double m_dThickBasePlate = 0;
  double m_dThickRib = 0;
  double m_dThickStiffInMain = 0;
  double m_dHeightRibTop = 0;      // at the post web
  double m_dHeightRibOuter = 0;    // at the rib's outer edge
  double m_dSetbackRibTop = 0;     // from the post web face to the end of the rib's top edge
  double m_dOffsetSpliceV = 0;     // the splice's shift down the post and its extra cutback
  double m_dThickSplice = 0.012;
  double m_dWidthSplice = 0.2;     // vertical extent
  double m_dHeightSplice = 0.1;    // horizontal extent
  double m_dOutstandMain = 0;      // (beam B - beam tw) / 2 - clearance
  double m_dReserved1 = 0;
  double m_dReserved2 = 0;
  double m_dClearDepthMain = 0;    // beam H - 2 beam tf
  double m_dReserved3 = 0;
  double m_dGauge1 = 0;            // between the bolt rows across plate y
  double m_dGauge2 = 0;            // between the bolt columns across plate x
  BOOL m_bFixedEnd = TRUE;         // the fix flag's copy

 private:
  // D1 or D2 still zero: the post's section gave no directions.
  bool HasFrame() const;
  // +1 with the post above the beam, else -1.
  double Side() const { return m_bPostAboveBeam ? 1.0 : -1.0; }
  // The splice's offset direction off the post web.
  CVector SpliceNormal() const { return m_bWebAcrossBeam ? m_vDirMember : m_vDirPlate; }
  void SetBoltArrange(bool outside);
};
