// CQzEttCompConnect: the base of every steel connection. A connection is a
// component that names the members it joins by handle (five reference
// slots: 0 the main member, 1 the connected member, 2 to 4 members found
// around the connection), keeps a working point and a frame vertex in model
// coordinates, the schedule table it takes its dimensions from, and the
// bolt layout and plate parameters its class fills.
#pragma once

#include "frame/component/ConnectScheduleTable.h"
#include "frame/component/QzEttComponent.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/TypedPtrArray.h"

class CQzEttElement;
class CQzEttPlate;

// The four free texts of a connection's material take-off.
struct CONNECT_MTO_INFO {
  CString m_sCategory;
  CString m_sMark;
  CString m_sSectionMain;
  CString m_sSectionConnect;
};

class CQzEttCompConnect : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompConnect)
 public:
  static constexpr int kReferenceCount = 5;

  // The children stay in the model, which takes a connection out of its
  // index of connections when the connection leaves the model.
  ~CQzEttCompConnect() override;

  // The entity operations this class overrides, in table order.
  // Record schema 2 after the component part; schemas 0 and 1 are read
  // with their gates, a higher one as 2.
  void Serialize(CArchive& ar) override;
  // Working point and frame vertex move, then every child; the direction
  // points stay.
  void Move(const CVector& move) override;
  BOOL IsConnection() const override { return TRUE; }
  // Working point and frame vertex turn about centre, the direction points
  // about the model origin (the normal turns with the connection), then
  // every child.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // Resets the connection fields; the table code is left to the creator.
  void Init() override;

  // The four operations the connection classes implement, in table order.
  virtual void SetDataDefault() {}
  virtual void SetDataDefaultDim() {}
  // The base step: with references 0 and 1 both present, the
  // connected-at-start flag becomes the connected member's GetNearSttPoint
  // towards the main member; else the flag stays.
  virtual void ComposeComponent();
  virtual CString GetTeklaConnectCode() const { return CString(); }
  // The build hook of the component base stays reachable beside the
  // connection's own step.
  using CQzEttComponent::ComposeComponent;

  // Stores the entity's handle in slot 0 to 4; null (or another slot)
  // leaves the slots as they are.
  void SetEntityOfReference(CQzEntityObj* entity, int slot);
  // The slot's entity; null for an empty slot, a handle that is gone, a
  // slot outside 0 to 4 or a connection without a model.
  CQzEntityObj* GetEntityOfReference(int slot) const;
  // The handle stored in a slot (-1 for empty or a slot outside 0 to 4).
  LONG GetReferenceHandle(int slot) const;

  void SetWorkingPoint(const CVector& p) { m_vWorkingPoint = p; }
  CVector GetWorkingPoint() const { return m_vWorkingPoint; }
  // Every change of the frame vertex goes through here, so that an open
  // query index of the model follows it.
  void SetVertexAtFrame(const CVector& p);
  CVector GetVertexAtFrame() const { return m_vVertexAtFrame; }
  BOOL IsFixType() const { return m_bFixType; }
  BOOL IsConnectedAtSttSubElm() const { return m_bConnectedAtStt; }
  BOOL IsTypeConnectDB(LONG code) const { return m_nTypeConnectDB == code ? TRUE : FALSE; }
  // Unit (m_vDirMember x m_vDirPlate): the beam direction across the up
  // vector. A zero product stays zero.
  CVector GetNormalVector() const;
  // group non-zero: the second coordinate of the first point of the first
  // bolt array; 0: the same of the second array; 0.04 for an empty array.
  double GetDistBoltToEdge(int group) const;
  // The first connection of the model, in handle-map order, whose
  // reference 0 is main and reference 1 is connected; null when none and
  // for a null member. The model's index answers (CQzEttManage::FindConnection); the walk
  // below is what it must agree with.
  CQzEttCompConnect* GetConnection(CQzEttElement* main, CQzEttElement* connected) const;
  // The same answer by walking the model's handle map.
  static CQzEttCompConnect* FindConnectionByWalk(const CQzEttManage* model, const CQzEntityObj* main,
                                                 const CQzEntityObj* connected);

  // Schedule look-up: the named column (any letter case) of the code's
  // table in the shipped schedule file, at the row of the member's section;
  // "" for no member, no section, no table, no file, no row or any
  // database failure. The file is opened and closed within the call.
  static CString GetConnectionSchedule(CString column, CQzEttElement* member, LONG code);
  // Schedule text parsers. An output changes only when the text yields it.
  // "4-M20X60" (or x): count, diameter, length; texts of 7 characters or
  // fewer are skipped.
  static void GetJewonBolt(CString text, LONG& count, double& diameter, double& length);
  // "4-M20": count, diameter.
  static void GetJewonBoltHSB(CString text, LONG& count, double& diameter);
  // "2X3-50X40": the two counts and the two lengths (upper-case X only).
  static void GetJewonBoltLN(CString text, LONG& first, LONG& second, double& third, double& fourth);
  // "3-12X100": count 2 and the last two fields; "12X100": count 1.
  static void GetJewonRibPL(CString text, LONG& count, double& first, double& second);
  // "4-24": count (integer conversion) and diameter ("M24" reads 0).
  static void GetJewonAnchor(CString text, LONG& count, double& diameter);

  // ---- Geometry queries (QzEttCompConnectGeometry.cpp). Points are equal
  // when less than 0.001 apart unless stated.
  typedef CTypedPtrArray<CObArray, CQzEttElement*> CElementArray;
  typedef CTypedPtrArray<CObArray, CQzEttCompConnect*> CConnectArray;
  typedef CTypedPtrArray<CObArray, CQzEttPlate*> CPlateArray;
  // The frame vertex from reference 1's start or end (by the
  // connected-at-start flag, with offsets, without cutbacks), then slots 2
  // to 4 from the beams there: nearly parallel (under 60 degrees) to slot
  // 2, else by their side in plan to slot 4 (clockwise or in line) or 3;
  // later beams overwrite, unfilled slots keep their content.
  void SetElementReferenceAround();
  // Appends the girders, cantilevers and beams with an end (with offsets,
  // without cutbacks) at the frame vertex, in member-map order.
  void GetArrBeamAtConnection(CElementArray& result);
  // match's section height less current's.
  double GetGapBetweenElmCurAndElmMatch(CQzEttElement* current, CQzEttElement* match);
  // 1 when the normal of the first three top points is exactly (0, 0, 1) or
  // (0, 0, -1); 0 otherwise and for fewer than three points.
  int IsHorzPlate(CQzEttPlate* plate);
  // The first non-zero result of the one-connection form over the list's
  // connections other than this one; 0 for a null plate or list.
  int CheckCollision(CConnectArray* connections, CQzEttPlate* plate, double tolerance, double& overlap, int horizontal,
                     int vertical, CPlateArray* hits);
  // 1 when a plate child of other (each outline of more than two points;
  // horizontal ones when horizontal is set, the others when vertical is)
  // collides with plate; every such child is appended to hits (when given).
  int CheckCollision(CQzEttCompConnect* other, CQzEttPlate* plate, double tolerance, double& overlap, int horizontal,
                     int vertical, CPlateArray* hits);
  // Empties result, then the connections of reference 0 with the members
  // of slots 2, 3 and 4, when they exist.
  void GetArrConnectAtColumnPos(CConnectArray* result);
  // Empties result, then the beam-to-beam and beam-to-column web and flange
  // connections whose frame vertex is at point, in handle-map order.
  void GetArrConnectAtPos(CConnectArray* result, CVector point);
  // Splits the eight-vertex horizontal plate around the vertical one into
  // two copies that keep gap from its faces (in plan); their bottoms are
  // one thickness below their tops. A plate with fewer than eight top
  // vertices, a vertical plate with fewer than four, or faces parallel to
  // the plate's edges leave the pieces unchanged.
  void DivideHorzPlateByVertPlate(CQzEttPlate* horizontal, CQzEttPlate* vertical, double gap, CQzEttPlate* piece1,
                                  CQzEttPlate* piece2);
  // The node a and b share: a's start (1 when it is b's start, 2 its end),
  // else a's end (3 when it is b's start, else 4, also for no shared node).
  long GetMidPos(CQzEttElement* a, CQzEttElement* b, CVector& position);
  // A point of the member's section outline at one end: by section type (H,
  // channel, angle) and part (-1, 0, 1) two points J and K, then the higher
  // (side 1), the lower (-1) or their middle (0). A cutback moves the
  // outline outwards by its length unless ignored. The zero vector for
  // other types, parts and sides and for an outline too short.
  CVector GetPosSectionPoint(CQzEttElement* member, int atStart, long side, long part, int ignoreCutback);

 protected:
  CQzEttCompConnect();
  explicit CQzEttCompConnect(CQzEttManage* pManage);
  // The connection's own fields only: neither the component part, the
  // entity part nor the work text (a copy has no children).
  CQzEttCompConnect& operator=(const CQzEttCompConnect& src);

 private:
  // Every write of a slot goes through here, so that the model's index of
  // connections follows.
  void SetReferenceHandle(int slot, LONG handle);

  LONG m_nEntityRef[kReferenceCount] = {-1, -1, -1, -1, -1};  // handles; -1 = empty

 public:
  // Fields, in declaration order (the reference slots above sit between
  // the type name and the working point).
  LONG m_nSubType = 0;
  CString m_sTypeName;
  CVector m_vWorkingPoint;
  CVector m_vVertexAtFrame;
  CONNECT_MTO_INFO m_stMTOInfo;
  BOOL m_bFixType = FALSE;
  BOOL m_bConnectedAtStt = FALSE;
  double m_dRadiusScallop = 0;        // A1
  double m_dRadiusScallopCorner = 0;  // A2
  double m_dGapEdge = 0;              // A3
  CString m_sMarkBolt;                // work text: not stored, not copied
  CDPointArray m_arrBoltArrangeX;     // first bolt group
  CDPointArray m_arrBoltArrangeY;     // second bolt group
  double m_dPitchBoltRow = 0;         // B1
  double m_dDistFirstBolt = 0;        // B2
  LONG m_nCountBoltRow = 0;           // count B
  double m_dLengthBolt = 0;           // C1
  double m_dDiaBolt = 0;              // C2
  LONG m_nBoltOption = 0;             // count C
  LONG m_nTypeConnectDB = -1;         // TYPE_CONNECT_DB; set by the creator
  LONG m_nValueD = 0;
  CVector m_vDirPlate;                // first direction point: the up vector of beam connections
  CVector m_vDirMember;               // second direction point: the beam direction
  double m_dGapMember = 0;            // E1
  double m_dOffsetSplice = 0;         // E2
};

namespace qz {

// A point list as connections record it: its count, then x and y of each
// point. Reading checks the count before the list is emptied and refilled.
void WritePoints(CArchive& ar, const CDPointArray& points);
void ReadPoints(CArchive& ar, CDPointArray& points);

// Makes to a copy of from.
void CopyPoints(CDPointArray& to, const CDPointArray& from);

}  // namespace qz
