/*
 * Builds HR001 and HR004 handrails in a small access frame and checks the members they generate,
 * their take-off figures, their stored bytes and how they move, turn and copy. Most tests call
 * Add, which sets the defaults and section names, then change fields, then call Compose, and read
 * the children back by mark. Changes made before Add's defaults would be lost, and changes after
 * Compose show only after another Compose. Run points and member coordinates are in metres, while
 * post positions and style dimensions are in millimetres. Boxes holds the messages raised so far
 * in a test, so a check against the whole list also proves that nothing else was reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/style/HandrailPostLayout.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "platform/afx/ArchiveException.h"
#include "tests/components/handrail/HandrailStyleFixture.h"
#include "tests/support/CatchException.h"
#include "tests/support/ConnectionFixture.h"
#include "tests/support/RecordBytes.h"

namespace {

using qztest::HandrailStyleTest;

// Copies the post positions out as plain doubles, in millimetres from the run start, so that a
// test can compare them by value. The array holds its doubles through a helper and is not read
// directly.
std::vector<double> Positions(const CQzEttHandrailComp& h) {
  std::vector<double> out;
  for (INT_PTR i = 0; i < h.m_arrPostPos.GetSize(); ++i) out.push_back(qz::HeapDoubleAt(h.m_arrPostPos, i));
  return out;
}

// Compares each coordinate with a tolerance of 1e-9 m. The checks are non-fatal, so one failure
// still reports the other axes, and the label tells which point was meant.
void ExpectPoint(CVector got, CVector want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

const char* const kHRAFail = "Error SetPostPosFor1Piece() in void CQzEttCompHR001::ComposeComponent() !!!";

// The bay count is the run length over the maximum spacing, rounded up, and the bays are then made
// equal. A 4 m run at 1500 gives 2.67, so 3 bays of 1333.3 mm. Lengths of 1.5 m and 3 m divide
// exactly and must not gain an extra bay. A spacing of 0 and one that would need 1001 bays are
// both refused.
TEST_F(HandrailStyleTest, PostPositionsSpaceTheRunEqually) {
  struct Case {
    double length;
    double spacing;
    std::vector<double> want;  // empty: refused
  };
  const double third = 4000.0 / 3;
  const Case cases[] = {
      {4.0, 1500, {0, third, 2 * third, 4000}}, {1.2, 1500, {0, 1200}}, {1.5, 1500, {0, 1500}},
      {3.0, 1500, {0, 1500, 3000}},             {3.0, 0, {}},           {3.0, 3000.0 / 1001, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length * 1000 + c.spacing);
    // The cases share one fixture, so messages pile up across the loop. Counting from here shows
    // that a refused case adds exactly one and an accepted case adds none.
    const size_t shown = Boxes().size();
    auto* h = Add<CQzEttCompHR001>(CVector(1, 2, 3), CVector(1 + c.length, 2, 3));
    h->m_stType1.max_post_spacing = c.spacing;
    Compose(h);
    const std::vector<double> got = Positions(*h);
    // A refused run leaves the handrail without children and raises the message. Its position
    // array is not checked, hence the continue.
    if (c.want.empty()) {
      EXPECT_EQ(h->GetEntityCount(), 0);
      ASSERT_EQ(Boxes().size(), shown + 1);
      EXPECT_EQ(Boxes().back(), kHRAFail);
      continue;
    }
    // Fatal on purpose: the loop below indexes the expected list by the size of the result.
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9) << i;
    EXPECT_EQ(Boxes().size(), shown);
  }
}

// The defaults on the 5 m run: posts every 1250 mm, angle posts and socket.
TEST_F(HandrailStyleTest, HRABuildsEveryPartAlongTheRun) {
  // 5000 / 1500 rounds up to 4 bays, which gives 5 posts and 5 sockets. Mid bars and toe plates
  // come one to a bay, while the top rail has 4 bay pieces plus an overhang piece at each end, so
  // 6.
  auto* h = Add<CQzEttCompHR001>();
  h->m_nEndType = 4;
  Compose(h);
  const auto posts = Members(*h, "HR/POST");
  const auto sockets = Members(*h, "HR/SOCKET");
  const auto rails = Members(*h, "HR/TOPRAIL");
  const auto bars = Members(*h, "HR/MIDBAR");
  const auto toes = Members(*h, "HR/TOEPLATE");
  ASSERT_EQ(posts.size(), 5u);
  ASSERT_EQ(sockets.size(), 5u);
  ASSERT_EQ(rails.size(), 6u);
  ASSERT_EQ(bars.size(), 4u);
  ASSERT_EQ(toes.size(), 4u);
  // The heel of the angle on the rail line: 0.025 across; the top lowered
  // by half the pipe rail.
  ExpectPoint(posts[1]->GetPosStt(0, 0), CVector(1.25, -0.475, 6.1), "post foot");
  // The rail axis lies 1.1 m above the post foot, at 6.1 + 1.1 = 7.2. The post stops half a pipe
  // diameter below it, so that it meets the underside of the rail and not its axis.
  ExpectPoint(posts[1]->GetPosEnd(0, 0), CVector(1.25, -0.475, 7.2 - 0.02135), "post top");
  EXPECT_NEAR(posts[0]->GetBetaAngleDegree(), 0, 1e-12);
  // Overhangs of end type 4, 60 mm.
  ExpectPoint(rails.front()->GetPosStt(0, 0), CVector(-0.06, -0.475, 7.2), "rail start");
  ExpectPoint(rails.back()->GetPosEnd(0, 0), CVector(5.06, -0.475, 7.2), "rail end");
  ExpectPoint(bars[0]->GetPosStt(0, 0), CVector(0, -0.475, 6.7), "mid bar");
  // The plate's axis sits 15 mm plus half the plate's JW1 above the post foot. Reading JW1 from
  // the resolved section keeps the expectation tied to the section in use.
  const double toe = 6.1 + 0.015 + h->m_pSecToePlate->JW1 / 2;
  ExpectPoint(toes[3]->GetPosEnd(0, 0), CVector(5, -0.475, toe), "toe plate");
  // The socket at the post's edge: 0.065 / 2 - 0.05 / 2 - 0.005 along X.
  ExpectPoint(sockets[0]->GetPosStt(0, 0), CVector(0.0025, -0.475, 6.1), "socket foot");
  ExpectPoint(sockets[0]->GetPosEnd(0, 0), CVector(0.0025, -0.475, 6.225), "socket top");
  EXPECT_NEAR(sockets[0]->GetBetaAngleDegree(), -90, 1e-12);
  EXPECT_TRUE(Boxes().empty());
  // Every member a valid solid of its section and length.
  for (CQzEntityObj* e : Children(*h)) {
    // Section area times member length must equal the volume of the solid. The check is a ratio,
    // so the same relative tolerance suits thick posts and thin bars.
    CQzEttElement* m = qz::AsMember(e);
    ASSERT_NE(m, nullptr);
    const double area = qztest::Area(m->GetSectionVertexArr(TRUE));
    EXPECT_NEAR(qztest::Volume(*e) / (area * m->GetLength(FALSE, TRUE)), 1, 1e-6) << e->GetEntityMark();
  }
}

// End type 2 shortens the overhang to 40 mm, and a handrail whose end type is left alone gets the
// same 60 mm as type 4.
TEST_F(HandrailStyleTest, HRAEndTypesOmittedPostsAndWalkingSurface) {
  auto* joint = Add<CQzEttCompHR001>();
  joint->m_nEndType = 2;
  Compose(joint);
  auto rails = Members(*joint, "HR/TOPRAIL");
  ASSERT_EQ(rails.size(), 6u);
  EXPECT_NEAR(rails.front()->GetPosStt(0, 0).x, -0.04, 1e-9);
  EXPECT_NEAR(rails.back()->GetPosEnd(0, 0).x, 5.04, 1e-9);

  // Neither end type: the overhangs of a whole run.
  auto* unset = Add<CQzEttCompHR001>();
  Compose(unset);
  EXPECT_NEAR(Members(*unset, "HR/TOPRAIL").front()->GetPosStt(0, 0).x, -0.06, 1e-9);

  auto* omitted = Add<CQzEttCompHR001>();
  // Omitting the end posts removes their sockets too, 5 - 2 = 3 of each. The rails, bars and toe
  // plates keep their counts because the bays still reach the run ends.
  omitted->m_stType3.start_post_omitted = omitted->m_stType3.end_post_omitted = 1;
  Compose(omitted);
  EXPECT_EQ(Members(*omitted, "HR/POST").size(), 3u);
  EXPECT_EQ(Members(*omitted, "HR/SOCKET").size(), 3u);
  EXPECT_EQ(Members(*omitted, "HR/TOPRAIL").size(), 6u);
  EXPECT_EQ(Members(*omitted, "HR/MIDBAR").size(), 4u);
  EXPECT_EQ(Members(*omitted, "HR/TOEPLATE").size(), 4u);

  auto* surface = Add<CQzEttCompHR001>();
  // The offset lowers the post foot by 100 mm, from 6.1 to 6.0, while the rail stays at 7.2. The
  // posts become longer and the handrail does not drop.
  surface->m_stType2.tos_tog_offset = 100;
  Compose(surface);
  EXPECT_NEAR(Members(*surface, "HR/POST")[0]->GetPosStt(0, 0).z, 6.0, 1e-9);
  EXPECT_NEAR(Members(*surface, "HR/TOPRAIL")[0]->GetPosStt(0, 0).z, 7.2, 1e-9);
}

// Posts turn with the run in plan: the angle is 90 degrees along Y, against 0 for the run along X.
TEST_F(HandrailStyleTest, HRARunDirectionsSlopesAndAPointRun) {
  auto* alongY = Add<CQzEttCompHR001>(CVector(0, 0, 0), CVector(0, 3, 0));
  Compose(alongY);
  EXPECT_NEAR(Members(*alongY, "HR/POST")[0]->GetBetaAngleDegree(), 90, 1e-9);

  // Sloped: posts vertical, the rail on the slope, the shift in plan.
  auto* sloped = Add<CQzEttCompHR001>(CVector(0, 0, 0), CVector(3, 0, 3));
  Compose(sloped);
  auto posts = Members(*sloped, "HR/POST");
  ASSERT_FALSE(posts.empty());
  // Foot and top share the same x although the run climbs at 45 degrees, and the 25 mm sideways
  // shift is purely in Y, with no part of it along the slope.
  const CVector foot = posts.back()->GetPosStt(0, 0);
  const CVector top = posts.back()->GetPosEnd(0, 0);
  EXPECT_NEAR(foot.x, top.x, 1e-9);
  EXPECT_NEAR(foot.y, 0.025, 1e-9);
  EXPECT_NEAR(top.y, 0.025, 1e-9);
  // Index 0 is the start overhang, so index 1 is the rail of the first bay.
  const CVector rail = Members(*sloped, "HR/TOPRAIL")[1]->GetDirection(0);
  EXPECT_NEAR(rail.x, rail.z, 1e-9);

  // Start and end coincide, so there is no direction to normalise. The local X axis must stay
  // exactly zero and no rail may be made.
  auto* point = Add<CQzEttCompHR001>(CVector(1, 1, 1), CVector(1, 1, 1));
  Compose(point);
  EXPECT_EQ(point->m_vLocalX.GetLength(), 0.0);
  for (CQzEttElement* p : Members(*point, "HR/POST")) EXPECT_NEAR(p->GetPosStt(0, 0).x, 1.0, 1e-9);
  EXPECT_TRUE(Members(*point, "HR/TOPRAIL").empty());
}

// Each return adds three straight rails: out, down and back. Arcs appear only when bending is
// switched on and the radius is above zero, two corners to a return and so 4 in all; either
// setting at 0 gives none.
TEST_F(HandrailStyleTest, HRDClosesBothEndsWithReturns) {
  struct Case {
    int bent;
    double radius;
    size_t arcs;
  };
  for (const Case& c : {Case{1, 100, 4}, Case{0, 100, 0}, Case{1, 0, 0}}) {
    SCOPED_TRACE(c.bent * 1000 + c.radius);
    auto* h = Add<CQzEttCompHR004>();
    h->m_nStartReturn = h->m_nEndReturn = 1;
    h->m_nBentReturn = c.bent;
    h->m_fBendRadius = c.radius;
    Compose(h);
    // The 4 bay rails come first, then the start return at 4 to 6 and the end return at 7 to 9.
    // HR004 has no overhang pieces. The corner points checked below are the same in all three
    // cases, so the straight members run to the corner whatever the radius.
    const auto rails = Members(*h, "HR/TOPRAIL");
    ASSERT_EQ(rails.size(), 4u + 6u);
    EXPECT_EQ(Members(*h, "HR/ARC", true).size(), c.arcs);
    // The start return: out to x -0.5, down to mid-bar height, back.
    ExpectPoint(rails[4]->GetPosStt(0, 0), CVector(0, -0.475, 7.2), "start");
    ExpectPoint(rails[5]->GetPosStt(0, 0), CVector(-0.5, -0.475, 7.2), "out");
    ExpectPoint(rails[5]->GetPosEnd(0, 0), CVector(-0.5, -0.475, 6.7), "down");
    ExpectPoint(rails[6]->GetPosEnd(0, 0), CVector(0, -0.475, 6.7), "back");
    ExpectPoint(rails[8]->GetPosStt(0, 0), CVector(5.5, -0.475, 7.2), "end out");
    for (CQzEttElement* a : Members(*h, "HR/ARC", true))
      EXPECT_NEAR(static_cast<CQzEttElementArc*>(a)->GetRadus(), 0.1, 1e-9);
    // Take-off: the returns count in the rail length.
    double length = 0;
    // Only straight rails are summed; the arcs carry another mark and do not enter the take-off
    // length. The start return alone adds 0.5 + 0.5 + 0.5 = 1.5 m.
    for (CQzEttElement* r : rails) length += r->GetLength(0, 0);
    EXPECT_NEAR(h->m_TextInfo.top_rail_length, length, 1e-12);
    EXPECT_TRUE(Boxes().empty());
  }
}

// A second compose with one stored position builds no return from the
// members the rebuild deleted.
TEST_F(HandrailStyleTest, HRDRebuildForgetsTheEarlierRails) {
  // The first compose leaves the first and last rail pointers set. The rebuild deletes those
  // rails, so the pointers must be cleared before the returns are built from them.
  auto* h = Add<CQzEttCompHR004>();
  h->m_nStartReturn = h->m_nEndReturn = 1;
  Compose(h);
  ASSERT_NE(h->m_pFirstTopRail, nullptr);
  // With the one-piece flag off, the rebuild uses the stored positions. A single position has no
  // bay, so no new rail replaces the old pointers.
  h->m_bOnePiece = 0;
  h->m_arrPostPos.RemoveAll();
  qz::AddHeapDouble(h->m_arrPostPos, 0.0);
  Compose(h, 0);
  EXPECT_TRUE(Members(*h, "HR/TOPRAIL").empty());
  EXPECT_EQ(h->m_pFirstTopRail, nullptr);
  EXPECT_EQ(h->m_pLastTopRail, nullptr);
}

// The rail length includes both overhangs, 5 + 2 x 0.06 = 5.12 m. The weight per length is divided
// by that figure, not by the 5 m run.
TEST_F(HandrailStyleTest, TakeOffRecord) {
  auto* a = Add<CQzEttCompHR001>();
  a->m_nEndType = 4;
  Compose(a);
  const CQzCompTextInfoEx& t = a->m_TextInfo;
  EXPECT_STREQ(t.object_name, "HANDRAIL");
  EXPECT_STREQ(t.mto_category, "FIXED");
  EXPECT_STREQ(t.type_code, "HR001");
  CString mark;
  mark.Format("HR-%d", static_cast<int>(a->m_nIndex));
  EXPECT_EQ(t.mark, mark);
  EXPECT_NEAR(t.top_rail_level, 7.2, 1e-9);
  EXPECT_NEAR(t.post_length, 1.1 - 0.02135, 1e-9);
  EXPECT_NEAR(t.top_rail_length, 5.12, 1e-9);
  double weight = 0;
  for (CQzEntityObj* e : Children(*a)) weight += e->GetWeight(0, 7.805);
  EXPECT_GT(weight, 0);
  EXPECT_NEAR(t.total_weight, weight, 1e-9);
  EXPECT_NEAR(t.weight_per_length, weight / 5.12, 1e-9);
  auto* d = Add<CQzEttCompHR004>();
  Compose(d);
  EXPECT_STREQ(d->m_TextInfo.type_code, "HR004");
}

// Missing sections: the part's message and the other parts still built.
TEST_F(HandrailStyleTest, MissingSectionsAndNames) {
  // Four names for five parts stop the compose at once: no children and a single message.
  auto* h = Add<CQzEttCompHR001>();
  CStringArray four;
  for (const char* name : {"L50X50X5", "SGP 1 1/4", "FB50X6", "FB100X5"}) four.Add(name);
  h->CopySectionArray(four);
  Compose(h);
  EXPECT_EQ(h->GetEntityCount(), 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Can't generate sections!"});
  // An unknown name: the ones before it stay found.
  CStringArray names;
  qztest::FillSectionNames(names);
  // Names are looked up in part order. Post and top rail come before the bad name and keep their
  // sections, the mid bar stays null, and the resolved flag stays 0.
  names[2] = "NO SUCH";
  h->CopySectionArray(names);
  Compose(h);
  EXPECT_NE(h->m_pSecPost, nullptr);
  EXPECT_NE(h->m_pSecTopRail, nullptr);
  EXPECT_EQ(h->m_pSecMidBar, nullptr);
  EXPECT_EQ(h->m_bSectionResolved, 0);
  // A composed handrail given new names looks them up again.
  CStringArray pipe;
  qztest::FillSectionNames(pipe, "SGP 1 1/2");
  h->CopySectionArray(pipe);
  Compose(h);
  ASSERT_FALSE(Members(*h, "HR/POST").empty());
  // Compared by pointer: the post must use the model's own section object, not an equal copy.
  EXPECT_EQ(Members(*h, "HR/POST")[0]->GetSection(), model->GetSectionBySectionName("SGP 1 1/2"));
}

// ---------------------------------------------------------------------------
// Records

// The base record after the component part, then the take-off record, for
// the sentinels below.
qztest::RecordBytes BaseRecordRest() {
  // After a leading zero come the end type 3 and the resolved and one-piece flags, as set by
  // Sentinels. The two functions must be changed together.
  qztest::RecordBytes r;
  r.Put(0).Put(3).Put(1).Put(1);
  // The name lists' counts are 16-bit below 0xFFFF.
  r.Put(static_cast<WORD>(2)).Text("L50X50X5").Text("SGP 1 1/4");
  // Sentinels does not set the part names, so these five must already be present in a newly
  // constructed handrail.
  r.Put(static_cast<WORD>(5));
  for (const char* part : {"Post", "Top Rail", "Mid Bar", "Toe Plate", "Post Socket"}) r.Text(part);
  // Unlike the name lists, the post positions have a 32-bit count.
  r.Put(3).Put(0.0).Put(1500.0).Put(3000.0);
  r.Put(0).Text("HANDRAIL").Text("FIXED").Text("HR00X").Text("HR-7");
  r.Put(0).Put(1.5).Put(2.5).Put(3.5).Put(4.5).Put(5.5);
  return r;
}

// Gives the take-off doubles different values, so that two fields stored in the wrong order change
// the bytes.
void Sentinels(CQzEttHandrailComp& h) {
  h.m_nEndType = 3;
  h.m_bSectionResolved = 1;
  h.m_bOnePiece = 1;
  h.m_arrSectionName.RemoveAll();
  h.m_arrSectionName.Add("L50X50X5");
  h.m_arrSectionName.Add("SGP 1 1/4");
  for (double p : {0.0, 1500.0, 3000.0}) qz::AddHeapDouble(h.m_arrPostPos, p);
  h.m_TextInfo.object_name = "HANDRAIL";
  h.m_TextInfo.mto_category = "FIXED";
  h.m_TextInfo.type_code = "HR00X";
  h.m_TextInfo.mark = "HR-7";
  h.m_TextInfo.top_rail_level = 1.5;
  h.m_TextInfo.post_length = 2.5;
  h.m_TextInfo.top_rail_length = 3.5;
  h.m_TextInfo.weight_per_length = 4.5;
  h.m_TextInfo.total_weight = 5.5;
}

// Each field gets a number that follows its place in its block, from 1, 21 and 41 on. An int takes
// 4 bytes and a double 8, so a wrong type shifts everything after it.
TEST_F(HandrailStyleTest, RecordsMatchTheirLayoutByteForByte) {
  CQzEttCompHR001 a;
  Sentinels(a);
  a.m_stType1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  a.m_stType2 = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
  a.m_stType3 = {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52};
  qztest::RecordBytes ra;
  // The component part is produced by the code under test itself, so only the handrail's own bytes
  // are checked against a hand-written layout.
  ra.b = qztest::StoreWith([&](CArchive& ar) { a.CQzEttComponent::Serialize(ar); });
  ra.Append(BaseRecordRest());
  qztest::RecordBytes block;
  // The second int tells the styles apart: 1 here, 4 in the HR004 record.
  block.Put(0).Put(1);
  block.Put(1.0).Put(2.0).Put(3).Put(4.0).Put(5.0).Put(6).Put(7.0).Put(8).Put(9.0).Put(10).Put(11.0);
  block.Put(12.0).Put(13.0).Put(14.0);
  qztest::RecordBytes type2;
  type2.Put(21.0).Put(22.0).Put(23).Put(24.0).Put(25.0).Put(26).Put(27.0).Put(28.0).Put(29).Put(30.0).Put(31);
  type2.Put(32.0).Put(33).Put(34.0);
  block.Append(type2);
  block.Put(41).Put(42.0).Put(43.0).Put(44).Put(45.0).Put(46.0).Put(47).Put(48.0).Put(49.0).Put(50).Put(51.0);
  block.Put(52.0);
  // 8 bytes of header, then 96, 92 and 80 for the three groups. The zero that closes the record is
  // appended afterwards and is not counted.
  EXPECT_EQ(block.b.size(), 276u);
  ra.Append(block).Put(0);
  EXPECT_EQ(qztest::StoreBytes(a), ra.b);

  CQzEttCompHR004 d;
  Sentinels(d);
  d.m_fMaxSpacingBwtPosts = 1, d.m_nTopRail = 2, d.m_fHeight = 3, d.m_nMidBar = 4, d.m_fMidBarHeight = 5;
  d.m_nToePlate = 6, d.m_fToePlateLift = 7, d.m_fTopRailBeta = 8, d.m_fMidBarBeta = 9, d.m_fToePlateBeta = 10;
  // Both styles store this group in the same layout, so the same expected bytes serve both
  // records.
  d.m_stType2 = a.m_stType2;
  d.m_nBentReturn = 25, d.m_fBendRadius = 26, d.m_nNoStartPost = 27, d.m_nStartReturn = 28;
  d.m_fStartReturnReach = 29, d.m_nNoEndPost = 30, d.m_nEndReturn = 31, d.m_fEndReturnReach = 32;
  qztest::RecordBytes rd;
  rd.b = qztest::StoreWith([&](CArchive& ar) { d.CQzEttComponent::Serialize(ar); });
  rd.Append(BaseRecordRest());
  qztest::RecordBytes blockD;
  blockD.Put(0).Put(4).Put(1.0).Put(2).Put(3.0).Put(4).Put(5.0).Put(6).Put(7.0).Put(8.0).Put(9.0).Put(10.0);
  blockD.Append(type2);
  blockD.Put(25).Put(26.0).Put(27).Put(28).Put(29.0).Put(30).Put(31).Put(32.0);
  EXPECT_EQ(blockD.b.size(), 212u);
  rd.Append(blockD).Put(0);
  EXPECT_EQ(qztest::StoreBytes(d), rd.b);

  // Read back field by field.
  CQzEttCompHR004 back;
  EXPECT_EQ(qztest::LoadBytes(back, rd.b), 0u);
  EXPECT_EQ(back.m_nEndType, 3);
  EXPECT_EQ(back.m_bSectionResolved, 1);
  EXPECT_EQ(back.m_bOnePiece, 1);
  ASSERT_EQ(back.m_arrSectionName.GetSize(), 2);
  EXPECT_STREQ(back.m_arrSectionName[1], "SGP 1 1/4");
  ASSERT_EQ(back.m_arrPartName.GetSize(), 5);
  EXPECT_STREQ(back.m_arrPartName[4], "Post Socket");
  EXPECT_EQ(Positions(back), (std::vector<double>{0, 1500, 3000}));
  EXPECT_STREQ(back.m_TextInfo.type_code, "HR00X");
  EXPECT_EQ(back.m_TextInfo.total_weight, 5.5);
  EXPECT_EQ(back.m_fMaxSpacingBwtPosts, 1);
  EXPECT_EQ(back.m_fToePlateBeta, 10);
  EXPECT_EQ(back.m_stType2.toe_plate_offset_y, 34);
  EXPECT_EQ(back.m_stType2.socket_on, 26);
  EXPECT_EQ(back.m_nBentReturn, 25);
  EXPECT_EQ(back.m_fEndReturnReach, 32);
  // Storing the loaded object again covers the fields that are not checked one by one above.
  EXPECT_EQ(qztest::StoreBytes(back), rd.b);
  CQzEttCompHR001 backA;
  EXPECT_EQ(qztest::LoadBytes(backA, ra.b), 0u);
  // The last field of a group comes out right only if the fields before it were read with their
  // proper sizes.
  EXPECT_EQ(backA.m_stType1.toe_plate_offset, 14);
  EXPECT_EQ(backA.m_stType3.end_rail_extension, 52);
  EXPECT_EQ(backA.m_stType3.start_post_omitted, 44);

  // An HR-D record read as HR-A: the message, then a bad schema.
  CQzEttCompHR001 wrong;
  auto e = qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(wrong, rd.b); });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CArchiveException::badSchema);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Not HR001 type!"});
}

// A stored count the data cannot hold is refused before anything is made.
TEST_F(HandrailStyleTest, RecordCountsAreChecked) {
  CQzEttCompHR001 a;
  qztest::RecordBytes r;
  r.b = qztest::StoreWith([&](CArchive& ar) { a.CQzEttComponent::Serialize(ar); });
  // Zero ints and two empty name lists, in the order used by BaseRecordRest, bring the reader to
  // the position count. It then claims 0x7fffffff entries with no data behind it.
  r.Put(0).Put(0).Put(0).Put(0).Put(static_cast<WORD>(0)).Put(static_cast<WORD>(0)).Put(0x7fffffff);
  CQzEttCompHR001 back;
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(back, r.b); }), nullptr);
  EXPECT_EQ(back.m_arrPostPos.GetSize(), 0);
}

// Loaded with the resolved flag but no references, the handrail looks its
// sections up again and builds the same parts.
TEST_F(HandrailStyleTest, ALoadedHandrailRebuilds) {
  auto* h = Add<CQzEttCompHR001>();
  h->m_nEndType = 4;
  Compose(h);
  const qztest::Bytes bytes = qztest::StoreBytes(*h);
  auto* back = new CQzEttCompHR001(model.get());
  EXPECT_EQ(qztest::LoadBytes(*back, bytes), 0u);
  // Any child handles that came with the record belong to h, which is still in the same model.
  // Clearing the list keeps the rebuild from taking those children as its own.
  back->m_listEntity.RemoveAll();
  model->AddEtt(back, 1, 1);
  // The flag says resolved while the section pointer is null, so composing must not rely on the
  // flag alone.
  EXPECT_EQ(back->m_bSectionResolved, 1);
  EXPECT_EQ(back->m_pSecPost, nullptr);
  Compose(back);
  EXPECT_EQ(back->GetEntityCount(), h->GetEntityCount());
  EXPECT_TRUE(Boxes().empty());
}

// ---------------------------------------------------------------------------
// Move, rotate and copy

TEST_F(HandrailStyleTest, MoveRotateAndCopy) {
  auto* h = Add<CQzEttCompHR001>(CVector(0, 0, 0), CVector(3, 0, 0));
  Compose(h);
  h->Move(CVector(1, 0, 0));
  ExpectPoint(h->m_vSttPoint, CVector(1, 0, 0), "moved start");
  ExpectPoint(h->m_vEndPoint, CVector(4, 0, 0), "moved end");
  ExpectPoint(h->m_vLocalOrigin, CVector(1, 0, 0), "moved origin");
  // A quarter turn about the vertical through the moved start, given as cosine 0 and sine 1. The
  // end lies 3 m along X from the pivot and lands 3 m along Y, at (1, 3, 0).
  h->Rotate(CVector(1, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));
  ExpectPoint(h->m_vEndPoint, CVector(1, 3, 0), "turned end");
  ExpectPoint(h->m_vDirection, CVector(0, 1, 0), "turned direction");
  Compose(h, 0);
  const auto rails = Members(*h, "HR/TOPRAIL");
  ASSERT_FALSE(rails.empty());
  ExpectPoint(rails[1]->GetDirection(0), CVector(0, 1, 0), "rail along the turned run");

  // A value set only here, so finding it in the copy proves the block was copied and not filled
  // with defaults.
  h->m_stType1.mid_bar_height = 555;
  auto* copy = dynamic_cast<CQzEttCompHR001*>(h->Copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(model->GetEtt(copy->m_nHandle), copy);
  EXPECT_EQ(copy->m_stType1.mid_bar_height, 555);
  // The copy refers to the same section objects as the source, while it is registered in the model
  // under its own handle.
  EXPECT_EQ(copy->m_pSecPost, h->m_pSecPost);
  EXPECT_EQ(copy->GetEntityCount(), h->GetEntityCount());
  EXPECT_EQ(h->Copy(1), nullptr);

  // Another style's block is not copied.
  auto* d = Add<CQzEttCompHR004>();
  d->m_fHeight = 999;
  // The source is an HR004, so the HR001 block must stay as it was, both the 555 set above and the
  // default rail height of 1100.
  h->CopyVrkVars(d);
  EXPECT_EQ(h->m_stType1.mid_bar_height, 555);
  EXPECT_EQ(h->m_stType1.top_rail_height, 1100);
}

}  // namespace
