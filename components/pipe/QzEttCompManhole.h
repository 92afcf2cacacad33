// CQzEttCompManhole: a buried chamber (kind 36), a manhole with rungs or a
// catch basin, with an optional partition dividing it into two rooms.
// Every pipe run also keeps two of them as plain data records of its ends.
//
// Local frame: with a = m_dAngle (degrees), u = (cos a, sin a, 0) is the
// width axis and v = (-sin a, cos a, 0) the length axis; P = m_vPos is the
// plan centre at the top surface.
#pragma once

#include <unordered_set>

#include "frame/component/QzEttComponent.h"
#include "geometry/Vector.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CVectorArray;

class CQzEttCompPipe;

// Two texts and five numbers the host keeps with a manhole.
class CQzManholeItem : public CObject {
 public:
  CQzManholeItem() = default;
  CQzManholeItem(const CQzManholeItem& other) : CObject() { *this = other; }
  // The texts, then the numbers; the CObject part stays.
  CQzManholeItem& operator=(const CQzManholeItem& other);

  CString m_strText1;
  CString m_strText2;
  double m_dValue[5] = {};
};

class CQzEttCompManhole : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompManhole)
 public:
  CQzEttCompManhole();
  explicit CQzEttCompManhole(CQzEttManage* pManage);
  CQzEttCompManhole(const CQzEttCompManhole&) = delete;
  // Frees the runs its own reading made; listed model pipes stay.
  ~CQzEttCompManhole() override;
  // Nothing onto itself; else the entity-base part, the item, the name, the
  // size key and the sizes; the run list takes the other's pointers (owned
  // by none). The label fields stay this manhole's.
  CQzEttCompManhole& operator=(const CQzEttCompManhole& src);

  using CQzEttComponent::ComposeComponent;
  using CQzEttComponent::Move;

  // The entity and component operations this class overrides, in table
  // order.
  // The component part, then schema 0 (read and not looked at), the sizes,
  // the runs (each in the pipe's own record) and the item.
  void Serialize(CArchive& ar) override;
  // P and every resolved child move; no compose; then PostMove.
  void Move(const CVector& move) override;
  // P and every resolved child turn; m_dAngle stays.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // Axis by code (0 x, 1 y, 2 z, else zero), Rotate, then Move.
  void MoveOrigin(CVector move, CVector centre, LONG axis, CDPoint cosSin) override;
  // P, the only move grip.
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  CQzEntityObj* Copy(int add) override;
  // Kind 36 and the defaults (0.6 × 0.6, bottom 0.2); P stays.
  void Init() override;
  // Nothing for a manhole that is not valid; else the children are
  // replaced under the wait cursor.
  void ComposeComponent(int history) override;
  // Deferred: the manhole's DGN output, completed by issue 108.
  // P = node point + move, the children follow, the listed runs that are
  // model pipes are composed again.
  void MoveLinkNode(CQzEttLinkNode* node, const CVector& move) override;
  // The added slot.
  virtual void Move(double x, double y, double z) { Move(CVector(x, y, z)); }

  // Sizes from table "Manhole" by a name prefix; the look-up name becomes
  // the size key. Nothing changes for an empty name or no row.
  void SetManholeSectionDB(CString name);
  void CreateText();
  // Deferred: the bottom slab and walls, the rungs, the cover and the openings, completed by issue 106.
  void CreateManholeBottomAndWall();
  void CreateLadder(int mainRoom);
  void CreateManholeCover();
  void CreateManholeOpening();

  int IsValid() const { return m_dWidth > 0 ? 1 : 0; }
  int IsTwoRoom() const { return m_bTwoRoom; }
  int IsH1Cover() const { return m_dHeightH1 > 0 ? 1 : 0; }
  int IsTypeManhole() const { return m_nType == 1 ? 1 : 0; }
  // Room 1 wider than room 0.
  int IsMainRoom() const;
  int IsSteelCover() const { return m_dThick == 0 ? 1 : 0; }
  int IsRectWallSec() const { return m_nWallSec == 1 ? 1 : 0; }
  int IsCoverSec() const { return m_nCoverSec == 0 ? 1 : 0; }
  double GetWidthRoom() const { return m_bTwoRoom ? m_dWidthRoom1 : m_dWidth - 2 * m_dThick; }
  double GetLengthRoom() const { return m_dLength - 2 * m_dThick; }
  double GetHeightWall() const { return m_dHeight - m_dThickBottom - m_dThick; }
  double GetHeightBottom() const { return m_dThickBottom; }
  double GetThicknessCover() const { return m_dThick; }
  double GetRadiusOpening() const { return m_dRadiusOpening; }
  // Partition centre along +u from P, and the widths of rooms 1 and 0.
  double GetPosPartition() const { return m_dWidth / 2 - m_dWidthRoom1; }
  double GetWidthRoom1() const { return m_dWidthRoom1 - m_dThick - m_dThickPartition / 2; }
  double GetWidthRoom0() const { return m_dWidth - m_dWidthRoom1 - m_dThick - m_dThickPartition / 2; }

  // Whether the run in the list was made by this manhole's reading.
  bool OwnsPipe(const CQzEttCompPipe* pipe) const { return m_ownedPipes.count(pipe) != 0; }

  CQzManholeItem m_itemManhole;
  CString m_strName;
  CString m_strSection;
  CVector m_vPos;
  double m_dAngle = 0;
  double m_dHeight = 0;
  double m_dHeightH1 = 0;
  double m_dWidth = 0;
  double m_dWidthRoom1 = 0;
  double m_dLength = 0;
  double m_dThick = 0;
  double m_dDropPartition = 0;
  double m_dThickPartition = 0;
  double m_dValue5 = 0;
  double m_dProjBottom = 0;
  double m_dThickBottom = 0;
  double m_dMoveRung = 0;
  double m_dSpare = 0;
  double m_dSpaceLadder = 0;
  double m_dSpaceLadder2 = 0;
  double m_dDepthPenetration = 0;
  double m_dRadiusOpening = 0;
  int m_nLocationRung = 0;
  int m_nSpare = 0;
  int m_nWallSec = 0;
  int m_nCoverSec = 0;
  int m_nPosOpening = 0;
  int m_nType = 0;
  int m_bTwoRoom = 0;
  CString m_strText;  // label, not stored
  CVector m_vColorText;
  double m_dHeightText = 0;
  CObArray m_arrPipe;  // runs ending here

 private:
  void ClearPipes();
  std::unordered_set<const CQzEttCompPipe*> m_ownedPipes;
};
