// The main member of a brace (horizontal and vertical rules), the beam
// between two braces, the bracing records and groups, the arrangement
// code, the gusset normal and angle, the one-brace test and the removal of
// selected bracing connections, on small frames with roles set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/ConnectScheduleTable.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"
#include "support/ExpectVector.h"
#include "support/HistoryReplay.h"
#include "support/TestConnection.h"

namespace {

// The codes are written straight into m_nShapeType and compared with what the tested calls read
// there, so each value has to agree with the number those calls use for the role.
enum { U = 0, COL = 1, POST = 2, GIR = 3, CANT = 4, BEAM = 5, VBR = 6, HBR = 7 };
// An output argument starts with this value, which no test expects as a result. Finding it
// afterwards proves that the call left the argument alone, while 0, 1, 2 or -1 shows that it was
// written.
constexpr LONG kUnset = -5;

// The fixture holds one empty model with three sections, and each test adds its own nodes and
// members. Roles are assigned by hand, so a test of the bracing rules does not depend on the
// classification pass. The order of the fields matters: opt and the sections are initialised
// through model, which therefore has to be declared before them.
struct BracingFrame : ::testing::Test {
  CQzEttJoint* Node(const CVector& at) {
    auto* j = new CQzEttJoint(++nodes, at);
    model.AddEtt(j, 0, 0);
    return j;
  }
  // A member between new or given nodes, its role set and its outline built.
  CQzEttElement* Member(CQzEttJoint* a, CQzEttJoint* b, LONG role, CQzSection* section) {
    // Numbers count up from 1 separately for nodes and members. They are the m_nIndex values that
    // the records and output arguments report, and are distinct from the handles used for GetEtt.
    auto* e = new CQzEttElement(++members, a, b);
    model.AddEtt(e, 0, 0);
    e->m_nShapeType = role;
    // The section is set before the outline is built from it. A null section skips both steps and
    // leaves a member without an outline.
    if (section != nullptr) {
      e->SetSection(section, 0);
      e->CreateSection3D();
    }
    return e;
  }
  // Each call makes two new nodes, even where a node already lies at the same point. Members built
  // this way meet by position only; a test that needs a shared joint has to pass the joint itself.
  CQzEttElement* Member(const CVector& a, const CVector& b, LONG role, CQzSection* section) {
    return Member(Node(a), Node(b), role, section);
  }
  CQzEttManage model{0, 0};
  CQzOptimizing& opt = *model.m_pOptimizing;
  CQzSection* h300 = model.AddSection("H-300", SECTION_HB, 0.2, 0.3, 0.02, 0.01);
  CQzSection* h400 = model.AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
  CQzSection* angle = model.AddSection("L-100", SECTION_L1, 0.1, 0.1, 0.01, 0.01);
  LONG nodes = 0;
  LONG members = 0;
};

// ---------------------------------------------------------------------------
// Horizontal braces

TEST_F(BracingFrame, HorizontalBraceOnAGirderSpanOrAtItsEnd) {
  // The brace leaves (x, 0, 0) at 45 degrees; the girder runs from 0 to 10.
  struct Case {
    double x;
    bool found;
    LONG arrangement;
  } cases[] = {
      {5.0, true, 2},       // mid-span
      {0.15, true, 2},      // more than 0.1 inside
      {0.0, true, 1},       // at the girder's end node: the beam-end rules
      {0.09, false, kUnset},  // within 0.1 of the end: no crossing, no beam leaves towards the brace
  };
  // Every case gets its own manager, so a girder or brace of an earlier case cannot be found by a
  // later search.
  for (const Case& k : cases) {
    CQzEttManage m(0, 0);
    CQzSection* section = m.AddSection("H-300", SECTION_HB, 0.2, 0.3, 0.02, 0.01);
    auto* a = new CQzEttJoint(1, CVector(0, 0, 0));
    auto* b = new CQzEttJoint(2, CVector(10, 0, 0));
    m.AddEtt(a, 0, 0);
    m.AddEtt(b, 0, 0);
    CQzEttJoint* at = a;
    // Only x = 0 reuses the girder's own end joint. For the other cases the brace starts at a
    // separate joint lying on the girder's line, so the girder can be found only by geometry. At x
    // = 0.09 that fails and joint 3 carries no beam either, hence no member and an untouched code.
    if (k.x != 0.0) {
      at = new CQzEttJoint(3, CVector(k.x, 0, 0));
      m.AddEtt(at, 0, 0);
    }
    auto* far = new CQzEttJoint(4, CVector(k.x + 5, 5, 0));
    m.AddEtt(far, 0, 0);
    auto* girder = new CQzEttElement(1, a, b);
    auto* brace = new CQzEttElement(2, at, far);
    m.AddEtt(girder, 0, 0);
    m.AddEtt(brace, 0, 0);
    girder->m_nShapeType = GIR;
    girder->SetSection(section, 0);
    brace->m_nShapeType = HBR;
    LONG arrangement = kUnset;
    CQzEttElement* got = m.GetElementMainAtBracing(brace, TRUE, 99, arrangement);
    EXPECT_EQ(got, k.found ? girder : nullptr) << k.x;
    EXPECT_EQ(arrangement, k.arrangement) << k.x;
  }
}

TEST_F(BracingFrame, HorizontalBraceCrossingAnotherBraceOrAMemberOfNoRole) {
  CQzEttElement* brace = Member(CVector(0, 0, 0), CVector(5, 5, 0), HBR, angle);
  // This brace passes through the origin at the middle of its span, at right angles to the first
  // one. Code 0 stands for a main member that is itself a brace.
  CQzEttElement* other = Member(CVector(-3, 3, 0), CVector(3, -3, 0), HBR, angle);
  LONG arrangement = kUnset;
  EXPECT_EQ(model.GetElementMainAtHBracing(brace, TRUE, arrangement), other);
  EXPECT_EQ(arrangement, 0);

  // A crossing member of no role ends the search with nothing, even though
  // a beam leaves the node towards the brace.
  other->m_nShapeType = U;
  // The beam shares the brace's start joint and lies 45 degrees from it, so it would qualify under
  // the beam-end rules. A null result with the code still unset shows that the search stopped
  // before it got to them.
  Member(brace->GetJointStt(), Node(CVector(10, 0, 0)), BEAM, h300);
  arrangement = kUnset;
  EXPECT_EQ(model.GetElementMainAtHBracing(brace, TRUE, arrangement), nullptr);
  EXPECT_EQ(arrangement, kUnset);
}

TEST_F(BracingFrame, HorizontalBraceAtBeamEnds) {
  CQzEttJoint* n = Node(CVector(0, 0, 0));
  CQzEttElement* alongX = Member(n, Node(CVector(10, 0, 0)), BEAM, h300);
  // The depths are 0.4 here and 0.3 along x, so the deeper one wins although it was added later.
  // The third beam is 0.4 deep as well, and only its direction, 135 degrees from the brace, rules
  // it out.
  CQzEttElement* alongY = Member(n, Node(CVector(0, 10, 0)), BEAM, h400);
  Member(n, Node(CVector(-10, 0, 0)), BEAM, h400);  // leaves away from the brace
  CQzEttElement* brace = Member(n, Node(CVector(5, 5, 0)), HBR, angle);
  LONG arrangement = kUnset;
  EXPECT_EQ(model.GetElementMainAtHBracing(brace, TRUE, arrangement), alongY) << "the deeper section";
  EXPECT_EQ(arrangement, 1);

  // Equal depth: the first in the node's member list (handle-map order).
  alongY->SetSection(h300, 0);
  // The order of the handle map is not the order of creation, so the expected member is read from
  // the same node list instead of being assumed.
  std::vector<CQzEttElement*> atNode;
  opt.GetElementArrIncludeJoint(n, atNode, 1);
  CQzEttElement* first = nullptr;
  for (CQzEttElement* m : atNode) {
    if (first == nullptr && (m == alongX || m == alongY)) first = m;
  }
  EXPECT_EQ(model.GetElementMainAtHBracing(brace, TRUE, arrangement), first) << "equal depth: the first";

  // A column's web runs along y here: only the beam along it qualifies.
  CQzEttElement* column = Member(Node(CVector(0, 0, -5)), n, COL, h400);
  qztest::ExpectNear(column->GetDirectionWeb(), CVector(0, 1, 0), 1e-9);
  EXPECT_EQ(model.GetElementMainAtHBracing(brace, TRUE, arrangement), alongY);
  // Without a role this beam no longer counts, and the one along x stands across the web, so no
  // candidate is left. The code is still written as 1, which means callers must test the returned
  // pointer and not the code.
  alongY->m_nShapeType = U;
  arrangement = kUnset;
  EXPECT_EQ(model.GetElementMainAtHBracing(brace, TRUE, arrangement), nullptr);
  EXPECT_EQ(arrangement, 1) << "set even without a result";
}

// ---------------------------------------------------------------------------
// Vertical braces

TEST_F(BracingFrame, VerticalBraceMeetsAColumnOrAnotherBrace) {
  CQzEttJoint* top = Node(CVector(0, 0, 3));
  CQzEttElement* column = Member(Node(CVector(0, 0, 0)), top, COL, h400);
  Member(top, Node(CVector(6, 0, 3)), BEAM, h300);  // met at its end: pulled in, no crossing
  // The brace runs from (0, 0, 3) to (4, 0, 0), that is in the plane y = 0 together with the
  // column and the beam. Its normal therefore lies along y.
  CQzEttElement* brace = Member(top, Node(CVector(4, 0, 0)), VBR, angle);
  qztest::ExpectNear(brace->GetVectorFrWPtoOut(TRUE), CVector(0, -1, 0), 1e-9);

  struct Case {
    LONG columnRole, braceRole;
    CQzEttElement* want;
    LONG arrangement;
  } cases[] = {
      {COL, VBR, column, 2},
      {POST, VBR, column, 2},  // crossed: posts reach past their ends as columns do
      {COL, U, column, 2},     // every role but 7 takes the vertical rules
      {COL, HBR, nullptr, 1},  // horizontal rules: the beam is not along the column's web
  };
  // The geometry stays the same throughout and only the two roles change, so a different result
  // can come only from the choice of rules.
  for (const Case& k : cases) {
    column->m_nShapeType = k.columnRole;
    brace->m_nShapeType = k.braceRole;
    LONG arrangement = kUnset;
    EXPECT_EQ(model.GetElementMainAtBracing(brace, TRUE, 0, arrangement), k.want) << k.columnRole << k.braceRole;
    EXPECT_EQ(arrangement, k.arrangement) << k.columnRole << k.braceRole;
  }

  // Another vertical brace through the node, met inside its span.
  column->m_nShapeType = COL;
  brace->m_nShapeType = VBR;
  // The middle of this member, (0, 0, 3), is the brace's start. The column still meets the same
  // point with its role restored, so the result also shows that a crossing brace is preferred to a
  // column.
  CQzEttElement* other = Member(CVector(-2, 0, 5), CVector(2, 0, 1), VBR, angle);
  LONG arrangement = kUnset;
  EXPECT_EQ(model.GetElementMainAtVBracing(brace, TRUE, arrangement), other);
  EXPECT_EQ(arrangement, 0);

  // No section: nothing.
  brace->SetSection(nullptr, 0);
  arrangement = kUnset;
  EXPECT_EQ(model.GetElementMainAtVBracing(brace, TRUE, arrangement), nullptr);
  EXPECT_EQ(arrangement, kUnset);
}

TEST_F(BracingFrame, VerticalBraceWithoutCrossingTakesTheLastColumn) {
  CQzEttJoint* top = Node(CVector(0, 0, 3));
  // Out of the brace's plane: not looked at, but still the column of the node.
  CQzEttElement* c1 = Member(Node(CVector(0, 5, 0)), top, COL, h400);
  CQzEttElement* c2 = Member(top, Node(CVector(0, 5, 6)), COL, h400);
  CQzEttElement* brace = Member(top, Node(CVector(4, 0, 0)), VBR, angle);
  std::vector<CQzEttElement*> atNode;
  opt.GetElementArrIncludeJoint(top, atNode, 1);
  // The loop has no break, so it ends on the last match in the node's list. This is the opposite
  // of the tie between equally deep beams at a horizontal brace, where the first one is kept.
  CQzEttElement* last = nullptr;
  for (CQzEttElement* m : atNode) {
    if (m == c1 || m == c2) last = m;
  }
  LONG arrangement = kUnset;
  EXPECT_EQ(model.GetElementMainAtVBracing(brace, TRUE, arrangement), last);
  EXPECT_EQ(arrangement, 2);
}

TEST_F(BracingFrame, BeamOrPostBetweenTwoBraces) {
  CQzEttJoint* n = Node(CVector(5, 0, 0));
  CQzEttElement* girder = Member(Node(CVector(0, 0, 0)), n, GIR, h400);
  // Seen from the node, the braces leave at about 53 and 127 degrees and the girder at 180. The
  // girder meets the node too but does not lie between them, so the first call finds nothing and
  // leaves the number alone. The beam added later leaves at 90 degrees.
  CQzEttElement* b1 = Member(n, Node(CVector(8, 4, 0)), HBR, angle);
  CQzEttElement* b2 = Member(n, Node(CVector(2, 4, 0)), HBR, angle);
  LONG number = kUnset;
  EXPECT_FALSE(model.IsExistBeamBetweenBrace(girder, b1, b2, TRUE, number));
  EXPECT_EQ(number, kUnset);
  CQzEttElement* beam = Member(n, Node(CVector(5, 6, 0)), BEAM, h300);
  EXPECT_TRUE(model.IsExistBeamBetweenBrace(girder, b1, b2, TRUE, number));
  EXPECT_EQ(number, beam->m_nIndex);

  // A level girder and a level brace do not count as vertical; adding one upright column is enough
  // to change the answer.
  CQzOptimizing::CElementArray list;
  list.Add(girder);
  list.Add(b1);
  EXPECT_FALSE(model.IsExistVerticalElmAtElmArr(list));
  list.Add(Member(Node(CVector(0, 0, -3)), girder->GetJointStt(), COL, h400));
  EXPECT_TRUE(model.IsExistVerticalElmAtElmArr(list));
}

// ---------------------------------------------------------------------------
// Bracing records and groups

TEST_F(BracingFrame, BracesMeetingOnePointFormOneGroupHeldOnce) {
  CQzEttElement* girder = Member(CVector(0, 0, 0), CVector(10, 0, 0), GIR, h400);
  CQzEttElement* b1 = Member(CVector(5, 0, 0), CVector(8, 4, 0), HBR, angle);
  // This brace starts 0.005 from the start of b1 and has a joint of its own, so the two are
  // grouped by nearness of their points and not by a shared joint. The third brace, 4 away along
  // the girder, forms its own group.
  CQzEttElement* b2 = Member(CVector(5.005, 0, 0), CVector(2, 4, 0), HBR, angle);
  CQzEttElement* b3 = Member(CVector(1, 0, 0), CVector(3, 4, 0), HBR, angle);
  Member(CVector(0, 3, 0), CVector(0, 8, 3), VBR, angle);  // not of the role asked for

  CVectorArray records;
  records.Add(CVector(1, 2, 3));  // emptied first
  opt.SetBracingMainSubElm(records, 1, 0);
  // One record per brace, in handle-map order.
  std::vector<LONG> order;
  // The map holds joints as well as members, so the pointer is compared with the three braces
  // before it is cast to an element.
  for (auto [key, value] : qz::Entries(model.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e == b1 || e == b2 || e == b3) order.push_back(static_cast<CQzEttElement*>(e)->m_nIndex);
  }
  ASSERT_EQ(records.GetSize(), 3);
  for (INT_PTR i = 0; i < 3; ++i) {
    // A record packs three numbers into a vector: x is the main member's number, y the brace's
    // number and z the arrangement code, here 2 for a brace on a girder's span.
    EXPECT_EQ(records.GetAt(i).x, girder->m_nIndex);
    EXPECT_EQ(records.GetAt(i).y, order[i]);
    EXPECT_EQ(records.GetAt(i).z, 2.0);
  }

  std::vector<CVectorArray> groups;
  opt.MakeBracingData_TypeToBeam(records, groups, 0);
  // Three records give two groups: the records of b1 and b2 would each build the same pair, and it
  // is stored once.
  ASSERT_EQ(groups.size(), 2u);
  std::vector<std::vector<LONG>> braces;
  for (const CVectorArray& g : groups) {
    braces.emplace_back();
    for (INT_PTR i = 0; i < g.GetSize(); ++i) braces.back().push_back(static_cast<LONG>(g.GetAt(i).y));
  }
  std::vector<LONG> pair;
  for (LONG k : order) {
    if (k != b3->m_nIndex) pair.push_back(k);
  }
  // Each group appears once, in the order of the records that first build it.
  const bool pairFirst = order[0] != b3->m_nIndex;
  // With the record order b1, b3, b2 the pair is built by the first record and takes index 0,
  // leaving b3 at index 1. If b3 comes first, the indices swap.
  EXPECT_EQ(braces[pairFirst ? 0 : 1], pair);
  EXPECT_EQ(braces[pairFirst ? 1 : 0], std::vector<LONG>{b3->m_nIndex});

  // Only selected braces with the selected-only flag.
  b3->SetSelection(1);
  opt.SetBracingMainSubElm(records, 1, 1);
  ASSERT_EQ(records.GetSize(), 1);
  EXPECT_EQ(records.GetAt(0).y, b3->m_nIndex);
}

TEST(BracingRecords, SameVectorArrays) {
  CQzOptimizing opt;
  CVectorArray a, b, empty1, empty2;
  a.Add(CVector(1, 2, 0));
  // The second vector differs by 0.009 and still counts as the same, while 0.011 does not, which
  // places the tolerance between the two. Two empty arrays are equal; arrays of different length
  // are not.
  b.Add(CVector(1, 2.009, 0));
  EXPECT_EQ(opt.IsSameVectorArray(empty1, empty2), 1);
  EXPECT_EQ(opt.IsSameVectorArray(a, b), 1);
  b.SetAt(0, CVector(1, 2.011, 0));
  EXPECT_EQ(opt.IsSameVectorArray(a, b), 0);
  EXPECT_EQ(opt.IsSameVectorArray(a, empty1), 0);
}

// ---------------------------------------------------------------------------
// Arrangement code, gusset normal and angle, one brace per side

TEST_F(BracingFrame, BracingTypeByInclinationAndNode) {
  CQzEttElement* vmain = Member(CVector(0, 0, 0), CVector(0, 4, 3), VBR, angle);
  CQzEttElement* inclined = Member(CVector(0, 4, 3), CVector(4, 4, 0), VBR, angle);
  EXPECT_EQ(opt.GetBracingType(vmain, inclined, nullptr), 0);
  EXPECT_EQ(opt.GetBracingType(vmain, inclined, vmain), 2);
  // The main member keeps its place and only its role changes. Code 0 needs a main brace of the
  // same kind as the other brace, so an inclined brace on a horizontal main brace falls to 2.
  vmain->m_nShapeType = HBR;
  EXPECT_EQ(opt.GetBracingType(vmain, inclined, nullptr), 2);

  CQzEttJoint* top = Node(CVector(10, 0, 3));
  Member(Node(CVector(10, 0, 0)), top, COL, h400);
  CQzEttElement* beam = Member(top, Node(CVector(20, 0, 3)), BEAM, h300);
  CQzEttElement* flat = Member(top, Node(CVector(14, 3, 3)), HBR, angle);
  // Here the main member is a beam whose end sits on a column, which gives the beam-end code 1.
  EXPECT_EQ(opt.GetBracingType(beam, flat, nullptr), 1);
  CQzEttElement* hmain = Member(CVector(30, 0, 3), CVector(40, 0, 3), HBR, angle);
  CQzEttElement* flat2 = Member(hmain->GetJointStt(), Node(CVector(34, 3, 3)), HBR, angle);
  EXPECT_EQ(opt.GetBracingType(hmain, flat2, nullptr), 0);
  // The third argument is a brace at another node, 20 away, and yet the code changes from 0 to 2.
  // For this pair it is enough that the argument is not null.
  EXPECT_EQ(opt.GetBracingType(hmain, flat2, flat), 2);
}

TEST_F(BracingFrame, ANearlyFlatBraceIsFlatByToleranceButInclinedForTheOneBraceTest) {
  CQzEttJoint* top = Node(CVector(0, 0, 3));
  Member(Node(CVector(0, 0, 0)), top, COL, h400);
  CQzEttElement* beam = Member(top, Node(CVector(10, 0, 3)), BEAM, h300);
  struct Case {
    double z;
    int one;
  } cases[] = {{0.0, 1}, {1e-9, 0}};
  for (const Case& k : cases) {
    CQzEttElement* brace = Member(top, Node(CVector(-3, -3, 3 + k.z)), HBR, angle);
    EXPECT_EQ(opt.GetBracingType(beam, brace, nullptr), 1) << k.z;
    // The angle is the brace's plan direction less the main member's, plus 180, brought into one
    // turn. The brace leaves at 225 degrees and the beam at 0: 225 + 180 = 405, which is 45.
    EXPECT_NEAR(opt.GetDegreeBetMainAndSubOut(beam, brace), 45.0, 1e-6) << k.z;
    LONG index = kUnset;
    EXPECT_EQ(opt.IsConnectionHasOneSubBracing(beam, brace, index), k.one) << k.z;
    EXPECT_EQ(index, -1);
  }
}

TEST_F(BracingFrame, GussetNormalFollowsTheAngleLegs) {
  // The normal n has the direction of main member times brace. For the upward column, (0, 0, 1) x
  // (0.8, 0, -0.6) points along +y; for the downward one it points along -y. Both calls expect +y,
  // so the legs of the angle override the direction in which the main member was drawn.
  CQzEttElement* brace = Member(CVector(0, 0, 3), CVector(4, 0, 0), VBR, angle);
  CQzEttElement* up = Member(CVector(0, 0, 0), CVector(0, 0, 3), COL, h400);
  CQzEttElement* down = Member(CVector(1, 0, 3), CVector(1, 0, 0), COL, h400);
  // One leg runs along -y: the plate lies on the other side.
  qztest::ExpectNear(opt.GetDirectionNormalConnectionPlate(up, brace), CVector(0, 1, 0), 1e-9);    // n itself
  qztest::ExpectNear(opt.GetDirectionNormalConnectionPlate(down, brace), CVector(0, 1, 0), 1e-9);  // -n
  brace->SetBetaAngle(45.0);
  // The outline is built again after each change of angle or section, so that the legs agree with
  // the new setting before the normal is asked for.
  brace->CreateSection3D();
  qztest::ExpectNear(opt.GetDirectionNormalConnectionPlate(down, brace), CVector(0, -1, 0), 1e-9);  // legs in the plane
  // A tube has no legs: n.
  brace->SetSection(model.AddSection("P-100", SECTION_PP, 0.1, 0.005, 0, 0), 0);
  brace->CreateSection3D();
  qztest::ExpectNear(opt.GetDirectionNormalConnectionPlate(down, brace), CVector(0, -1, 0), 1e-9);
}

TEST_F(BracingFrame, OneBracePerSide) {
  CQzEttJoint* n = Node(CVector(5, 0, 0));
  CQzEttElement* girder = Member(Node(CVector(0, 0, 0)), Node(CVector(10, 0, 0)), GIR, h400);
  CQzEttElement* b1 = Member(n, Node(CVector(8, 4, 0)), HBR, angle);
  Member(n, Node(CVector(2, 4, 0)), HBR, angle);
  Member(n, Node(CVector(7, -4, 0)), HBR, angle);  // the other side
  // The brace leaves at atan(4/3) = 53.13 degrees from the girder's direction, and 180 is added:
  // 233.13.
  EXPECT_NEAR(opt.GetDegreeBetMainAndSubOut(girder, b1), 233.130102354, 1e-6);

  LONG beam = kUnset;
  EXPECT_EQ(opt.IsConnectionHasOneSubBracing(girder, b1, beam), 0) << "a second brace on its side";
  // The index is reset to -1 even when the answer is 0, unlike the output arguments that a failed
  // main-member search leaves untouched.
  EXPECT_EQ(beam, -1);
  CQzEttElement* between = Member(n, Node(CVector(5, 6, 0)), BEAM, h300);
  EXPECT_EQ(opt.IsConnectionHasOneSubBracing(girder, b1, beam), 1) << "a beam between them";
  EXPECT_EQ(beam, between->m_nIndex);
  // Taking the role away removes the beam from consideration, so the next answer of 1 can come
  // only from the brace's H section. The index goes back to -1 because no beam was found.
  between->m_nShapeType = U;
  b1->SetSection(h300, 0);
  EXPECT_EQ(opt.IsConnectionHasOneSubBracing(girder, b1, beam), 1) << "an H brace";
  EXPECT_EQ(beam, -1);
}

// ---------------------------------------------------------------------------
// Removing selected bracing connections

TEST_F(BracingFrame, RemoveSelectedBracingConnectionsOfTheWantedTable) {
  CQzEttElement* girder = Member(CVector(0, 0, 0), CVector(10, 0, 0), GIR, h400);
  CQzEttElement* b1 = Member(CVector(5, 0, 0), CVector(8, 4, 0), HBR, angle);
  CQzEttElement* b2 = Member(CVector(5, 0, 0), CVector(2, 4, 0), HBR, angle);
  // All three offsets are nonzero beforehand so that clearing can be seen. Both braces start at
  // the connection; the offset at the far end of b1 belongs to no removed connection and has to
  // survive.
  b1->m_vOffsetStt = CVector(0.1, 0.2, 0);
  b1->m_vOffsetEnd = CVector(0.3, 0, 0);
  b2->m_vOffsetStt = CVector(0, 0.4, 0);
  // Builds a selected connection with the girder in reference slot 0 and the braces in slots 1 and
  // 2, and puts a plate into it. It returns handles and not pointers, because the entities may be
  // gone from the model when the test looks them up again.
  auto connection = [&](LONG code) {
    auto* c = new qztest::TestConnection(&model);
    model.AddEtt(c, 0, 0);
    c->m_nTypeConnectDB = code;
    c->SetEntityOfReference(girder, 0);
    c->SetEntityOfReference(b1, 1);
    c->SetEntityOfReference(b2, 2);
    auto* plate = new CQzEttJoint(++nodes, CVector(5, 0, 0));
    model.AddEtt(plate, 0, 0);
    c->Implode(plate);
    c->SetSelection(1);
    return std::make_pair(c->m_nHandle, plate->m_nHandle);
  };
  // Both connections refer to the same members and both are selected, so only the table code can
  // decide which one is removed. The argument 1 below picks the horizontal table.
  const auto vertical = connection(DB_VBRACING);
  const auto horizontal = connection(DB_HBRACING);
  const INT_PTR before = model.m_arrHistory.GetSize();
  opt.RemoveSelectedConnectionBracing(1);
  EXPECT_EQ(model.GetEtt(horizontal.first), nullptr);
  EXPECT_EQ(model.GetEtt(horizontal.second), nullptr);
  // This has to be an ASSERT, since the selection check below dereferences the same lookup.
  ASSERT_NE(model.GetEtt(vertical.first), nullptr);
  EXPECT_NE(model.GetEtt(vertical.second), nullptr);
  EXPECT_TRUE(model.GetEtt(vertical.first)->IsSelection());
  // The tolerance is 0: the offset must be cleared exactly, not merely reduced.
  qztest::ExpectNear(b1->m_vOffsetStt, CVector(0, 0, 0), 0);
  qztest::ExpectNear(b1->m_vOffsetEnd, CVector(0.3, 0, 0), 0);
  qztest::ExpectNear(b2->m_vOffsetStt, CVector(0, 0, 0), 0);
  EXPECT_GT(model.m_arrHistory.GetSize(), before);
  qztest::Undo(model);
  EXPECT_NE(model.GetEtt(horizontal.first), nullptr) << "one undo step brings both back";
  EXPECT_NE(model.GetEtt(horizontal.second), nullptr);
}

}  // namespace
