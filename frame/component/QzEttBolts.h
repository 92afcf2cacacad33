// CQzEttBolts: a group of identical bolts or anchor bolts, entity kind 11:
// one point per bolt (where the underside of the head sits), one axis for
// all of them (from the shank towards the head), a diameter and the sizes
// of the three prisms each bolt is drawn as: the head, the shank and, for
// ordinary bolts, the nut.
//
// Record, after the entity base record: int32 schema 1, the positions
// (int32 count, then x, y, z per point), int32 code, text grade, doubles
// diameter, shank length and nut distance, int32 anchor flag, the axis, and
// from schema 1 on the doubles head size, nut size, shank size and head
// height and the int32 corner counts of the head and of the shank and nut.
// A schema-0 record derives the sizes from the diameter (SetDiaBolt); a
// later schema is read as 1. A corner count above kMaxSides read from a
// file becomes 8, with a repair note.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/String.h"

namespace dgn {
class IDgnFile;
}

class CQzEttBolts : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttBolts)
 public:
  // The most corners a prism read from a file may ask for.
  static constexpr int kMaxSides = 1024;
  // The nut's thickness, and how far above the head an anchor's drawn shank begins.
  static constexpr double kNutThickness = 0.015;
  static constexpr double kAnchorShankRise = 0.01;

  CQzEttBolts();
  explicit CQzEttBolts(CQzEttManage* pManage);
  CQzEttBolts(const CQzEttBolts&) = delete;
  ~CQzEttBolts() override;

  // The base part's defaults, kind 11, the group's defaults, the draw
  // colour (0.69, 1.0, 0.69) and no outline over the faces (m_bDrawLine 0).
  void Init();
  // Every field of the group, the positions deeply; not the entity part.
  CQzEttBolts& operator=(const CQzEttBolts& src);

  // The diameter and the sizes derived from it: head and nut 0.8 d, shank
  // and head height 0.5 d.
  void SetDiaBolt(double d);
  double GetDiaBolt() const { return m_dDiaBolt; }
  CVector GetNormal() const { return m_vecNormal; }
  int IsAnchor() const { return m_bAnchor; }
  double GetLengthBoltTotal() const { return m_dLengthBolt + m_dHeightHead; }
  // The top of the head and the end of the shank of bolt index (which must
  // be a position of the group).
  void GetPosBolt(CVector& top, CVector& bottom, int index) const;

  // One prism: regular polygons of the corners and size about base and
  // about base + unit(direction) × thickness, joined by side faces; outlines
  // (GL_LINE_LOOP) or filled faces (GL_POLYGON). Nothing below one corner.
  void RenderPlate(const CVector& base, const CVector& direction, int corners, double size, double thickness,
                   int outline);
  // Every bolt: head, shank and, for ordinary bolts, the nut; outlines for
  // list type 1.
  void ExcuteMain(CALL_LIST_TYPE type, UINT mode, LONG view);
  // The prisms of every bolt as extruded solids, through a scratch plate.
  void CreateDGN(dgn::IDgnFile* file, UINT model, UINT level);
  // 1 when the top-to-bottom segment of a bolt (every bolt for index -1,
  // else only that one) pierces a polygon of other; 0 against itself.
  int IsClashRefLine(CQzEntityObj* other, int index) const;

  // The entity operations the group overrides, in table order.
  void Serialize(CArchive& ar) override;
  // The first and the last position.
  void GetRange(CCubeRange& range) override;
  using CQzEntityObj::Move;
  void Move(const CVector& move) override;
  void GetIterator(CQzIterator& iterator, int mode) override;
  // Face list compiled as is, edge list with lighting off; none while the
  // model draws directly. 0 when the view's depth band refuses the group.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  void Translate(double value) override;
  // The axis about the model origin (made a unit vector again), the
  // positions about centre.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // The first and the last position both inside the window rectangle.
  BOOL IsInRect(CRect rect) override;
  // A new group of the same model (added with a create undo record when add
  // is non-zero) holding a copy of every field.
  CQzEntityObj* Copy(int add) override;

  // Fields, in order.
  double m_dDiaBolt = 0.0;
  CVectorArray m_arrPosBolt;   // owned
  CVector m_vecNormal;
  int m_nCode = 0;             // stored and copied only
  CString m_strGrade;
  double m_dLengthBolt = 0.0;  // shank length below the position
  int m_bAnchor = 0;
  double m_dLengthNut = 0.0;   // from the position along -axis to the nut
  double m_dSizeHead = 0.0;
  double m_dSizeNut = 0.0;
  double m_dSizeShank = 0.0;
  double m_dHeightHead = 0.0;
  int m_nSideHead = 8;
  int m_nSideShank = 8;        // the shank's and the nut's corners
};
