// CQzEttTin: one measured ground point, entity kind 21, that the model feeds
// to the ground triangulation. It is drawn as a fixed cross of 1 m arms, has
// no size, no rotation and no copy of its own, and builds no display list:
// the view draws it with Render after ExcuteCallList has set its draw point.
//
// Record, after the entity base record: int32 schema 0 (not read back), the
// position (three doubles).
#pragma once

#include "frame/entity/QzEntityObj.h"

class CQzEttTin : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttTin)
 public:
  CQzEttTin();
  explicit CQzEttTin(CQzEttManage* pManage);
  // A point with its number (the per-kind index) and position.
  CQzEttTin(LONG index, const CVector& point);
  CQzEttTin(LONG index, double x, double y, double z);
  CQzEttTin(const CQzEttTin&) = delete;
  ~CQzEttTin() override = default;

  // Index -1, kind 21; the entity base's colours.
  void Init();

  CVector GetPoint() const { return m_vecPoint; }

  // The entity base part and the position.
  CQzEttTin& operator=(const CQzEttTin& src);
  // The positions lie less than 0.01 apart.
  int operator==(const CQzEttTin& other) const;
  int operator!=(const CQzEttTin& other) const { return operator==(other) ? 0 : 1; }

  // While IsVisible: three axis-parallel GL_LINES through the draw point,
  // 1 m to each side, in the current colour.
  void Render();

  // The virtual operations the point overrides, in their table order.
  // The position alone.
  void GetRange(CCubeRange& range) override;
  // The position and the draw point.
  void Move(const CVector& move) override;
  // Sets the draw point to the position less the current view's centre
  // vector; builds no list. 1.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // Scales the position and the draw point.
  void Translate(double value) override;
  // The position less the view's centre projected into the window.
  BOOL IsInRect(CRect rect) override;
  // The visible flag and the model's option 9 (survey points shown); a point
  // without a model asks the flag alone.
  BOOL IsVisible() override;
  // The position less the view's centre is the one candidate.
  BOOL GetOsnapNodePoint(CVector pick, CVector& out, int& first) override;

  void Serialize(CArchive& ar) override;

  CVector m_vecPoint;      // measured position, model metres
  CVector m_vecDrawPoint;  // position less the view's centre, set before drawing
};
