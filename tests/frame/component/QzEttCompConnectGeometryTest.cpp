// The connection's geometry queries: beams and connections at the frame
// vertex, the further reference slots, plate tests and splitting, shared
// nodes and the section points of a member's end.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/MapEntries.h"
#include "support/MemberSections.h"
#include "support/TestConnection.h"

namespace {

using qztest::TestConnection;
using Members = std::vector<CQzEttElement*>;

constexpr double kPi = 3.14159265358979323846;

// The member is added to the model first and gets its role afterwards. The role decides whether
// the beam look-up below takes it.
CQzEttElement* Member(CQzEttManage& m, LONG index, const CVector& a, const CVector& b, LONG role) {
  auto* e = new CQzEttElement(index, a, b);
  m.AddEtt(e, 0, 0);
  e->m_nShapeType = role;
  return e;
}

// The members of the list in the model's member-map order.
Members InMapOrder(const CQzEttManage& m, const Members& set) {
  Members out;
  // The look-ups report members in the order of this map, which need not be the order of creation,
  // so expected lists are sorted the same way before comparing.
  for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_ELEMENT])) {
    for (CQzEttElement* e : set) {
      if (e == value) out.push_back(e);
    }
  }
  return out;
}

Members ToVector(const CQzEttCompConnect::CElementArray& a) {
  Members out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(a.GetAt(i));
  return out;
}

TestConnection* Connection(CQzEttManage& m, TYPE_ENTITY_OBJ kind = ENT_COMPONENT) {
  auto* c = new TestConnection(&m);
  // The kind is set before the connection is added, so the model receives it with its final type.
  c->m_nEttType = kind;
  m.AddEtt(c, 0, 0);
  return c;
}

// A plate of the two outlines (top, then bottom = top - (0, 0, t)).
CQzEttPlate* Plate(const std::vector<CVector>& top, double t) {
  auto* p = new CQzEttPlate();
  // The plate belongs to no model. The caller must hold it in a smart pointer or attach it to a
  // connection.
  p->m_dThickness = t;
  for (const CVector& v : top) {
    p->GetTopArray().Add(v);
    p->GetBottomArray().Add(v - CVector(0, 0, t));
  }
  return p;
}

// An upright plate across the x axis: the faces x0 and x0 + t, from y0 to y1
// and z0 to z1; top[2] -> top[3] runs along +y.
CQzEttPlate* UprightPlate(double x0, double t, double y0, double y1, double z0, double z1) {
  auto* p = new CQzEttPlate();
  p->m_dThickness = t;
  // Corners run from high y to low y along the top, then back along the bottom, which gives the +y
  // direction from corner 2 to corner 3 that the dividing test uses.
  const CVector face[4] = {{x0, y1, z1}, {x0, y0, z1}, {x0, y0, z0}, {x0, y1, z0}};
  for (const CVector& v : face) {
    p->GetTopArray().Add(v);
    p->GetBottomArray().Add(v + CVector(t, 0, 0));
  }
  return p;
}

TEST(ConnectGeometry, BeamsAtTheFrameVertex) {
  CQzEttManage m(0, 0);
  const CVector v(2, 3, 4);
  // The tolerance at the vertex is 0.001: an end 0.0009 away counts, while the next member at
  // 0.0011 does not.
  CQzEttElement* near = Member(m, 1, v + CVector(0.0009, 0, 0), v + CVector(5, 0, 0), 5);
  Member(m, 2, v + CVector(-5, 0, 0), v + CVector(-0.0011, 0, 0), 5);  // too far
  CQzEttElement* girder = Member(m, 3, v + CVector(0, -5, 0), v, 3);
  CQzEttElement* cantilever = Member(m, 4, v, v + CVector(0, 5, 0), 4);
  // These end exactly at the vertex and are still left out, because only roles 3, 4 and 5 count as
  // beams.
  for (LONG role : {1, 2, 6, 7, 0}) Member(m, 10 + role, v, v + CVector(3, 3, 0), role);
  // Found by its end offset; the cutback does not count.
  CQzEttElement* offset = Member(m, 20, v + CVector(1, 1, 0), v + CVector(5, 5, 0), 5);
  // The raw start is (1, 1, 0) away from the vertex and the offset brings it back, so the offset
  // end is the one compared.
  offset->SetOffset(TRUE, CVector(-1, -1, 0));
  CQzEttElement* cut = Member(m, 21, v, v + CVector(5, -5, 0), 5);
  // A cutback of 0.5 would take the start out of reach if it were included.
  cut->SetLengthCutback(TRUE, 0.5, 0);
  CQzEttElement* byOwnPoint = Member(m, 22, v, v + CVector(-5, 5, 0), 5);
  // The opposite of the offset case: the raw start is at the vertex but the offset lifts it by
  // 0.5, so this member is missing from the expected list.
  byOwnPoint->SetOffset(TRUE, CVector(0, 0, 0.5));  // its end with offset is not at the vertex

  TestConnection* c = Connection(m);
  c->SetVertexAtFrame(v);
  CQzEttCompConnect::CElementArray found;
  c->GetArrBeamAtConnection(found);
  EXPECT_EQ(ToVector(found), InMapOrder(m, {near, girder, cantilever, offset, cut}));
}

// Neighbours are sorted by their angle to the connected member as seen from the vertex: nearly in
// line goes to slot 2, to the right to slot 3, to the left to slot 4. Slots 0 and 1 are input and
// stay as set.
TEST(ConnectGeometry, ReferencesAroundTheConnection) {
  CQzEttManage m(0, 0);
  const CVector v(0, 0, 0);
  // A horizontal vector of length 5 at the given angle from the x axis, along which the connected
  // member runs.
  auto dir = [](double degrees) { return CVector(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180), 0) * 5; };
  CQzEttElement* c1 = Member(m, 1, v, dir(0), 5);
  CQzEttElement* main = Member(m, 9, v + CVector(0, 0, -3), v + CVector(0, 0, 3), 1);
  struct Case {
    const char* what;
    std::vector<double> degrees;  // members from the vertex, in creation order
    int slot;                     // where the last one of them goes
  } cases[] = {
      {"30 degrees: nearly parallel", {30}, 2},
      {"150 degrees: nearly opposite", {150}, 2},
      {"90 degrees, left of the connected member", {90}, 4},
      {"90 degrees, right of it", {-90}, 3},
      {"two on the left: the later one stays", {100, 80}, 4},
  };
  for (const Case& k : cases) {
    Members made;
    LONG index = 100;
    // These members run towards the vertex, so their own direction is opposite to the angle
    // listed. The 90 degree member points along -y yet belongs to the left, so the direction has
    // to be taken from the shared end.
    for (double d : k.degrees) made.push_back(Member(m, index++, dir(d), v, 5));  // ending at the vertex
    TestConnection* c = Connection(m);
    c->SetEntityOfReference(main, 0);
    c->SetEntityOfReference(c1, 1);
    // A marker in slot 3. It has to survive wherever no member lies on the right, which shows that
    // slots without a find are not cleared.
    c->SetEntityOfReference(main, 3);  // kept unless a member takes slot 3
    // With this set, the frame vertex is taken from the start of the member in slot 1, which is
    // the origin here.
    c->m_bConnectedAtStt = TRUE;
    c->SetElementReferenceAround();
    EXPECT_TRUE(c->GetVertexAtFrame() == v) << k.what;
    // When two members compete for a slot, the later one in map order stays, so the expected one
    // is found by that order and not by creation.
    const Members ordered = InMapOrder(m, made);
    EXPECT_EQ(c->GetEntityOfReference(k.slot), ordered.back()) << k.what;
    EXPECT_EQ(c->GetEntityOfReference(0), main) << k.what;
    EXPECT_EQ(c->GetEntityOfReference(1), c1) << k.what;
    if (k.slot != 3) {
      EXPECT_EQ(c->GetEntityOfReference(3), main) << k.what << ": an unfilled slot keeps its content";
    }
    // Connection and members are removed before the next case, because members left at the vertex
    // would compete for its slots.
    m.DeleteEtt(c, 1, 0, 1);
    for (CQzEttElement* e : made) m.DeleteEtt(e, 1, 0, 1);
  }

  // The frame vertex from the connected member's end when it is connected there.
  TestConnection* c = Connection(m);
  c->SetEntityOfReference(c1, 1);
  // FALSE addresses the end of the member. The vertex must then be the end with its offset, (5, 0,
  // 0.25).
  c1->SetOffset(FALSE, CVector(0, 0, 0.25));
  c->m_bConnectedAtStt = FALSE;
  c->SetElementReferenceAround();
  EXPECT_TRUE(c->GetVertexAtFrame() == dir(0) + CVector(0, 0, 0.25));
}

TEST(ConnectGeometry, HorizontalPlates) {
  TestConnection c;
  struct Case {
    const char* what;
    std::vector<CVector> top;
    int horizontal;
  } cases[] = {
      {"level, counter-clockwise", {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, 1},
      {"level, clockwise", {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}}, 1},
      {"first three collinear", {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 1, 1}}, 0},
      {"tilted by 1e-9", {{0, 0, 1}, {1, 0, 1}, {1, 1, 1 + 1e-9}, {0, 1, 1}}, 0},
      {"upright", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, 0},
      {"two points", {{0, 0, 0}, {1, 0, 0}}, 0},
  };
  for (const Case& k : cases) {
    std::unique_ptr<CQzEttPlate> p(Plate(k.top, 0.01));
    EXPECT_EQ(c.IsHorzPlate(p.get()), k.horizontal) << k.what;
  }
  // No plate counts as not horizontal.
  EXPECT_EQ(c.IsHorzPlate(nullptr), 0);
}

TEST(ConnectGeometry, PlateCollisionWithAConnectionsPlates) {
  CQzEttManage m(0, 0);
  // Three roles: the connection that asks and must skip itself, one whose plate is far away, and
  // one with plates that hit.
  TestConnection* self = Connection(m);
  TestConnection* quiet = Connection(m);
  TestConnection* other = Connection(m);
  // The plate tested: a box 0 to 1 in x and y, 0 to 0.1 in z.
  std::unique_ptr<CQzEttPlate> plate(Plate({{0, 0, 0.1}, {1, 0, 0.1}, {1, 1, 0.1}, {0, 1, 0.1}}, 0.1));
  // This plate reaches from z = 0.05 to 0.15 and starts at (0.5, 0.5), so it shares the upper half
  // of the tested box's height and a quarter of its plan.
  CQzEttPlate* level = Plate({{0.5, 0.5, 0.15}, {2, 0.5, 0.15}, {2, 2, 0.15}, {0.5, 2, 0.15}}, 0.1);
  CQzEttPlate* upright = UprightPlate(0.5, 0.02, -1, 2, -1, 1);
  other->AttachEtt(level, 0, 1);
  other->AttachEtt(upright, 0, 1);
  // A plate child of two points is not tested.
  CQzEttPlate* line = Plate({{0, 0, 0.05}, {1, 1, 0.05}}, 0.01);
  other->AttachEtt(line, 0, 1);
  // This plate lies in the same place as the tested one. If the list form did not leave out the
  // asking connection, it would report a hit here.
  self->AttachEtt(Plate({{0, 0, 0.1}, {1, 0, 0.1}, {1, 1, 0.1}}, 0.1), 0, 1);
  quiet->AttachEtt(Plate({{5, 5, 0.1}, {6, 5, 0.1}, {6, 6, 0.1}}, 0.1), 0, 1);

  struct Case {
    int horizontal, vertical;
    std::vector<CQzEttPlate*> hits;
  } cases[] = {{1, 0, {level}}, {0, 1, {upright}}, {1, 1, {level, upright}}, {0, 0, {}}};
  for (const Case& k : cases) {
    CQzEttCompConnect::CPlateArray hits;
    double overlap = -7;
    EXPECT_EQ(self->CheckCollision(other, plate.get(), 0.0, overlap, k.horizontal, k.vertical, &hits),
              k.hits.empty() ? 0 : 1);
    std::vector<CQzEttPlate*> got;
    for (INT_PTR i = 0; i < hits.GetSize(); ++i) got.push_back(hits.GetAt(i));
    EXPECT_EQ(got, k.hits) << k.horizontal << k.vertical;
  }

  // The list form skips this connection, returns the first hit and stops.
  CQzEttCompConnect::CConnectArray list;
  // The order matters: the asking connection is skipped, the distant one gives no hit and the
  // search goes on, the third hits and ends it. Its second entry would raise the hits from 2 to 4
  // if the search continued.
  list.Add(self);
  list.Add(quiet);
  list.Add(other);
  list.Add(other);
  CQzEttCompConnect::CPlateArray hits;
  double overlap = 0;
  EXPECT_EQ(self->CheckCollision(&list, plate.get(), 0.0, overlap, 1, 1, &hits), 1);
  EXPECT_EQ(hits.GetSize(), 2) << "one connection tested: both of its hits";
  CQzEttCompConnect::CConnectArray onlySelf;
  onlySelf.Add(self);
  // The hit array is optional and may be null when only the answer is wanted.
  EXPECT_EQ(self->CheckCollision(&onlySelf, plate.get(), 0.0, overlap, 1, 1, nullptr), 0);
  EXPECT_EQ(self->CheckCollision(&list, nullptr, 0.0, overlap, 1, 1, nullptr), 0);
  // The cast selects the overload for a single connection; a bare null pointer would also fit the
  // one that takes a list.
  EXPECT_EQ(self->CheckCollision(static_cast<CQzEttCompConnect*>(nullptr), plate.get(), 0.0, overlap, 1, 1, nullptr),
            0);
}

TEST(ConnectGeometry, ConnectionsAtAPointAndAtTheColumn) {
  CQzEttManage m(0, 0);
  const CVector p(1, 1, 1);
  std::vector<CQzEttCompConnect*> expected;
  for (TYPE_ENTITY_OBJ kind : {ENT_COMPBTOB, ENT_COMPBASEPLATE, ENT_COMPBTOCWEB, ENT_COMPBEAMSPLICE,
                               ENT_COMPBTOCFLANGE, ENT_COMPBRACING, ENT_COMPPOSTTOBEAM, ENT_COMPONENT}) {
    TestConnection* c = Connection(m, kind);
    c->SetVertexAtFrame(p + CVector(0.0009, 0, 0));
    // Only these three kinds are reported. The others lie just as close to the point but must be
    // left out.
    if (kind == ENT_COMPBTOB || kind == ENT_COMPBTOCWEB || kind == ENT_COMPBTOCFLANGE) expected.push_back(c);
    Connection(m, kind)->SetVertexAtFrame(p + CVector(0, 0.0011, 0));  // too far
  }
  std::vector<CQzEttCompConnect*> inHandleOrder;
  // The result follows the order of the entity map, so the expected connections are put in that
  // order first.
  for (auto [key, value] : qz::Entries(m.m_mapEtt)) {
    for (CQzEttCompConnect* c : expected) {
      if (c == value) inHandleOrder.push_back(c);
    }
  }
  CQzEttCompConnect::CConnectArray found;
  // A leftover entry: the comparison below fails unless the call clears the array.
  found.Add(nullptr);  // emptied first
  // The connection that asks lies at the point itself and is part of the expected result, unlike
  // in the collision test, where it is skipped.
  expected.front()->GetArrConnectAtPos(&found, p);
  std::vector<CQzEttCompConnect*> got;
  for (INT_PTR i = 0; i < found.GetSize(); ++i) got.push_back(found.GetAt(i));
  EXPECT_EQ(got, inHandleOrder);

  // The connections of the column with the members of slots 2 to 4.
  CQzEttElement* column = Member(m, 1, CVector(0, 0, 0), CVector(0, 0, 3), 1);
  CQzEttElement* b2 = Member(m, 2, CVector(0, 0, 3), CVector(4, 0, 3), 5);
  CQzEttElement* b4 = Member(m, 4, CVector(0, 0, 3), CVector(0, 4, 3), 5);
  CQzEttElement* b3 = Member(m, 3, CVector(0, 0, 3), CVector(0, -4, 3), 5);
  TestConnection* at2 = Connection(m);
  // A connection is found by its pair of references: the column in slot 0 and the beam in slot 1.
  at2->SetEntityOfReference(column, 0);
  at2->SetEntityOfReference(b2, 1);
  TestConnection* at4 = Connection(m);
  at4->SetEntityOfReference(column, 0);
  at4->SetEntityOfReference(b4, 1);
  TestConnection* self = Connection(m);
  self->SetEntityOfReference(column, 0);
  // The member indices 2, 3 and 4 serve as slot numbers here, so each beam goes to the slot of its
  // own number.
  for (CQzEttElement* e : {b2, b3, b4}) self->SetEntityOfReference(e, static_cast<int>(e->m_nIndex));
  CQzEttCompConnect::CConnectArray atColumn;
  atColumn.Add(nullptr);
  self->GetArrConnectAtColumnPos(&atColumn);
  ASSERT_EQ(atColumn.GetSize(), 2) << "slot 3 has no connection";
  // The results follow the slots. The asking connection has the same column but an empty slot 1,
  // so it is not among them.
  EXPECT_EQ(atColumn.GetAt(0), at2);
  EXPECT_EQ(atColumn.GetAt(1), at4);
}

TEST(ConnectGeometry, SharedNodeOfTwoMembers) {
  CQzEttManage m(0, 0);
  auto node = [&m](LONG n, CVector at) {
    auto* j = new CQzEttJoint(n, at);
    m.AddEtt(j, 0, 0);
    return j;
  };
  CQzEttJoint* n1 = node(1, CVector(0, 0, 0));
  CQzEttJoint* n2 = node(2, CVector(4, 0, 0));
  CQzEttJoint* n3 = node(3, CVector(4, 4, 0));
  CQzEttJoint* n4 = node(4, CVector(9, 9, 0));
  auto member = [&m](LONG n, CQzEttJoint* a, CQzEttJoint* b) {
    auto* e = new CQzEttElement(n, a, b);
    m.AddEtt(e, 0, 0);
    return e;
  };
  // The first member runs from node 1 to node 2 and stays the same in all cases. The cases vary
  // only the nodes of the second.
  CQzEttElement* a = member(1, n1, n2);
  struct Case {
    CQzEttJoint *s, *e;
    long result;
    CVector position;
  } cases[] = {
      {n1, n3, 1, {0, 0, 0}},  // start, start
      {n3, n1, 2, {0, 0, 0}},  // start, end
      {n2, n3, 3, {4, 0, 0}},  // end, start
      {n3, n2, 4, {4, 0, 0}},  // end, end
      {n3, n4, 4, {4, 0, 0}},  // none shared
  };
  TestConnection c;
  LONG index = 10;
  for (const Case& k : cases) {
    CQzEttElement* b = member(index++, k.s, k.e);
    // A position none of the cases expects, so the call has to write it each time.
    CVector at(-1, -1, -1);
    EXPECT_EQ(c.GetMidPos(a, b, at), k.result);
    EXPECT_TRUE(at == k.position) << k.result;
  }
}

// A member whose placed outlines are given: vertex i at (i, 0.1 i, z[i]).
class OutlineMember : public CQzEttElement {
 public:
  OutlineMember(int type, const std::vector<double>& z, int count)
      : CQzEttElement(1, CVector(0, 0, 0), CVector(5, 0, 0)) {
    section.SetSectionType(type);
    // The base class uses the section through this pointer, which points into the object itself,
    // so such a member must not be copied or moved.
    m_pSection = &section;
    for (int i = 0; i < count; ++i) outline.Add(CVector(i, 0.1 * i, z[static_cast<size_t>(i) % z.size()]));
  }
  // The section is destroyed before the base class destructor runs. Clearing the pointer keeps the
  // base from reaching a section that no longer exists.
  ~OutlineMember() override { m_pSection = nullptr; }
  CVectorArray GetSectionVertexArr(BOOL start) const override {
    CVectorArray out = outline;
    if (!start) {
      // The outline of the end is lifted by 100, so a point taken from the wrong end is off by far
      // more than the tolerance.
      for (INT_PTR i = 0; i < out.GetSize(); ++i) out.SetAt(i, out.GetAt(i) + CVector(0, 0, 100));
    }
    return out;
  }
  CQzSection section;
  CVectorArray outline;
};

TEST(ConnectGeometry, SectionPointsByTypePartAndSide) {
  // Heights chosen so that J is sometimes the higher and sometimes the lower.
  const std::vector<double> z = {0.3, 0.1, 0.7, 0.2, 0.9, 0.4, 0.8, 0.5};
  auto P = [&z](int i) { return CVector(i, 0.1 * i, z[static_cast<size_t>(i)]); };
  // An angle has no outline vertex at this corner, so it is built as the fourth corner of the
  // parallelogram on vertices 3, 4 and 5: (5 + 3 - 4, ...) = (4, 0.4, -0.3).
  const CVector q = P(5) + (P(3) - P(4));
  // Each section type has two reference points, J and K. Part -1 and part 1 pick the two edges and
  // part 0 the middle between them; for part 2 the answer is the zero vector.
  struct Case {
    int type;
    long part;
    CVector j, k;
  } cases[] = {
      {SECTION_HB, -1, P(6), P(1)},
      {SECTION_HB, 0, (P(6) + P(7)) / 2.0, (P(0) + P(1)) / 2.0},
      {SECTION_HB, 1, P(7), P(0)},
      {SECTION_C1, -1, P(1), P(0)},
      {SECTION_C1, 0, (P(1) + P(2)) / 2.0, (P(0) + P(7)) / 2.0},
      {SECTION_C1, 1, P(2), P(7)},
      {SECTION_L1, -1, P(5), P(4)},
      {SECTION_L1, 0, (P(5) + q) / 2.0, (P(4) + P(3)) / 2.0},
      {SECTION_L1, 1, q, P(3)},
      {SECTION_HB, 2, {}, {}},
  };
  TestConnection c;
  for (const Case& k : cases) {
    OutlineMember member(k.type, z, 8);
    // Side 1 asks for the higher of the two points and side -1 for the lower, whichever of J and K
    // that is. For the H section at part -1, J has z = 0.8 and K has 0.1; for the angle, J has 0.4
    // and K has 0.9.
    const CVector high = k.j.z > k.k.z ? k.j : k.k;
    const CVector low = k.j.z > k.k.z ? k.k : k.j;
    const struct {
      long side;
      CVector expected;
    } sides[] = {{1, high}, {-1, low}, {0, (k.j + k.k) / 2.0}, {2, {}}};
    for (const auto& s : sides) {
      const CVector got = c.GetPosSectionPoint(&member, 1, s.side, k.part, 0);
      EXPECT_LT((got - s.expected).GetLength(), 1e-12) << k.type << " part " << k.part << " side " << s.side;
    }
    // The end outline is the other one.
    EXPECT_LT((c.GetPosSectionPoint(&member, 0, 0, k.part, 0) -
               (k.part == 2 ? CVector() : (k.j + k.k) / 2.0 + CVector(0, 0, 100)))
                  .GetLength(),
              1e-12);
  }
  OutlineMember rect(SECTION_RT, z, 8);
  EXPECT_TRUE(c.GetPosSectionPoint(&rect, 1, 0, 0, 0) == CVector()) << "another section type";
  // Part 1 of an H section needs vertices 7 and 0. With seven vertices the last index is 6, and
  // the zero vector is returned.
  OutlineMember shortH(SECTION_HB, z, 7);
  EXPECT_TRUE(c.GetPosSectionPoint(&shortH, 1, 1, 1, 0) == CVector()) << "an outline without vertex 7";
  // Six vertices are enough for an angle, since its fourth corner comes from vertices 3 to 5.
  OutlineMember shortL(SECTION_L1, z, 6);
  EXPECT_FALSE(c.GetPosSectionPoint(&shortL, 1, 1, 1, 0) == CVector()) << "an angle needs vertices 0 to 5";
}

TEST(ConnectGeometry, SectionPointsMoveOutwardsByTheCutback) {
  const std::vector<double> z = {0.3, 0.1, 0.7, 0.2, 0.9, 0.4, 0.8, 0.5};
  TestConnection c;
  struct Case {
    BOOL start;
    double cutback;
    int ignore;
    // The member runs along +x, so outwards is -x at the start and +x at the end. The sign of the
    // cutback has no influence: 0.1 and -0.1 give the same move. A set ignore flag suppresses it.
    CVector move;
  } cases[] = {
      {TRUE, 0.1, 0, {-0.1, 0, 0}},  {TRUE, -0.1, 0, {-0.1, 0, 0}}, {FALSE, 0.1, 0, {0.1, 0, 0}},
      {FALSE, -0.1, 0, {0.1, 0, 0}}, {TRUE, 0.1, 1, {0, 0, 0}},     {FALSE, -0.1, 1, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    OutlineMember member(SECTION_HB, z, 8);
    // Taken before the cutback is set, so the difference below holds the cutback's effect and
    // nothing else.
    const CVector plain = c.GetPosSectionPoint(&member, k.start, 0, 0, 0);
    member.SetLengthCutback(k.start, k.cutback, 0);
    const CVector moved = c.GetPosSectionPoint(&member, k.start, 0, 0, k.ignore);
    EXPECT_LT((moved - plain - k.move).GetLength(), 1e-12) << k.start << " " << k.cutback << " " << k.ignore;
  }
}

// The eight-vertex stiffener from (0, 0) to (1, 0.4): top[3] -> top[2] runs
// along +x at y = 0, top[6] -> top[7] along y = 0.4 (reversed when asked).
CQzEttPlate* Stiffener(bool reversedTopEdge) {
  std::vector<CVector> top = {{1, 0.2, 0}, {1, 0.1, 0}, {0.9, 0, 0}, {0, 0, 0},
                              {0, 0.1, 0}, {0, 0.3, 0}, {0, 0.4, 0}, {1, 0.4, 0}};
  // Swapping these two turns the direction of the far edge round while the shape's corner points
  // stay in place.
  if (reversedTopEdge) std::swap(top[6], top[7]);
  // Set after the swap, so it is always index 7 that has the height 0.05.
  top[7].z = 0.05;  // a height of its own: only x and y of the crossing vertex are set
  return Plate(top, 0.012);
}

// Height is left out because the divided pieces are laid out in plan.
double PlanDistance(CVector a, CVector b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Cuts one stiffener into two pieces at the two faces of an upright plate and checks the cut
// corners near the edge y = 0, the crossings on the far edge, the heights and the bottoms. The
// expected numbers follow from the mid-plane position, the plate thickness and the gap.
TEST(ConnectGeometry, StiffenerDividedByAnUprightPlate) {
  const double gap = 0.015, t = 0.02;
  struct Case {
    const char* what;
    double faceX;          // the upright plate's mid-plane
    bool reversedTopEdge;
    bool sixToPiece1;  // the crossing farther from top[6] goes to piece 1's top[6], else to its top[7]
  } cases[] = {
      {"plate inside the stiffener", 0.5, false, false},
      {"top edge reversed", 0.5, true, true},
      {"plate behind vertex 3", -0.5, false, true},
  };
  for (const Case& k : cases) {
    TestConnection c;
    std::unique_ptr<CQzEttPlate> h(Stiffener(k.reversedTopEdge));
    // The plate spans y from -0.1 to 0.5 and so crosses both long edges of the stiffener, at y = 0
    // and y = 0.4. For a mid-plane of 0.5 its faces are at 0.49 and 0.51.
    std::unique_ptr<CQzEttPlate> v(UprightPlate(k.faceX - t / 2, t, -0.1, 0.5, -0.3, 0.3));
    CQzEttPlate p1, p2;
    c.DivideHorzPlateByVertPlate(h.get(), v.get(), gap, &p1, &p2);
    ASSERT_EQ(p1.GetTopArray().GetSize(), 8) << k.what;
    ASSERT_EQ(p2.GetTopArray().GetSize(), 8) << k.what;
    // The face crossings on the edge y = 0: the nearer one to vertex 3
    // bounds piece 1, the farther one piece 2.
    const double nearX = k.faceX > 0 ? k.faceX - t / 2 : k.faceX + t / 2;
    const double farX = k.faceX > 0 ? k.faceX + t / 2 : k.faceX - t / 2;
    const CVector nearF(nearX, 0, 0), farF(farX, 0, 0);
    auto topOf = [](CQzEttPlate& p, int i) { return p.GetTopArray().GetAt(i); };
    // Piece 1: on the face gap from the edge, on the edge gap from the face,
    // the chamfer between them gap from the crossing.
    EXPECT_NEAR(topOf(p1, 0).x, nearX, 1e-12) << k.what;
    EXPECT_NEAR(topOf(p1, 0).y, gap, 1e-12) << k.what;
    // The gap is always measured along the edge direction +x, also for the plate behind vertex 3,
    // where this corner is at -0.49 - 0.015 = -0.505.
    EXPECT_NEAR(topOf(p1, 2).x, nearX - gap, 1e-12) << k.what << " (e is +x)";
    EXPECT_NEAR(topOf(p1, 2).y, 0, 1e-12) << k.what;
    EXPECT_NEAR(PlanDistance(topOf(p1, 1), nearF), gap, 1e-12) << k.what;
    // Piece 2 mirrors this on the far face: 0.51 + 0.015 = 0.525 on the edge and (0.51, 0.015) on
    // the face.
    EXPECT_NEAR(topOf(p2, 3).x, farX + gap, 1e-12) << k.what;
    EXPECT_NEAR(topOf(p2, 5).x, farX, 1e-12) << k.what;
    EXPECT_NEAR(topOf(p2, 5).y, gap, 1e-12) << k.what;
    EXPECT_NEAR(PlanDistance(topOf(p2, 4), farF), gap, 1e-12) << k.what;
    for (int i : {0, 1, 2}) EXPECT_EQ(topOf(p1, i).z, 0.0) << "the height of top[0]";
    // Step 5: the crossings on the other edge, plan coordinates only.
    const int at1 = k.sixToPiece1 ? 6 : 7, at2 = k.sixToPiece1 ? 7 : 6;
    EXPECT_NEAR(topOf(p1, at1).x, k.faceX - t / 2, 1e-12) << k.what;
    EXPECT_NEAR(topOf(p2, at2).x, k.faceX + t / 2, 1e-12) << k.what;
    EXPECT_NEAR(topOf(p1, at1).y, 0.4, 1e-12) << k.what;
    // One of the two corners has the height 0.05 and the other 0, so a height copied from the
    // wrong corner or reset would show.
    EXPECT_EQ(topOf(p1, at1).z, h->GetTopArray().GetAt(at1).z) << k.what << ": the height stays";
    EXPECT_EQ(topOf(p2, at2).z, h->GetTopArray().GetAt(at2).z) << k.what;
    // Untouched vertices stay, bottoms are one thickness below the tops.
    EXPECT_TRUE(topOf(p1, 3) == h->GetTopArray().GetAt(3));
    EXPECT_TRUE(topOf(p2, 0) == h->GetTopArray().GetAt(0));
    for (CQzEttPlate* p : {&p1, &p2}) {
      // All eight are checked, because the moved corners need new bottoms as well and not just the
      // ones copied from the stiffener.
      for (INT_PTR i = 0; i < 8; ++i) {
        EXPECT_TRUE(p->GetBottomArray().GetAt(i) == p->GetTopArray().GetAt(i) - CVector(0, 0, 0.012)) << k.what << i;
      }
    }
  }

  // Too few vertices: the pieces stay as they were.
  TestConnection c;
  std::unique_ptr<CQzEttPlate> seven(Plate({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}},
                                           0.01));
  std::unique_ptr<CQzEttPlate> v(UprightPlate(0.5, 0.02, -1, 3, -1, 1));
  std::unique_ptr<CQzEttPlate> h(Stiffener(false));
  std::unique_ptr<CQzEttPlate> three(Plate({{0.5, 0, 0}, {0.5, 1, 0}, {0.5, 1, 1}}, 0.02));
  // Fresh plates have no corners, so any write by the two calls below would show in their sizes.
  CQzEttPlate p1, p2;
  c.DivideHorzPlateByVertPlate(seven.get(), v.get(), 0.01, &p1, &p2);
  // Here the stiffener is valid and the upright plate has only three corners. The call before it
  // has a valid upright plate and seven corners instead of eight, so each limit is tested alone.
  c.DivideHorzPlateByVertPlate(h.get(), three.get(), 0.01, &p1, &p2);
  EXPECT_EQ(p1.GetTopArray().GetSize(), 0);
  EXPECT_EQ(p2.GetTopArray().GetSize(), 0);
}

}  // namespace

namespace {

// The two look-ups as plain walks of the model.
Members WalkBeams(const CQzEttManage& m, CVector v) {
  Members out;
  for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_ELEMENT])) {
    auto* e = static_cast<CQzEttElement*>(value);
    const LONG role = e->GetShapeType();
    // Roles 3 to 5 are beams, the same choice as in the vertex test above.
    if (role < 3 || role > 5) continue;
    // Either end may be the one at the vertex. The ends are taken with their offset and without
    // the cutback, and the distance must be strictly below 0.001.
    if ((e->GetPosStt(TRUE, FALSE) - v).GetLength() < 0.001 || (e->GetPosEnd(TRUE, FALSE) - v).GetLength() < 0.001) {
      out.push_back(e);
    }
  }
  return out;
}

std::vector<CQzEttCompConnect*> WalkConnections(const CQzEttManage& m, CVector p) {
  std::vector<CQzEttCompConnect*> out;
  for (auto [key, value] : qz::Entries(m.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    // The map holds entities of every type, so the kind has to be checked before the cast to a
    // connection.
    if (!e->is(ENT_COMPBTOB) && !e->is(ENT_COMPBTOCWEB) && !e->is(ENT_COMPBTOCFLANGE)) continue;
    auto* c = static_cast<CQzEttCompConnect*>(e);
    if ((c->GetVertexAtFrame() - p).GetLength() < 0.001) out.push_back(c);
  }
  return out;
}

// Checks that the look-ups give the same lists in the same order as the plain walks in three
// states: without an index, with one, and with one after many changes to the model.
TEST(ConnectGeometry, IndexedLookUpsAgreeWithTheWalks) {
  // A fixed seed repeats the same number sequence on each run, so a failure can be reproduced.
  std::mt19937 random(5);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // The values lie on both sides of the 0.001 tolerance, where an index that groups points by
  // position is most likely to disagree with a distance test. Zero is listed twice so that exact
  // matches are more frequent.
  const double jitters[] = {0, 0, 0.0009, -0.0009, 0.0011, 0.0005};
  auto point = [&]() {
    const double j = jitters[pick(6)];
    // Points fall on a 6 by 6 by 3 grid, so many ends and vertices coincide. The jitter acts in x
    // and z together: 0.0005 leaves a point about 0.0007 from its node, 0.0009 about 0.0013.
    return CVector(pick(6) * 2.0 + j, pick(6) * 2.0, pick(3) * 3.0 - j);
  };
  CQzEttManage m(0, 0);
  std::vector<CQzEttElement*> members;
  for (LONG i = 1; i <= 300; ++i) {
    const CVector a = point();
    CVector b = point();
    // Both ends may fall on the same grid node; such a member is made 3 high instead, so none has
    // almost no length.
    if ((b - a).GetLength() < 0.5) b = a + CVector(0, 0, 3);
    members.push_back(Member(m, i, a, b, pick(8)));
    if (pick(4) == 0) members.back()->SetOffset(pick(2) != 0, CVector(jitters[pick(6)], 0, 0));
  }
  const TYPE_ENTITY_OBJ kinds[] = {ENT_COMPBTOB, ENT_COMPBTOCWEB, ENT_COMPBTOCFLANGE, ENT_COMPBASEPLATE,
                                   ENT_COMPBEAMSPLICE};
  std::vector<TestConnection*> connections;
  for (int i = 0; i < 120; ++i) {
    connections.push_back(Connection(m, kinds[pick(5)]));
    connections.back()->SetVertexAtFrame(point());
  }
  auto compare = [&](const char* when) {
    for (TestConnection* c : connections) {
      CQzEttCompConnect::CElementArray beams;
      c->GetArrBeamAtConnection(beams);
      // The vectors are compared whole, so the order of the results counts as well as their
      // content.
      ASSERT_EQ(ToVector(beams), WalkBeams(m, c->GetVertexAtFrame())) << when;
      CQzEttCompConnect::CConnectArray at;
      c->GetArrConnectAtPos(&at, c->GetVertexAtFrame());
      std::vector<CQzEttCompConnect*> got;
      for (INT_PTR i = 0; i < at.GetSize(); ++i) got.push_back(at.GetAt(i));
      ASSERT_EQ(got, WalkConnections(m, c->GetVertexAtFrame())) << when;
    }
  };
  compare("without an index");
  size_t found = 0;
  for (TestConnection* c : connections) found += WalkBeams(m, c->GetVertexAtFrame()).size();
  // Two empty lists would also agree, so this makes sure that the comparisons have something to
  // compare.
  EXPECT_GT(found, 50u) << "the model has beams at the vertices";
  {
    // The index is in use only while this object lives. The block ends it before the last
    // comparison, which runs without an index again.
    qz::OptimizingQueryScope scope(m);
    compare("with the index");
    // Offsets, frame vertices and members change while the scope is open.
    for (int k = 0; k < 100; ++k) {
      CQzEttElement* e = members[static_cast<size_t>(pick(300))];
      // Each step changes a member's offset and then, by one of five ways, a connection's position
      // or a member's end. Every one of them has to reach the index, or the comparison after the
      // loop would find outdated entries.
      e->SetOffset(pick(2) != 0, CVector(0, jitters[pick(6)], jitters[pick(6)]));
      TestConnection* c = connections[static_cast<size_t>(pick(120))];
      switch (pick(5)) {
        case 0: c->SetVertexAtFrame(point()); break;
        // The shift of 2.0 is the grid spacing in x, so the vertex lands near the next column of
        // nodes and can find other beams there.
        case 1: c->Move(CVector(2.0, 0, jitters[pick(6)])); break;
        case 2: c->Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 1)); break;
        case 3: *c = *connections[static_cast<size_t>(pick(120))]; break;
        default: e->SetPosEnd(point()); break;
      }
      // Runs at steps 0, 20, 40, 60 and 80, after the change made in the same step.
      if (k % 20 == 0) e->Translate(1.0);
    }
    compare("after the changes, with the index");
  }
  compare("after the changes, without an index");
}

}  // namespace
