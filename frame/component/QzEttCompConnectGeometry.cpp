// The connection's geometry queries: the members and connections at its
// frame vertex, the further reference slots, plate tests and splitting, the
// node two members share and the characteristic points of a section
// outline at a member's end.
#include <cmath>
#include <vector>

#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/Angles.h"
#include "geometry/PlanLines.h"
#include "geometry/PlanMath.h"
#include "geometry/PointArrayOps.h"
#include "platform/afx/MapEntries.h"
#include "platform/karto/solid/ObVector3d.h"

namespace {

constexpr double kSamePoint = 0.001;
// Directions under 60 degrees apart, and the far ends of members.
constexpr double kLooseTolerance = 1.0;
// The classification codes of the members a connection meets.
constexpr LONG kGirder = 3, kCantilever = 4, kBeam = 5;
// The division reads outline vertices 2, 3, 6 and 7 and rewrites the others by position, so a
// horizontal plate needs all eight; of the vertical plate's top it reads vertices 0, 2 and 3.
constexpr INT_PTR kHorzPlateVertices = 8;
constexpr INT_PTR kVertPlateVertices = 4;

CDPoint Plan(const CVector& v) { return CDPoint(v.x, v.y); }

bool IsBeamRole(LONG code) { return code == kGirder || code == kCantilever || code == kBeam; }

// The end of m that is not at the vertex (its end when its start is).
CVector FarEnd(const CQzEttElement& m, const CVector& vertex) {
  // The loose tolerance lets a start that is slightly off the vertex still count as being there.
  const CVector stt = m.GetPosStt(TRUE, FALSE);
  return CQzEntityObj::EQUAL_Vec(stt, vertex, kLooseTolerance) ? m.GetPosEnd(TRUE, FALSE) : stt;
}

}  // namespace

void CQzEttCompConnect::GetArrBeamAtConnection(CElementArray& result) {
  if (m_pManage == nullptr) return;
  const CVector v = m_vVertexAtFrame;
  // Both paths below go through this test, so the index may offer candidates that are merely near;
  // role and end position are decided here.
  auto test = [&](CQzEttElement* m) {
    if (m == nullptr || !IsBeamRole(m->GetShapeType())) return;
    if (EQUAL_Vec(m->GetPosStt(TRUE, FALSE), v, kSamePoint) || EQUAL_Vec(m->GetPosEnd(TRUE, FALSE), v, kSamePoint)) {
      result.Add(m);
    }
  };
  // The order of the candidates matters to SetElementReferenceAround, where a later beam replaces
  // an earlier one in the same slot.
  if (const qz::OptimizingQueryIndex* index = qz::OptimizingQueryIndex::Of(*m_pManage)) {
    std::vector<CQzEttElement*> near;
    index->MemberEndsNear(v, near);
    for (CQzEttElement* m : near) test(m);
    return;
  }
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEttType[ENT_ELEMENT])) {
    test(dynamic_cast<CQzEttElement*>(static_cast<CQzEntityObj*>(value)));
  }
}

void CQzEttCompConnect::SetElementReferenceAround() {
  auto* c = dynamic_cast<CQzEttElement*>(GetEntityOfReference(1));
  if (c == nullptr) return;
  // This must come before the search for beams, which reads the frame vertex from the field. Going
  // through the setter also keeps an open query index in step.
  SetVertexAtFrame(m_bConnectedAtStt ? c->GetPosStt(TRUE, FALSE) : c->GetPosEnd(TRUE, FALSE));
  const CVector vertex = m_vVertexAtFrame;
  CElementArray beams;
  GetArrBeamAtConnection(beams);
  const CVector farC = FarEnd(*c, vertex);
  for (INT_PTR i = 0; i < beams.GetSize(); ++i) {
    CQzEttElement* m = beams.GetAt(i);
    // The connected member has an end at the vertex itself, so the search can return it.
    if (m == c) continue;
    // Two unit directions 60 degrees apart differ by a vector of length 1, which is how a
    // tolerance of 1.0 becomes the angle limit. A beam accepted here is not tested for its side as
    // well.
    if (EQUAL_BothDirVec(m->GetDirection(TRUE), c->GetDirection(TRUE), kLooseTolerance)) {
      SetEntityOfReference(m, 2);
      continue;
    }
    // The path runs from the connected member's far end through the vertex to the other beam's far
    // end. Coming from (-10, 0) to (0, 0), a beam ending at (0, -10) turns clockwise and goes to
    // slot 4, one ending at (0, 10) goes to slot 3.
    const int turn = GetTurnDirection(Plan(farC), Plan(vertex), Plan(FarEnd(*m, vertex)));
    SetEntityOfReference(m, turn == -1 ? 4 : 3);
  }
}

double CQzEttCompConnect::GetGapBetweenElmCurAndElmMatch(CQzEttElement* current, CQzEttElement* match) {
  if (current == nullptr || match == nullptr) return 0.0;
  // Positive when the match is deeper: a match of 400 against a current member of 300 gives 100.
  return match->GetHeightSection() - current->GetHeightSection();
}

int CQzEttCompConnect::IsHorzPlate(CQzEttPlate* plate) {
  if (plate == nullptr) return 0;
  const CVectorArray& top = plate->GetTopArray();
  if (top.GetSize() < 3) return 0;
  const CVector n = GetTriangleNormal(top.GetAt(0), top.GetAt(1), top.GetAt(2), TRUE);
  // Both signs are accepted because the outline may run either way round. Points after the third
  // have no influence.
  return n == CVector(0, 0, 1) || n == CVector(0, 0, -1) ? 1 : 0;
}

int CQzEttCompConnect::CheckCollision(CConnectArray* connections, CQzEttPlate* plate, double tolerance,
                                      double& overlap, int horizontal, int vertical, CPlateArray* hits) {
  if (plate == nullptr || connections == nullptr) return 0;
  for (INT_PTR i = 0; i < connections->GetSize(); ++i) {
    CQzEttCompConnect* other = connections->GetAt(i);
    if (other == this) continue;
    const int result = CheckCollision(other, plate, tolerance, overlap, horizontal, vertical, hits);
    // The search ends at the first connection that collides, so hits holds plates of that
    // connection and none from the later ones in the list.
    if (result != 0) return result;
  }
  return 0;
}

int CQzEttCompConnect::CheckCollision(CQzEttCompConnect* other, CQzEttPlate* plate, double tolerance,
                                      double& overlap, int horizontal, int vertical, CPlateArray* hits) {
  if (other == nullptr || plate == nullptr || m_pManage == nullptr || m_pManage->m_pOptimizing == nullptr) return 0;
  CQzOptimizing& optimizing = *m_pManage->m_pOptimizing;
  // The solid of the tested plate is built once, compared with every eligible child and deleted
  // after the loop; this function owns it.
  CObVector3d* a = optimizing.CreateObVector3d(plate);
  int result = 0;
  other->ForEachChild([&](CQzEntityObj* child) {
    if (!child->is(ENT_PLATE)) return;
    auto* p = dynamic_cast<CQzEttPlate*>(child);
    if (p == nullptr || p->GetTopArray().GetSize() <= 2 || p->GetBottomArray().GetSize() <= 2) return;
    const bool level = IsHorzPlate(p) != 0;
    // With both flags zero no child passes, and the result is 0.
    if (!((horizontal != 0 && level) || (vertical != 0 && !level))) return;
    CObVector3d* b = optimizing.CreateObVector3d(p);
    // A hit does not end the visit: the remaining children are still tested so that hits is
    // complete, and overlap is handed to each of those tests too.
    if (a != nullptr && b != nullptr && optimizing.IsCollisionPlate(a, b, tolerance, overlap)) {
      if (hits != nullptr) hits->Add(p);
      result = 1;
    }
    delete b;
  });
  delete a;
  return result;
}

void CQzEttCompConnect::GetArrConnectAtColumnPos(CConnectArray* result) {
  if (result == nullptr) return;
  result->RemoveAll();
  auto* main = dynamic_cast<CQzEttElement*>(GetEntityOfReference(0));
  // Slot 1 is left out because it holds the member this connection joins itself. Two slots holding
  // the same member would add the same connection twice.
  for (int slot = 2; slot <= 4; ++slot) {
    auto* member = dynamic_cast<CQzEttElement*>(GetEntityOfReference(slot));
    if (main == nullptr || member == nullptr) continue;
    if (CQzEttCompConnect* c = GetConnection(main, member)) result->Add(c);
  }
}

void CQzEttCompConnect::GetArrConnectAtPos(CConnectArray* result, CVector point) {
  if (result == nullptr) return;
  result->RemoveAll();
  if (m_pManage == nullptr) return;
  // The type check comes first, so other kinds of connection at the same point are left out on
  // both the index path and the walk.
  auto test = [&](CQzEntityObj* e) {
    if (!e->is(ENT_COMPBTOB) && !e->is(ENT_COMPBTOCWEB) && !e->is(ENT_COMPBTOCFLANGE)) return;
    auto* c = dynamic_cast<CQzEttCompConnect*>(e);
    if (c != nullptr && EQUAL_Vec(c->GetVertexAtFrame(), point, kSamePoint)) result->Add(c);
  };
  if (const qz::OptimizingQueryIndex* index = qz::OptimizingQueryIndex::Of(*m_pManage)) {
    std::vector<CQzEttCompConnect*> near;
    index->ConnectionsNear(point, near);
    for (CQzEttCompConnect* c : near) test(c);
    return;
  }
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) test(static_cast<CQzEntityObj*>(value));
}

void CQzEttCompConnect::DivideHorzPlateByVertPlate(CQzEttPlate* horizontal, CQzEttPlate* vertical, double gap,
                                                   CQzEttPlate* piece1, CQzEttPlate* piece2) {
  if (horizontal == nullptr || vertical == nullptr || piece1 == nullptr || piece2 == nullptr) return;
  const CVectorArray& top = horizontal->GetTopArray();
  const CVectorArray& vTop = vertical->GetTopArray();
  const CVectorArray& vBottom = vertical->GetBottomArray();
  if (top.GetSize() < kHorzPlateVertices || vTop.GetSize() < kVertPlateVertices || vBottom.GetSize() < 1) return;
  // The plan directions are e from vertex 3 to 2, f from vertex 6 to 7, and g along the vertical
  // plate's top from vertex 2 to 3.
  const CDPoint e = (Plan(top.GetAt(2)) - Plan(top.GetAt(3))).Unit();
  const CDPoint f = (Plan(top.GetAt(7)) - Plan(top.GetAt(6))).Unit();
  const CDPoint g = (Plan(vTop.GetAt(3)) - Plan(vTop.GetAt(2))).Unit();
  // Averaging a top vertex with its bottom partner gives a point at mid-thickness, from which each
  // face lies half a thickness away along e. With m at x = 100, e = (1, 0) and a thickness of 10,
  // face1 passes x = 105 and face2 x = 95.
  const CDPoint m = Plan((vTop.GetAt(0) + vBottom.GetAt(0)) / 2.0);
  const double t = vertical->m_dThickness;
  const CDPoint face1 = qz::Add(m, e * (t / 2.0)), face2 = m - e * (t / 2.0);
  CDPoint f1, f2, f1b, f2b;
  // All four crossings are found before either piece is written, so a failure leaves both pieces
  // as they were.
  if (!GetCrossLineToLine(face1, g, Plan(top.GetAt(3)), e, &f1) ||
      !GetCrossLineToLine(face2, g, Plan(top.GetAt(3)), e, &f2) ||
      !GetCrossLineToLine(face1, g, Plan(top.GetAt(6)), f, &f1b) ||
      !GetCrossLineToLine(face2, g, Plan(top.GetAt(6)), f, &f2b)) {
    return;  // faces along the plate's edges cut nothing
  }
  const double z = top.GetAt(0).z;
  auto at = [z](CDPoint p) { return CVector(p.x, p.y, z); };
  const CVector e3(e.x, e.y, 0), g3(g.x, g.y, 0);
  const CDPoint ge = (g - e).Unit(), eg = qz::Add(e, g).Unit();
  const CVector ge3(ge.x, ge.y, 0), eg3(eg.x, eg.y, 0);

  *piece1 = *horizontal;
  *piece2 = *horizontal;
  CVectorArray& top1 = piece1->GetTopArray();
  CVectorArray& top2 = piece2->GetTopArray();
  const CDPoint corner = Plan(top.GetAt(3));
  CDPoint nearF = f2, farF = f1;
  // With vertex 3 at (0, 0) and g = (0, 1), the crossings are f1 = (105, 0) and f2 = (95, 0), so
  // nearF is f2 and no swap is made.
  if (!((f1 - corner).GetLength() > (f2 - corner).GetLength())) std::swap(nearF, farF);
  // Piece 1 keeps the original vertices 3 to 5; its vertices 0 to 2 are set at distance gap around
  // nearF, which clips the corner. With gap 20 they are (95, 20), about (80.9, 14.1), and (75, 0).
  top1.SetAt(0, at(nearF) + g3 * gap);
  top1.SetAt(1, at(nearF) + ge3 * gap);
  top1.SetAt(2, at(nearF) - e3 * gap);
  // Piece 2 mirrors this around farF and keeps vertices 0 to 2. In the same example its vertices 3
  // to 5 become (125, 0), about (119.1, 14.1), and (105, 20).
  top2.SetAt(3, at(farF) + e3 * gap);
  top2.SetAt(4, at(farF) + eg3 * gap);
  top2.SetAt(5, at(farF) + g3 * gap);
  const CDPoint corner6 = Plan(top.GetAt(6));
  auto setPlan = [](CVectorArray& points, int i, CDPoint p) {
    CVector v = points.GetAt(i);
    v.x = p.x;
    v.y = p.y;
    points.SetAt(i, v);
  };
  // On the opposite edge one vertex of each piece moves to a face crossing, keeping its height.
  // With vertex 6 at (0, 200) the crossings are 95 and 105 away, so the else branch applies: piece
  // 1 ends at (95, 200) in vertex 7 and piece 2 starts at (105, 200) in vertex 6.
  if ((f2b - corner6).GetLength() >= (f1b - corner6).GetLength()) {
    setPlan(top1, 6, f2b);
    setPlan(top2, 7, f1b);
  } else {
    setPlan(top1, 7, f2b);
    setPlan(top2, 6, f1b);
  }
  // The copied bottoms still follow the undivided plate, so they are reset once the tops are
  // final.
  for (CQzEttPlate* piece : {piece1, piece2}) {
    const CVector down = CVector(0, 0, 1) * piece->m_dThickness;
    for (INT_PTR i = 0; i < piece->GetBottomArray().GetSize(); ++i) piece->SetArrayBottom(static_cast<LONG>(i), down);
  }
}

long CQzEttCompConnect::GetMidPos(CQzEttElement* a, CQzEttElement* b, CVector& position) {
  // The position is left untouched here, although the result 4 is the same as for an end node.
  if (a == nullptr || b == nullptr) return 4;
  const LONG sa = a->GetIndexJointStt(), ea = a->GetIndexJointEnd();
  const LONG sb = b->GetIndexJointStt(), eb = b->GetIndexJointEnd();
  // Nodes are compared by joint index, not by coordinates. The start of a is tested first, so it
  // wins when the members share both nodes.
  if (sa == sb || sa == eb) {
    position = a->GetPosStt(FALSE, FALSE);
    return sa == sb ? 1 : 2;
  }
  position = a->GetPosEnd(FALSE, FALSE);
  return ea == sb ? 3 : 4;
}

CVector CQzEttCompConnect::GetPosSectionPoint(CQzEttElement* member, int atStart, long side, long part,
                                              int ignoreCutback) {
  if (member == nullptr || member->GetSection() == nullptr) return CVector();
  const BOOL start = atStart != 0 ? TRUE : FALSE;
  // The outline is held in a local array, so the cutback shift below does not alter the member.
  CVectorArray p = member->GetSectionVertexArr(start);
  const double c = member->GetLengthCutback(start);
  if (c != 0.0 && ignoreCutback == 0) {
    // Both end directions are negated to point out of the member, and the absolute value makes the
    // sign of the cutback irrelevant.
    const CVector out = (start ? -member->GetDirStt(TRUE) : -member->GetDirEnd(TRUE)) * std::fabs(c);
    for (INT_PTR i = 0; i < p.GetSize(); ++i) p.SetAt(i, p.GetAt(i) + out);
  }
  const int type = member->GetSection()->GetSectionType();
  // The highest outline vertex each type's table names.
  const INT_PTR needed = type == SECTION_HB || type == SECTION_C1 ? 8 : type == SECTION_L1 ? 6 : 0;
  // This check keeps the fixed vertex numbers below within the outline.
  if (needed == 0 || p.GetSize() < needed) return CVector();
  auto P = [&p](int i) { return p.GetAt(i); };
  // A part other than -1, 0 or 1 leaves both points at zero, so each side then yields the zero
  // vector.
  CVector j, k;
  if (type == SECTION_HB) {
    if (part == -1) j = P(6), k = P(1);
    else if (part == 0) j = (P(6) + P(7)) / 2.0, k = (P(0) + P(1)) / 2.0;
    else if (part == 1) j = P(7), k = P(0);
  } else if (type == SECTION_C1) {
    if (part == -1) j = P(1), k = P(0);
    else if (part == 0) j = (P(1) + P(2)) / 2.0, k = (P(0) + P(7)) / 2.0;
    else if (part == 1) j = P(2), k = P(7);
  } else {
    const CVector leg = P(3) - P(4);
    // An angle's outline has no vertex opposite its corner, so q completes the parallelogram: with
    // vertices 3, 4 and 5 at (10, 0), (0, 0) and (0, 5), q is (10, 5).
    const CVector q = P(5) + leg.Unit() * leg.GetLength();
    if (part == -1) j = P(5), k = P(4);
    else if (part == 0) j = (P(5) + q) / 2.0, k = (P(4) + P(3)) / 2.0;
    else if (part == 1) j = q, k = P(3);
  }
  // At equal heights both this line and the next return k, so the higher and the lower point are
  // then the same.
  if (side == 1) return j.z > k.z ? j : k;
  if (side == -1) return j.z >= k.z ? k : j;
  if (side == 0) return (j + k) / 2.0;
  return CVector();
}
