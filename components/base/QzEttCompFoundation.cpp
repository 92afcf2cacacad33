// CQzEttCompFoundation: fields, defaults, copies, moves and the record.
//
// Record, after the component record (integers int32, numbers doubles, a
// list its int32 count and its elements):
//   1 schema (written 1)          2 name            3 base point   4 angle
//   5 m_arrAuxPos                 6 m_arrAuxPos2D   7 m_arrAuxValue
//   8 m_vecAuxOutline: count N, then N point lists  9 m_nAuxFlag
//  10 footing shape, aux option, pile type, pile layout, aux values 1 and 2
//  11 pile counts and spacings of the rectangle grid (x count, x space, y
//     count, y space)
//  12 the six footing lengths, the four cap edges, the octagon's spacing and
//     edge, grout, footing thickness, pile length, depth, aux numbers 1, 2
//  13 pile sizes x, y             14 free outline, user piles
//  15 m_arrAuxPos3, pedestal positions               16 pedestal sizes
//  17 pedestal shapes             18 pedestal heights
//  19 the info record's six numbers
//  20, 21 the shapes and heights again (read into the same lists: the
//     second copy wins)           22 ex, ey
//  23 m_bExistPile and 24 pedestal angles, only above schema 0 (a schema
//     above 1 reads as 1).
#include "components/base/QzEttCompFoundation.h"

#include <cmath>

#include "frame/manager/QzEttManage.h"
#include "geometry/Angles.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveExchange.h"

IMPLEMENT_DYNAMIC(CQzEttCompFoundation, CQzEttComponent)

namespace {

constexpr int kFoundationSchema = 1;
// The archive's smallest point list: its count.
constexpr ULONGLONG kMinListBytes = 4;
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

CQzEttCompFoundation::CQzEttCompFoundation() { CQzEttCompFoundation::Init(); }

CQzEttCompFoundation::CQzEttCompFoundation(CQzEttManage* pManage) : CQzEttComponent(pManage) {
  CQzEttCompFoundation::Init();
}

// The component part was reset by the base constructor; Init resets only
// what this class adds to it.
void CQzEttCompFoundation::Init() {
  m_nEttType = ENT_COMPFOUNDATION;
  m_sFoundationName = "";
  m_vBasePoint = CVector();
  m_dAngle = 0;
  m_nAuxFlag = 0;
  m_bExistPile = TRUE;
  m_nTypeFooting = FOOTING_RECTANGLE;
  m_nAuxOption = 1;
  m_nTypePile = 0;
  m_nTypePileArrange = 0;
  m_nAuxValue1 = 0;
  m_nAuxValue2 = 0;
  m_dCountPileX = 2.0;
  m_dSpacePileX = 2.0;
  m_dCountPileY = 2.0;
  m_dSpacePileY = 2.0;
  m_dLenFootingX1 = 0;
  m_dLenFootingX2 = 0;
  m_dLenFootingX3 = 0;
  m_dLenFootingY1 = 0;
  m_dLenFootingY2 = 0;
  m_dLenFootingY3 = 0;
  m_dEdgePileLeft = 2.0;
  m_dEdgePileRight = 2.0;
  m_dEdgePileBottom = 1.0;
  m_dEdgePileTop = 1.0;
  m_dSpacePileOct = 2.0;
  m_dEdgePileOct = 1.0;
  m_dThickGrout = 0.025;
  m_dThickFooting = 0.8;
  m_dLenPile = 0.5;
  m_dDepthFooting = 0.8;
  m_dAuxValue1 = 0.5;
  m_dAuxValue2 = 0.5;
  m_dDisBaseX = 0;
  m_dDisBaseY = 0;
  m_dSizePileX = 0.3;
  m_dSizePileY = 0.3;
}

void CQzEttCompFoundation::SetDataDefault() {
  CQzEttCompFoundation::Init();
  m_sFoundationName = "FND";
  m_dLenFootingX1 = 3.0;
  m_dLenFootingY1 = 3.0;
  m_dDisBaseX = 1.5;
  m_dDisBaseY = 1.5;
  m_arrPosPedestal.RemoveAll();
  m_arrSizePedestal.RemoveAll();
  m_arrTypePedestal.RemoveAll();
  m_arrHeightPedestal.RemoveAll();
  m_arrAnglePedestal.RemoveAll();
  m_arrAuxPos3.RemoveAll();
  m_arrFreeFooting.RemoveAll();
  m_arrPosPileUser.RemoveAll();
  for (int i = 0; i < 4; ++i) {
    m_arrFreeFooting.Add(CDPoint(0, 0));
    m_arrPosPileUser.Add(CDPoint(0, 0));
  }
}

CQzEttCompFoundation& CQzEttCompFoundation::operator=(const CQzEttCompFoundation& src) {
  if (this == &src) return *this;
  CQzEttComponent::operator=(src);
  m_stInfo = src.m_stInfo;
  m_sFoundationName = src.m_sFoundationName;
  m_vBasePoint = src.m_vBasePoint;
  m_dAngle = src.m_dAngle;
  m_arrAuxPos = src.m_arrAuxPos;
  m_arrAuxPos2D = src.m_arrAuxPos2D;
  m_arrAuxValue = src.m_arrAuxValue;
  m_vecAuxOutline = src.m_vecAuxOutline;
  m_nAuxFlag = src.m_nAuxFlag;
  m_bExistPile = src.m_bExistPile;
  m_nTypeFooting = src.m_nTypeFooting;
  m_nAuxOption = src.m_nAuxOption;
  m_nTypePile = src.m_nTypePile;
  m_nTypePileArrange = src.m_nTypePileArrange;
  m_nAuxValue1 = src.m_nAuxValue1;
  m_nAuxValue2 = src.m_nAuxValue2;
  m_dCountPileX = src.m_dCountPileX;
  m_dSpacePileX = src.m_dSpacePileX;
  m_dCountPileY = src.m_dCountPileY;
  m_dSpacePileY = src.m_dSpacePileY;
  m_dLenFootingX1 = src.m_dLenFootingX1;
  m_dLenFootingX2 = src.m_dLenFootingX2;
  m_dLenFootingX3 = src.m_dLenFootingX3;
  m_dLenFootingY1 = src.m_dLenFootingY1;
  m_dLenFootingY2 = src.m_dLenFootingY2;
  m_dLenFootingY3 = src.m_dLenFootingY3;
  m_dEdgePileLeft = src.m_dEdgePileLeft;
  m_dEdgePileRight = src.m_dEdgePileRight;
  m_dEdgePileBottom = src.m_dEdgePileBottom;
  m_dEdgePileTop = src.m_dEdgePileTop;
  m_dSpacePileOct = src.m_dSpacePileOct;
  m_dEdgePileOct = src.m_dEdgePileOct;
  m_dThickGrout = src.m_dThickGrout;
  m_dThickFooting = src.m_dThickFooting;
  m_dLenPile = src.m_dLenPile;
  m_dDepthFooting = src.m_dDepthFooting;
  m_dAuxValue1 = src.m_dAuxValue1;
  m_dAuxValue2 = src.m_dAuxValue2;
  m_dDisBaseX = src.m_dDisBaseX;
  m_dDisBaseY = src.m_dDisBaseY;
  m_dSizePileX = src.m_dSizePileX;
  m_dSizePileY = src.m_dSizePileY;
  m_arrFreeFooting = src.m_arrFreeFooting;
  m_arrPosPileUser = src.m_arrPosPileUser;
  m_arrAuxPos3 = src.m_arrAuxPos3;
  m_arrPosPedestal = src.m_arrPosPedestal;
  m_arrSizePedestal = src.m_arrSizePedestal;
  m_arrTypePedestal = src.m_arrTypePedestal;
  m_arrHeightPedestal = src.m_arrHeightPedestal;
  m_arrAnglePedestal = src.m_arrAnglePedestal;
  return *this;
}

CQzEntityObj* CQzEttCompFoundation::Copy(int add) {
  auto* copy = new CQzEttCompFoundation(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

void CQzEttCompFoundation::Move(const CVector& move) {
  m_vBasePoint = MoveAPoint(m_vBasePoint, move);
  ForEachChild([&move](CQzEntityObj* child) { child->Move(move); });
}

void CQzEttCompFoundation::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vBasePoint = m_vBasePoint.Rotate(centre, axis, cosSin);
  m_dAngle = qz::TurnAngle(cosSin) * kDegreesPerRadian;
  ForEachChild([&](CQzEntityObj* child) { child->Rotate(centre, axis, cosSin); });
}

void CQzEttCompFoundation::GetSnapMoveAllPointArray(CVectorArray& points) {
  if (m_arrPosPedestal.GetSize() == 0) {
    points.Add(GetBasePointReal());
    return;
  }
  for (int i = 0; i < m_arrPosPedestal.GetSize(); ++i) {
    if (!HasPedestal(i)) continue;
    CVector top = PedestalCentre(i);
    top.z = m_vBasePoint.z + PedestalHeight(i) - m_dThickGrout - m_dDepthFooting;
    points.Add(top);
  }
}

// ---------------------------------------------------------------------------
// Record

void CQzEttCompFoundation::Serialize(CArchive& ar) {
  CQzEttComponent::Serialize(ar);
  int schema = kFoundationSchema;
  qz::Exchange(ar, schema, m_sFoundationName, m_vBasePoint, m_dAngle);
  m_arrAuxPos.Serialize(ar);
  m_arrAuxPos2D.Serialize(ar);
  m_arrAuxValue.Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<int>(m_vecAuxOutline.size());
    for (CVectorArray& outline : m_vecAuxOutline) outline.Serialize(ar);
  } else {
    int outlines = 0;
    ar >> outlines;
    ar.CheckCount(outlines, kMinListBytes);
    m_vecAuxOutline.clear();
    // Each list is read before the next is made: the vector grows only with
    // the data read.
    for (int i = 0; i < outlines; ++i) m_vecAuxOutline.emplace_back().Serialize(ar);
  }
  qz::Exchange(ar, m_nAuxFlag, m_nTypeFooting, m_nAuxOption, m_nTypePile, m_nTypePileArrange, m_nAuxValue1,
               m_nAuxValue2);
  qz::Exchange(ar, m_dCountPileX, m_dSpacePileX, m_dCountPileY, m_dSpacePileY);
  qz::Exchange(ar, m_dLenFootingX1, m_dLenFootingX2, m_dLenFootingX3, m_dLenFootingY1, m_dLenFootingY2, m_dLenFootingY3,
               m_dEdgePileLeft, m_dEdgePileRight, m_dEdgePileBottom, m_dEdgePileTop, m_dSpacePileOct, m_dEdgePileOct,
               m_dThickGrout, m_dThickFooting, m_dLenPile, m_dDepthFooting, m_dAuxValue1, m_dAuxValue2);
  qz::Exchange(ar, m_dSizePileX, m_dSizePileY);
  m_arrFreeFooting.Serialize(ar);
  m_arrPosPileUser.Serialize(ar);
  m_arrAuxPos3.Serialize(ar);
  m_arrPosPedestal.Serialize(ar);
  m_arrSizePedestal.Serialize(ar);
  m_arrTypePedestal.Serialize(ar);
  m_arrHeightPedestal.Serialize(ar);
  qz::Exchange(ar, m_stInfo.m_dInfoValue1, m_stInfo.m_dInfoValue2, m_stInfo.m_dInfoValue3, m_stInfo.m_dInfoValue4,
               m_stInfo.m_dInfoValue5, m_stInfo.m_dInfoValue6);
  m_arrTypePedestal.Serialize(ar);
  m_arrHeightPedestal.Serialize(ar);
  qz::Exchange(ar, m_dDisBaseX, m_dDisBaseY);
  if (schema > 0) {
    qz::Exchange(ar, m_bExistPile);
    m_arrAnglePedestal.Serialize(ar);
  }
}
