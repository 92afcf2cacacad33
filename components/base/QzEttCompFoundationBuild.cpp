// CQzEttCompFoundation's composition: pedestals with their grout, the
// footing, the piles and the label, and the same parts as DGN solids.
//
// Levels: Zt = BP.z - m_dDepthFooting is the footing's top face and every
// pedestal's foot, Zp = Zt - t its bottom face and every pile's head. An
// angular pedestal's concrete rises to Zt + H - g under its grout (up to
// Zt + H); a circular one, without grout, to Zt + H.
#include <cmath>

#include "components/base/QzEttCompFoundation.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"

namespace {

const CVector kDown(0, 0, -1);
constexpr double kSamePoint = 1e-10;

// The offset mode that lays a plate from the outline downward: the outline
// is its top face whichever way it winds.
LONG DownwardMode(const CVectorArray& outline) { return outline.GetNormal(0).z <= 0.0 ? 0 : 2; }

// Marks the composition's children are found by ("Pedetal" as the system
// has always spelt it).
const char kMarkPedestal[] = "Pedetal";
const char kMarkGrout[] = "Pedestal Grout";
const char kMarkFooting[] = "Footing";
const char kMarkPile[] = "Pile";

// The outline without the points that repeat the one before (and without a
// last point that repeats the first): a closed footing outline, or the
// doubled corners of an octagon without flat edges, would give a plate
// edges of no length, and so no solid.
CVectorArray DistinctPoints(const CVectorArray& outline) {
  CVectorArray out;
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
    const CVector p = outline.GetAt(i);
    if (out.GetSize() == 0 || !CQzEntityObj::EQUAL_Vec(p, out.GetAt(out.GetSize() - 1), kSamePoint)) out.Add(p);
  }
  while (out.GetSize() > 1 && CQzEntityObj::EQUAL_Vec(out.GetAt(out.GetSize() - 1), out.GetAt(0), kSamePoint)) {
    out.RemoveAt(out.GetSize() - 1);
  }
  return out;
}

// The exchange value of the foundation's plates.
constexpr int kConcreteZrtCode = 5;
constexpr int kPileArcSteps = 16;

}  // namespace

void CQzEttCompFoundation::ComposeComponent(int history) {
  if (m_pManage == nullptr) return;
  // One group: the old children go and the new ones come in one undo step.
  m_pManage->SetHistoryStart();
  DeleteChildEtts(history);
  DeleteCallList(-1);
  CreatePedestal(history);
  CreateFooting(history);
  if (m_bExistPile != 0) CreatePile(history);
  CreateText(history);
  m_pManage->SetHistoryEnd();
  SetPropChild();
}

void CQzEttCompFoundation::AttachConcrete(CQzEttPlate* plate, const char* mark, int history) {
  plate->m_nMaterial = CQzEttPlate::MATERIAL_CONCRETE;
  plate->m_nZrtCode = kConcreteZrtCode;
  plate->SetEntityMark(mark);
  AttachEtt(plate, history, 1);
  plate->CreateCallList(-1);
}

void CQzEttCompFoundation::CreatePedestal(int history) {
  const double g = m_dThickGrout;
  for (int i = 0; i < m_arrPosPedestal.GetSize(); ++i) {
    if (!HasPedestal(i)) continue;
    const CDPoint size = PedestalSize(i);
    if (size.x == 0.0 && size.y == 0.0) continue;  // the next pedestal keeps its index
    CVectorArray directions;
    GetArrDirGrout(i, directions);
    CVectorArray outer;
    CVectorArray inner;
    GetArrPedestal(i, outer, inner);
    const bool circle = PedestalShape(i) == PEDESTAL_CIRCLE;
    double h = PedestalHeight(i) - g;
    if (circle) {
      // No grout on a circle: its concrete reaches the full height.
      h = PedestalHeight(i);
      outer.Move(CVector(0, 0, g));
      inner.Move(CVector(0, 0, g));
    }
    auto* pedestal = new CQzEttPlate();
    pedestal->SetArray(outer, h, DownwardMode(outer));
    if (inner.GetSize() > 1) {
      // A hollow circle: the ring at mid-height as an outline hole.
      inner.Move(CVector(0, 0, -h / 2.0));
      CQzHole hole;
      hole.m_nType = CQzHole::HOLE_OUTLINE;
      hole.m_arrVertex = inner;
      pedestal->m_arrPlateHole.Add(hole);
    }
    AttachConcrete(pedestal, kMarkPedestal, history);
    if (circle) continue;
    // The grout: the pedestal's top outline and, g higher, each point moved
    // inward along its direction.
    const double reach = g / std::cos(M_PI / 4.0);
    CVectorArray top;
    for (INT_PTR j = 0; j < outer.GetSize() && j < directions.GetSize(); ++j) {
      top.Add(outer.GetAt(j) + directions.GetAt(j) * reach + CVector(0, 0, g));
    }
    auto* grout = new CQzEttPlate();
    grout->SetArray(outer, top);
    grout->SetPlateInfo();
    AttachConcrete(grout, kMarkGrout, history);
  }
}

void CQzEttCompFoundation::CreateFooting(int history) {
  CVectorArray closed;
  GetArrFooting(closed);
  const CVectorArray outline = DistinctPoints(closed);
  auto* footing = new CQzEttPlate();
  footing->SetArray(outline, m_dThickFooting, DownwardMode(outline));
  AttachConcrete(footing, kMarkFooting, history);
}

void CQzEttCompFoundation::PileOutline(const CVector& head, const CVector& x, const CVector& y,
                                       CVectorArray& outline) {
  outline.RemoveAll();
  if (IsRectPile()) {
    const CVector w = x * (m_dSizePileX / 2.0);
    const CVector d = y * (m_dSizePileY / 2.0);
    for (const CVector& p : {head - w - d, head - w + d, head + w + d, head + w - d}) outline.Add(p);
    return;
  }
  // 16 points from +y, clockwise from above.
  CVectorArray ends;
  GenArc3DPos(head, kDown, head + CVector(0, m_dSizePileX / 2.0, 0), 360.0, kPileArcSteps, outline, ends);
}

void CQzEttCompFoundation::CreatePile(int history) {
  CVectorArray heads;
  GetPosPile(heads);
  const CDPoint a = CDPoint::FromDegree(m_dAngle);
  const CVector x(a.x, a.y, 0);
  const CVector y(-a.y, a.x, 0);
  for (INT_PTR i = 0; i < heads.GetSize(); ++i) {
    CVectorArray outline;
    PileOutline(heads.GetAt(i), x, y, outline);
    auto* pile = new CQzEttPlate();
    pile->SetArray(outline, m_dLenPile, 0);
    AttachConcrete(pile, kMarkPile, history);
  }
}

void CQzEttCompFoundation::CreateText(int history) {
  auto* text = new CQzEttText();
  AttachEtt(text, history, 1);
  text->SetText(m_sFoundationName);
  text->SetPos(GetBasePointReal());
  text->SetAngleDegreee(0.0);
  text->SetDir(CVector(1, 0, 0));
  text->SetTextHeight(0.2);
  text->SetLineHeight(0.2);
  text->SetDrawColor(0.0, 0.0, 0.0);
  text->SetDrawTextColor(CVector(0, 0, 1));
  text->m_bModify = TRUE;
  text->SetUseDepth(0);
  text->SetBoundLine(0);
  text->SetLinkLine(0);
  text->CreateCallList(-1);
}

// ---------------------------------------------------------------------------
// DGN

void CQzEttCompFoundation::CreateDGN(dgn::IDgnFile* file, UINT model, UINT level) {
  if (file == nullptr || m_pManage == nullptr) return;
  // Every pedestal over its full height from its outline at Zt + H - g:
  // no grout, hole or raise of the circle.
  for (int i = 0; i < m_arrPosPedestal.GetSize(); ++i) {
    if (!HasPedestal(i)) continue;
    CVectorArray outer;
    CVectorArray inner;
    GetArrPedestal(i, outer, inner);
    m_pManage->InsertDGN_Extrude(file, model, level, outer, kDown, PedestalHeight(i));
  }
  CVectorArray outline;
  GetArrFooting(outline);
  m_pManage->InsertDGN_Extrude(file, model, level, outline, kDown, m_dThickFooting);
  if (m_bExistPile == 0) return;
  CVectorArray heads;
  GetPosPile(heads);
  for (INT_PTR i = 0; i < heads.GetSize(); ++i) {
    const CVector head = heads.GetAt(i);
    if (!IsRectPile()) {
      m_pManage->InsertDGN_Extrude_Pipe(file, model, level, head, head - CVector(0, 0, m_dLenPile),
                                        m_dSizePileX / 2.0, nullptr);
      continue;
    }
    // Square piles axis-parallel here, whatever the plan angle.
    PileOutline(head, CVector(1, 0, 0), CVector(0, 1, 0), outline);
    m_pManage->InsertDGN_Extrude(file, model, level, outline, kDown, m_dLenPile);
  }
}
