// CQzEttCompHandrail: the first-generation handrail (kind 18), one class for
// the six handrail types A to F (Vrk type 0 to 5, the style numbers "HR-A" to
// "HR-F"). Its parameters are heap copies of the style data centre's current
// records, taken again at every refresh and stored with the entity; its
// sections are catalogue sections resolved by name.
//
// Sources by concern: QzEttCompHandrail.cpp (fields, copy, refresh, compose,
// take-off), QzEttCompHandrailRecords.cpp (the entity record and the
// parameter records in it), QzEttCompHandrailLayout.cpp (post stations and
// placement), QzEttCompHandrailPosts.cpp (the posts),
// QzEttCompHandrailRails.cpp (top rails), QzEttCompHandrailBars.cpp (mid
// bars, toe plates, sockets), QzEttCompHandrailTypeE.cpp (type E and the
// return pieces), QzEttCompHandrailConnections.cpp (plates and bolts at the
// posts).
//
// The records keep the style library's field names. The handrail's own
// names for them, by stored position where they differ:
//   _handrail_type1: top_rail_offset, mid_bar_offset, toe_plate_offset are
//     the top-rail, mid-bar and toe-plate beta angles (degrees).
//   _handrail_type3/4/8/10: start_post_omitted / post_value_1 = no start
//     (type 4: second) post; end_post_omitted / post_value_2 = no end (type
//     4: last-but-one) post; rail_extension (type 4) = bend radius;
//     post_layout_value (type 10) = post count.
//   _handrail_type5: posts_omitted = two posts; value_5 to value_7 = the
//     three options.
//   _handrail_type7: top_rail_option = start return, end_return = end
//     return (in memory only), top_rail_option_length = return reach,
//     top_rail_option_2 = return bent, value_11 = return radius, the three
//     offsets = the beta angles.
//   _handrail_connection_1: each _connection_item is flag, size_1 width
//     or height, size_2 length, size_3 thickness, offset; bent_plate_1_option
//     = bent plate 2 to member; bent_plate_2_option = bent plate 2 on post;
//     the *_bolt_layout fields are the bolt counts or layouts;
//     toe_plate_value_1 to _3 = bent plate 2 member set, its member handle,
//     connection option; bent plate 3's second bolt set is its post bolts.
#pragma once

#include "components/style/DoublePtrArray.h"
#include "components/style/QzCompTextInfo.h"
#include "components/style/VrkRecords.h"
#include "frame/component/QzEttComponent.h"
#include "geometry/VectorArray.h"
#include "platform/afx/String.h"

class CQzEttElement;
class CQzSection;
namespace qz {
struct HandrailFrame;
}

class CQzEttCompHandrail : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompHandrail)
 public:
  // The section part names, by index.
  static constexpr int kSectionCount = 5;
  // The entity record's schema.
  static constexpr LONG kSchema = 2;
  // A type-F post count above this builds no post points.
  static constexpr int kMaxPostCountF = 10000;

  explicit CQzEttCompHandrail(CQzEttManage* pManage);
  CQzEttCompHandrail(CQzEttManage* pManage, CVector start, CVector end, LONG type);
  CQzEttCompHandrail(CQzEttManage* pManage, CVector start, CVector end, LONG type, int setPostPos);
  // p1 is the three-point form's first point (m_vPos3); p2 the start point
  // (the centre of type F), p3 the end point.
  CQzEttCompHandrail(CQzEttManage* pManage, CVector p1, CVector p2, CVector p3, LONG type);
  // Frees the records; the children stay in the model.
  ~CQzEttCompHandrail() override;
  CQzEttCompHandrail(const CQzEttCompHandrail&) = delete;
  // The component base's copy (children as new entities), the fields, deep
  // copies of the stations, the type-F points and the records src holds;
  // last SetVals, which refills the type's records from the current set.
  CQzEttCompHandrail& operator=(const CQzEttCompHandrail& src);

  // The entity operations overridden, in table order.
  void Serialize(CArchive& ar) override;
  // Children, then origin, start, end and m_vPos3; the axes, the rail
  // points and the type-F points are rebuilt at the next compose.
  void Move(const CVector& move) override;
  BOOL IsConnection() const override { return FALSE; }
  BOOL IsComponent() const override { return TRUE; }
  void GetIterator(CQzIterator& iterator, int mode) override { CQzEttComponent::GetIterator(iterator, mode); }
  // The handrail draws nothing of its own; its children draw themselves.
  BOOL ExcuteCallList(CALL_LIST_TYPE, UINT, LONG) override { return TRUE; }
  void Translate(double value) override { CQzEttComponent::Translate(value); }
  // Origin, start, end and m_vPos3 about the axis through centre, the run
  // direction about the model origin, then the children.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // The children's, then the sections again by name when the names are set.
  void InitAfterSerialize() override;
  // The start point, then the end point.
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // A new handrail of this model (added first when add is not 0), assigned.
  CQzEntityObj* Copy(int add) override;
  void SetMTOInfo() override;

  // Kind 18, model null, type 0, piece position and the flags 0, no
  // records (those held are freed).
  void Init() override;
  void ComposeComponent(int history) override;
  CString GetComponentName() override { return CString("HandRail"); }
  // SetVals.
  void RefreshAll() override;
  int CreateComponentSection() override { return 1; }

  // Section names and sections, then the records of the type. Nothing
  // without a model or without the model's data centre.
  void SetVals();
  // Local origin and axes; 0 when a straight type lacks its options record.
  int SetVectorsAboutPos();

  // "Top Rail" 0, "Post" 1, "Mid Bar" 2, "Toe Plate" 3, "Post Socket" 4
  // (exact); any other part gives "Unknown".
  CString GetSectionNameByComponent(CString part);
  // Empties the five names; the names-set flag stays.
  void InitSectionNamaArray();
  // Name number index (0 to 4); another index changes nothing.
  void SetSectionName(LONG index, CString name);

  // Post layout (QzEttCompHandrailLayout.cpp). Stations in millimetres
  // along the run; 0 when no layout could be made.
  int SetPostPos(CVector start, CVector end);
  int SetPostPos_TypeA(CVector start, CVector end);
  int SetPostPos_TypeB(CVector start, CVector end);
  int SetPostPos_TypeC(CVector start, CVector end);
  int SetPostPos_TypeD(CVector start, CVector end);
  int SetPostPos_TypeE(CVector start, CVector end);
  int SetPostPos_TypeF(CVector start, CVector end);
  // The type-F post points about the centre.
  void SetPostPos_TypeF();

  // Placement, over the handrail's frame (components/style/HandrailPlacement.h).
  void GetProjectionLocalCoord(CVector& x, CVector& y, CVector& z);
  CVector GetPostPosBySection(CQzSection* post, CVector p, double rotDeg);
  double GetPostRotAngleInDegree(CQzSection* post, CVector dir, CVector normal, double addDeg);
  CVector GetTOSTOG(CVector p, int atSteel, double rise, CVector& top);
  void MoveCompByLocalY(long part, CVector& a, CVector& b);
  void MoveSocketToPostEdge(CVector& a, CVector& b);

  // Posts (QzEttCompHandrailPosts.cpp).
  void InsertComponent_Post();
  void InsertComponent_Post_TypeA();
  void InsertComponent_Post_TypeB();
  void InsertComponent_Post_TypeC();
  void InsertComponent_Post_TypeD();
  void InsertComponent_Post_TypeF();

  // Top rails (QzEttCompHandrailRails.cpp), by type; type E has none.
  void InsertComponent_TopRail();
  void InsertComponent_TopRail_TypeA();
  void InsertComponent_TopRail_TypeB();
  void InsertComponent_TopRail_TypeC();
  void InsertComponent_TopRail_TypeD();
  void InsertComponent_TopRail_TypeF();

  // Mid bars, toe plates and sockets (QzEttCompHandrailBars.cpp).
  void InsertComponent_MidBar();
  void InsertComponent_MidBar_TypeA();
  void InsertComponent_MidBar_TypeD();
  void InsertComponent_MidBar_TypeF();
  void InsertComponent_ToePlate();
  void InsertComponent_ToePlate_TypeA();
  void InsertComponent_ToePlate_TypeD();
  void InsertComponent_ToePlate_TypeF();
  // One socket at a post's base point, turned by angle (degrees).
  void InsertComponent_ASocket(CVector base, double angle);

  // Type E and the return pieces (QzEttCompHandrailTypeE.cpp). Lengths in
  // metres; at is local; along is the first leg's direction, down the
  // middle member's.
  void InsertComponent_TypeE();
  void AddComponent_TypeE(CVector along, CVector down, CVector at, double reach, double drop, int bent,
                          double radius);

  // Post connections (QzEttCompHandrailConnections.cpp). foot is the post's
  // bottom end, base the point under it at run level.
  void InsertComponent_BasePlate(CVector foot);
  void InsertComponent_BasePlate_TypeF(CVector foot);
  void InsertComponent_BentPlates(CVector base, CVector foot, double angle);
  void InsertComponent_BentPlate1(CVector base, CVector foot, double angle);
  void InsertComponent_BentPlate2(CVector base, CVector foot, double angle);
  void InsertComponent_BentPlate3(CVector base, CVector foot, double angle);
  void InsertComponent_SocketBolts(CVector foot);
  // position 1 the first station, 2 the last, 0 between; 1 when built.
  int InsertComponent_ToePlate_Connection(CVector station, int position);

  // The parameter records in the entity record: no version of their own,
  // gated on the entity schema (QzEttCompHandrailRecords.cpp).
  void SerializeHRVars(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type1(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type2(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type3(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type4(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type5(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type6(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type7(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type8(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type9(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Type10(CArchive& ar, int storing, LONG schema);
  void SerializeHR_Conn1(CArchive& ar, int storing, LONG schema);

  // Own fields, in declared order.
  CVector m_vPos3;
  CQzCompTextInfoEx m_TextInfo;
  int m_bSectionNameSet = 0;  // 1 once the names came from the style library
  int m_bSyncCurStyle = 0;    // set on loading: the next compose makes the type current
  int m_bVarsCreated = 0;
  int m_bFullCircle = 0;      // type F: both radii agree
  CQzEttElement* m_pFirstTopRail = nullptr;  // type D's first and last top rail; not stored
  CQzEttElement* m_pLastTopRail = nullptr;
  int m_bSetPostPos = 0;      // composing lays the posts out between the run ends
  CDoublePtrArray m_arrPostPos;  // stations, millimetres from the start point
  // 0 not split, 1 first piece, 2 middle, 3 last, 4 the only piece.
  BYTE m_cPieceType = 0;
  _handrail_type1* m_pstHandrailType1 = nullptr;
  _handrail_type2* m_pstHandrailType2 = nullptr;
  _handrail_type3* m_pstHandrailType3 = nullptr;
  _handrail_type4* m_pstHandrailType4 = nullptr;
  _handrail_type5* m_pstHandrailType5 = nullptr;
  _handrail_type6* m_pstHandrailType6 = nullptr;
  _handrail_type7* m_pstHandrailType7 = nullptr;
  _handrail_type8* m_pstHandrailType8 = nullptr;
  _handrail_type9* m_pstHandrailType9 = nullptr;
  _handrail_type10* m_pstHandrailType10 = nullptr;
  _handrail_connection_1* m_pstHandrailConn1 = nullptr;
  CString m_strSectionName[kSectionCount];
  CQzSection* m_pSecPost = nullptr;
  CQzSection* m_pSecTopRail = nullptr;
  CQzSection* m_pSecMidBar = nullptr;
  CQzSection* m_pSecToePlate = nullptr;
  CQzSection* m_pSecSocket = nullptr;
  CVector m_vRailPos[4];
  CVectorArray m_arrPostPosF;  // type F, local to the centre

 private:
  int CreateInstanceOfPrtVars();
  int CheckPtrVar();
  // CheckPtrVar without its message: every record of a known type is there.
  bool HasRecords();
  void SefDefaultVariables();
  void ApplyOption_Type2_OffsetByLocalY(CVector& a, CVector& b);
  void ApplyOption_Type2_OffsetByLocalZ(CVector& p);

  // createSections: a name the model lacks is created from the model's
  // section database; loading looks in the model only.
  void SetValsFrom(bool createSections);
  void ResolveSections(bool createSections);
  qz::HandrailFrame Frame();
  // The straight layout with spacing limit m.
  int LayOutStraight(CVector start, CVector end, double m);
  // Types A, B and D: a post at every station kept, height in metres;
  // type B without the post shift by section and with its end posts cut
  // back at the top.
  // skipFirst and skipSecond name the stations left out (-1: none).
  void InsertStraightPosts(double height, int skipFirst, int skipSecond, bool typeB);
  // The rail point of station i at height (metres) on the run.
  CVector RailPoint(int station, double height) const;
  // A part's two points moved across by its offset (MoveCompByLocalY code)
  // and the side offset, then to the post edge.
  void MoveToPostLine(long part, CVector& a, CVector& b);
  // Mid bars or toe plates from station to station on the post line; toe
  // plates make room for their connection plates.
  void InsertStraightBars(CQzSection* section, const char* mark, double height, long part, double beta,
                          bool toePlate);
  // Type F: arcs of the circle at height about the centre, the full circle
  // as two halves; their summed length.
  double InsertArcs(CQzSection* section, const char* mark, double height, double beta);
  // The base plate on the plate axes u (along) and v (across).
  void InsertBasePlate(CVector foot, CVector u, CVector v);
  // Bolts through a plate of thickness t and the post side, along g; false
  // after "Not supported section!".
  bool InsertPostSideBolts(CVector foot, double t, double diameter, double& lengthMm, LONG count,
                           const _bolt_holes& holes);
  // One post over station point p, rise metres high before the offsets,
  // turned by rot (the socket too), shifted by its section when bySection,
  // cut back by topCut at the top; then the builders at its foot.
  void InsertPostAt(CVector p, double rise, double rot, bool bySection, double topCut);
  void FreeRecords();
};
