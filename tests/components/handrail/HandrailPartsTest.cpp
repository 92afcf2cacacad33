// The first-generation handrail's parts beyond its posts: top rails, mid
// bars, toe plates, sockets, type E and the return pieces, and the plates
// and bolts at the posts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPlacement.h"
#include "components/style/HandrailPostLayout.h"
#include "frame/component/QzEttBolts.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "tests/components/base/BasePlateFixture.h"
#include "tests/components/handrail/HandrailFixture.h"
#include "tests/support/MemberSections.h"

namespace {

using qztest::HandrailTest;

// Builds handrails of the types 0 to 5 in the fixture's model and measures their children: ends,
// cut-backs, bend radii, plate boxes, bolt positions and volumes. Whole handrails go through
// Build() or Rebuild(), which use the current set in dc, while tests of a single part add a
// handrail, set its vectors and call the Insert steps on its own records. Children are found by
// their mark in child order, and Boxes() gives the messages shown so far. Model positions are in
// metres; stations and record sizes are in millimetres.
bool Near(const CVector& a, const CVector& b, double tol = 1e-9) { return (a - b).GetLength() <= tol; }

// With FALSE as the second argument the end is the theoretical one, before any cut-back. A rail
// cut back by 0.05 for a bend still reports its corner here; tests that need the shortened end
// pass TRUE.
CVector Stt(const CQzEttElement* m) { return m->GetPosStt(FALSE, FALSE); }
CVector End(const CQzEttElement* m) { return m->GetPosEnd(FALSE, FALSE); }

class HandrailPartsTest : public HandrailTest {
 protected:
  // Built again after a change of its records or stations.
  void Rebuild(CQzEttCompHandrail* h) {
    // BuildCurVrk takes no handrail, so h has to be made the current one first. The build
    // refreshes h's records from the current set, which is why tests change dc to alter a rebuilt
    // handrail; members such as m_cPieceType and hand-laid stations stay with h.
    dc->SetCurWorkingVrkComponent(h, 1);
    dc->BuildCurVrk(0);
  }
  // A handrail of the type with the given stations (millimetres) laid by
  // hand, built.
  CQzEttCompHandrail* WithStations(LONG type, CVector a, CVector b, const std::vector<double>& stations) {
    CQzEttCompHandrail* h = Build(type, a, b);
    // Clearing the flag keeps the build from laying out the stations anew, so the list filled
    // below is the one that is used. The first Build is needed to have a handrail in the model at
    // all.
    h->m_bSetPostPos = 0;
    h->m_arrPostPos.RemoveAll();
    for (double s : stations) qz::AddHeapDouble(h->m_arrPostPos, s);
    Rebuild(h);
    return h;
  }
  // The arcs' count and radius.
  static void ExpectArcs(const std::vector<CQzEttElement*>& arcs, size_t count, double radius) {
    // A failed ASSERT leaves this helper only and the calling test goes on. The cast below relies
    // on the list coming from Members with arcs set to true, which lets through ENT_ELEMENTARC
    // children alone.
    ASSERT_EQ(arcs.size(), count);
    for (CQzEttElement* a : arcs) EXPECT_NEAR(static_cast<CQzEttElementArc*>(a)->GetRadus(), radius, 1e-9);
  }
};

// ---------------------------------------------------------------------------
// Top rails

TEST_F(HandrailPartsTest, TypeARailsRunPostToPostWithOverhangsByPiece) {
  struct Case {
    BYTE piece;
    double before, after;  // overhangs, metres
  };
  // The piece position chooses the overhangs: an outer end of the run gets 0.06, an end that meets
  // a neighbouring piece 0.04. So 1 is long at its start, 3 at its end, 2 at neither and 4 at
  // both; 0 and 9 behave like 4.
  const std::vector<Case> cases = {{4, 0.06, 0.06}, {2, 0.04, 0.04}, {1, 0.06, 0.04},
                                   {3, 0.04, 0.06}, {0, 0.06, 0.06}, {9, 0.06, 0.06}};
  CQzEttCompHandrail* h = Build(0, kStart, kStart + CVector(3, 0, 0));
  ASSERT_EQ(qztest::Stations(*h), std::vector<double>({0, 1500, 3000}));
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.piece));
    h->m_cPieceType = c.piece;
    Rebuild(h);
    const std::vector<CQzEttElement*> rails = Members(*h, "HANDRAIL/TOPRAIL");
    ASSERT_EQ(rails.size(), 4u);
    // Three stations make two bays, and the overhangs are members of their own, hence four rails.
    // For piece 1 they run -0.06 to 0, 0 to 1.5, 1.5 to 3 and 3 to 3.04, in this order along the
    // run.
    const double from[] = {-c.before, 0, 1.5, 3}, to[] = {0, 1.5, 3, 3 + c.after};
    // 0.010 to +y: the derived offset -15 mm, then +25 mm for the angle post.
    const CVector line = kStart + CVector(0, 0.010, 1.1);
    for (size_t i = 0; i < rails.size(); ++i) {
      EXPECT_TRUE(Near(Stt(rails[i]), line + CVector(from[i], 0, 0))) << i;
      EXPECT_TRUE(Near(End(rails[i]), line + CVector(to[i], 0, 0))) << i;
    }
    EXPECT_NEAR(h->m_TextInfo.top_rail_level, 7.2, 1e-12);
  }
  // The switch is changed in the current set and not in h's record, since the rebuild reads the
  // set. No rail and no message is the expected result of a part that is switched off.
  dc->m_stCurHandrailType1.top_rail_on = 0;
  Rebuild(h);
  EXPECT_TRUE(Members(*h, "HANDRAIL/TOPRAIL").empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HandrailPartsTest, TypeBBendsItsRailIntoTheEndPosts) {
  qztest::UseAccessStyle(*dc, 1);
  const double r = 0.05;
  // One bay: one rail cut back at both ends and a bend at each.
  CQzEttCompHandrail* one = Build(1, kStart, kStart + CVector(1.5, 0, 0));
  std::vector<CQzEttElement*> rails = Members(*one, "HANDRAIL/TOPRAIL");
  ASSERT_EQ(rails.size(), 1u);
  // TRUE asks for the cut-back at the member's start, FALSE for the one at its end. Each equals
  // the bend radius because rail and post meet at a right angle, where the tangent length of an
  // arc is its radius.
  EXPECT_NEAR(rails[0]->GetLengthCutback(TRUE), r, 1e-12);
  EXPECT_NEAR(rails[0]->GetLengthCutback(FALSE), r, 1e-12);
  ExpectArcs(Members(*one, "HANDRAIL/TOPRAIL/ARC", true), 2, r);
  // Two bays: cut back at the outer ends only.
  CQzEttCompHandrail* two = Build(1, kStart, kStart + CVector(3, 0, 0));
  rails = Members(*two, "HANDRAIL/TOPRAIL");
  ASSERT_EQ(rails.size(), 2u);
  EXPECT_NEAR(rails[0]->GetLengthCutback(TRUE), r, 1e-12);
  // The inner ends meet over the middle post without a bend, so they must keep their full length;
  // a cut-back there would leave a gap in the rail.
  EXPECT_EQ(rails[0]->GetLengthCutback(FALSE), 0);
  EXPECT_EQ(rails[1]->GetLengthCutback(TRUE), 0);
  EXPECT_NEAR(rails[1]->GetLengthCutback(FALSE), r, 1e-12);
  ExpectArcs(Members(*two, "HANDRAIL/TOPRAIL/ARC", true), 2, r);
  EXPECT_NEAR(two->m_TextInfo.top_rail_level, 7.2, 1e-12);
  // The rail's ends and the cut-back post tops meet in the bends.
  const std::vector<CQzEttElement*> posts = Posts(*two);
  ASSERT_EQ(posts.size(), 3u);
  const std::vector<CQzEttElement*> arcs = Members(*two, "HANDRAIL/TOPRAIL/ARC", true);
  // The arc may run from post to rail or from rail to post, so either of its ends may be the one
  // that touches. The rail's end is taken with its cut-back, as the uncut end is the corner that
  // the arc rounds off.
  EXPECT_TRUE(Near(arcs[0]->GetPosStt(FALSE, FALSE), rails[0]->GetPosStt(FALSE, TRUE), 1e-6) ||
              Near(arcs[0]->GetPosEnd(FALSE, FALSE), rails[0]->GetPosStt(FALSE, TRUE), 1e-6));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HandrailPartsTest, TypeCIsAClosedFrameOfItsSpan) {
  qztest::UseAccessStyle(*dc, 2);
  // With the value 0 the frame is closed: two horizontals, two verticals and four bends. The
  // distances shorten the 5 m run at its ends, so the frame reaches from 0.2 to 4.7 and its length
  // is 4.5.
  dc->m_stCurHandrailType5.posts_omitted = 0;
  dc->m_stCurHandrailType6.start_distance = 200;
  dc->m_stCurHandrailType6.end_distance = 300;
  CQzEttCompHandrail* h = Build(2, kStart, kEnd);
  const std::vector<CQzEttElement*> hor = Members(*h, "HANDRAIL/TOPRAIL/HOR");
  const std::vector<CQzEttElement*> ver = Members(*h, "HANDRAIL/TOPRAIL/VER");
  ASSERT_EQ(hor.size(), 2u);
  ASSERT_EQ(ver.size(), 2u);
  ExpectArcs(Members(*h, "HANDRAIL/TOPRAIL/ARC", true), 4, 0.05);
  EXPECT_NEAR(h->m_TextInfo.top_rail_length, 5 - 0.2 - 0.3, 1e-12);
  EXPECT_NEAR(h->m_TextInfo.top_rail_level, 7.2, 1e-12);
  // UL to UR at 1.1, LR to LL at 0.6, each cut back by the bend radius.
  EXPECT_TRUE(Near(Stt(hor[0]), kStart + CVector(0.2, 0, 1.1)));
  EXPECT_TRUE(Near(End(hor[0]), kStart + CVector(4.7, 0, 1.1)));
  // The lower rail runs back from 4.7 to 0.2, so the members follow one another round the loop.
  // Code that takes start for the low end of the run would be wrong for this one.
  EXPECT_TRUE(Near(Stt(hor[1]), kStart + CVector(4.7, 0, 0.6)));
  EXPECT_TRUE(Near(End(hor[1]), kStart + CVector(0.2, 0, 0.6)));
  for (CQzEttElement* m : {hor[0], hor[1], ver[0], ver[1]}) {
    EXPECT_NEAR(m->GetLengthCutback(TRUE), 0.05, 1e-12);
    EXPECT_NEAR(m->GetLengthCutback(FALSE), 0.05, 1e-12);
  }
  EXPECT_TRUE(Members(*h, "HANDRAIL/MIDBAR").empty());
  EXPECT_TRUE(Members(*h, "HANDRAIL/TOEPLATE").empty());

  // The two-post frame on one station: the one post its station allows,
  // the upper rail cut back, the lower one not, two bends.
  dc->m_stCurHandrailType5.posts_omitted = 1;
  CQzEttCompHandrail* two = WithStations(2, kStart, kEnd, {1000});
  const std::vector<CQzEttElement*> posts = Posts(*two);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_TRUE(Near(Stt(posts[0]), kStart + CVector(1, 0, 0)));
  EXPECT_NEAR(posts[0]->GetLengthCutback(FALSE), 0.05, 1e-12);
  const std::vector<CQzEttElement*> rails = Members(*two, "HANDRAIL/TOPRAIL/HOR");
  ASSERT_EQ(rails.size(), 2u);
  EXPECT_NEAR(rails[0]->GetLengthCutback(TRUE), 0.05, 1e-12);
  // Both cut-backs are added up because neither may be there; the lower rail has no bend in this
  // form.
  EXPECT_EQ(rails[1]->GetLengthCutback(TRUE) + rails[1]->GetLengthCutback(FALSE), 0);
  ExpectArcs(Members(*two, "HANDRAIL/TOPRAIL/ARC", true), 2, 0.05);
  EXPECT_TRUE(Members(*two, "HANDRAIL/TOPRAIL/VER").empty());
}

TEST_F(HandrailPartsTest, TypeDEndsInReturnsThatPointAwayFromTheRail) {
  qztest::UseAccessStyle(*dc, 3);
  dc->m_stCurHandrailType7.top_rail_option = 1;
  // Each return adds three straight members and two bends. The bends carry the same mark as the
  // rails, so the two calls of Members tell them apart by their entity type: eight straight ones,
  // four arcs.
  dc->m_stCurHandrailType7.end_return = 1;
  CQzEttCompHandrail* h = Build(3, kStart, kStart + CVector(3, 0, 0));
  ASSERT_EQ(h->m_arrPostPos.GetSize(), 3);
  const std::vector<CQzEttElement*> rails = Members(*h, "HANDRAIL/TOPRAIL");
  // Two bays, then three members for each return.
  ASSERT_EQ(rails.size(), 2u + 3u + 3u);
  ExpectArcs(Members(*h, "HANDRAIL/TOPRAIL", true), 4, 0.05);
  EXPECT_EQ(h->m_pFirstTopRail, rails[0]);
  EXPECT_EQ(h->m_pLastTopRail, rails[1]);
  // The start return points to -x and the end return to +x, away from the bays. They begin at the
  // theoretical ends of the first and the last rail.
  const CVector away[] = {CVector(-1, 0, 0), CVector(1, 0, 0)};
  const CVector from[] = {Stt(rails[0]), End(rails[1])};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    // The bays fill the places 0 and 1, so the return at the start has 2 to 4 and the one at the
    // end 5 to 7. Its members go out 0.15, down 0.5 and back under the point where they began.
    const CQzEttElement* leg = rails[2 + 3 * k];
    const CQzEttElement* down = rails[3 + 3 * k];
    const CQzEttElement* back = rails[4 + 3 * k];
    EXPECT_TRUE(Near(Stt(leg), from[k]));
    EXPECT_TRUE(Near(End(leg), from[k] + away[k] * 0.15));
    EXPECT_TRUE(Near(End(down), from[k] + away[k] * 0.15 + CVector(0, 0, -0.5)));
    EXPECT_TRUE(Near(End(back), from[k] + CVector(0, 0, -0.5)));
  }
  EXPECT_TRUE(Boxes().empty());
}

// A recompose whose stations give no bay finds no member of the earlier
// compose to carry its returns (those went with the old children).
TEST_F(HandrailPartsTest, TypeDWithoutABayBuildsNoReturn) {
  qztest::UseAccessStyle(*dc, 3);
  dc->m_stCurHandrailType7.top_rail_option = 1;
  dc->m_stCurHandrailType7.end_return = 1;
  CQzEttCompHandrail* h = Build(3, kStart, kStart + CVector(3, 0, 0));
  // The first build has to set the pointer, or the null checks after the rebuilds would prove
  // nothing.
  ASSERT_NE(h->m_pFirstTopRail, nullptr);
  // One station has no second post to span to, and two equal stations enclose a bay of no length.
  // Neither may yield a rail, so both pointers must end as null and not keep the address of a
  // deleted child.
  for (const std::vector<double>& stations : {std::vector<double>{1000}, std::vector<double>{1000, 1000}}) {
    h->m_bSetPostPos = 0;
    h->m_arrPostPos.RemoveAll();
    for (double s : stations) qz::AddHeapDouble(h->m_arrPostPos, s);
    Rebuild(h);
    EXPECT_EQ(h->m_pFirstTopRail, nullptr);
    EXPECT_EQ(h->m_pLastTopRail, nullptr);
    EXPECT_TRUE(Marked(*h, "HANDRAIL/TOPRAIL").empty());
  }
}

TEST_F(HandrailPartsTest, TypeFFollowsTheCircleAtEachHeight) {
  qztest::UseAccessStyle(*dc, 5);
  const CVector centre(2, 2, 1);
  // Type F takes a first point, the centre and a third point, which Build() cannot pass, so the
  // handrail is made here and then rebuilt. Equal first and third points mean the full circle,
  // which is made of two arcs.
  auto* full = new CQzEttCompHandrail(model.get(), centre + CVector(1, 0, 0), centre, centre + CVector(1, 0, 0), 5);
  model->AddEtt(full, 1, 1);
  Rebuild(full);
  ASSERT_EQ(full->m_bFullCircle, 1);
  ExpectArcs(Members(*full, "HANDRAIL/TOPRAIL", true), 2, 1);
  EXPECT_NEAR(full->m_TextInfo.top_rail_length, 2 * M_PI, 1e-9);
  // The level is absolute: the centre's height 1 plus the rail height 1.1. The length 2 pi follows
  // from the radius 1.
  EXPECT_NEAR(full->m_TextInfo.top_rail_level, 2.1, 1e-12);
  ExpectArcs(Members(*full, "HANDRAIL/MIDBAR", true), 2, 1);
  ExpectArcs(Members(*full, "HANDRAIL/TOEPLATE", true), 2, 1);
  EXPECT_TRUE(Marked(*full, "HANDRAIL/TOE PLATE (CONNECTION)").empty());
  const std::vector<CQzEttElement*> arcs = Members(*full, "HANDRAIL/TOPRAIL", true);
  EXPECT_TRUE(Near(Stt(arcs[0]), centre + CVector(1, 0, 1.1), 1e-6));
  // A quarter: one arc from the first point to the third.
  auto* quarter =
      new CQzEttCompHandrail(model.get(), centre + CVector(2, 0, 0), centre, centre + CVector(0, 1, 0), 5);
  model->AddEtt(quarter, 1, 1);
  Rebuild(quarter);
  ASSERT_EQ(Members(*quarter, "HANDRAIL/TOPRAIL", true).size(), 1u);
  EXPECT_EQ(Members(*quarter, "HANDRAIL/MIDBAR", true).size(), 1u);
}

TEST_F(HandrailPartsTest, MissingRecordsOrSectionsStopEachPart) {
  CQzEttCompHandrail* h = Add(0, kStart, kEnd);
  // Add() does not build, so the steps are called by hand: first the stations, then the vectors,
  // then the parts. This order gets the inserts as far as their sections.
  h->SetPostPos(kStart, kEnd);
  h->SetVectorsAboutPos();
  // The sections are taken away while the records are still there, so each insert must stop at its
  // section check with one message and no child.
  h->m_pSecTopRail = h->m_pSecMidBar = h->m_pSecToePlate = nullptr;
  h->InsertComponent_TopRail();
  h->InsertComponent_MidBar();
  h->InsertComponent_ToePlate();
  EXPECT_EQ(Boxes(), std::vector<std::string>(3, "Section hasn't been defined!"));
  EXPECT_EQ(h->GetEntityCount(), 0);
  delete h->m_pstHandrailType3;
  // The pointer is cleared at once, because the inserts check it for null and could not tell a
  // deleted record from a live one.
  h->m_pstHandrailType3 = nullptr;
  h->InsertComponent_TopRail();
  h->InsertComponent_MidBar();
  h->InsertComponent_ToePlate();
  const std::vector<std::string> boxes = Boxes();
  // The three earlier messages are still in the list, so the new ones start at place 3. The
  // sections are null as well, yet the other message appears: the record is checked before the
  // section.
  ASSERT_EQ(boxes.size(), 6u);
  EXPECT_EQ(boxes[3], "Error in void CQzEttCompHandrail::InsertComponent_TopRail() !!!");
  EXPECT_EQ(boxes[4], "Error in void CQzEttCompHandrail::InsertComponent_MidBar() !!!");
  EXPECT_EQ(boxes[5], "Error in void CQzEttCompHandrail::InsertComponent_ToePlate() !!!");
}

// ---------------------------------------------------------------------------
// Mid bars, toe plates, sockets

TEST_F(HandrailPartsTest, OneStationHasNoBarsButOneHalfConnection) {
  // The fields are the switch, the height, the length along the run and the thickness. A single
  // station counts as a start, so its plate covers half of the 100: from 2.5 to 2.55.
  dc->m_stCurHandrailConn1.toe_plate_connection = {1, 100, 100, 6, CVector()};
  CQzEttCompHandrail* h = WithStations(0, kStart, kEnd, {2500});
  EXPECT_TRUE(Marked(*h, "HANDRAIL/MIDBAR").empty());
  EXPECT_TRUE(Marked(*h, "HANDRAIL/TOEPLATE").empty());
  const std::vector<CQzEntityObj*> plates = Marked(*h, "HANDRAIL/TOE PLATE (CONNECTION)");
  ASSERT_EQ(plates.size(), 1u);
  // Position 1: half the length, forward along the run.
  const qztest::Bounds b = qztest::BoxOf(*plates[0]);
  EXPECT_NEAR(b.low.x, kStart.x + 2.5, 1e-6);
  EXPECT_NEAR(b.high.x, kStart.x + 2.55, 1e-6);
}

TEST_F(HandrailPartsTest, ToePlatesSitAboveTheRunAndMakeRoomForTheirConnections) {
  CQzSection toe;
  qztest::SetSection(toe, SECTION_RT, 0.1, 0.01);
  struct Case {
    int conn;
    double across;  // from the position without connection plates
  };
  // With connection plates the toe plate moves out by the plate's 0.006 and half of its own 0.01,
  // together 0.011, so that its face lies against the plate instead of running through it.
  for (const Case& c : {Case{0, 0}, Case{1, -0.011}}) {
    SCOPED_TRACE(c.conn);
    dc->m_stCurHandrailConn1.toe_plate_connection = {c.conn, 100, 100, 6, CVector()};
    CQzEttCompHandrail* h = Add(0, kStart, kEnd);
    // Add() has already taken the section and the records from the current set, so replacements
    // have to come after it and before the insert.
    h->m_pSecToePlate = &toe;
    // The offset is marked as set and is 0, which leaves out any derived offset; only the post's
    // edge and the connection plates then move the toe plate.
    h->m_pstHandrailType2->toe_plate_offset_y_set = 1;
    h->m_pstHandrailType2->toe_plate_offset_y = 0;
    h->SetPostPos(kStart, kEnd);
    h->SetVectorsAboutPos();
    h->InsertComponent_ToePlate();
    const std::vector<CQzEttElement*> toes = Members(*h, "HANDRAIL/TOEPLATE");
    // The 5 m run has five posts 1.25 apart, hence four toe plates but five connections, one at
    // each post.
    ASSERT_EQ(toes.size(), 4u);
    for (size_t i = 0; i < toes.size(); ++i) {
      // 15 mm lift + half of 0.1; the angle post's edge moves it 0.025.
      EXPECT_TRUE(Near(Stt(toes[i]), kStart + CVector(1.25 * i, 0.025 + c.across, 0.065))) << i;
    }
    EXPECT_EQ(Marked(*h, "HANDRAIL/TOE PLATE (CONNECTION)").size(), c.conn != 0 ? 5u : 0u);
  }
}

TEST_F(HandrailPartsTest, SocketsByPostSection) {
  CQzEttCompHandrail* h = Add(0, kStart, kEnd);
  h->SetVectorsAboutPos();
  h->InsertComponent_ASocket(CVector(1, 0, 0), 30);
  std::vector<CQzEttElement*> sockets = Members(*h, "HANDRAIL/SOCKET");
  ASSERT_EQ(sockets.size(), 1u);
  // An angle post turns its socket by a quarter, so the given 30 degrees become -60.
  EXPECT_NEAR(sockets[0]->GetBetaAngleDegree(), 30 - 90, 1e-9);
  EXPECT_NEAR((End(sockets[0]) - Stt(sockets[0])).GetLength(), 0.125, 1e-9);
  // A pipe post keeps the angle and the point; the lift raises both ends.
  CQzSection pipe;
  qztest::SetSection(pipe, SECTION_PP, 0.0427, 0.0035);
  h->m_pSecPost = &pipe;
  h->m_pstHandrailType2->value_8 = 40;
  h->InsertComponent_ASocket(CVector(1, 0, 0), 30);
  sockets = Members(*h, "HANDRAIL/SOCKET");
  ASSERT_EQ(sockets.size(), 2u);
  EXPECT_NEAR(sockets[1]->GetBetaAngleDegree(), 30, 1e-9);
  EXPECT_TRUE(Near(Stt(sockets[1]), kStart + CVector(1, 0, 0.04)));
  // Switched off, the insert adds nothing: the count stays at the two sockets made before.
  h->m_pstHandrailType2->socket_on = 0;
  h->InsertComponent_ASocket(CVector(1, 0, 0), 30);
  EXPECT_EQ(Members(*h, "HANDRAIL/SOCKET").size(), 2u);
}

// ---------------------------------------------------------------------------
// Type E and the return pieces

TEST_F(HandrailPartsTest, TypeELeavesTheLineAndComesBack) {
  qztest::UseAccessStyle(*dc, 4);
  struct Case {
    CVector p1;
    double leg;
    CVector a;  // the first corner
  };
  const double s = std::sqrt(0.5);
  // The first leg follows the direction from p1 to the line's start and ends 0.15 away from the
  // line. Straight across, that takes 0.15; at 45 degrees it takes 0.15 / sqrt(0.5) = 0.2121 and
  // also shifts the corner by -0.15 along the line.
  const std::vector<Case> cases = {{{0, -1, 0}, 0.15, {0, 0.15, 0}},
                                   {{1, -1, 0}, 0.15 / s, {-0.15, 0.15, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1.x);
    auto* h = new CQzEttCompHandrail(model.get(), c.p1, CVector(), CVector(4, 0, 0), 4);
    model->AddEtt(h, 1, 1);
    Rebuild(h);
    const std::vector<CQzEttElement*> m = Members(*h, "HANDRAIL/TOPRAIL");
    ASSERT_EQ(m.size(), 3u);
    ExpectArcs(Members(*h, "HANDRAIL/TOPRAIL", true), 2, 0.05);
    EXPECT_TRUE(Near(End(m[0]), c.a));
    EXPECT_TRUE(Near(Stt(m[1]), c.a));
    EXPECT_TRUE(Near(End(m[1]), c.a + CVector(4, 0, 0)));
    EXPECT_TRUE(Near(End(m[2]), CVector(4, 0, 0)));
    // The middle member 0.15 from the line, the legs parallel to a.
    EXPECT_NEAR(Stt(m[1]).y, 0.15, 1e-12);
    EXPECT_TRUE(Near((End(m[0]) - Stt(m[0])).Unit(), (CVector() - c.p1).Unit()));
    // An arc touches both members at the same distance from their corner, so the cut-backs must
    // agree. No fixed number is given, because the second case's corner is not square and its
    // tangent length is not the radius.
    EXPECT_NEAR(m[0]->GetLengthCutback(FALSE), m[1]->GetLengthCutback(TRUE), 1e-12);
    EXPECT_NEAR(h->m_TextInfo.top_rail_level, 0, 1e-12);
    // For this type post_length holds the length of the line, 4, and top_rail_length the length of
    // a leg. The leg is rounded to four decimals: 0.212132 becomes floor(2121.82) / 10000 =
    // 0.2121.
    EXPECT_NEAR(h->m_TextInfo.post_length, 4, 1e-12);
    EXPECT_NEAR(h->m_TextInfo.top_rail_length, std::floor((c.leg + 0.00005) * 10000) / 10000, 1e-12);
  }
  // A first point on the line: no rail at all.
  auto* flat = new CQzEttCompHandrail(model.get(), CVector(-1, 0, 0), CVector(), CVector(4, 0, 0), 4);
  model->AddEtt(flat, 1, 1);
  Rebuild(flat);
  EXPECT_EQ(flat->GetEntityCount(), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HandrailPartsTest, AReturnPieceBentOrJoined) {
  CQzEttCompHandrail* h = Add(0, kStart, kEnd);
  h->SetVectorsAboutPos();
  // The arguments are the two directions, the first point relative to the run's start, the two
  // lengths, the bend switch and the radius. The switch is 0 here, so the radius has no effect and
  // no arc is made.
  h->AddComponent_TypeE(CVector(-1, 0, 0), CVector(0, 0, -1), CVector(0, 0, 1.1), 0.15, 0.5, 0, 0.05);
  std::vector<CQzEttElement*> m = Members(*h, "HANDRAIL/TOPRAIL");
  ASSERT_EQ(m.size(), 3u);
  EXPECT_TRUE(Members(*h, "HANDRAIL/TOPRAIL", true).empty());
  // Joined: the corners are mitred, not cut short.
  EXPECT_TRUE(Near(m[0]->GetPosEnd(FALSE, TRUE), kStart + CVector(-0.15, 0, 1.1)));
  EXPECT_TRUE(Near(m[1]->GetPosStt(FALSE, TRUE), kStart + CVector(-0.15, 0, 1.1)));
  EXPECT_TRUE(Near(m[2]->GetPosEnd(FALSE, TRUE), kStart + CVector(0, 0, 0.6)));
  // Parallel directions: nothing.
  h->AddComponent_TypeE(CVector(0, 0, -1), CVector(0, 0, -1), CVector(), 0.15, 0.5, 1, 0.05);
  EXPECT_EQ(h->GetEntityCount(), 3);
}

// ---------------------------------------------------------------------------
// Post connections

class HandrailConnectionTest : public HandrailPartsTest {
 protected:
  // The run starts at the origin, so points given relative to it equal model positions and the
  // expected values can be read directly. c points at the handrail's own record, not at the
  // current set, so a change to it reaches the next Insert call without a rebuild.
  HandrailConnectionTest() {
    h = Add(0, CVector(), CVector(5, 0, 0));
    h->SetVectorsAboutPos();
    c = h->m_pstHandrailConn1;
  }
  std::vector<CQzEttBolts*> Bolts() {
    std::vector<CQzEttBolts*> out;
    for (CQzEntityObj* e : Marked(*h, "HANDRAIL/BOLT")) out.push_back(dynamic_cast<CQzEttBolts*>(e));
    return out;
  }
  static CVector At(const CQzEttBolts* b) { return b->m_arrPosBolt.GetAt(0); }
  CQzEttCompHandrail* h = nullptr;
  _handrail_connection_1* c = nullptr;
};

TEST_F(HandrailConnectionTest, TheBasePlateLiesOnTheFootWithItsBoltsUp) {
  // The first size lies across the run, the second along it and the third is the thickness. 150,
  // 200 and 12 give the box from -0.1 to 0.1 in x, -0.075 to 0.075 in y and 0 to 0.012 in z.
  c->base_plate = {1, 150, 200, 12, CVector()};
  c->base_plate_bolts_on = 1;
  c->base_plate_bolt_diameter = 12;
  c->base_plate_bolt_length = 30;
  c->base_plate_bolt_layout = 0;
  // The spacing of 100 is centred on the foot, which puts the bolts at -0.05 and 0.05. They start
  // on the plate's top at 0.012 and point up.
  c->base_plate_holes_1 = {0, 100, 0};
  c->base_plate_holes_2 = {0, 0, 0};
  h->InsertComponent_BasePlate(CVector());
  const std::vector<CQzEntityObj*> plates = Marked(*h, "HANDRAIL/BASE PLATE");
  ASSERT_EQ(plates.size(), 1u);
  const qztest::Bounds b = qztest::BoxOf(*plates[0]);
  EXPECT_TRUE(Near(b.low, CVector(-0.1, -0.075, 0), 1e-6));
  EXPECT_TRUE(Near(b.high, CVector(0.1, 0.075, 0.012), 1e-6));
  EXPECT_NEAR(qztest::Volume(*plates[0]), 0.2 * 0.15 * 0.012, 1e-12);
  const std::vector<CQzEttBolts*> bolts = Bolts();
  ASSERT_EQ(bolts.size(), 2u);
  EXPECT_TRUE(Near(At(bolts[0]), CVector(-0.05, 0, 0.012)));
  EXPECT_TRUE(Near(At(bolts[1]), CVector(0.05, 0, 0.012)));
  for (CQzEttBolts* bolt : bolts) {
    EXPECT_NEAR(bolt->m_dLengthBolt, 0.05, 1e-12);
    EXPECT_NEAR(bolt->m_dLengthNut, 0.03, 1e-12);
    EXPECT_TRUE(Near(bolt->GetNormal(), CVector(0, 0, 1)));
    EXPECT_NEAR(bolt->GetDiaBolt(), 0.012, 1e-12);
  }
  // A zero size: the message and nothing more.
  c->base_plate.size_3 = 0;
  h->InsertComponent_BasePlate(CVector());
  EXPECT_EQ(Marked(*h, "HANDRAIL/BASE PLATE").size(), 1u);
  EXPECT_EQ(Boxes().back(), "Check dimension of base plate!");
}

TEST_F(HandrailConnectionTest, BentPlateBoltsComputeAndStoreTheirLength) {
  CQzSection angle, pipe, channel;
  qztest::SetSection(angle, SECTION_L1, 0.05, 0.05, 0.006, 0.006);
  qztest::SetSection(pipe, SECTION_PP, 0.0427, 0.0035);
  qztest::SetSection(channel, SECTION_C1, 0.1, 0.05, 0.0075, 0.005);
  c->bent_plate_1 = {1, 100, 80, 9, CVector()};
  c->bent_plate_1_bolts_on = 1;
  c->bent_plate_1_bolt_diameter = 12;
  // A length of 0 asks for the computed one: diameter 12, plate 9, angle leg 6 and 10 more,
  // together 37. The result is written back into the record, and the nut distance is the 9 + 6 =
  // 15 that is clamped.
  c->bent_plate_1_bolt_length = 0;
  c->bent_plate_1_bolt_layout = 2;
  // The first number is the distance of the first bolt and the second the pitch. Layout 2 makes
  // three bolts: 40, 110 and 180 millimetres.
  c->bent_plate_1_holes = {40, 70, 0};
  h->m_pSecPost = &angle;
  h->InsertComponent_BentPlates(CVector(1, 0, 0), CVector(1, 0, 0), 0);
  EXPECT_NEAR(c->bent_plate_1_bolt_length, 37, 1e-9);
  std::vector<CQzEttBolts*> bolts = Bolts();
  ASSERT_EQ(bolts.size(), 3u);
  for (size_t i = 0; i < bolts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(bolts[i]->m_dLengthBolt, 0.037, 1e-12);
    EXPECT_NEAR(bolts[i]->m_dLengthNut, 0.015, 1e-12);
    EXPECT_TRUE(Near(bolts[i]->GetNormal(), CVector(0, 1, 0)));
  }
  const double along[] = {0.04, 0.11, 0.18};
  std::vector<double> zs;
  for (CQzEttBolts* b : bolts) zs.push_back(At(b).z);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(zs[i] - zs[0], along[i] - along[0], 1e-9) << i;
  // A pipe post: the grip is the wall and the plate.
  h->m_pSecPost = &pipe;
  // The length computed for the angle is now in the record and would be used as it stands, so it
  // goes back to 0 to have the pipe's computed: 34.5.
  c->bent_plate_1_bolt_length = 0;
  h->InsertComponent_BentPlates(CVector(1, 0, 0), CVector(1, 0, 0), 0);
  EXPECT_NEAR(c->bent_plate_1_bolt_length, 12 + 9 + 3.5 + 10, 1e-9);
  ASSERT_EQ(Bolts().size(), 6u);
  EXPECT_TRUE(Near(At(Bolts()[3]), CVector(1, 0.0035 / 2, 0.04)));
  h->m_pSecPost = &angle;
  c->bent_plate_1_bolt_length = 0;
  // Bolts() is read again in each pass, so the last bolt is a live child each time. This removes
  // the three pipe bolts, and the later counts start from the angle's three again.
  for (int i = 0; i < 3; ++i) model->DeleteEtt(Bolts().back(), 0, 0, 1);
  // Row code 3: the plate, no bolt.
  c->bent_plate_1_bolt_layout = 3;
  h->InsertComponent_BentPlates(CVector(2, 0, 0), CVector(2, 0, 0), 0);
  // One plate each for the angle, the pipe and this call. The plates were not deleted with the
  // bolts.
  EXPECT_EQ(Marked(*h, "HANDRAIL/BENT PLATE-1").size(), 3u);
  EXPECT_EQ(Bolts().size(), 3u);
  // Another post section: the plate, no bolt, and the message.
  c->bent_plate_1_bolt_layout = 2;
  h->m_pSecPost = &channel;
  h->InsertComponent_BentPlates(CVector(3, 0, 0), CVector(3, 0, 0), 0);
  EXPECT_EQ(Marked(*h, "HANDRAIL/BENT PLATE-1").size(), 4u);
  EXPECT_EQ(Bolts().size(), 3u);
  EXPECT_EQ(Boxes().back(), "Not supported section!");
}

TEST_F(HandrailConnectionTest, BentPlateThreeAndTheSocketBolts) {
  CQzSection angle;
  qztest::SetSection(angle, SECTION_L1, 0.05, 0.05, 0.006, 0.006);
  h->m_pSecPost = &angle;
  // The sizes are the height 80, the length along the run 100 and the thickness 9. The plate lies
  // against the side of the 50 mm post, so it fills y from -0.025 to -0.034.
  c->bent_plate_3 = {1, 80, 100, 9, CVector()};
  c->bent_plate_3_bolts_on = 1;
  c->bent_plate_3_bolt_diameter = 12;
  c->bent_plate_3_bolt_layout = 0;
  c->bent_plate_3_holes_1 = {0, 60, 0};
  c->bent_plate_3_bolts_2_on = 1;
  c->bent_plate_3_bolt_diameter_2 = 12;
  c->bent_plate_3_bolt_layout_2 = 0;
  c->bent_plate_3_holes_3 = {30, 0, 0};
  h->InsertComponent_BentPlates(CVector(1, 0, 0), CVector(1, 0, 0), 0);
  const std::vector<CQzEntityObj*> plates = Marked(*h, "HANDRAIL/BENT PLATE-3");
  ASSERT_EQ(plates.size(), 1u);
  // Alone on the post's side face, thick away from it.
  const qztest::Bounds b = qztest::BoxOf(*plates[0]);
  EXPECT_TRUE(Near(b.low, CVector(0.95, -0.034, -0.04), 1e-6));
  EXPECT_TRUE(Near(b.high, CVector(1.05, -0.025, 0.04), 1e-6));
  // The second bolt set passes through the post's leg of 6 and comes to 37, as with bent plate 1.
  // The first set counts 20 in place of the leg and comes to 51.
  EXPECT_NEAR(c->bent_plate_3_bolt_length_2, 12 + 9 + 6 + 10, 1e-9);
  EXPECT_NEAR(c->bent_plate_3_bolt_length, 12 + 9 + 20 + 10, 1e-9);
  std::vector<CQzEttBolts*> bolts = Bolts();
  ASSERT_EQ(bolts.size(), 1u + 2u);
  // The second set is inserted first, so its single bolt leads the list. It starts on the inner
  // face of the leg, -0.025 + 0.006 = -0.019; the other two start on the plate and are spaced 60
  // about the post.
  EXPECT_TRUE(Near(At(bolts[0]), CVector(1, -0.019, 0.03)));
  EXPECT_TRUE(Near(At(bolts[1]), CVector(0.97, -0.025, 0)));
  EXPECT_TRUE(Near(At(bolts[2]), CVector(1.03, -0.025, 0)));
  for (CQzEttBolts* bolt : bolts) EXPECT_TRUE(Near(bolt->GetNormal(), CVector(0, 1, 0)));

  c->socket_bolts_on = 1;
  c->socket_bolt_diameter = 12;
  c->socket_bolt_layout = 0;
  c->socket_holes = {30, 0, 0};
  const double s4 = h->m_pSecSocket->JW4;
  h->InsertComponent_SocketBolts(CVector(2, 0, 0));
  EXPECT_NEAR(c->socket_bolt_length, 1000 * (s4 + 0.006 + 0.012 + 0.01), 1e-9);
  bolts = Bolts();
  ASSERT_EQ(bolts.size(), 4u);
  // The bolt starts on the socket's outer face, half the post's 0.05 plus the socket wall s4 from
  // the station, and points away along the run.
  EXPECT_TRUE(Near(At(bolts[3]), CVector(2 - 0.025 - s4, 0, 0.03)));
  EXPECT_TRUE(Near(bolts[3]->GetNormal(), CVector(-1, 0, 0)));
}

TEST_F(HandrailConnectionTest, BentPlateTwoReachesAPickedMember) {
  const double p1 = h->m_pSecPost->JW1;  // the angle post's leg, 0.05
  // The foot 0.5 in front of the first beam's axis; its web 0.008.
  const CVector foot(1, -0.5, 0);
  const double face = 0.5 - frame.beams[0]->GetSection()->JW4 / 2;
  // The second size, 999, is overwritten: when the plate reaches to a member its length is
  // computed. A value this far off would show if it were kept.
  c->bent_plate_2 = {1, 80, 999, 6, CVector()};
  c->bent_plate_1_option = 1;  // to a member
  c->toe_plate_value_1 = 1;    // the member is set
  // This step finds the picked member by the handle in toe_plate_value_2, although the name speaks
  // of the toe plate. The field is an int, hence the casts from the handle.
  c->toe_plate_value_2 = static_cast<int>(frame.beams[0]->m_nHandle);
  struct Case {
    int plate1, onPost;
    double length;  // millimetres
  };
  // The web's face is 500 - 4 = 496 from the foot, and half the 50 mm post takes 25. Behind bent
  // plate 1 another 9 goes, which leaves 462; without it the plate also covers the leg's 50 and
  // has 521; with the option on the post it has the bare 471.
  const std::vector<Case> cases = {{1, 0, 1000 * face - 500 * p1 - 9}, {0, 0, 1000 * face - 500 * p1 + 1000 * p1},
                                   {0, 1, 1000 * face - 500 * p1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.plate1 << k.onPost);
    c->bent_plate_1 = {k.plate1, 100, 80, 9, CVector()};
    c->bent_plate_2_option = k.onPost;
    // The plates pile up on the same foot from case to case, so the count is compared with the one
    // before and the newest plate is the last.
    const size_t before = Marked(*h, "HANDRAIL/BENT PLATE-2").size();
    h->InsertComponent_BentPlate2(foot, foot, 0);
    EXPECT_NEAR(c->bent_plate_2.size_2, k.length, 1e-9);
    const std::vector<CQzEntityObj*> plates = Marked(*h, "HANDRAIL/BENT PLATE-2");
    ASSERT_EQ(plates.size(), before + 1);
    EXPECT_NEAR(qztest::Volume(*plates.back()), k.length * 0.001 * 0.08 * 0.006, 1e-12);
  }
  // A member that is gone, and one without a face rule: no plate, no bolt,
  // the length as it was.
  c->bent_plate_2_bolts_on = 1;
  c->bent_plate_2_bolt_diameter = 12;
  auto* angle = new CQzEttElement(0, CVector(0, 1, 6), CVector(5, 1, 6));
  angle->m_pManage = model.get();
  angle->SetSection(h->m_pSecPost, 0);
  model->AddEtt(angle, 0, 0);
  // A handle well past the newest one belongs to no member in this model, so the lookup fails.
  const DWORD gone = angle->m_nHandle + 1000;
  struct Bad {
    DWORD handle;
    const char* box;
  };
  for (const Bad& b : {Bad{gone, "Invalid Element!"}, Bad{angle->m_nHandle, "Not supported section!"}}) {
    SCOPED_TRACE(b.box);
    c->toe_plate_value_2 = static_cast<int>(b.handle);
    // 123 is a marker: the step must give up before it writes a computed length. With the bolts
    // switched on, the entity count would show a stray plate as well as a stray bolt.
    c->bent_plate_2.size_2 = 123;
    const int count = h->GetEntityCount();
    h->InsertComponent_BentPlate2(foot, foot, 0);
    EXPECT_EQ(h->GetEntityCount(), count);
    EXPECT_EQ(c->bent_plate_2.size_2, 123);
    EXPECT_EQ(Boxes().back(), b.box);
  }
}

TEST_F(HandrailConnectionTest, ToePlateConnectionsAtTheEndsAreHalves) {
  c->toe_plate_connection = {1, 100, 200, 6, CVector()};
  // The spacing of 100 is centred on the station, so the bolts stand 50 to either side of it. A
  // half plate keeps the one on its own side: position 1 runs forward and has 1.05, position 2
  // runs back and has 0.95.
  c->toe_plate_holes = {0, 100, 0};
  c->toe_plate_bolt_diameter = 12;
  const double tt = h->m_pSecToePlate->JW2;
  struct Case {
    int position;
    double low, high;             // the plate along the run
    std::vector<double> boltsAt;  // along the run
  };
  const std::vector<Case> cases = {{1, 1.0, 1.1, {1.05}}, {2, 0.9, 1.0, {0.95}}, {0, 0.9, 1.1, {0.95, 1.05}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.position);
    const size_t bolts = Bolts().size();
    EXPECT_EQ(h->InsertComponent_ToePlate_Connection(CVector(1, 0, 0), k.position), 1);
    CQzEntityObj* plate = Marked(*h, "HANDRAIL/TOE PLATE (CONNECTION)").back();
    const qztest::Bounds b = qztest::BoxOf(*plate);
    EXPECT_NEAR(b.low.x, k.low, 1e-6);
    EXPECT_NEAR(b.high.x, k.high, 1e-6);
    // Thick towards -y, from the station's line.
    EXPECT_NEAR(b.low.y, -0.006, 1e-6);
    EXPECT_NEAR(b.high.y, 0, 1e-6);
    const std::vector<CQzEttBolts*> all = Bolts();
    ASSERT_EQ(all.size(), bolts + k.boltsAt.size());
    for (size_t i = 0; i < k.boltsAt.size(); ++i) {
      const CQzEttBolts* bolt = all[bolts + i];
      // The bolt starts on the toe plate's far face, behind 0.006 of connection plate and the toe
      // plate's thickness tt, and points outwards. Its length adds the 12 mm diameter to this
      // grip, without the further 10 mm that the bent plates' bolts get.
      EXPECT_TRUE(Near(At(bolt), CVector(k.boltsAt[i], -(0.006 + tt), 0))) << i;
      EXPECT_TRUE(Near(bolt->GetNormal(), CVector(0, -1, 0)));
      EXPECT_NEAR(bolt->m_dLengthBolt, 0.012 + 0.006 + tt, 1e-12);
      EXPECT_NEAR(bolt->m_dLengthNut, 0.006 + tt, 1e-12);
    }
  }
  // The return value tells whether a plate was made. A zero size gives 0 with a message, and a
  // switched-off connection gives 0 too.
  c->toe_plate_connection.size_1 = 0;
  EXPECT_EQ(h->InsertComponent_ToePlate_Connection(CVector(1, 0, 0), 0), 0);
  EXPECT_EQ(Boxes().back(), "Check dimension of toe plate connection!");
  c->toe_plate_connection.enabled = 0;
  EXPECT_EQ(h->InsertComponent_ToePlate_Connection(CVector(1, 0, 0), 0), 0);
}

// The computed bolt length goes into the handrail's record, from there into
// the current set, and the next build keeps it.
TEST_F(HandrailPartsTest, AComputedBoltLengthIsStoredAndUsedAgain) {
  qztest::UseAccessStyle(*dc, 1);
  _handrail_connection_1& cur = dc->m_stCurHandrailConn1;
  cur.bent_plate_2 = {1, 80, 100, 6, CVector()};
  cur.bent_plate_2_bolts_on = 1;
  cur.bent_plate_2_bolt_diameter = 12;
  // 0 asks for a computed length: 12 + 6 + the pipe's wall + 10. The build stores it in h's record
  // and copies it to the current set, to which cur refers.
  cur.bent_plate_2_bolt_length = 0;
  cur.bent_plate_2_bolt_layout = 0;
  cur.bent_plate_2_holes = {40, 0, 0};
  CQzEttCompHandrail* h = Build(1, kStart, kEnd);
  ASSERT_TRUE(qz::IsPipeSection(h->m_pSecPost));
  const double stored = 1000 * (0.012 + 0.006 + h->m_pSecPost->JW2 + 0.01);
  EXPECT_NEAR(h->m_pstHandrailConn1->bent_plate_2_bolt_length, stored, 1e-9);
  EXPECT_NEAR(cur.bent_plate_2_bolt_length, stored, 1e-9);
  // Computed anew, the length would grow by 4 with the diameter. The old one has to stay, because
  // the rebuild finds a stored length that is not 0.
  cur.bent_plate_2_bolt_diameter = 16;
  Rebuild(h);
  const std::vector<CQzEntityObj*> bolts = Marked(*h, "HANDRAIL/BOLT");
  ASSERT_EQ(bolts.size(), Posts(*h).size());
  for (CQzEntityObj* e : bolts) EXPECT_NEAR(dynamic_cast<CQzEttBolts*>(e)->m_dLengthBolt, stored * 0.001, 1e-12);
}

// ---------------------------------------------------------------------------
// The whole handrail

TEST_F(HandrailPartsTest, TheFactoryHandrailOnTheFrame) {
  CQzEttCompHandrail* h = Build(0, kStart, kEnd);
  h->m_cPieceType = 4;
  Rebuild(h);
  EXPECT_TRUE(Boxes().empty());
  std::map<std::string, int> counts;
  for (CQzEntityObj* e : Children(*h)) ++counts[std::string(e->GetEntityMark())];
  // Five posts make four bays; piece 4 adds an overhang at both ends, hence six top rails. The
  // maps are compared whole, so a plate or bolt the factory set should not give would fail the
  // test as well.
  const std::map<std::string, int> expected = {{"HANDRAIL/POST", 5},
                                               {"HANDRAIL/SOCKET", 5},
                                               {"HANDRAIL/TOPRAIL", 6},
                                               {"HANDRAIL/MIDBAR", 4},
                                               {"HANDRAIL/TOEPLATE", 4}};
  EXPECT_EQ(counts, expected);
  const std::vector<CQzEttElement*> posts = Posts(*h);
  const std::vector<CQzEttElement*> sockets = Members(*h, "HANDRAIL/SOCKET");
  ASSERT_EQ(sockets.size(), 5u);
  for (size_t i = 0; i < sockets.size(); ++i) {
    // At an angle post the socket's axis is 2.5 mm further along the run than the post's own
    // point.
    EXPECT_TRUE(Near(Stt(sockets[i]), Stt(posts[i]) + CVector(0.0025, 0, 0))) << i;
    EXPECT_NEAR(sockets[i]->GetBetaAngleDegree(), -90, 1e-9);
  }
  struct Line {
    const char* mark;
    double y, z;  // across and up from the run
  };
  for (const Line& l : {Line{"HANDRAIL/TOPRAIL", 0.010, 1.1}, Line{"HANDRAIL/MIDBAR", -0.003, 0.6},
                        Line{"HANDRAIL/TOEPLATE", -0.0075, 0.015 + 0.05}}) {
    SCOPED_TRACE(l.mark);
    for (CQzEttElement* m : Members(*h, l.mark)) {
      EXPECT_NEAR(Stt(m).y - kStart.y, l.y, 1e-9);
      EXPECT_NEAR(End(m).y - kStart.y, l.y, 1e-9);
      EXPECT_NEAR(Stt(m).z - kStart.z, l.z, 1e-9);
    }
  }
  for (CQzEntityObj* e : Children(*h)) EXPECT_TRUE(Near(e->GetDrawColor(), CVector(0, 0.75, 1))) << e->GetEntityMark();
}

// Every member, arc and plate child is a valid solid of its section and
// size.
TEST_F(HandrailPartsTest, EveryChildIsAValidSolidOfItsSize) {
  qztest::UseAccessStyle(*dc, 1);
  _handrail_connection_1& cur = dc->m_stCurHandrailConn1;
  cur.base_plate = {1, 150, 200, 12, CVector()};
  cur.toe_plate_connection = {1, 100, 200, 6, CVector()};
  CQzEttCompHandrail* b = Build(1, kStart, kEnd);
  qztest::UseAccessStyle(*dc, 2);
  dc->m_stCurHandrailType5.posts_omitted = 0;
  CQzEttCompHandrail* c = Build(2, kStart, kEnd);
  int members = 0, arcs = 0, plates = 0;
  for (CQzEttCompHandrail* h : {b, c}) {
    for (CQzEntityObj* e : Children(*h)) {
      SCOPED_TRACE(std::string(e->GetEntityMark()));
      if (e->m_nEttType == ENT_ELEMENTARC) {
        auto* arc = static_cast<CQzEttElementArc*>(e);
        // r' to four decimals, as the solid's builder rounds it.
        const double radius = arc->GetRadus();
        const double r = std::floor(radius * 1e4 + 0.5) / 1e4;
        // Arc length by radius gives the angle swept. The volume is then the section's area times
        // the path r * sweep of its centre, and the ratio to 1 makes the tolerance relative, so
        // thin and thick sections are judged alike.
        const double sweep = arc->GetLengthArc() / radius;
        const double area = qztest::Area(arc->GetSectionVertexArr(TRUE));
        EXPECT_NEAR(qztest::Volume(*e) / (area * r * sweep), 1, 1e-6);
        ++arcs;
      } else if (auto* m = qz::AsMember(e)) {
        const double area = qztest::Area(m->GetSectionVertexArr(TRUE));
        EXPECT_NEAR(qztest::Volume(*e) / (area * m->GetLength(FALSE, TRUE)), 1, 1e-6);
        ++members;
      } else if (e->m_nEttType == ENT_PLATE) {
        // Base plates 200 x 150 x 12; toe-plate connections 200 (100 at
        // the ends) x 100 x 6.
        const double v = qztest::Volume(*e);
        if (e->GetEntityMark() == "HANDRAIL/BASE PLATE")
          EXPECT_NEAR(v, 0.2 * 0.15 * 0.012, 1e-12);
        else
          EXPECT_TRUE(std::fabs(v - 0.2 * 0.1 * 0.006) < 1e-12 || std::fabs(v - 0.1 * 0.1 * 0.006) < 1e-12) << v;
        ++plates;
      }
    }
  }
  // A lower bound is enough here: it shows that the loop really met straight members. The arcs are
  // counted exactly, two bends for type B and four for type C.
  EXPECT_GT(members, 10);
  EXPECT_EQ(arcs, 2 + 4);
  // Type B: a base plate and a toe-plate connection at each of its five
  // posts; type C: the base plate of its one post.
  EXPECT_EQ(plates, 2 * 5 + 1);
}

// The ten-metre run of the style library's builder: three handrails with
// their piece positions, posts and top-rail overhangs.
TEST_F(HandrailPartsTest, TheTenMetreRunEndToEnd) {
  dc->HR_Build_Handrail(0, kStart, kStart + CVector(10, 0, 0), CVector());
  std::vector<CQzEttCompHandrail*> made;
  // The new handrails are picked up by index. An index that holds no handrail fails the cast and
  // is skipped.
  for (LONG i = 0; i <= model->GetMaxIndex(ENT_COMPHANDRAIL); ++i)
    if (auto* h = dynamic_cast<CQzEttCompHandrail*>(model->GetObjectByIndex(ENT_COMPHANDRAIL, i))) made.push_back(h);
  ASSERT_EQ(made.size(), 3u);
  // Neighbouring pieces have their end posts 0.1 apart: two overhangs of 0.04 and a gap of 0.02,
  // as between 3.87 and 3.89. The outer posts stand 0.08 inside the run, and the last piece
  // divides its 2.14 into two bays of 1.07.
  const std::vector<std::vector<double>> postsAt = {
      {0.08, 1.33, 2.58, 3.83}, {3.93, 5.18, 6.43, 7.68}, {7.78, 8.85, 9.92}};
  const double railEnds[3][2] = {{0.02, 3.87}, {3.89, 7.72}, {7.74, 9.98}};
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    // The builder numbers the pieces 1, 2 and 3 for first, middle and last. This number chooses
    // the overhangs, so the first rail starts at 0.08 - 0.06 = 0.02 and the last ends at 9.92 +
    // 0.06 = 9.98.
    EXPECT_EQ(made[i]->m_cPieceType, i + 1);
    const std::vector<CQzEttElement*> posts = Posts(*made[i]);
    ASSERT_EQ(posts.size(), postsAt[i].size());
    for (size_t k = 0; k < posts.size(); ++k) EXPECT_NEAR(Stt(posts[k]).x, postsAt[i][k], 1e-9) << k;
    const std::vector<CQzEttElement*> rails = Members(*made[i], "HANDRAIL/TOPRAIL");
    ASSERT_FALSE(rails.empty());
    EXPECT_NEAR(Stt(rails.front()).x, railEnds[i][0], 1e-9);
    EXPECT_NEAR(End(rails.back()).x, railEnds[i][1], 1e-9);
  }
}

}  // namespace
