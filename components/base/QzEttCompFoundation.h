// CQzEttCompFoundation: the concrete foundation of a column (kind 38), a
// plain component that refers to no member. A footing slab (rectangle,
// octagon, three-pile cap or free outline) carries any number of pedestals
// (circle, rectangle, octagon; the angular ones under a grout layer) and
// stands on optional piles; a label text names it. Every composition deletes
// the children and builds them again from the parameters, inside one history
// group.
//
// Lengths are metres, stored angles degrees. BP is the base point (column
// base level), R the real base point: the centre of the footing's plan
// extent at its top level Zt = BP.z - m_dDepthFooting. The footing and the
// pedestals are built axis-parallel about R whatever m_dAngle holds (the
// view's footing dimensions rely on it); the piles and the sides of square
// piles follow m_dAngle. After Rotate the children are turned, and the next
// composition builds footing and pedestals axis-parallel again about the
// turned base point.
//
// The five pedestal lists should hold one entry per pedestal; an index that
// lacks a size, shape or height entry (a host's lists of different lengths,
// a damaged record) is a pedestal without outlines, grip or solid; a missing
// angle counts as 0.
//
// Record schema 1 after the component record (QzEttCompFoundation.cpp
// lists the items).
#pragma once

#include <vector>

#include "components/base/QzFoundationInfo.h"
#include "frame/component/QzEttComponent.h"
#include "geometry/DPointArray.h"
#include "geometry/DoubleArray.h"
#include "geometry/LongArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"

class CQzEttCompFoundation : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompFoundation)
 public:
  // Footing shapes (m_nTypeFooting) and pedestal shapes (m_arrTypePedestal).
  enum { FOOTING_OCTAGON = 0, FOOTING_RECTANGLE = 1, FOOTING_PILE_CAP = 2, FOOTING_FREE = 3 };
  enum { PEDESTAL_CIRCLE = 0, PEDESTAL_RECTANGLE = 1, PEDESTAL_OCTAGON = 2 };
  // The layout code of user pile positions (m_nTypePileArrange).
  static constexpr int kPileArrangeUser = 4;
  // A layout of more piles than this (a tiny spacing, huge stored counts)
  // gives none.
  static constexpr double kMaxPiles = 10000;

  // Both run Init; the default form has no model until one is set.
  CQzEttCompFoundation();
  explicit CQzEttCompFoundation(CQzEttManage* pManage);
  CQzEttCompFoundation(const CQzEttCompFoundation&) = delete;
  // The lists free their points; the children stay in the model.
  ~CQzEttCompFoundation() override = default;
  // Nothing onto itself; else the component part (which appends copies of
  // the source's children), then the info record, the name, base point and
  // angle and every other field, the lists as deep copies.
  CQzEttCompFoundation& operator=(const CQzEttCompFoundation& src);

  // The operations this class overrides, in table order.
  void Serialize(CArchive& ar) override;
  // The base point, then every child that the model still holds, once each.
  void Move(const CVector& move) override;
  // The base point about the axis through centre; m_dAngle becomes the
  // turn's plan angle in degrees (replaced, not added); then every child
  // that the model still holds.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // Appends one grip per pedestal with outlines, the top centre of its
  // concrete under the grout; the real base point when there is no pedestal.
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // A new foundation of this model; add non-zero: added to the model with a
  // create record before it is assigned.
  CQzEntityObj* Copy(int add) override;
  // Kind 38 and the construction value of every field that is not a list.
  void Init() override;
  // Deletes the children and builds pedestals, grout, footing, piles (when
  // m_bExistPile is set) and the label in one history group; nothing
  // without a model.
  void ComposeComponent(int history) override;
  // Solids straight from the parameters: every pedestal with outlines over
  // its full height, the footing, the piles when m_bExistPile is set. The
  // file and both values go to every solid unchanged.
  void CreateDGN(dgn::IDgnFile* file, UINT model, UINT level) override;

  // The 3 m square footing at the origin with four (0, 0) points in the
  // free outline and the user piles; the pedestal lists and m_arrAuxPos3
  // emptied; the other aux lists and the info record left alone.
  void SetDataDefault();

  BOOL IsRectPile() const { return m_nTypePile == 0; }
  BOOL IsRectEdge() const { return m_nTypePileArrange < 2; }
  BOOL IsFrCen() const { return m_nTypePileArrange % 2 != 0; }
  BOOL IsExistPile() const { return m_bExistPile; }

  // Outlines (QzEttCompFoundationOutline.cpp), model coordinates.
  // The plan extent along x (alongX non-zero) or y.
  double GetDiaFooting(int alongX) const;
  CVector GetBasePointReal() const;
  // Empties the list, then the footing outline at Zt: closed and clockwise
  // from above for the built-in shapes, the free points from BP in order.
  void GetArrFooting(CVectorArray& outline) const;
  // Empties both, then pedestal i's outer outline and, for a hollow circle,
  // its inner ring, at Zt + H - g.
  void GetArrPedestal(int i, CVectorArray& outer, CVectorArray& inner) const;
  // Empties the list, then the inward grout direction of every outer point.
  void GetArrDirGrout(int i, CVectorArray& directions) const;
  // The outline as top and as bottom lowered by the thickness.
  void GetArrPlate(CVectorArray outline, CVectorArray& top, CVectorArray& bottom, double thickness) const;

  // Pile layout (QzEttCompFoundationPile.cpp), points at the pile heads.
  // Empties the list, then the pile heads of the footing's layout.
  void GetPosPile(CVectorArray& points) const;
  // Append the grid and the rings of an octagonal footing.
  void GetPosOctRectEdge(CVectorArray& points) const;
  void GetPosOctCirEdge(CVectorArray& points) const;
  // Plan distance from p to the first edge of the footing outline that the
  // segment p -> p + dir × dx/2 crosses; 0 when none.
  double GetDisFrCenToSeg(CVector p, CVector dir) const;
  // Distance from p1 to the crossing of the plan segments p1-p2 and p3-p4;
  // 0 when they do not cross.
  double GetDistance(CVector p1, CVector p2, CVector p3, CVector p4) const;
  BOOL IsOverlap(CVectorArray& points, CVector p) const;

  // Composition steps (QzEttCompFoundationBuild.cpp), each child added with
  // the history flag.
  void CreatePedestal(int history);
  void CreateFooting(int history);
  void CreatePile(int history);
  void CreateText(int history);

  // Fields, in declaration order.
  CString m_sFoundationName;
  CVector m_vBasePoint;
  double m_dAngle = 0;  // degrees, the plan angle of the last Rotate
  CQzFoundationInfo m_stInfo;
  CVectorArray m_arrAuxPos;  // the aux fields are kept, copied and stored only
  CDPointArray m_arrAuxPos2D;
  CDoubleArray m_arrAuxValue;
  std::vector<CVectorArray> m_vecAuxOutline;
  int m_nAuxFlag = 0;
  BOOL m_bExistPile = TRUE;
  int m_nTypeFooting = FOOTING_RECTANGLE;
  int m_nAuxOption = 1;
  int m_nTypePile = 0;          // 0 square, any other value circular
  int m_nTypePileArrange = 0;   // 0 offset grid, 1 centred grid, 2 rings, 3 rings and centre, 4 user
  int m_nAuxValue1 = 0;
  int m_nAuxValue2 = 0;
  double m_dCountPileX = 2.0;   // rectangle grid: piles per row
  double m_dSpacePileX = 2.0;
  double m_dCountPileY = 2.0;   // rows
  double m_dSpacePileY = 2.0;
  double m_dLenFootingX1 = 0;   // A: the rectangle's whole length
  double m_dLenFootingX2 = 0;   // B: flat middle of the +y and -y edges
  double m_dLenFootingX3 = 0;   // C
  double m_dLenFootingY1 = 0;   // D: the rectangle's whole width
  double m_dLenFootingY2 = 0;   // E: flat middle of the sides; the cap's corner cut
  double m_dLenFootingY3 = 0;   // F
  double m_dEdgePileLeft = 2.0;     // three-pile cap
  double m_dEdgePileRight = 2.0;
  double m_dEdgePileBottom = 1.0;
  double m_dEdgePileTop = 1.0;
  double m_dSpacePileOct = 2.0;     // octagon: spacing s
  double m_dEdgePileOct = 1.0;      // octagon: least edge distance e
  double m_dThickGrout = 0.025;     // g
  double m_dThickFooting = 0.8;     // t
  double m_dLenPile = 0.5;          // L
  double m_dDepthFooting = 0.8;     // footing top below BP
  double m_dAuxValue1 = 0.5;
  double m_dAuxValue2 = 0.5;
  double m_dDisBaseX = 0;           // ex: footing's -x edge to BP
  double m_dDisBaseY = 0;           // ey: footing's -y edge to BP
  double m_dSizePileX = 0.3;        // square side along x; circle diameter
  double m_dSizePileY = 0.3;
  CDPointArray m_arrFreeFooting;    // plan offsets from BP
  CDPointArray m_arrPosPileUser;    // plan offsets from the layout's origin
  CVectorArray m_arrAuxPos3;
  CVectorArray m_arrPosPedestal;    // plan offsets (x, y); z not read
  CDPointArray m_arrSizePedestal;
  CLongArray m_arrTypePedestal;
  CDoubleArray m_arrHeightPedestal; // H: pedestal and grout
  CDoubleArray m_arrAnglePedestal;  // degrees

 private:
  // Pedestal i has a position, size, shape and height entry.
  bool HasPedestal(int i) const;
  // Entries of pedestal i, which must have them; the angle 0 when missing.
  CDPoint PedestalSize(int i) const;
  int PedestalShape(int i) const;
  double PedestalHeight(int i) const;
  double PedestalAngle(int i) const;
  // The plan centre of pedestal i at Zt.
  CVector PedestalCentre(int i) const;
  // The user pile positions: offsets from origin in plan, at the level z.
  void AppendUserPiles(CVectorArray& points, const CVector& origin, double z) const;
  // A new concrete plate of the composition with the mark, attached and drawn.
  void AttachConcrete(CQzEttPlate* plate, const char* mark, int history);
  // A pile's outline at its head: the square with its sides along x and y,
  // or the 16-point circle.
  void PileOutline(const CVector& head, const CVector& x, const CVector& y, CVectorArray& outline);
};
