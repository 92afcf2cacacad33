// The component's member builders in a test model, with the undo history
// read back: straight and curved members, corner joins, fillets between
// members, the fillet geometry, the nearest-member search and the
// local-frame helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/component/QzEttComponent.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "platform/win/MessageBox.h"

namespace {

// The three checks are non-fatal, so one failing point reports each coordinate that is off.
void ExpectNear(const CVector& a, const CVector& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class BuildMember : public ::testing::Test {
 protected:
  BuildMember() {
    component = new CQzEttComponent(&model);
    model.AddEtt(component, 0, 0);
    // Width 0.2, height 0.4, and a web of 0.01 in the last argument; the face and edge tests below
    // derive their expected distances from these. The component's origin is left alone here, and
    // tests that need another one set it themselves.
    h = model.AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
  }
  // The argument is a count taken with Records() before the call under test, which keeps records
  // from the set-up out of the comparison.
  std::vector<LONG> ActionsSince(INT_PTR from) const {
    std::vector<LONG> out;
    for (INT_PTR i = from; i < model.m_arrHistory.GetSize(); ++i)
      out.push_back(static_cast<CQzHistory*>(model.m_arrHistory.GetAt(i))->m_nAction);
    return out;
  }
  INT_PTR Records() const { return model.m_arrHistory.GetSize(); }
  // A member from a to b (model points: the component's origin is 0).
  CQzEttElement* Beam(const CVector& a, const CVector& b, CString mark = "BEAM") {
    // SetBeam adds the component's origin to both points, so a test that moves the origin must
    // call this helper before doing so or allow for the shift.
    return component->SetBeam(h, mark, a, b, 0.0, 0.0, 0.0);
  }
  // The result follows the order of the model's map, which is not the order of creation. Callers
  // pick members out by mark or handle, not by their place in the vector.
  static std::vector<CQzEntityObj*> OfKind(CQzEttManage& m, TYPE_ENTITY_OBJ kind) {
    std::vector<CQzEntityObj*> out;
    for (POSITION pos = m.m_mapEtt.GetStartPosition(); pos != nullptr;) {
      void* key = nullptr;
      void* value = nullptr;
      m.m_mapEtt.GetNextAssoc(pos, key, value);
      if (static_cast<CQzEntityObj*>(value)->is(kind)) out.push_back(static_cast<CQzEntityObj*>(value));
    }
    return out;
  }

  CQzEttManage model{0, 0};
  CQzEttComponent* component;
  CQzSection* h;
  // Records the message boxes raised during a test, so that their texts and types can be checked
  // afterwards.
  qz::MessageBoxScript boxes;
};

TEST_F(BuildMember, StraightMembers) {
  component->m_vLocalOrigin = CVector(10, 20, 30);
  const LONG entities = model.GetCountAllEtt();
  // A member whose start and end coincide is refused with null, and neither an entity nor an undo
  // record is left behind.
  EXPECT_EQ(component->SetBeam(h, "B", CVector(1, 2, 3), CVector(1, 2, 3), 0, 0.1, 0.1), nullptr);
  EXPECT_EQ(model.GetCountAllEtt(), entities);
  EXPECT_EQ(Records(), 0);

  // Must be set before the member is built, since the builder gives the new member the model's
  // default block name.
  model.m_sDefaultBlockName = "BLOCK-A";
  CQzEttElement* e = component->SetBeam(h, "B1", CVector(0, 0, 0), CVector(5, 0, 0), 0, 0.1, 0.2);
  ASSERT_NE(e, nullptr);
  // Each cutback is one group of its length record and its cutback action.
  EXPECT_EQ(ActionsSince(0), (std::vector<LONG>{CQzHistory::ACTION_CREATE, CQzHistory::ACTION_CHANGECUTBACKLENGTH,
                                                CQzHistory::ACTION_CUTBACK, CQzHistory::ACTION_CHANGECUTBACKLENGTH,
                                                CQzHistory::ACTION_CUTBACK}));
  // With both flags FALSE the cutbacks are left out: the end reads 15 although 0.2 is cut off
  // there.
  ExpectNear(e->GetPosStt(FALSE, FALSE), CVector(10, 20, 30));
  ExpectNear(e->GetPosEnd(FALSE, FALSE), CVector(15, 20, 30));
  EXPECT_DOUBLE_EQ(e->GetLengthCutback(TRUE), 0.1);
  EXPECT_DOUBLE_EQ(e->GetLengthCutback(FALSE), 0.2);
  EXPECT_EQ(e->GetSection(), h);
  EXPECT_EQ(e->GetEntityMark(), "B1");
  EXPECT_EQ(e->m_sBlockName, "BLOCK-A");
  EXPECT_EQ(e->m_nParent, component->m_nHandle);
  EXPECT_EQ(model.GetElement(e->m_nIndex), e) << "filed under its own index";
  EXPECT_EQ(component->GetEntityCount(), 1);

  // The rotated form: both ends turned a quarter about z through the origin.
  CQzEttElement* turned = component->SetBeam(h, "B2", CVector(1, 0, 0), CVector(2, 0, 0), CVector(0, 0, 0),
                                             CVector(0, 0, 2), M_PI / 2, 0, 0, 0);
  ASSERT_NE(turned, nullptr);
  // The turn is done in local coordinates and the origin is added afterwards: (1, 0, 0) turns to
  // (0, 1, 0) and lands at (10, 21, 30). Adding the origin first would have given (-20, 11, 30).
  // The axis vector has length 2, so it need not be a unit vector.
  ExpectNear(turned->GetPosStt(FALSE, FALSE), CVector(10, 21, 30));
  ExpectNear(turned->GetPosEnd(FALSE, FALSE), CVector(10, 22, 30));
}

TEST_F(BuildMember, TheSectionIndexMustLieInTheList) {
  CQzSection* second = model.AddSection("C-200", SECTION_C1, 0.08, 0.2, 0.01, 0.0075);
  // An index of -1 stands for the last section in the list, here the one just added as index 1.
  CQzEttElement* last = component->SetBeam(-1, "L", CVector(0, 0, 0), CVector(1, 0, 0), 0, 0, 0);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetSection(), second);
  EXPECT_EQ(component->SetBeam(0, "F", CVector(0, 0, 0), CVector(1, 0, 0), 0, 0, 0)->GetSection(), h);
  const LONG entities = model.GetCountAllEtt();
  const INT_PTR records = Records();
  // With two sections, 2 is the first index past the end. The counts taken just before are
  // compared at the end of the test, so they cover this refusal as well.
  EXPECT_EQ(component->SetBeam(2, "P", CVector(0, 0, 0), CVector(1, 0, 0), 0, 0, 0), nullptr);

  CQzEttManage empty(0, 0);
  // This component is only pointed at the second model and not filed in it, so the entity count
  // there must still be 0 after both refusals. Without sections, even -1 has nothing to select.
  CQzEttComponent c(&empty);
  while (empty.m_arrSection.GetSize() > 0) empty.DeleteSection(0);
  EXPECT_EQ(c.SetBeam(-1, "N", CVector(0, 0, 0), CVector(1, 0, 0), 0, 0, 0), nullptr);
  EXPECT_EQ(c.SetBeam(0, "N", CVector(0, 0, 0), CVector(1, 0, 0), 0, 0, 0), nullptr);
  EXPECT_EQ(empty.GetCountAllEtt(), 0);
  EXPECT_EQ(model.GetCountAllEtt(), entities);
  EXPECT_EQ(Records(), records);
}

TEST_F(BuildMember, TaperedMembersNeedBothReferences) {
  CQzSection* end = model.AddSection("H-300", SECTION_HB, 0.2, 0.3, 0.02, 0.01);
  CQzEttElement* a = Beam(CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement* b = component->SetBeam(end, "E", CVector(0, 1, 0), CVector(1, 1, 0), 0, 0, 0);
  a->SetBetaAngle(30);
  // Moved only after both references are built, so they stay where they are. The new member's end
  // must come out at (3, 0, 0); with the origin added it would be (8, 5, 5).
  component->m_vLocalOrigin = CVector(5, 5, 5);
  const LONG entities = model.GetCountAllEtt();
  EXPECT_EQ(component->SetTaperedHBeam(a, nullptr, CVector(0, 0, 0), CVector(3, 0, 0)), nullptr);
  EXPECT_EQ(component->SetTaperedHBeam(nullptr, b, CVector(0, 0, 0), CVector(3, 0, 0)), nullptr);
  EXPECT_EQ(model.GetCountAllEtt(), entities);

  const INT_PTR records = Records();
  CQzEttElement* t = component->SetTaperedHBeam(a, b, CVector(0, 0, 0), CVector(3, 0, 0));
  ASSERT_NE(t, nullptr);
  // The first reference supplies the start section, the angle and the mark with its suffix; the
  // second supplies only the section at the far end.
  EXPECT_EQ(t->GetSection(), h);
  EXPECT_EQ(t->GetSectionVar(), end);
  EXPECT_EQ(t->GetBetaAngleDegree(), 30);
  EXPECT_EQ(t->GetEntityMark(), "BEAM/TAPERED");
  ExpectNear(t->GetPosEnd(FALSE, FALSE), CVector(3, 0, 0));  // model points
  EXPECT_EQ(ActionsSince(records), (std::vector<LONG>{CQzHistory::ACTION_CREATE, CQzHistory::ACTION_CHANGECARDINAL}));
}

// Cutback lengths and cut-plane vectors of both members' ends.
struct Ends {
  double aStt, aEnd, bStt, bEnd;
};
Ends Cutbacks(const CQzEttElement& a, const CQzEttElement& b) {
  // The values fill Ends by position, so their order must match the order of its fields.
  return {a.GetLengthCutback(TRUE), a.GetLengthCutback(FALSE), b.GetLengthCutback(TRUE), b.GetLengthCutback(FALSE)};
}

TEST_F(BuildMember, MembersMeetingSquareGetTheMitrePlaneOnly) {
  CQzEttElement* a = Beam(CVector(2, 0, 0), CVector(0, 0, 0));
  CQzEttElement* b = Beam(CVector(0, 0, 0), CVector(0, 2, 0));
  // The join returns 5 when it has worked and 0 when the members cannot be joined.
  EXPECT_EQ(CQzEttComponent::JoinElementsByCutback(a, b), 5);
  EXPECT_EQ(a->GetLength(TRUE, TRUE), 2.0);
  EXPECT_EQ(b->GetLength(TRUE, TRUE), 2.0);
  // The members run along (-1, 0, 0) and (0, 1, 0). The mitre plane's normal is the unit vector
  // along their sum, (-r, r, 0); a's end gets it with the opposite sign. Since both ends already
  // lie on the corner, the lengths stay 2.
  const double r = std::sqrt(0.5);
  ExpectNear(a->GetOvCutback(FALSE), CVector(r, -r, 0));
  ExpectNear(b->GetOvCutback(TRUE), CVector(-r, r, 0));
  EXPECT_TRUE(a->GetOvCutback(TRUE).IsZero());
}

TEST_F(BuildMember, MembersAreCutOrLengthenedToTheCorner) {
  const CVector corner(1, 1, 0);
  const struct {
    CVector da, db;  // unit directions from the corner out along each member
    double past;     // how far each member runs past the corner (negative: stops short)
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 0.1},   {{1, 0, 0}, {0, 1, 0}, -0.1},   {{0.6, 0.8, 0}, {-0.8, 0.6, 0}, 0.1},
      {{0.6, 0.8, 0}, {-0.8, 0.6, 0}, -0.1}, {{0.28, 0.96, 0}, {0.6, 0.8, 0}, 0.1},
      {{0.28, 0.96, 0}, {0.6, 0.8, 0}, -0.1}, {{0.28, 0.96, 0}, {0.96, -0.28, 0}, 0.1},
      {{0.6, 0, 0.8}, {0, 1, 0}, -0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.da.x << "," << c.da.y << " / " << c.db.x << "," << c.db.y << " " << c.past);
    // With past = 0.1 in the first case, a ends at (0.9, 1, 0) and a cutback of 0.1 brings it back
    // to (1, 1, 0). With -0.1 it ends at (1.1, 1, 0), and the cutback of -0.1 lengthens it to the
    // same corner.
    CQzEttElement* a = Beam(corner + c.da * 2.0, corner - c.da * c.past);
    CQzEttElement* b = Beam(corner - c.db * c.past, corner + c.db * 2.0);
    ASSERT_EQ(CQzEttComponent::JoinElementsByCutback(a, b), 5);
    EXPECT_NEAR(a->GetLengthCutback(FALSE), c.past, 1e-12);
    EXPECT_NEAR(b->GetLengthCutback(TRUE), c.past, 1e-12);
    ExpectNear(a->GetPosEnd(TRUE, TRUE), corner);
    ExpectNear(b->GetPosStt(TRUE, TRUE), corner);
    // Only the two ends that meet may change; the far ends keep a cutback of 0.
    EXPECT_EQ(a->GetLengthCutback(TRUE), 0.0);
    EXPECT_EQ(b->GetLengthCutback(FALSE), 0.0);
  }
}

TEST_F(BuildMember, EqualDistancesJoinAtTheEarlierPair) {
  // a's start meets b's start (d0) as near as a's end meets b's end (d3).
  CQzEttElement* a = Beam(CVector(0, 0, 0), CVector(2, 0, 0));
  CQzEttElement* b = Beam(CVector(0, 1, 0), CVector(2, -1, 0));
  // The lines cross at (1, 0, 0). Start to start and end to end are both 1 apart, while the mixed
  // pairs are the square root of 5 apart. Joining at the starts cuts a by 1 and b by the distance
  // from (0, 1) to (1, 0), the square root of 2.
  ASSERT_EQ(CQzEttComponent::JoinElementsByCutback(a, b), 5);
  const Ends e = Cutbacks(*a, *b);
  EXPECT_NEAR(e.aStt, 1.0, 1e-12);
  EXPECT_NEAR(e.bStt, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(e.aEnd, 0.0);
  EXPECT_EQ(e.bEnd, 0.0);
}

TEST_F(BuildMember, CollinearMembersAreNotJoined) {
  CQzEttElement* a = Beam(CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement* b = Beam(CVector(2, 0, 0), CVector(3, 0, 0));
  const INT_PTR records = Records();
  // Lines in one direction have no single crossing point, so both joins return 0 and must leave
  // cutbacks, planes and history as they were.
  EXPECT_EQ(CQzEttComponent::JoinElementsByCutback(a, b), 0);
  EXPECT_EQ(CQzEttComponent::JoinElementsByCutbackForStair(a, b), 0);
  EXPECT_EQ(Records(), records);
  EXPECT_TRUE(a->GetOvCutback(FALSE).IsZero());
  EXPECT_TRUE(b->GetOvCutback(TRUE).IsZero());
}

TEST_F(BuildMember, TheStairJoinSetsThePlainDistances) {
  CQzEttElement* a = Beam(CVector(2, 0, 0), CVector(0, 0, 0));
  CQzEttElement* b = Beam(CVector(0, 0, 0), CVector(0, 2, 0));
  const INT_PTR records = Records();
  // The return value is 5 even though nothing is changed, so it tells that the members can be
  // joined, not that they were altered.
  EXPECT_EQ(CQzEttComponent::JoinElementsByCutbackForStair(a, b), 5);
  EXPECT_EQ(Records(), records) << "members that meet are left alone";
  EXPECT_TRUE(a->GetOvCutback(FALSE).IsZero());
  EXPECT_TRUE(b->GetOvCutback(TRUE).IsZero());

  // a's end runs 0.2 past the corner and is cut back 0.05 already: the
  // cutback becomes the distance left, 0.15, not 0.2.
  CQzEttElement* c = Beam(CVector(2, 5, 0), CVector(-0.2, 5, 0));
  // Set before the join, this puts the cut end at x = -0.15, which is 0.15 from the corner at x =
  // 0. The join stores that distance as the new cutback and does not add it to the old 0.05.
  c->SetLengthCutback(FALSE, 0.05, 0);
  CQzEttElement* d = Beam(CVector(0, 5, 0), CVector(0, 7, 0));
  EXPECT_EQ(CQzEttComponent::JoinElementsByCutbackForStair(c, d), 5);
  EXPECT_NEAR(c->GetLengthCutback(FALSE), 0.15, 1e-12);
  EXPECT_EQ(d->GetLengthCutback(TRUE), 0.0);
  // Unlike the pair that already met, this pair had to be moved, and so it also receives its cut
  // plane.
  EXPECT_FALSE(c->GetOvCutback(FALSE).IsZero());
}

TEST_F(BuildMember, FilletsBetweenMembers) {
  // Far ends 3 and 2 from the corner at the origin.
  CQzEttElement* a = Beam(CVector(3, 0, 0), CVector(0, 0, 0), "BEAM // note");
  CQzEttElement* b = Beam(CVector(0, 0, 0), CVector(0, 2, 0));
  // At a right angle the tangent length equals the radius, so the shorter member's 2 m is the
  // limit. The limit itself is already refused: a radius of 2.0 returns 4 and shows the message.
  EXPECT_EQ(CQzEttComponent::SetArcBeamBetweenElements(&model, a, b, 2.0), 4);
  ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"Not effective radius! Radius can't exceed in 2.000(m)"});
  EXPECT_EQ(boxes.Shown()[0].type, MB_OK);
  // The other refusals have codes of their own and show no message: 3 for a radius of 0, 1 for
  // parallel members and 2 for members with different sections.
  EXPECT_EQ(CQzEttComponent::SetArcBeamBetweenElements(&model, a, b, 0.0), 3);
  CQzEttElement* parallel = Beam(CVector(0, 1, 0), CVector(3, 1, 0));
  EXPECT_EQ(CQzEttComponent::SetArcBeamBetweenElements(&model, a, parallel, 1.0), 1);
  CQzEttElement* other =
      component->SetBeam(model.AddSection("H-300", SECTION_HB, 0.2, 0.3, 0.02, 0.01), "O", CVector(0, 0, 0),
                         CVector(0, -2, 0), 0, 0, 0);
  EXPECT_EQ(CQzEttComponent::SetArcBeamBetweenElements(&model, a, other, 1.0), 2);
  EXPECT_EQ(boxes.Texts().size(), 1u) << "only the too-large radius is told";
  EXPECT_TRUE(OfKind(model, ENT_ELEMENTARC).empty());

  const INT_PTR records = Records();
  // A radius of 1 shortens each member to 1 m from the corner, where the arc starts and ends. The
  // joints are tangential, so a's end gets no mitre plane.
  EXPECT_EQ(CQzEttComponent::SetArcBeamBetweenElements(&model, a, b, 1.0), 5);
  ExpectNear(a->GetPosEnd(TRUE, TRUE), CVector(1, 0, 0));
  ExpectNear(b->GetPosStt(TRUE, TRUE), CVector(0, 1, 0));
  EXPECT_TRUE(a->GetOvCutback(FALSE).IsZero());
  const std::vector<CQzEntityObj*> arcs = OfKind(model, ENT_ELEMENTARC);
  ASSERT_EQ(arcs.size(), 1u);
  auto* arc = static_cast<CQzEttElementArc*>(arcs[0]);
  EXPECT_EQ(arc->GetEntityMark(), "BEAM/ARCBEAM");
  // The arc belongs to no component, although both members beside it do.
  EXPECT_EQ(arc->m_nParent, 0u);
  EXPECT_EQ(arc->GetSection(), h);
  ExpectNear(arc->GetPosStt(FALSE, FALSE), CVector(1, 0, 0));
  ExpectNear(arc->GetPosEnd(FALSE, FALSE), CVector(0, 1, 0));
  // Only the first record is pinned down: the arc is created before the members are cut back.
  EXPECT_EQ(ActionsSince(records).front(), CQzHistory::ACTION_CREATE);
}

TEST_F(BuildMember, ArcMarks) {
  const struct {
    const char* mark;
    const char* arc;
  } cases[] = {{"BEAM // note", "BEAM/ARCBEAM"}, {" A / B ", "A/B/ARCBEAM"}, {"", ""}, {"//only a note", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    CQzEttElement* a = Beam(CVector(13, 0, 0), CVector(10, 0, 0), c.mark);
    CQzEttElement* b = Beam(CVector(10, 0, 0), CVector(10, 3, 0));
    const size_t before = OfKind(model, ENT_ELEMENTARC).size();
    ASSERT_EQ(CQzEttComponent::SetArcBeamBetweenElements(&model, a, b, 1.0), 5);
    for (CQzEntityObj* e : OfKind(model, ENT_ELEMENTARC)) {
      // Arcs from earlier passes are still in the model. Handles grow as entities are filed and
      // the arc is made after b, so only this pass's arc has a handle above b's.
      if (e->m_nHandle > b->m_nHandle) {
        EXPECT_EQ(e->GetEntityMark(), c.arc);
      }
    }
    // The loop above would pass without a single match, so the count makes sure that exactly one
    // arc was added.
    EXPECT_EQ(OfKind(model, ENT_ELEMENTARC).size(), before + 1);
  }
}

TEST_F(BuildMember, ArcsTakeTheReferenceMembersLook) {
  CQzEttElement* ref = Beam(CVector(0, 5, 0), CVector(1, 5, 0));
  ref->m_nShapeType = 0;
  ref->SetCardinalPoint(2, 0);
  // Counted after the reference has been given its cardinal point, so that only the arc's own
  // records are compared.
  const INT_PTR records = Records();
  double t = 0.0;
  CQzEttElementArc* arc = component->SetArcBeam2(ref, h, "ARC", CVector(2, 0, 0), CVector(0, 0, 0),
                                                 CVector(0, 2, 0), CVector(), 0.5, t, 0.0, CVector(1, 0, 0));
  ASSERT_NE(arc, nullptr);
  // An output argument: the builder writes the tangent length into it. For a right angle that
  // equals the radius, 0.5.
  EXPECT_NEAR(t, 0.5, 1e-12);
  // The reference was set to shape 0 and cardinal point 2; the arc comes out with 5 and 8, so
  // neither number is carried over as it stands.
  EXPECT_EQ(arc->GetShapeType(), 5);
  EXPECT_EQ(arc->GetCardinalPoint(), 8);
  EXPECT_TRUE(arc->GetDrawColor() == CVector(1, 0, 0)) << "the reference belongs to a component";
  EXPECT_EQ(ActionsSince(records), (std::vector<LONG>{CQzHistory::ACTION_CREATE, CQzHistory::ACTION_CHANGECARDINAL}));
  ExpectNear(arc->GetPosStt(FALSE, FALSE), CVector(0.5, 0, 0));
  ExpectNear(arc->GetPosEnd(FALSE, FALSE), CVector(0, 0.5, 0));
}

TEST_F(BuildMember, FilletsAsStraightSegments) {
  // The segments run from the tangent point towards b to the one towards a;
  // the members beside them end at those points.
  CQzEttElement* first = Beam(CVector(3, 0, 0), CVector(1, 0, 0));
  CQzEttElement* last = Beam(CVector(0, -1, 0), CVector(0, -3, 0));
  const LONG before = model.GetCountAllEtt();
  const double total = component->SetArcBeam(h, "S", CVector(0, -3, 0), CVector(0, 0, 0), CVector(3, 0, 0), 1.0,
                                             first, last, 4);
  ASSERT_EQ(model.GetCountAllEtt(), before + 4);
  // Four chords of a quarter circle of radius 1.
  EXPECT_NEAR(total, 4 * 2 * std::sin(M_PI / 16), 1e-12);
  // Joined in order: every join meets at a shared point, so only the mitre
  // planes change.
  EXPECT_EQ(first->GetLengthCutback(FALSE), 0.0);
  EXPECT_FALSE(first->GetOvCutback(FALSE).IsZero());
  EXPECT_FALSE(last->GetOvCutback(TRUE).IsZero());
  const std::vector<CQzEntityObj*> members = OfKind(model, ENT_ELEMENT);
  int segments = 0;
  for (CQzEntityObj* e : members) {
    auto* m = static_cast<CQzEttElement*>(e);
    // The list also holds the two members beside the fillet, which are told apart by their mark.
    if (m->GetEntityMark() != "S") continue;
    ++segments;
    // Both ends of each segment carry a plane, because the chain is joined to its neighbours
    // inside the fillet and to first and last at its ends.
    EXPECT_FALSE(m->GetOvCutback(TRUE).IsZero());
    EXPECT_FALSE(m->GetOvCutback(FALSE).IsZero());
    EXPECT_NEAR(m->GetLength(TRUE, TRUE), 2 * std::sin(M_PI / 16), 1e-12);
  }
  EXPECT_EQ(segments, 4);
  // A radius of 0 returns a total of 0 and builds no segments, so the count stays four above the
  // starting value.
  EXPECT_EQ(component->SetArcBeam(h, "S", CVector(0, -3, 0), CVector(0, 0, 0), CVector(3, 0, 0), 0.0, first, last,
                                  4),
            0.0);
  EXPECT_EQ(model.GetCountAllEtt(), before + 4);
}

TEST(ComponentFillet, TangentLengthsAndArcPoints) {
  CQzEttComponent c;
  // The tangent length is the radius divided by the tangent of half the angle at the corner: 0.5 /
  // tan(45 degrees) = 0.5. On a straight line the half angle is 90 degrees and the length drops to
  // 0.
  EXPECT_NEAR(c.GetLengthOfTangentialLine(CVector(2, 0, 0), CVector(), CVector(0, 3, 0), 0.5), 0.5, 1e-12);
  EXPECT_NEAR(c.GetLengthOfTangentialLine(CVector(2, 0, 0), CVector(), CVector(-3, 0, 0), 0.5), 0.0, 1e-12);

  CVector ta, tb, centre;
  EXPECT_EQ(CQzEttComponent::GetArcInfo(CVector(2, 0, 0), CVector(), CVector(0, 3, 0), 0.5, ta, tb, centre), 1);
  ExpectNear(ta, CVector(0.5, 0, 0));
  ExpectNear(tb, CVector(0, 0.5, 0));
  ExpectNear(centre, CVector(0.5, 0.5, 0));
  // The last argument picks the side: 1 gives the tangent point towards the first point, 0 the one
  // towards the third.
  ExpectNear(CQzEttComponent::GetBendingPosStt(CVector(2, 0, 0), CVector(), CVector(0, 3, 0), 0.5, 1), ta);
  ExpectNear(CQzEttComponent::GetBendingPosStt(CVector(2, 0, 0), CVector(), CVector(0, 3, 0), 0.5, 0), tb);

  for (LONG segments : {0L, 1L, 2L, 4L}) {
    SCOPED_TRACE(segments);
    CVectorArray points;
    points.Add(CVector(9, 9, 9));  // appended to
    EXPECT_EQ(CQzEttComponent::GetBendingPos3D(CVector(2, 0, 0), CVector(), CVector(0, 3, 0), 0.5, segments, points),
              1);
    // Four segments append five points, while counts below 3 append ten whatever the number asked
    // for. The extra 1 is the point put in beforehand, which must survive.
    ASSERT_EQ(points.GetSize(), 1 + (segments < 3 ? 10 : segments + 1));
    // The points run from the third point's side to the first point's side, the reverse of the
    // argument order.
    ExpectNear(points.GetAt(1), tb);
    ExpectNear(points.GetAt(points.GetSize() - 1), ta);
    for (INT_PTR i = 1; i < points.GetSize(); ++i) EXPECT_NEAR((points.GetAt(i) - centre).GetLength(), 0.5, 1e-12);
  }

  CVectorArray starts, ends;
  // Two segments of 45 degrees about (1, 0, 0) lead from (2, 0, 0) to (1, 1, 0), and the second
  // starts where the first ends. The axis has length 3, so only its direction counts.
  c.GenArc3DPos(CVector(1, 0, 0), CVector(0, 0, 3), CVector(2, 0, 0), 90, 2, starts, ends);
  ASSERT_EQ(starts.GetSize(), 2);
  ASSERT_EQ(ends.GetSize(), 2);
  ExpectNear(starts.GetAt(0), CVector(2, 0, 0));
  ExpectNear(ends.GetAt(1), CVector(1, 1, 0));
  ExpectNear(starts.GetAt(1), ends.GetAt(0));
  c.GenArc3DPos(CVector(), CVector(0, 0, 1), CVector(1, 0, 0), 90, 0, starts, ends);
  // Zero segments add nothing, and the two entries from the call before are still there.
  EXPECT_EQ(starts.GetSize(), 2);
}

TEST(ComponentFillet, ThePlanFilletIsAnArcBetweenTheTangentPoints) {
  CQzEttComponent c;
  CDPointArray points;
  // Lines from (-2, 0) to the origin and on to (0, -2): a right turn.
  ASSERT_EQ(c.GetBendingPos(CDPoint(-2, 0), CDPoint(0, 0), CDPoint(0, 0), CDPoint(0, -2), 1.0, points), 1);
  // Eleven points make ten steps of 9 degrees over the quarter circle, so each chord is 2 *
  // sin(4.5 degrees) for a radius of 1, which is the sin(M_PI / 40) used below.
  ASSERT_EQ(points.GetSize(), 11);
  EXPECT_NEAR(points.GetAt(0).x, 1.0, 1e-12);
  EXPECT_NEAR(points.GetAt(0).y, 0.0, 1e-12);
  EXPECT_NEAR(points.GetAt(10).x, 0.0, 1e-12);
  EXPECT_NEAR(points.GetAt(10).y, -1.0, 1e-12);
  for (INT_PTR i = 0; i < 11; ++i) {
    EXPECT_NEAR((points.GetAt(i) - CDPoint(1, -1)).GetLength(), 1.0, 1e-12);
    if (i > 0) {
      EXPECT_NEAR((points.GetAt(i) - points.GetAt(i - 1)).GetLength(), 2 * std::sin(M_PI / 40), 1e-12) << "equal steps";
    }
  }
  // Parallel lines have no corner to round: the result is 0 and the array keeps its earlier eleven
  // points.
  EXPECT_EQ(c.GetBendingPos(CDPoint(0, 0), CDPoint(1, 0), CDPoint(0, 1), CDPoint(1, 1), 1.0, points), 0);
  EXPECT_EQ(points.GetSize(), 11);
}

TEST_F(BuildMember, NearestMembers) {
  // The search point is local like the members' points. Taken as a model point, it would lie 101
  // from a but only about 100.005 from b, and b would come first.
  component->m_vLocalOrigin = CVector(100, 0, 0);
  CQzEttElement *first = nullptr, *second = nullptr;
  EXPECT_EQ(component->FindNearElement(CVector(), first, second), 0);
  CQzEttElement* far = component->SetBeam(h, "F", CVector(1000, 0, 0), CVector(1001, 0, 0), 0, 0, 0);
  EXPECT_EQ(component->FindNearElement(CVector(), nullptr), nullptr) << "1000 m away";
  // Built with its far end first, so the nearer point, at distance 1, is the member's end. Both
  // ends have to be looked at to find it.
  CQzEttElement* a = component->SetBeam(h, "A", CVector(3, 0, 0), CVector(1, 0, 0), 0, 0, 0);
  // The result is the number of members found, at most the two asked for. The member 1000 away is
  // not counted, which leaves second null.
  EXPECT_EQ(component->FindNearElement(CVector(), first, second), 1);
  EXPECT_EQ(first, a);
  EXPECT_EQ(second, nullptr);
  // b's nearer end is as near as a's: a, the earlier child, stays first.
  CQzEttElement* b = component->SetBeam(h, "B", CVector(0, -1, 0), CVector(0, -5, 0), 0, 0, 0);
  EXPECT_EQ(component->FindNearElement(CVector(), first, second), 2);
  EXPECT_EQ(first, a);
  EXPECT_EQ(second, b);
  // The member passed in is left out of the search, so giving the nearest one returns the next.
  EXPECT_EQ(component->FindNearElement(CVector(), a), b);
  // Curved members are not searched.
  double t = 0;
  // The arc's ends lie 0.1 from the search point, nearer than a and b, so it would come first if
  // arcs were considered.
  component->SetArcBeam2(nullptr, h, "ARC", CVector(1, 0, 0), CVector(), CVector(0, 1, 0), CVector(), 0.1, t, 0,
                         CVector());
  EXPECT_EQ(component->FindNearElement(CVector(), first, second), 2);
  EXPECT_EQ(first, a);
  (void)far;
}

TEST_F(BuildMember, DistancesToTheFacesOfASection) {
  CQzSection* channel = model.AddSection("C-200", SECTION_C1, 0.08, 0.2, 0.01, 0.0075);
  CQzSection* angle = model.AddSection("L-100", SECTION_L1, 0.1, 0.1, 0.01, 0.01);
  CQzEttElement* hm = Beam(CVector(0, 0, 0), CVector(4, 0, 0));
  CQzEttElement* cm = component->SetBeam(channel, "C", CVector(0, 0, 0), CVector(4, 0, 0), 0, 0, 0);
  CQzEttElement* lm = component->SetBeam(angle, "L", CVector(0, 0, 0), CVector(4, 0, 0), 0, 0, 0);
  const CVector left(2, 1, 0.05), right(2, -1, -0.05);
  EXPECT_DOUBLE_EQ(component->GetDistanceFrPosToElement(CVector(2, 1, 7), hm, 0), 1.0) << "in plan";
  // Measured to the member itself and not to its endless line: the member stops at x = 4, so x = 6
  // is 2 away.
  EXPECT_DOUBLE_EQ(component->GetDistanceFrPosToElement(CVector(6, 0, 0), hm, 0), 2.0) << "beyond the end";
  // The H section is symmetric, so either side loses half of the web, 0.01 / 2 = 0.005.
  for (const CVector& p : {left, right}) EXPECT_DOUBLE_EQ(component->GetDistanceFrPosToElement(p, hm, 1), 1.0 - 0.005);
  // A channel: the side is told by the nearer of the start outline's first
  // two corners, the back's tips at the bottom and at the top.
  EXPECT_DOUBLE_EQ(component->GetDistanceFrPosToElement(left, cm, 1), 1.0 + 0.08 / 2 - 0.0075);
  EXPECT_DOUBLE_EQ(component->GetDistanceFrPosToElement(right, cm, 1), 1.0 - 0.08 / 2);
  // A section kind without a face rule and a null member both give -1, so callers must test for a
  // negative result before using the distance.
  EXPECT_EQ(component->GetDistanceFrPosToElement(left, lm, 1), -1.0);
  EXPECT_EQ(component->GetDistanceFrPosToElement(left, nullptr, 0), -1.0);
}

TEST_F(BuildMember, LocalFrameHelpers) {
  CVector p(1, 1, 1);
  // The direction is reduced to unit length first: 3 along (0, 1, 0) leads to (1, 4, 1), and 1 to
  // the left of it, towards -x, to (0, 4, 1).
  component->MoveLocalXY(p, CVector(0, 2, 0), 3, 1);
  ExpectNear(p, CVector(0, 4, 1));  // along, then to the left

  CVector q(1, 0, 5);
  component->RotateByAxis(CVector(0, 0, 0), CVector(0, 0, 3), q, M_PI / 2);
  ExpectNear(q, CVector(0, 1, 5));

  CVector e(0, 0, 0);
  // Selector 1 moves by half the height, 0.4 / 2 = 0.2, and selector 0 by half the width, 0.2 / 2
  // = 0.1. The point is changed in place, so the moves add up from call to call.
  component->MoveToEdgeOfSection(h, 1, e, CVector(0, 0, 2));
  ExpectNear(e, CVector(0, 0, 0.2));
  component->MoveToEdgeOfSection(h, 0, e, CVector(1, 0, 0));
  ExpectNear(e, CVector(0.1, 0, 0.2));
  // An unknown selector shows a message box and leaves the point where it was.
  component->MoveToEdgeOfSection(h, 2, e, CVector(1, 0, 0));
  ExpectNear(e, CVector(0.1, 0, 0.2));
  ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"Error in CQzEttComponent::MoveToEdgeOfSection()"});
  EXPECT_EQ(boxes.Shown()[0].type, MB_OK);

  const CDPoint quarter = CDPoint::FromDegree(90);
  // The point is turned about the centre (1, 0, 0) and the second argument is added as an offset:
  // (2, 0, 0) turns about z to (1, 1, 0) and ends at (1, 1, 1). The number picks the axis, 2 for z
  // and 0 for x.
  ExpectNear(component->MoveAPoint(CVector(2, 0, 0), CVector(0, 0, 1), CVector(1, 0, 0), 2, quarter),
             CVector(1, 1, 1));
  ExpectNear(component->MoveAPoint(CVector(0, 1, 0), CVector(), CVector(), 0, quarter), CVector(0, 0, 1));
  // With an axis number of 3 neither the point nor the centre contributes, and the result equals
  // the offset alone.
  ExpectNear(component->MoveAPoint(CVector(2, 0, 0), CVector(0, 0, 1), CVector(1, 0, 0), 3, quarter),
             CVector(0, 0, 1));
}

}  // namespace
