// The first-generation handrail: its post layout, its parameter records in
// the entity record, and its posts on a run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPlacement.h"
#include "components/style/HandrailPostLayout.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "tests/components/base/BasePlateFixture.h"
#include "tests/components/handrail/HandrailFixture.h"
#include "tests/components/style/StyleModelFixture.h"
#include "tests/support/AccessFrame.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CatchException.h"
#include "tests/support/HistoryReplay.h"
#include "tests/support/MemberSections.h"
#include "tests/support/RecordBytes.h"

namespace {

using qztest::Bytes;
using qztest::HandrailTest;
using qztest::Stations;


// ---------------------------------------------------------------------------
// Layout

TEST_F(HandrailTest, StraightLayoutSpacesPostsEqually) {
  // Lengths, spacings and stations are in mm, measured from the start of the run. The number of
  // bays is the length over the spacing, rounded up: 4000 / 1500 = 2.67 gives 3 bays of 1333.33,
  // and 1500.1 just passes 1500 and so gives 2 bays of 750.05. A run of no length still gets its
  // two end stations, both at 0.
  struct Case {
    double lengthMm;
    double spacing;
    std::vector<double> stations;
  };
  const std::vector<Case> cases = {
      {1500, 1500, {0, 1500}},
      {1500.1, 1500, {0, 750.05, 1500.1}},
      {4000, 1500, {0, 4000.0 / 3, 8000.0 / 3, 4000}},
      {1000, 1500, {0, 1000}},
      {0, 1500, {0, 0}},
      // Rounded to 0.1 mm before the length is taken.
      {1500.04, 1500, {0, 1500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lengthMm);
    // The points are in metres, hence the factor 0.001. Starting at (1, 2, 3) rather than at the
    // origin shows that stations are distances along the run and not coordinates.
    CQzEttCompHandrail* h = Add(0, CVector(1, 2, 3), CVector(1 + c.lengthMm * 0.001, 2, 3));
    h->m_pstHandrailType1->max_post_spacing = c.spacing;
    ASSERT_EQ(h->SetPostPos(h->m_vSttPoint, h->m_vEndPoint), 1);
    const std::vector<double> got = Stations(*h);
    ASSERT_EQ(got.size(), c.stations.size());
    // The length comes back from a difference of coordinates in metres, so the stations carry
    // rounding noise and are compared with a tolerance.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.stations[i], 1e-6) << i;
  }
}

// Checks the refusal at both levels: SetPostPos returns 0 when called directly, and a compose that
// meets the same spacing reports it and leaves the handrail without children.
TEST_F(HandrailTest, ASpacingThatNeverEndsGivesNoLayoutAndStopsTheCompose) {
  // 0, negative, and one needing 10 002 bays (the layouts' limit is 10 001).
  for (double spacing : {0.0, -5.0, 5000.0 / 10001.5}) {
    SCOPED_TRACE(spacing);
    CQzEttCompHandrail* h = Add(0, kStart, kEnd);
    h->m_pstHandrailType1->max_post_spacing = spacing;
    EXPECT_EQ(h->SetPostPos(kStart, kEnd), 0);
  }
  // 10 001 bays still fit.
  CQzEttCompHandrail* ok = Add(3, kStart, kEnd);
  // Type 3 takes its spacing from its type 7 record, not from type 1. A spacing of 5000 / 10001
  // gives exactly 10001 bays, and n bays need n + 1 stations, so 10002 are expected below.
  ok->m_pstHandrailType7->fMaxSpacingBwtPosts = 5000.0 / 10001;
  EXPECT_EQ(ok->SetPostPos(kStart, kEnd), 1);
  EXPECT_EQ(ok->m_arrPostPos.GetSize(), 10002);

  // The value is set on the document's current record before Build, because the handrail made
  // there takes its parameters from it. Setting it on a finished handrail would come after the
  // compose.
  dc->m_stCurHandrailType1.max_post_spacing = 0;
  CQzEttCompHandrail* h = Build(0, kStart, kEnd);
  EXPECT_EQ(h->GetEntityCount(), 0);
  EXPECT_EQ(Boxes().back(), "SetPostPos() Error in void CQzEttCompHandrail::ComposeComponent() !!!");
}

// The posts_omitted value picks the form of the layout: 0 gives a single station, 1 gives one
// station at each inset, here 100 and 3000 - 100 = 2900 on a run of 3 m.
TEST_F(HandrailTest, TypeCStandsItsPostInTheMiddle) {
  CQzEttCompHandrail* h = Add(2, CVector(0, 0, 0), CVector(3, 0, 0));
  h->m_pstHandrailType6->start_distance = 100;
  h->m_pstHandrailType6->end_distance = 100;
  h->m_pstHandrailType5->posts_omitted = 0;
  ASSERT_EQ(h->SetPostPos(h->m_vSttPoint, h->m_vEndPoint), 1);
  EXPECT_EQ(Stations(*h), std::vector<double>({1550}));
  h->m_pstHandrailType5->posts_omitted = 1;
  // The second layout on the same handrail must replace the first. Were the stations appended,
  // 1550 would still stand in front of 100 and 2900.
  h->SetPostPos(h->m_vSttPoint, h->m_vEndPoint);
  EXPECT_EQ(Stations(*h), std::vector<double>({100, 2900}));
}

// A full circle of n posts is cut into n steps and closed by repeating its first point, so 5 posts
// give 6 points 72 degrees apart. An arc of n posts has n - 1 steps between its ends: from 90 to
// 360 degrees with 4 posts, the step is 270 / 3 = 90. Counts of 1 and 0 still give the two ends.
TEST_F(HandrailTest, TypeFPointsRunRoundTheCentre) {
  struct Case {
    CVector start, end;
    int count;
    std::vector<double> degrees;  // of each point about the centre
  };
  const std::vector<Case> cases = {
      {{2, 0, 0}, {-2, 0, 0}, 5, {0, 72, 144, 216, 288, 0}},   // full circle
      // An arc from the end direction, turning counter-clockwise to the start.
      {{2, 0, 0}, {0, 3, 0}, 4, {90, 180, 270, 0}},
      {{2, 0, 0}, {0, -3, 0}, 4, {270, 300, 330, 0}},
      {{2, 0, 0}, {0, 3, 0}, 1, {90, 0}},
      {{2, 0, 0}, {-2, 0, 0}, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto* h = new CQzEttCompHandrail(model.get(), c.start, CVector(), c.end, 5);
    model->AddEtt(h, 1, 1);
    // The order matters: a handrail that has just been added has no parameter records until
    // SetVals, so the count can be written only after it, and the vectors about the centre must be
    // set before the layout uses them.
    h->SetVals();
    h->m_pstHandrailType10->post_layout_value = c.count;
    h->SetVectorsAboutPos();
    h->SetPostPos_TypeF();
    ASSERT_EQ(h->m_arrPostPosF.GetSize(), static_cast<INT_PTR>(c.degrees.size()));
    for (size_t i = 0; i < c.degrees.size(); ++i) {
      const CVector q = h->m_arrPostPosF.GetAt(i);
      // The radius is that of the start point, 2. The end points at distance 3 lend only their
      // direction.
      EXPECT_NEAR(q.GetLength(), 2.0, 1e-9);
      const double a = c.degrees[i] * M_PI / 180;
      EXPECT_NEAR(q.x, 2 * std::cos(a), 1e-9) << i;
      EXPECT_NEAR(q.y, 2 * std::sin(a), 1e-9) << i;
    }
  }
  auto* big = new CQzEttCompHandrail(model.get(), CVector(2, 0, 0), CVector(), CVector(-2, 0, 0), 5);
  model->AddEtt(big, 1, 1);
  big->SetVals();
  // Here a count of 10001 is already refused, and the refusal shows as an array with no points in
  // it.
  big->m_pstHandrailType10->post_layout_value = 10001;
  big->SetVectorsAboutPos();
  big->SetPostPos_TypeF();
  EXPECT_EQ(big->m_arrPostPosF.GetSize(), 0);
}

// ---------------------------------------------------------------------------
// Placement

TEST(HandrailPlacement, AnglePostsStandHalfALegAside) {
  // The two section kinds stand for the two behaviours checked below: an angle has legs, so its
  // position and turn depend on its orientation, while a round pipe is left where it is.
  CQzSection angle, pipe;
  qztest::SetSection(angle, SECTION_L1, 0.05, 0.05, 0.005, 0.005);
  qztest::SetSection(pipe, SECTION_PP, 0.0427, 0.0035);
  qz::HandrailFrame f;
  f.localX = CVector(1, 0, 0);
  f.localY = CVector(0, 1, 0);
  f.localZ = CVector(0, 0, 1);
  const CVector p(1, 2, 3);
  struct Case {
    CQzSection* post;
    double rot;
    CVector expected;
  };
  // With legs of 0.05 the shift is 0.025 along the local Y axis, so y goes from 2 to 2.025. It
  // applies when the angle stands square to the run, at 0 and 90 degrees. At 45 degrees the post
  // stays on the point, as the pipe does.
  for (const Case& c : std::vector<Case>{{&angle, 0, {1, 2.025, 3}},
                                         {&angle, 45, p},
                                         {&angle, 90, {1, 2.025, 3}},
                                         {&pipe, 0, p}}) {
    const CVector got = qz::GetPostPosBySection(f, c.post, p, c.rot);
    EXPECT_NEAR((got - c.expected).GetLength(), 0, 1e-12) << c.rot;
  }
  // A sloped run: the horizontal frame.
  f.localX = CVector(3, 0, 4).Unit();
  CVector x, y, z;
  // Only localX is sloped here, to (0.6, 0, 0.8). The projection drops its vertical part and
  // brings it back to unit length, giving (1, 0, 0), with z vertical again.
  qz::GetProjectionLocalCoord(f, x, y, z);
  EXPECT_NEAR((x - CVector(1, 0, 0)).GetLength(), 0, 1e-12);
  EXPECT_NEAR((y - CVector(0, 1, 0)).GetLength(), 0, 1e-12);
  EXPECT_NEAR((z - CVector(0, 0, 1)).GetLength(), 0, 1e-12);

  const CVector up(0, 0, 1);
  // For an angle section the result is the direction of the run in plan plus the extra angle in
  // the last argument: 0 + 5 for a run along x, 90 + 0 for one along y.
  EXPECT_NEAR(qz::GetPostRotAngleInDegree(&angle, CVector(1, 0, 0), up, 5), 5, 1e-9);
  EXPECT_NEAR(qz::GetPostRotAngleInDegree(&angle, CVector(0, 1, 0), up, 0), 90, 1e-9);
  // The rise of the run plays no part in the angle, and a direction below the x axis is given as
  // 270 rather than -90.
  EXPECT_NEAR(qz::GetPostRotAngleInDegree(&angle, CVector(0, -1, 1), up, 0), 270, 1e-9);
  // A pipe looks the same from each side, so the direction is ignored and just the extra angle of
  // 7 comes back.
  EXPECT_EQ(qz::GetPostRotAngleInDegree(&pipe, CVector(0, 1, 0), up, 7), 7);

  CVector top;
  // The flag says which of the two levels p is. With 1, p is the returned lower point and the
  // upper one, 0.1 higher, is written to the last argument. With 0, p is the upper point and the
  // returned one lies 0.1 lower, at 2.9.
  EXPECT_EQ(qz::GetTOSTOG(p, 1, 0.1, top), p);
  EXPECT_NEAR((top - CVector(1, 2, 3.1)).GetLength(), 0, 1e-12);
  EXPECT_NEAR((qz::GetTOSTOG(p, 0, 0.1, top) - CVector(1, 2, 2.9)).GetLength(), 0, 1e-12);
  EXPECT_EQ(top, p);
}

// On a handrail: the part offsets and the socket shift move points across
// and along its own run.
TEST_F(HandrailTest, PartOffsetsMoveAcrossAndTheSocketAlongTheRun) {
  // The expected moves are in metres while the offsets in the record are in mm, so 10 becomes
  // 0.01. Parts 0, 1 and 2 use the top rail, mid bar and toe plate offsets, and part 3 has none
  // and stays. For a run along y the normal z × x points to -x, which gives -0.01.
  struct Case {
    CVector end;  // from (0, 0, 0); the run's horizontal normal is z × x
    long part;
    CVector moved;
  };
  const std::vector<Case> cases = {
      {{5, 0, 0}, 0, {0, 0.01, 0}},  {{5, 0, 0}, 1, {0, 0.02, 0}}, {{5, 0, 0}, 2, {0, -0.03, 0}},
      {{5, 0, 0}, 3, {0, 0, 0}},     {{0, 5, 0}, 0, {-0.01, 0, 0}},
      // A sloped run still moves horizontally.
      {{3, 0, 4}, 1, {0, 0.02, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << " to " << c.end.x << "," << c.end.y);
    CQzEttCompHandrail* h = Add(0, CVector(), c.end);
    // The axes of the run must be set before anything can be moved across it, so a failure here
    // ends the test rather than letting the moves be judged against unset axes.
    ASSERT_EQ(h->SetVectorsAboutPos(), 1);
    h->m_pstHandrailType2->top_rail_offset_y = 10;
    h->m_pstHandrailType2->mid_bar_offset_y = 20;
    h->m_pstHandrailType2->toe_plate_offset_y = -30;
    // Two unrelated points are used to show that both get the same shift, whatever their position
    // relative to the run.
    CVector a(1, 2, 3), b(4, 5, 6);
    h->MoveCompByLocalY(c.part, a, b);
    EXPECT_NEAR((a - (CVector(1, 2, 3) + c.moved)).GetLength(), 0, 1e-12);
    EXPECT_NEAR((b - (CVector(4, 5, 6) + c.moved)).GetLength(), 0, 1e-12);
  }

  // This run lies along y, so a shift along the run appears in y alone and cannot be mistaken for
  // a sideways one.
  CQzEttCompHandrail* h = Add(0, CVector(), CVector(0, 5, 0));
  ASSERT_EQ(h->SetVectorsAboutPos(), 1);
  CQzSection post, socket, pipe;
  qztest::SetSection(post, SECTION_L1, 0.05, 0.05, 0.005, 0.005);
  qztest::SetSection(socket, SECTION_L1, 0.065, 0.065, 0.006, 0.006);
  qztest::SetSection(pipe, SECTION_PP, 0.0427, 0.0035);
  struct Socket {
    CQzSection* post;
    CQzSection* socket;
    double along;  // socket JW2 / 2 - post JW2 / 2 - socket JW3
  };
  // Two angles give 0.0325 - 0.025 - 0.006 = 0.0015 along the run. As soon as the post or the
  // socket is a pipe, or there is no socket, the shift is 0.
  for (const Socket& c : std::vector<Socket>{{&post, &socket, 0.0325 - 0.025 - 0.006},
                                             {&post, &pipe, 0},
                                             {&pipe, &socket, 0},
                                             {&post, nullptr, 0}}) {
    h->m_pSecPost = c.post;
    h->m_pSecSocket = c.socket;
    CVector a(1, 2, 3), b(1, 2, 4);
    h->MoveSocketToPostEdge(a, b);
    EXPECT_NEAR((a - CVector(1, 2 + c.along, 3)).GetLength(), 0, 1e-12) << c.along;
    EXPECT_NEAR((b - CVector(1, 2 + c.along, 4)).GetLength(), 0, 1e-12) << c.along;
  }
  // Not both angles: nothing moves and nothing is said.
  EXPECT_TRUE(Boxes().empty());
}

// The type-2 offsets on built posts: sideways moves both ends, the vertical
// offset only the foot.
TEST_F(HandrailTest, TypeTwoOffsetsMoveThePosts) {
  // Both offsets are in mm and go into the current record ahead of Build, so the posts are
  // composed with them from the start.
  dc->m_stCurHandrailType2.offset_y = 100;
  dc->m_stCurHandrailType2.offset_z = 50;
  CQzEttCompHandrail* h = Build(0, kStart, kEnd);
  EXPECT_TRUE(Boxes().empty());
  const std::vector<CQzEttElement*> posts = Posts(*h);
  ASSERT_EQ(posts.size(), 5u);
  for (size_t i = 0; i < posts.size(); ++i) {
    SCOPED_TRACE(i);
    const CVector a = posts[i]->GetPosStt(FALSE, FALSE), b = posts[i]->GetPosEnd(FALSE, FALSE);
    // The run lies at y = -0.5 and z = 6.1. The angle post stands half a leg aside, at -0.475, and
    // the offset adds 0.1. The foot rises by 0.05 to 6.15.
    EXPECT_NEAR((a - CVector(1.25 * i, -0.475 + 0.1, 6.15)).GetLength(), 0, 1e-9);
    // The top keeps its height without the vertical offset, so the post gets 50 mm shorter instead
    // of moving up.
    EXPECT_NEAR((b - CVector(1.25 * i, -0.475 + 0.1, 6.1 + 1.1 - 0.0427 / 2)).GetLength(), 0, 1e-9);
  }
}

// ---------------------------------------------------------------------------
// Records

TEST_F(HandrailTest, RecordSizesFollowTheTypeAndTheSchema) {
  // Guards the stored size of each type's records, because a field added or dropped without a new
  // schema would shift whatever follows it in a saved model. Type A loses 24 bytes (three doubles)
  // below schema 2, 824 - 24 = 800, and 16 more at schema 0, giving 784. Type 7 has no records and
  // stores nothing.
  struct Case {
    LONG type;
    LONG schema;
    size_t bytes;
  };
  // Type A 96 + 92 + 80 + 556, B 96 + 92 + 72 + 556, C 52 + 92 + 16 + 556,
  // D 92 + 92 + 8 + 556, E 20, F 96 + 92 + 12 + 556; type 1 72 and type 5 28
  // and type 7 68 below schema 2; the connection 540 at schema 0.
  for (const Case& c : std::vector<Case>{{0, 2, 824}, {1, 2, 816}, {2, 2, 716}, {3, 2, 748}, {4, 2, 20},
                                         {5, 2, 756}, {0, 1, 800}, {2, 1, 692}, {3, 1, 724}, {0, 0, 784},
                                         {7, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.schema);
    CQzEttCompHandrail* h = Add(c.type, kStart, kEnd);
    // Written always at schema 2; an older schema reads fewer bytes.
    const Bytes b = qztest::StoreWith([&](CArchive& ar) { h->SerializeHRVars(ar, 1, 2); });
    if (c.schema == 2) {
      EXPECT_EQ(b.size(), c.bytes);
    }
    CQzEttCompHandrail* back = Add(c.type, kStart, kEnd);
    // The number of bytes left over tells how many were read: at schema 1 a type A handrail leaves
    // 24 of its 824. The values loaded this way are out of step with the stored ones, so only the
    // count is compared.
    const ULONGLONG left = qztest::LoadWith(b, [&](CArchive& ar) { back->SerializeHRVars(ar, 0, c.schema); });
    EXPECT_EQ(b.size() - left, c.bytes);
  }
}

TEST_F(HandrailTest, TypeOneFixtureAndTheGates) {
  CQzEttCompHandrail* h = Add(0, kStart, kEnd);
  _handrail_type1& r = *h->m_pstHandrailType1;
  // The values follow the order in which the fields are declared, and all are different, so two
  // fields swapped in the serializer would show up in the bytes.
  r = {1.5, 2.5, 3, 4.5, 5.5, 6, 7.5, 8, 9.5, 10, 11.5, 12.5, 13.5, 14.5};
  qztest::RecordBytes expected;
  // The type of each literal sets its width: 1.5 is stored as an 8-byte double and 3 as a 4-byte
  // int. Ten doubles and four ints make the 96 bytes of this record; writing 3.0 for 3 would break
  // the layout.
  expected.Put(1.5).Put(2.5).Put(3).Put(4.5).Put(5.5).Put(6).Put(7.5).Put(8).Put(9.5).Put(10).Put(11.5);
  expected.Put(12.5).Put(13.5).Put(14.5);
  EXPECT_EQ(qztest::StoreWith([&](CArchive& ar) { h->SerializeHR_Type1(ar, 1, 2); }), expected.b);
  // Below schema 2 the betas are not read and stay 0 (the record is cleared).
  qztest::RecordBytes old;
  // The first eleven values only, 7 doubles and 4 ints, which are the 72 bytes of the older
  // record.
  old.Put(1.5).Put(2.5).Put(3).Put(4.5).Put(5.5).Put(6).Put(7.5).Put(8).Put(9.5).Put(10).Put(11.5);
  EXPECT_EQ(qztest::LoadWith(old.b, [&](CArchive& ar) { h->SerializeHR_Type1(ar, 0, 1); }), 0u);
  EXPECT_EQ(r.top_rail_height, 7.5);
  // The reference r still names the handrail's own record, which held 12.5 to 14.5 before the
  // load. Reading 0 here shows that the load cleared it first, and did not leave old values in the
  // fields it skips.
  EXPECT_EQ(r.top_rail_offset, 0);
  EXPECT_EQ(r.toe_plate_offset, 0);
}

TEST_F(HandrailTest, ConnectionKeepsWhatItDoesNotStore) {
  // These current values are what a new handrail starts with. They differ from the values set on
  // the handrail below, so after a load it is clear which fields came from the bytes and which
  // were kept.
  dc->m_stCurHandrailConn1.bent_plate_2_bolt_layout = 5;
  dc->m_stCurHandrailConn1.toe_plate_value_3 = 77;
  CQzEttCompHandrail* h = Add(0, kStart, kEnd);
  _handrail_connection_1& c = *h->m_pstHandrailConn1;
  c.bent_plate_1_bolt_layout = 3;
  c.bent_plate_2_bolt_layout = 9;
  c.bent_plate_1_option = 41;
  c.toe_plate_value_3 = 42;
  const Bytes b = qztest::StoreWith([&](CArchive& ar) { h->SerializeHR_Conn1(ar, 1, 2); });
  ASSERT_EQ(b.size(), 556u);
  // The ints are copied out rather than read through a cast pointer, as a byte buffer gives no
  // promise about alignment.
  const auto intAt = [&](size_t offset) { int v; std::memcpy(&v, &b[offset], 4); return v; };
  // Value 42 (after 17 ints and 24 doubles) is bent plate 1's count again;
  // value 94 is bent plate 2 to member, 95 the connection option.
  EXPECT_EQ(intAt(17 * 4 + 24 * 8), 3);
  EXPECT_EQ(intAt(556 - 8), 41);
  EXPECT_EQ(intAt(556 - 4), 42);
  CQzEttCompHandrail* back = Add(0, kStart, kEnd);
  qztest::LoadWith(b, [&](CArchive& ar) { back->SerializeHR_Conn1(ar, 0, 2); });
  EXPECT_EQ(back->m_pstHandrailConn1->bent_plate_1_bolt_layout, 3);
  // Since the 9 was not stored, the loaded handrail keeps the 5 it was created with. Unlike the
  // type 1 record, this one is not cleared before reading.
  EXPECT_EQ(back->m_pstHandrailConn1->bent_plate_2_bolt_layout, 5);
  EXPECT_EQ(back->m_pstHandrailConn1->toe_plate_value_3, 42);
  // At schema 0 the last four ints are not there and keep the current values.
  Bytes old(b.begin(), b.end() - 16);
  // The shortened bytes are 556 - 16 = 540 long. The value 42 was in the part cut off, so the 77
  // from the current record must survive.
  CQzEttCompHandrail* zero = Add(0, kStart, kEnd);
  EXPECT_EQ(qztest::LoadWith(old, [&](CArchive& ar) { zero->SerializeHR_Conn1(ar, 0, 0); }), 0u);
  EXPECT_EQ(zero->m_pstHandrailConn1->toe_plate_value_3, 77);
}

// The handrail's own fields behind the component base record, by hand:
// sentinels in every field, two stations, five names, then its four
// type-A records (824 bytes).
TEST_F(HandrailTest, TypeARecordFixture) {
  // Each field gets a value of its own, so a field written twice, left out or stored out of order
  // changes the bytes and fails the comparison.
  CQzEttCompHandrail* h = Add(0, kStart, kEnd);
  h->m_vPos3 = CVector(1.5, 2.5, 3.5);
  for (int i = 0; i < 4; ++i) h->m_vRailPos[i] = CVector(10 + i, 20 + i, 30 + i);
  h->m_vLocalX = CVector(0.25, 0.5, 0.75);
  h->m_vLocalY = CVector(-1, -2, -3);
  h->m_vLocalZ = CVector(7, 8, 9);
  h->m_cPieceType = 3;
  h->m_bSectionNameSet = 1;
  const char* names[] = {"TR", "POST", "MB", "TP", "SOCK"};
  for (int i = 0; i < 5; ++i) h->m_strSectionName[i] = names[i];
  h->m_arrPostPos.RemoveAll();
  qz::AddHeapDouble(h->m_arrPostPos, 12.5);
  qz::AddHeapDouble(h->m_arrPostPos, 4987.5);
  h->m_TextInfo.object_name = "T1";
  h->m_TextInfo.mto_category = "T2";
  h->m_TextInfo.type_code = "T3";
  h->m_TextInfo.mark = "T4";
  h->m_TextInfo.top_rail_level = 1.25;
  h->m_TextInfo.post_length = 2.25;
  h->m_TextInfo.top_rail_length = 3.25;
  h->m_TextInfo.weight_per_length = 4.25;
  h->m_TextInfo.total_weight = 5.25;
  qztest::RecordBytes own;
  // The leading 2 is the schema, stored as an int. It is the first thing after the base record, a
  // position the later part of this test relies on.
  own.Put(2).Point(1.5, 2.5, 3.5);
  for (int i = 0; i < 4; ++i) own.Point(10 + i, 20 + i, 30 + i);
  own.Point(0.25, 0.5, 0.75).Point(-1, -2, -3).Point(7, 8, 9);
  // The piece type takes one byte, so its type is spelled out. A plain 3 would be written as an
  // int and push the rest of the record three bytes along.
  own.Put<BYTE>(3).Put(1);
  for (const char* n : names) own.Text(n);
  // The number of stations comes first, then the stations themselves, so a reader knows how many
  // doubles to take.
  own.Put(2).Put(12.5).Put(4987.5);
  own.Text("T1").Text("T2").Text("T3").Text("T4");
  own.Put(1.25).Put(2.25).Put(3.25).Put(4.25).Put(5.25);

  // The qualified call stores just the base class's part. Its length tells where the handrail's
  // own fields begin, without this test depending on what the base record holds.
  const Bytes base = qztest::StoreWith([&](CArchive& ar) { h->CQzEttComponent::Serialize(ar); });
  const Bytes records = qztest::StoreWith([&](CArchive& ar) { h->SerializeHRVars(ar, 1, 2); });
  ASSERT_EQ(records.size(), 824u);
  const Bytes all = qztest::StoreBytes(*h);
  ASSERT_EQ(all.size(), base.size() + own.b.size() + records.size());
  // The handrail's own bytes are what remains after cutting off the base record in front and the
  // parameter records at the end. The size check before it keeps both iterators in range.
  EXPECT_EQ(Bytes(all.begin() + base.size(), all.end() - records.size()), own.b);

  CQzEttCompHandrail back(model.get());
  EXPECT_EQ(qztest::LoadBytes(back, all), 0u);
  EXPECT_EQ(back.m_vPos3, h->m_vPos3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back.m_vRailPos[i], h->m_vRailPos[i]);
  EXPECT_EQ(back.m_vLocalY, h->m_vLocalY);
  EXPECT_EQ(back.m_cPieceType, 3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(back.m_strSectionName[i], names[i]);
  EXPECT_EQ(Stations(back), std::vector<double>({12.5, 4987.5}));
  EXPECT_EQ(back.m_TextInfo.type_code, "T3");
  EXPECT_EQ(back.m_TextInfo.weight_per_length, 4.25);
  // A schema above 2 reads as 2.
  Bytes later = all;
  // This is the low byte of the schema int, as the archive stores it little-endian, so the schema
  // turns from 2 into 3 and no other value changes.
  later[base.size()] = 3;
  CQzEttCompHandrail third(model.get());
  EXPECT_EQ(qztest::LoadBytes(third, later), 0u);
  EXPECT_EQ(Stations(third), Stations(back));
}

TEST_F(HandrailTest, EntityRecordRoundTripsAndRefusesAHugeStationCount) {
  // The current record holds 4 and the handrail 9. The 9 is not part of the stored record, so the
  // loaded handrail ends up with the 4.
  dc->m_stCurHandrailType7.end_return = 4;
  CQzEttCompHandrail* h = Add(3, kStart, kEnd);
  h->m_pstHandrailType7->end_return = 9;
  // A value above 127 would come back negative if the piece type were read as a signed byte.
  h->m_cPieceType = 0xC3;
  h->SetPostPos(kStart, kEnd);
  h->m_TextInfo.mark = "HR-7";
  h->m_TextInfo.total_weight = 12.5;
  const Bytes b = qztest::StoreBytes(*h);
  CQzEttCompHandrail back(model.get());
  EXPECT_EQ(qztest::LoadBytes(back, b), 0u);
  EXPECT_EQ(back.GetVrkType(), 3);
  EXPECT_EQ(dc->m_nCurWorkingComponentType, 3);
  EXPECT_EQ(back.m_bSyncCurStyle, 1);
  EXPECT_EQ(back.m_cPieceType, 0xC3);
  EXPECT_EQ(Stations(back), Stations(*h));
  EXPECT_EQ(back.m_TextInfo.mark, "HR-7");
  EXPECT_EQ(back.m_TextInfo.total_weight, 12.5);
  EXPECT_EQ(back.m_pstHandrailType7->end_return, 4);
  // Storing the loaded handrail gives the same bytes even though its end_return differs from the
  // original's, which confirms that the field is not in them.
  EXPECT_EQ(qztest::StoreBytes(back), b);

  // The station count sits after the base record, the schema, 24 doubles,
  // the piece byte, the flag and the five names.
  const Bytes names = qztest::StoreWith([&](CArchive& ar) {
    for (const CString& n : h->m_strSectionName) ar << n;
  });
  const Bytes base = qztest::StoreWith([&](CArchive& ar) { h->CQzEttComponent::Serialize(ar); });
  Bytes bad = b;
  // The 24 doubles are the 3 of m_vPos3, 12 of the four rail points and 9 of the three axes. The
  // names vary in length, so their size is measured and not written as a number.
  const size_t at = base.size() + 4 + 24 * 8 + 1 + 4 + names.size();
  // 2^30 is a valid positive int but far more stations than the bytes can hold. The load must end
  // in an archive exception, and not in a huge allocation or in stations read past the end.
  const int huge = 1 << 30;
  std::memcpy(&bad[at], &huge, 4);
  CQzEttCompHandrail victim(model.get());
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(victim, bad); }), nullptr);
}

// ---------------------------------------------------------------------------
// Posts

TEST_F(HandrailTest, TypeAPostsStandAtTheStations) {
  CQzEttCompHandrail* h = Build(0, kStart, kEnd);
  EXPECT_TRUE(Boxes().empty());
  // Four bays of 1250 mm fill the 5 m run, so five posts follow. Stations are in mm, while the
  // post positions checked below are in metres.
  EXPECT_EQ(Stations(*h), std::vector<double>({0, 1250, 2500, 3750, 5000}));
  const std::vector<CQzEttElement*> posts = Posts(*h);
  ASSERT_EQ(posts.size(), 5u);
  for (size_t i = 0; i < posts.size(); ++i) {
    SCOPED_TRACE(i);
    CQzEttElement* m = posts[i];
    ASSERT_NE(m->GetSection(), nullptr);
    EXPECT_EQ(m->GetSection()->m_strName[0], "L50X50X5");
    const CVector a = m->GetPosStt(FALSE, FALSE), b = m->GetPosEnd(FALSE, FALSE);
    // The foot is at y = -0.5 + 0.025, half a leg of the L50X50X5 beside the run, and at the run's
    // own height.
    EXPECT_NEAR((a - CVector(1.25 * i, -0.475, 6.1)).GetLength(), 0, 1e-9);
    // The post stops half the top rail's diameter below its nominal height: 1.1 - 0.02135 =
    // 1.07865. The text info further down still gives the nominal 1.1.
    EXPECT_NEAR((b - a).GetLength(), 1.1 - 0.0427 / 2, 1e-9);
    EXPECT_NEAR(m->GetBetaAngleDegree(), 0, 1e-12);
  }
  EXPECT_EQ(h->m_TextInfo.post_length, 1.1);
  EXPECT_EQ(h->m_TextInfo.top_rail_length, 5);
  EXPECT_EQ(h->m_TextInfo.object_name, "HANDRAIL");
  EXPECT_EQ(h->m_TextInfo.mto_category, "MTO_HR_FIXED");
  // Every child's weight: posts, sockets, rails, bars and toe plates.
  double total = 0;
  // The sum is taken over the children themselves, so a new kind of part that is left out of the
  // handrail's total makes this fail.
  for (CQzEntityObj* child : Children(*h)) total += child->GetWeight(0, 7.805);
  EXPECT_NEAR(h->m_TextInfo.total_weight, total, 1e-12);
  EXPECT_NEAR(h->m_TextInfo.weight_per_length, total / 5, 1e-12);

  // Leaving out the start post removes one post but does not shorten the rail, so the reported
  // length stays 5.
  dc->m_stCurHandrailType3.start_post_omitted = 1;
  CQzEttCompHandrail* four = Build(0, kStart, kEnd);
  EXPECT_EQ(Posts(*four).size(), 4u);
  EXPECT_EQ(four->m_TextInfo.top_rail_length, 5);
}

TEST_F(HandrailTest, TypeBCutsItsEndPostsBack) {
  dc->m_stCurHandrailType4.start_post_omitted = 1;
  // At 2500 mm the run has three stations, and the one left out is the second. The two posts that
  // remain are therefore both end posts, which are the ones cut back by 0.05.
  dc->m_stCurHandrailType1.max_post_spacing = 2500;
  qztest::UseAccessStyle(*dc, 1);
  CQzEttCompHandrail* h = Build(1, kStart, kEnd);
  // The omitted post keeps its station: the layout has three entries though just two posts are
  // built from it.
  ASSERT_EQ(h->m_arrPostPos.GetSize(), 3);
  const std::vector<CQzEttElement*> posts = Posts(*h);
  ASSERT_EQ(posts.size(), 2u);
  for (CQzEttElement* m : posts) EXPECT_NEAR(m->GetLengthCutback(FALSE), 0.05, 1e-12);
  // Without a top rail type B stands no post at all.
  dc->m_stCurHandrailType1.top_rail_on = 0;
  EXPECT_TRUE(Posts(*Build(1, kStart, kEnd)).empty());
  EXPECT_TRUE(Boxes().empty());
}

// Sections that are not there: an offset needing one stays as it was, an
// angle post without a top rail stands its full height.
TEST_F(HandrailTest, MissingSectionsLeaveOffsetsAndPostHeights) {
  // Each case takes away one section and checks which offset could still be worked out. With the
  // bar 0.006 and the post 0.05 thick, a worked-out offset is -1000 * 0.056 / 2 = -28 mm. The toe
  // plate's offset also needs the socket section while the socket is on, and the mid bar's does
  // not.
  struct Case {
    const char* what;
    bool toePlate, midBar, socket;
    int socketOn;
    double toe, mid;  // the offsets after the compose
  };
  // The angle post L50X50X5 (JW2 0.05); a present flat mid bar or toe
  // plate is the test's own 60 x 6 bar, the socket the style's.
  const double bar = 0.006, post = 0.05;
  const std::vector<Case> cases = {
      {"no toe plate", false, true, true, 0, 123, -1000 * (bar + post) / 2},
      {"no mid bar", true, false, true, 0, -1000 * (bar + post) / 2, 456},
      {"no socket, socket on", true, true, false, 1, 123, -1000 * (bar + post) / 2},
      {"no socket, socket off", true, true, false, 0, -1000 * (bar + post) / 2, -1000 * (bar + post) / 2},
  };
  CQzSection flat;
  qztest::SetSection(flat, SECTION_RT, 0.06, 0.006);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttCompHandrail* h = Add(0, kStart, kEnd);
    ASSERT_TRUE(qz::IsAngleSection(h->m_pSecPost));
    _handrail_type2& o = *h->m_pstHandrailType2;
    // With the set flags at 0 the compose works the offsets out itself. The 123 and 456 written
    // next are markers: finding one afterwards means that the offset was left alone.
    o.toe_plate_offset_y_set = o.mid_bar_offset_y_set = o.top_rail_offset_y_set = 0;
    o.toe_plate_offset_y = 123;
    o.mid_bar_offset_y = 456;
    o.socket_on = c.socketOn;
    h->m_pSecToePlate = c.toePlate ? &flat : nullptr;
    h->m_pSecMidBar = c.midBar ? &flat : nullptr;
    if (!c.socket) h->m_pSecSocket = nullptr;
    h->m_pSecTopRail = nullptr;
    // The compose is called directly on the handrail, so that it works with the section pointers
    // replaced above.
    h->ComposeComponent(1);
    // The parts without a section are left out and say so.
    for (const std::string& box : Boxes()) EXPECT_EQ(box, "Section hasn't been defined!");
    EXPECT_NEAR(o.toe_plate_offset_y, c.toe, 1e-9);
    EXPECT_NEAR(o.mid_bar_offset_y, c.mid, 1e-9);
    // This offset comes from the post alone, -1000 * (0.025 - 0.01) = -15 mm, so it is worked out
    // even though there is no top rail section.
    EXPECT_NEAR(o.top_rail_offset_y, -1000 * (post / 2 - 0.01), 1e-9);
    const std::vector<CQzEttElement*> posts = Posts(*h);
    ASSERT_EQ(posts.size(), 5u);
    for (CQzEttElement* m : posts)
      EXPECT_NEAR((m->GetPosEnd(FALSE, FALSE) - m->GetPosStt(FALSE, FALSE)).GetLength(), 1.1, 1e-9);
  }
}

// A handrail that lays out nothing itself uses the stations it holds, even
// fewer than its form needs.
TEST_F(HandrailTest, FewerStationsThanTheFormNeedsBuildWhatIsThere) {
  struct Case {
    LONG type;
    std::vector<double> stations;
    std::vector<double> postsAt;  // x of each post foot, metres
  };
  const std::vector<Case> cases = {
      {0, {}, {}},
      {0, {2500}, {2.5}},
      {0, {0, 2500}, {0, 2.5}},
      // Type B leaves out the second and the last-but-one, never an end.
      {1, {1000}, {1}},
      {1, {1000, 3000}, {1, 3}},
      {2, {}, {}},
      {3, {4000}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " with " << c.stations.size());
    qztest::UseAccessStyle(*dc, c.type);
    // The omissions are switched on so that type B has something to leave out. With one station
    // there is no second post, and with two the second is also the last, so in both cases all the
    // posts must stand.
    dc->m_stCurHandrailType4.start_post_omitted = 1;
    dc->m_stCurHandrailType4.end_post_omitted = 1;
    dc->m_stCurHandrailType5.posts_omitted = 0;
    CQzEttCompHandrail* h = Build(c.type, kStart, kEnd);
    // This flag turns the handrail's own layout off. Without it the rebuild would lay the stations
    // out again and overwrite the ones put in below.
    h->m_bSetPostPos = 0;
    h->m_arrPostPos.RemoveAll();
    for (double s : c.stations) qz::AddHeapDouble(h->m_arrPostPos, s);
    dc->SetCurWorkingVrkComponent(h, 1);
    dc->BuildCurVrk(0);
    EXPECT_EQ(Stations(*h), c.stations);
    const std::vector<CQzEttElement*> posts = Posts(*h);
    ASSERT_EQ(posts.size(), c.postsAt.size());
    for (size_t i = 0; i < posts.size(); ++i) EXPECT_NEAR(posts[i]->GetPosStt(FALSE, FALSE).x, c.postsAt[i], 1e-9);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HandrailTest, WithoutRecordsOrModelNothingIsBuilt) {
  // Without a model there is nowhere to put children, so the compose must return without building
  // or failing. The second handrail has a model but no records, as SetVals was not called, and
  // that case is reported.
  CQzEttCompHandrail loose(nullptr, kStart, kEnd, 0, 1);
  loose.ComposeComponent(1);
  EXPECT_EQ(loose.GetEntityCount(), 0);
  auto* h = new CQzEttCompHandrail(model.get(), kStart, kEnd, 0, 1);
  model->AddEtt(h, 1, 1);
  h->ComposeComponent(1);  // no records yet
  EXPECT_EQ(h->GetEntityCount(), 0);
  EXPECT_EQ(Boxes().front(), "Error in void CQzEttCompHandrail::InsertComponent_Post() !!!");
}

TEST_F(HandrailTest, MoveAndCopy) {
  CQzEttCompHandrail* h = Build(0, kStart, kEnd);
  // The positions are copied rather than the post pointers, because the rebuild below deletes
  // these posts and makes new ones.
  std::vector<CVector> before;
  for (CQzEttElement* m : Posts(*h)) before.push_back(m->GetPosStt(FALSE, FALSE));
  const CVector d(1, 2, 3);
  h->m_vPos3 = CVector(4, 4, 4);
  h->Move(d);
  EXPECT_EQ(h->m_vSttPoint, kStart + d);
  EXPECT_EQ(h->m_vEndPoint, kEnd + d);
  EXPECT_EQ(h->m_vLocalOrigin, kStart + d);
  EXPECT_EQ(h->m_vPos3, CVector(5, 6, 7));
  // The rebuild works from the moved end points, so finding the posts at the old places plus d
  // shows that Move carried along all that the compose depends on.
  dc->SetCurWorkingVrkComponent(h, 1);
  dc->BuildCurVrk(0);
  const std::vector<CQzEttElement*> after = Posts(*h);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i)
    EXPECT_NEAR((after[i]->GetPosStt(FALSE, FALSE) - (before[i] + d)).GetLength(), 0, 1e-12) << i;
  // A copy made with 0 is not entered in the model: its handle is 0 and the caller must free it. A
  // copy made with 1 has a handle and is found in the model, so it must not be deleted here.
  std::unique_ptr<CQzEntityObj> loose(h->Copy(0));
  EXPECT_EQ(loose->m_nHandle, 0u);
  auto* added = static_cast<CQzEttCompHandrail*>(h->Copy(1));
  EXPECT_EQ(model->GetEtt(added->m_nHandle), added);
  ASSERT_NE(added->m_pstHandrailType3, nullptr);
  EXPECT_EQ(added->m_pstHandrailType1->max_post_spacing, dc->m_stCurHandrailType1.max_post_spacing);
}

// A quarter turn about a vertical axis through (5, 0, 0): the points and
// the posts turn, the run direction turns about the model origin, and a
// rebuild on the turned run stands the posts where the turn put them.
TEST_F(HandrailTest, RotateTurnsTheRunAndThePosts) {
  CQzEttCompHandrail* h = Build(0, kStart, kEnd);
  h->m_vPos3 = CVector(5, 1, 6.1);
  ASSERT_EQ(Posts(*h).size(), 5u);
  // The last argument holds the cosine and sine of the angle, (0, 1) for 90 degrees. About (5, 0)
  // a point (x, y) goes to (5 - y, x - 5), so the start (0, -0.5) lands on (5.5, -5).
  h->Rotate(CVector(5, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));
  const auto near = [](CVector a, CVector b) { return (a - b).GetLength() < 1e-9; };
  EXPECT_TRUE(near(h->m_vSttPoint, CVector(5.5, -5, 6.1)));
  EXPECT_TRUE(near(h->m_vEndPoint, CVector(5.5, 0, 6.1)));
  EXPECT_TRUE(near(h->m_vLocalOrigin, CVector(5.5, -5, 6.1)));
  EXPECT_TRUE(near(h->m_vPos3, CVector(4, 0, 6.1)));
  // A direction must not be shifted by the position of the axis. Turned about (5, 0, 0) like a
  // point, (1, 0, 0) would become (5, -4, 0) and no longer be a unit vector.
  EXPECT_TRUE(near(h->m_vDirection, CVector(0, 1, 0)));
  // The posts stood at y = -0.475, which becomes x = 5.475, and their spacing of 1.25 now runs
  // along y from -5.
  const auto turned = [](size_t i) { return CVector(5.475, 1.25 * i - 5, 6.1); };
  std::vector<CQzEttElement*> posts = Posts(*h);
  ASSERT_EQ(posts.size(), 5u);
  for (size_t i = 0; i < posts.size(); ++i) EXPECT_TRUE(near(posts[i]->GetPosStt(FALSE, FALSE), turned(i))) << i;

  CVectorArray snap;
  h->GetSnapMoveAllPointArray(snap);
  ASSERT_EQ(snap.GetSize(), 2);
  EXPECT_EQ(snap.GetAt(0), h->m_vSttPoint);
  EXPECT_EQ(snap.GetAt(1), h->m_vEndPoint);

  dc->SetCurWorkingVrkComponent(h, 1);
  dc->BuildCurVrk(0);
  // The list is fetched again because the rebuild has replaced the children, and the old pointers
  // no longer refer to posts of this handrail.
  posts = Posts(*h);
  ASSERT_EQ(posts.size(), 5u);
  for (size_t i = 0; i < posts.size(); ++i) EXPECT_TRUE(near(posts[i]->GetPosStt(FALSE, FALSE), turned(i))) << i;
}

TEST_F(HandrailTest, EveryPostIsAValidSolidOfItsSectionAndLength) {
  // The style is chosen before each build, since the handrail takes its parameters at that moment.
  // Type B is built first so that the two do not share a style.
  qztest::UseAccessStyle(*dc, 1);
  CQzEttCompHandrail* b = Build(1, kStart, kEnd);
  qztest::UseAccessStyle(*dc, 0);
  CQzEttCompHandrail* a = Build(0, kStart, kEnd);
  for (CQzEttCompHandrail* h : {a, b}) {
    const std::vector<CQzEttElement*> posts = Posts(*h);
    ASSERT_GE(posts.size(), 3u);
    // The volume per metre of an inner post is its section's; the type-B
    // end posts are 0.05 shorter.
    const double height = h == a ? 1.1 - 0.0427 / 2 : 1.1;
    // The second post is an inner one, with no end cut, so its volume per metre serves as the
    // measure for the others. The check that there are at least three posts makes sure of that.
    const double perMetre = qztest::Volume(*posts[1]) / height;
    for (size_t i = 0; i < posts.size(); ++i) {
      const bool endOfB = h == b && (i == 0 || i + 1 == posts.size());
      const double length = height - (endOfB ? 0.05 : 0.0);
      EXPECT_NEAR(qztest::Volume(*posts[i]) / (perMetre * length), 1.0, 1e-9) << i;
    }
  }
}

TEST_F(HandrailTest, TypeCStandsOnePostWhenItHasNoTwoPosts) {
  qztest::UseAccessStyle(*dc, 2);
  dc->m_stCurHandrailType5.posts_omitted = 0;
  CQzEttCompHandrail* h = Build(2, kStart, kEnd);
  const std::vector<CQzEttElement*> posts = Posts(*h);
  ASSERT_EQ(posts.size(), 1u);
  // The post stands on the run's own line, y = -0.5, without the half-leg shift of the type A
  // posts.
  EXPECT_NEAR((posts[0]->GetPosStt(FALSE, FALSE) - CVector(2.5, -0.5, 6.1)).GetLength(), 0, 1e-9);
  EXPECT_NEAR(h->m_TextInfo.post_length, dc->m_stCurHandrailType5.top_rail_height * 0.001, 1e-12);
  EXPECT_EQ(h->m_TextInfo.mto_category, "MTO_HR_REMOVABLE");
  // With two posts the frame's own posts replace the middle one.
  dc->m_stCurHandrailType5.posts_omitted = 1;
  const std::vector<CQzEttElement*> two = Posts(*Build(2, kStart, kEnd));
  ASSERT_EQ(two.size(), 2u);
  for (CQzEttElement* m : two) {
    EXPECT_NEAR(m->GetLengthCutback(FALSE), dc->m_stCurHandrailType5.rail_extension * 0.001, 1e-12);
    // Only one end of each post is cut back, by the rail extension turned from mm into metres. The
    // other end keeps its full length.
    EXPECT_EQ(m->GetLengthCutback(TRUE), 0);
  }
}

TEST_F(HandrailTest, TypeFPostsFaceTheCentre) {
  qztest::UseAccessStyle(*dc, 5);
  for (double plan : {0.0, 15.0}) {
    SCOPED_TRACE(plan);
    // The model's setting is added to the turn of each post. Running with 0 and 15 shows that it
    // changes the beta angle and leaves the positions alone.
    model->m_dSetting8 = plan;
    const CVector centre(2, 2, 1);
    auto* h = new CQzEttCompHandrail(model.get(), centre + CVector(1, 0, 0), centre, centre + CVector(-1, 0, 0), 5);
    model->AddEtt(h, 1, 1);
    dc->SetCurWorkingVrkComponent(h, 1);
    dc->BuildCurVrk(1);
    const std::vector<CQzEttElement*> posts = Posts(*h);
    ASSERT_EQ(posts.size(), 5u);
    // Built from the arc start (0 degrees) down: 0, 288, 216, 144, 72.
    for (size_t i = 0; i < posts.size(); ++i) {
      // The first post is at 0 and the others count down from 360: 360 - 72 = 288 for the second,
      // 72 for the fifth.
      const double a = i == 0 ? 0.0 : 360.0 - 72.0 * i;
      const CVector at = centre + CVector(std::cos(a * M_PI / 180), std::sin(a * M_PI / 180), 0);
      EXPECT_NEAR((posts[i]->GetPosStt(FALSE, FALSE) - at).GetLength(), 0, 1e-9) << i;
      // A post at angle a is turned by a + 90, plus the plan angle. Taking the remainder by 360
      // accepts the same turn written differently: for a = 288 both 378 and 18 are right.
      EXPECT_NEAR(std::remainder(posts[i]->GetBetaAngleDegree() - (a + 90 + plan), 360.0), 0, 1e-9) << i;
    }
  }
}

TEST_F(HandrailTest, TheComposeIsOneUndoGroupAndARebuildDeletesStepByStep) {
  // The history is emptied first so that the flags checked below hold nothing but this build.
  model->ClearHistory();
  CQzEttCompHandrail* h = Build(0, kStart, kEnd);
  std::vector<DWORD> handles;
  for (CQzEntityObj* e : Children(*h)) handles.push_back(e->m_nHandle);
  const int n = static_cast<int>(handles.size());
  // Posts, sockets, top rails, mid bars, toe plates.
  ASSERT_EQ(n, 5 + 5 + 6 + 4 + 4);
  // The handrail's own creation, then the group of its children.
  EXPECT_EQ(qztest::HistoryFlags(*model), ".S" + std::string(n - 2, '.') + "E");
  // One undo takes back the whole group of 24 children. The handrail was created outside the group
  // and stays, so h can still be used afterwards.
  EXPECT_EQ(qztest::Undo(*model), n);
  for (DWORD d : handles) EXPECT_EQ(model->GetEtt(d), nullptr);
  EXPECT_EQ(qztest::Redo(*model), n);
  // Every child is back, with its handle, on the handrail's list.
  ASSERT_EQ(h->GetEntityCount(), n);
  // Redo must restore the order of the list as well as the handles, as the comparison goes index
  // by index.
  const std::vector<CQzEntityObj*> back = Children(*h);
  ASSERT_EQ(back.size(), handles.size());
  for (size_t i = 0; i < handles.size(); ++i) EXPECT_EQ(back[i]->m_nHandle, handles[i]);
  const std::vector<CQzEttElement*> posts = Posts(*h);
  ASSERT_EQ(posts.size(), 5u);
  for (size_t i = 0; i < posts.size(); ++i)
    EXPECT_NEAR((posts[i]->GetPosStt(FALSE, FALSE) - CVector(1.25 * i, -0.475, 6.1)).GetLength(), 0, 1e-9);
}

TEST_F(HandrailTest, ARebuildDeletesStepByStepThenGroupsTheNewChildren) {
  CQzEttCompHandrail* h = Build(0, kStart, kEnd);
  // Handles are kept instead of pointers, because they can still be looked up in the model after
  // the rebuild has deleted the children.
  std::vector<DWORD> handles;
  for (CQzEntityObj* e : Children(*h)) handles.push_back(e->m_nHandle);
  const int old = static_cast<int>(handles.size());
  // Cleared after the first build, so the history holds the rebuild alone: the deletions and the
  // new group.
  model->ClearHistory();
  // Without mid bars the new group has none.
  dc->m_stCurHandrailType1.mid_bar_on = 0;
  dc->SetCurWorkingVrkComponent(h, 1);
  dc->BuildCurVrk(0);
  const int now = h->GetEntityCount();
  EXPECT_EQ(now, old - 4);
  for (CQzEntityObj* e : Children(*h)) EXPECT_NE(e->GetEntityMark(), "HANDRAIL/MIDBAR");
  // The 24 old children give 24 single steps, followed by one group of the 20 new ones: S, 18
  // inner steps and E.
  EXPECT_EQ(qztest::HistoryFlags(*model), std::string(old, '.') + "S" + std::string(now - 2, '.') + "E");
  EXPECT_EQ(qztest::Undo(*model), now);
  // The group came back in one undo, but the deletions are not grouped: each needs its own undo,
  // and only after all 24 are the old children in the model again.
  for (int i = 0; i < old; ++i) EXPECT_EQ(qztest::Undo(*model), 1);
  for (DWORD d : handles) EXPECT_NE(model->GetEtt(d), nullptr);
}

}  // namespace
