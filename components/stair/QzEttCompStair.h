// CQzEttCompStair: the first-generation stair (kind 19, styles 6 "ST-A" and
// 7 "ST-B"), a straight steel stair from its start point (the bottom) to
// its end point (the top). Its parameters are its own copies of the four
// stair style records; from them and the two points it derives the local
// reference points and directions its part builders place children with
// (model point = local point + local origin, the origin being the bottom).
//
// The records keep the style library's field names; the comments beside
// their uses give the stair's names for them (QzEttCompStairGeometry.cpp).
// Lengths in the records are millimetres, everything derived is metres.
#pragma once

#include "components/stair/QzCompTextInfoST.h"
#include "components/style/VrkRecords.h"
#include "frame/component/QzEttComponent.h"
#include "geometry/Vector.h"
#include "platform/afx/String.h"

class CQzEttElement;
class CQzEttOsnapNode;
class CQzSection;
namespace qz {
class StairPartBuilder;
}

// Deferred: the composition's builders and connections, the colour and the MTO record (ComposeComponent, SetMTOInfo, InsertConnection_ST), completed by issue 93.
class CQzEttCompStair : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompStair)
 public:
  static constexpr int kSectionCount = 4;
  static constexpr int kSchema = 1;

  CQzEttCompStair();
  explicit CQzEttCompStair(CQzEttManage* pManage);
  // The stair action's form: the lower point first. Nothing is composed.
  CQzEttCompStair(CQzEttManage* pManage, CVector bottom, CVector top);
  ~CQzEttCompStair() override;
  CQzEttCompStair(const CQzEttCompStair&) = delete;
  // The component part (copies of the source's children), the style, then
  // every own field; the member pointers still name the source's children
  // until the next derivation and composition.
  CQzEttCompStair& operator=(const CQzEttCompStair& src);

  // The operations this class overrides, in table order.
  void Serialize(CArchive& ar) override;
  void GetRange(CCubeRange& range) override { CQzEttComponent::GetRange(range); }
  // The two points, every child once, then the derivation again.
  void Move(const CVector& move) override;
  void GetIterator(CQzIterator& iterator, int mode) override { CQzEttComponent::GetIterator(iterator, mode); }
  // The children draw themselves.
  BOOL ExcuteCallList(CALL_LIST_TYPE, UINT, LONG) override { return TRUE; }
  void Translate(double value) override { CQzEttComponent::Translate(value); }
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  void InitAfterSerialize() override { CQzEttComponent::InitAfterSerialize(); }
  // Appends the start and the end point.
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // A stair of this model (added with a create record when add is set),
  // assigned from this one and refreshed.
  CQzEntityObj* Copy(int add) override;
  void SetMTOInfo() override;
  // Kind 19, both flags 0; with a model whose style data centre is set, the
  // style number is the data centre's current style.
  void Init() override;
  // So far only the loading hand-over: a stair read from a file makes its
  // style the data centre's current one and takes the current records at
  // its next refresh.
  void ComposeComponent(int history) override;
  CString GetComponentName() override { return CString("Stair"); }
  // The component base's; then, unless just loaded, the data centre's four
  // current stair records into the stair's; then the derivation of style 6
  // or 7 (none for another style).
  void RefreshAll() override;

  // Start point and local origin := bottom, end point := top.
  void SetVectorsAboutPos(CVector& bottom, CVector& top);
  // SetVectorsAboutPos (start, end), then the derivation of style 6, or of
  // style 7 for any other style.
  void ResetPosInfo();

  // Section look-up and derivation (QzEttCompStairGeometry.cpp). In
  // direction modes 1 to 4 the derivations write the computed top point
  // into top.
  void Init_TypeA(CVector& bottom, CVector& top);
  void Init_TypeB(CVector& bottom, CVector& top);
  void InitReferenceVars_TypeA(CVector& bottom, CVector& top);
  void InitReferenceVars_TypeB(CVector& bottom, CVector& top);
  // A snap node child on the left (side 0) or right stringer at the local
  // point, by m_nOsnapMode; null for a mode below 0 or above 1.
  CQzEttOsnapNode* InsertOsnapNode(int side, CVector point);
  // The cut of the two main stringers' ends by the cutback type; nothing
  // with either member null. An end whose added length is not finite or
  // longer than the stringer keeps its cutback and plane.
  void ApplyMainStringerCutback(CQzEttElement* left, CQzEttElement* right);

  // The part builders (QzEttCompStairBuild.cpp), run by the composition
  // after the derivation; each adds its parts as children, every point
  // shifted by m_vOffset. The footing: with bFooting, under the vertical
  // stringers, its take-off into m_stMTOInfo (no plate, and volume and
  // weight 0, without a footing section).
  void InsertComponent_ST_A_Footing();
  // The stringer pairs; each pair becomes the previous one the next pair
  // joins to (the nosing stringers excepted).
  void InsertComponent_ST_A_VerStringer();
  void InsertComponent_ST_A_LandingStringer();
  // Joined to the previous pair; the built length and height go into the
  // style's record, then the cut of the stringers' ends.
  void InsertComponent_ST_A_MainStringer();
  // Styles 6 and 7 only (any other tells so in a message box).
  void InsertComponent_ST_A_NosingStringer();
  // The treads between the reference lines; going and rise into the
  // record. A flat or vertical flight builds none.
  void InsertComponent_ST_A_Treads();

  // "Stringer" 0, "Treads" 1, "Footing" 2, "Connection" 3 (exact); any
  // other part gives "Unknown".
  CString GetSectionNameByComponent(CString part);
  void InitSectionNamaArray();
  // Name number index (0 to 3); another index changes nothing.
  void SetSectionName(LONG index, CString name);

  // The document record's parts: storing 1 writes; schema is the stair's
  // schema number; the connection record is read only from schema 1.
  void SerializeSTVars(CArchive& ar, int storing, LONG schema);
  void SerializeST_Type1(CArchive& ar, int storing, LONG schema);
  void SerializeST_Type2(CArchive& ar, int storing, LONG schema);
  void SerializeST_Type3(CArchive& ar, int storing, LONG schema);
  void SerializeST_Conn1(CArchive& ar, int storing, LONG schema);

  // Fields, in declaration order. Points marked local are relative to the
  // bottom point.
  int m_bLoadedFromFile = 0;  // 1 from loading until the next composition
  int m_bDirByPoints = 0;     // the last derivation took the direction from the points
  int m_nDirMode = 0;         // 0 from the points, 1 +X, 2 -X, 3 +Y, 4 -Y
  double m_dPlanAngle = 0.0;  // degrees
  double m_dLengthFlight = 0.0;
  double m_dSlopeAngle = 0.0;  // radians
  double m_dDepthStringer = 0.0;  // JW1 of the stringer section
  double m_dWidthStringer = 0.0;  // JW2
  CVector m_vVerStringerStt, m_vVerStringerEnd;          // local
  CVector m_vMainStringerStt, m_vMainStringerEnd;        // local
  CVector m_vNosingStringerStt, m_vNosingStringerEnd;    // local
  CVector m_vLandingStringerStt, m_vLandingStringerEnd;  // local
  CVector m_vVerStringerDrop;
  CVector m_vVerStringerTop;
  CVector m_vFlightStt, m_vFlightEnd;
  CVector m_vNosingStt, m_vNosingEnd;
  CVector m_vLandingStt, m_vLandingEnd;
  CVector m_vPosBottom;
  CVector m_vOffsetStringer;  // flight-plane normal times half the stringer depth
  CVector m_vDirFlight;
  CVector m_vDirX;  // horizontal direction of the stair
  CVector m_vDirY;  // Z x X, to the left
  CVector m_vDirZ;
  CVector m_vEdgeStringer_L, m_vEdgeStringer_R;  // reference line to stringer axis
  CVector m_vWidth;   // left to right reference line
  CVector m_vOffset;  // added to every part
  int m_nOsnapMode = 0;  // -1 none, 0 on the stringer line, 1 at its outer face
  // Children of the model, valid only inside the composition that set them.
  CQzEttElement* m_pPrevStringer_L = nullptr;
  CQzEttElement* m_pPrevStringer_R = nullptr;
  CQzEttElement* m_pNosingStringer_L = nullptr;
  CQzEttElement* m_pNosingStringer_R = nullptr;
  CQzEttElement* m_pLandingStringer_L = nullptr;
  CQzEttElement* m_pLandingStringer_R = nullptr;
  int m_bSectionNameReady = 0;  // 1 once the four names are filled
  CString m_sSectionName[kSectionCount];
  CQzSection* m_pSectionStringer = nullptr;
  CQzSection* m_pSectionTreads = nullptr;
  CQzSection* m_pSectionFooting = nullptr;  // null for style 7
  CQzSection* m_pSectionConnection = nullptr;
  CQzCompTextInfoST m_stMTOInfo;
  _stair_type1 m_stStairType1{};
  _stair_type2 m_stStairType2{};
  _stair_type3 m_stStairType3{};
  _stair_connection_1 m_stStairConn1{};  // all zero: no connection

 private:
  // The section look-up of names 0 to 3 (empty names find nothing); names
  // are first asked of the data centre while they are not ready.
  void LookUpSections(bool withFooting);
  // The data centre's current style := this stair's (with a data centre).
  void HandStyleToDataCentre();
  // The derivation of the current style after a move or turn.
  void Rederive();
  // The steps both derivations share once X and Y are known: the flight's
  // length, direction and slope (against m_vDirX, or against the flight
  // laid flat), the stringer lift and the plan angle.
  void DeriveFlight(const CVector& flight, bool slopeFromDirX);
  // Their last steps: the direction, offset, snap mode and the landing and
  // nosing pointers cleared.
  void FinishDerivation();
  // The builder on the stair's own frame, offset and snap nodes.
  qz::StairPartBuilder PartBuilder();
};
