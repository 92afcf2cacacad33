// The member's two display lists read back through the feedback buffer: the
// list bracket, the drawing options, the analytic line, the member number,
// the wire outline, cut markers, the cut solid of attached holes, the
// release marks and the axis arrows.
#include <gtest/gtest.h>

#include <Standard_Failure.hxx>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "frame/component/QzOptimizing.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "support/DigitGlyphs.h"
#include "support/MemberView.h"
#include "support/TokenFeedback.h"

namespace {

using qztest::FedToken;
using qztest::NewSection;

size_t CountTokens(const std::vector<FedToken>& fed, GLint token) {
  return static_cast<size_t>(
      std::count_if(fed.begin(), fed.end(), [&](const FedToken& t) { return t.token == token; }));
}

class MemberDrawTest : public qztest::MemberView, public ::testing::Test {
 protected:
  // The MemberView base is constructed before this body runs. With lighting off, the colours in
  // the feedback are the plain current colours, not lit ones.
  MemberDrawTest() { glDisable(GL_LIGHTING); }

  // What the list of the type draws, drawn directly.
  std::vector<FedToken> Draw(CQzEttElement* e, CALL_LIST_TYPE type, UINT mode = 0) {
    // Direct drawing is not switched back here, so a test that looks at compiled lists has to do
    // so before its first Draw.
    Direct(true);
    return qztest::TokenFeedback([&] { EXPECT_EQ(e->ExcuteCallList(type, mode, 0), 1); });
  }

  qztest::DigitGlyphs digits{m};
};

TEST_F(MemberDrawTest, ListIsBuiltOnceAndReused) {
  CQzEttElement* e = HMember();
  EXPECT_EQ(e->ExcuteCallList(CALL_LIST_FACE, 0, 0), 1);
  // A slot holds -1 while no list exists for that type; DeleteCallList puts it back to -1, which
  // the direct-drawing loop below relies on.
  const LONG id = e->m_nCallList[0][CALL_LIST_FACE];
  ASSERT_NE(id, -1);
  EXPECT_EQ(e->ExcuteCallList(CALL_LIST_FACE, 0, 0), 1);
  EXPECT_EQ(e->m_nCallList[0][CALL_LIST_FACE], id) << "no second list";
  // GL_LIST_INDEX reads 0 when no list is being compiled. Starting from -1 keeps an unanswered
  // query from passing as 0.
  GLint open = -1;
  glGetIntegerv(GL_LIST_INDEX, &open);
  EXPECT_EQ(open, 0);
  const std::vector<FedToken> fed = qztest::TokenFeedback([&] { glCallList(static_cast<GLuint>(id)); });
  EXPECT_EQ(CountTokens(fed, GL_POLYGON_TOKEN), 36u) << "the H body";

  EXPECT_EQ(e->ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0), 1) << "another type: nothing";

  // Drawing directly: no list id taken, and every call draws.
  e->DeleteCallList(-1);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(CountTokens(Draw(e, CALL_LIST_FACE), GL_POLYGON_TOKEN), 36u);
    EXPECT_EQ(e->m_nCallList[0][CALL_LIST_FACE], -1);
  }
}

TEST_F(MemberDrawTest, WireOutlineEdgesOneByOne) {
  CQzEttElement* e = HMember();
  // 13 edges at each end (the zero-length closing edge included) and 13 along.
  const std::vector<FedToken> fed = Draw(e, CALL_LIST_LINE);
  // 13 + 13 + 13 = 39. The total and the line count agree, so the wire list holds no polygon,
  // point or bitmap.
  EXPECT_EQ(fed.size(), 39u);
  EXPECT_EQ(CountTokens(fed, GL_LINE_TOKEN), 39u);
  GLboolean lit = GL_FALSE;
  glGetBooleanv(GL_LIGHTING, &lit);
  EXPECT_EQ(lit, GL_TRUE) << "lighting back on after the wire list";
  // The wire list leaves lighting on, so the state set by the fixture has to be put back before
  // the next reading.
  glDisable(GL_LIGHTING);
  // One group of 13 edges drops out: 39 - 13 = 26.
  std::vector<FedToken> capless = qztest::TokenFeedback([&] { e->DrawElementOutLine(0, 1); });
  EXPECT_EQ(capless.size(), 26u);
}

// Index 12 has two digits and so gives two bitmaps. The start cutback of length 2 gives the marker
// something to show once its setting is on.
TEST_F(MemberDrawTest, WhatEachOptionDraws) {
  CQzEttElement* e = HMember();
  e->m_nIndex = 12;
  e->GetCutback(TRUE)->SetLength(2);
  // The first four numbers are settings to apply, the last four are the token counts expected from
  // the face list and the wire list.
  struct Case {
    const char* what;
    int bodies, analytic, numbers, cutbacks;
    size_t faceLines, faceTriangles, faceBitmaps, wireLines;
  };
  // The counts add up by part: the 39 outline edges plus the analytic line make 40 in the wire
  // list, and without bodies the line alone makes 1, or 6 with the marker's five edges. The last
  // row has the number switched on but the analytic line off, and both lists come out empty.
  const Case cases[] = {
      {"bodies alone", 1, 0, 0, 0, 0, 36, 0, 39},
      {"bodies and the analytic line", 1, 1, 0, 0, 1, 36, 0, 40},
      {"no bodies: the line and the number", 0, 1, 1, 0, 1, 0, 2, 1},
      {"no bodies, cutbacks shown: the marker's loop", 0, 1, 1, 1, 1, 0, 2, 1 + 5},
      {"numbers need the analytic line", 0, 0, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.SetOption(c.bodies, qz::OPTION_MEMBER_BODY);
    m.SetOption(c.analytic, qz::OPTION_ANALYTIC_LINE);
    m.SetOption(c.numbers, qz::OPTION_MEMBER_NUMBER);
    m.m_nSettings12[0] = c.cutbacks;
    const std::vector<FedToken> face = Draw(e, CALL_LIST_FACE);
    EXPECT_EQ(CountTokens(face, GL_LINE_TOKEN), c.faceLines);
    EXPECT_EQ(CountTokens(face, GL_POLYGON_TOKEN), c.faceTriangles);
    EXPECT_EQ(CountTokens(face, GL_BITMAP_TOKEN), c.faceBitmaps);
    const std::vector<FedToken> wire = Draw(e, CALL_LIST_LINE);
    EXPECT_EQ(CountTokens(wire, GL_LINE_TOKEN), c.wireLines);
    // The total equals the line count, so the member number's bitmaps appear in the face list and
    // not in this one.
    EXPECT_EQ(wire.size(), c.wireLines);
  }
}

TEST_F(MemberDrawTest, NumberAtTheMidpointRaisedAndNoneForIndexZero) {
  m.SetOption(1, qz::OPTION_ANALYTIC_LINE);
  m.SetOption(1, qz::OPTION_MEMBER_NUMBER);
  // The midpoint is ((10 + 60) / 2, (30 + 40) / 2) = (35, 35). The ends differ in y as well as x,
  // so a number placed at either end would miss both coordinates.
  CQzEttElement* e = HMember(CVector(10, 30, 0), CVector(60, 40, 0));
  e->m_nIndex = 5;
  // OpenGL latches the raster colour when the raster position is set. With white current
  // beforehand, the black read below must come from the drawing itself.
  glColor3f(1, 1, 1);
  std::vector<FedToken> fed = Draw(e, CALL_LIST_FACE);
  std::vector<FedToken> bitmaps;
  for (const FedToken& t : fed) {
    if (t.token == GL_BITMAP_TOKEN) bitmaps.push_back(t);
  }
  // Index 5 has one digit, so there is one bitmap, and its position is that of the whole number.
  ASSERT_EQ(bitmaps.size(), 1u);
  EXPECT_NEAR(bitmaps[0].v[0].p.x, 35, 1e-3);
  EXPECT_NEAR(bitmaps[0].v[0].p.y, 35, 1e-3);
  EXPECT_NEAR(qztest::CentredView::DisplayZ(bitmaps[0].v[0].p.z), 0.2, 1e-4);
  EXPECT_EQ(bitmaps[0].v[0].rgba[0], 0.0f) << "in black";

  e->m_nIndex = 0;
  EXPECT_EQ(CountTokens(Draw(e, CALL_LIST_FACE), GL_BITMAP_TOKEN), 0u);
}

TEST_F(MemberDrawTest, NoSectionStillDrawsTheAnalyticLine) {
  // With a null section there is no outline to draw, and each list type still gives exactly one
  // line, from end to end. No option is set here, so this is what the default settings do.
  CQzEttElement* e = Member(nullptr, CVector(10, 30, 0), CVector(60, 30, 0));
  for (CALL_LIST_TYPE type : {CALL_LIST_FACE, CALL_LIST_LINE}) {
    const std::vector<FedToken> fed = Draw(e, type);
    ASSERT_EQ(fed.size(), 1u);
    EXPECT_EQ(fed[0].token, GL_LINE_TOKEN);
    EXPECT_NEAR(fed[0].v[0].p.x, 10, 1e-3);
    EXPECT_NEAR(fed[0].v[1].p.x, 60, 1e-3);
  }
}

TEST_F(MemberDrawTest, MergedSubMembersAlternateLineWidths) {
  CQzEttElement* e = HMember();
  for (int i = 0; i < 3; ++i) {
    // The three lines lie at 10.5, 25.5 and 40.5, 15 apart, which puts each one on the centre of a
    // pixel row.
    auto* sub = new CQzEttElement(i, M(5, 10.5 + 15 * i), M(75, 10.5 + 15 * i));
    sub->m_pManage = &m;
    e->AddMergedElement(sub, TRUE);
  }
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Only the colour buffer is cleared above, so depth values left from earlier drawing could hide
  // the lines if the depth test stayed on.
  glDisable(GL_DEPTH_TEST);
  glColor3f(1, 1, 1);
  e->DrawElementYosoLine(0);
  glFinish();
  // Even sub-members are drawn 3 pixels wide and the odd one 1 pixel.
  const int widths[3] = {3, 1, 3};
  for (int i = 0; i < 3; ++i) {
    int lit = 0;
    // One pixel column is scanned over rows 3 to 17, 18 to 32 and 33 to 47. The bands do not
    // overlap, so each lit count belongs to a single sub-member.
    for (int y = 3 + 15 * i; y < 18 + 15 * i; ++y) lit += qztest::GlWindow::ReadPixel(40, y) != 0 ? 1 : 0;
    EXPECT_EQ(lit, widths[i]) << "sub-member " << i;
  }
  // The last sub-member was drawn 3 wide, so a width of 1 here means the drawing puts the state
  // back when it is done.
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1.0f);
}

TEST_F(MemberDrawTest, ShortenedEndsShortenTheSteelNotTheFireProofing) {
  CQzEttElement* e = Member(NewSection(SECTION_HB, 0.3, 0.2, 0.02, 0.02), CVector(10, 30, 0), CVector(60, 30, 0));
  FireProof(*e, 0.05);
  m.m_nMemberDrawStyle = 1;
  // Gives the lowest and highest x over all vertices. An empty reading would give back 1e9 and
  // -1e9, so the sizes are asserted before this is used.
  auto range = [](const std::vector<FedToken>& fed) {
    double lo = 1e9, hi = -1e9;
    for (const FedToken& t : fed) {
      for (const auto& v : t.v) {
        lo = std::min(lo, v.p.x);
        hi = std::max(hi, v.p.x);
      }
    }
    return std::make_pair(lo, hi);
  };
  m.m_nSettings12[1] = 0;
  const std::vector<FedToken> steel = Draw(e, CALL_LIST_LINE);
  ASSERT_EQ(steel.size(), 39u);
  // With draw style 1, 0.3 comes off each end of the steel: 10 + 0.3 = 10.3 and 60 - 0.3 = 59.7.
  EXPECT_NEAR(range(steel).first, 10.3, 1e-4);
  EXPECT_NEAR(range(steel).second, 59.7, 1e-4);
  m.m_nSettings12[1] = 1;
  const std::vector<FedToken> both = Draw(e, CALL_LIST_LINE);
  ASSERT_EQ(both.size(), 78u);
  // The second setting adds another 39 edges for the fire-proofing, 78 in all. The steel is drawn
  // first, so splitting at 39 depends on that order.
  const std::vector<FedToken> fp(both.begin() + 39, both.end());
  EXPECT_NEAR(range(fp).first, 10, 1e-4) << "the fire-proofing keeps its full length";
  EXPECT_NEAR(range(fp).second, 60, 1e-4);
}

TEST_F(MemberDrawTest, DeadHoleHandleGivesTheUncutLoftFaces) {
  CQzEttElement* e = HMember();
  e->m_arrHole.Add(new int32_t(0x7777));  // names no entity
  const std::vector<FedToken> fed = Draw(e, CALL_LIST_FACE);
  EXPECT_EQ(e->m_bSolidBuilt, 1);
  // The H outline has 12 edges of real length, as the 13th closes on itself. That makes 12 sides
  // and 2 caps, 14 faces; a handle that finds nothing cuts nothing and does not stop the solid
  // from being built.
  EXPECT_GE(e->GetFaceSize(), 14) << "the loft's sides and caps";
  EXPECT_GT(CountTokens(fed, GL_POLYGON_TOKEN), 0u);
  e->DeleteCallList(-1);
  EXPECT_EQ(e->m_bSolidBuilt, 0) << "the next build cuts again";
}

TEST_F(MemberDrawTest, HolesAndFireProofingShowOnlyTheCutSolid) {
  CQzEttElement* e = HMember();
  FireProof(*e, 0.5);
  BoxHole(*e, CVector(30, 20, -5), CVector(35, 40, 5));
  const std::vector<FedToken> face = Draw(e, CALL_LIST_FACE);
  // Without this the loop over the vertices would pass on an empty reading.
  ASSERT_GT(face.size(), 0u);
  for (const FedToken& t : face) {
    // The fire-proofing is told from the steel by its alpha of 0.7.
    for (const auto& v : t.v) EXPECT_NE(v.rgba[3], 0.7f) << "no fire-proofing grey";
  }
  for (CALL_LIST_TYPE type : {CALL_LIST_FACE, CALL_LIST_LINE}) {
    for (const FedToken& t : Draw(e, type)) {
      // The steel reaches 3 to either side of the axis in z, so a coating around it would read
      // beyond that.
      for (const auto& v : t.v) EXPECT_LE(std::fabs(qztest::CentredView::DisplayZ(v.p.z)), 3 + 1e-3) << "steel only";
    }
  }
}

TEST_F(MemberDrawTest, LoftThatCannotBeMadeLeavesNoOpenList) {
  CQzEttElement* e = HMember();
  // An end outline that is no closed wire: Open CASCADE gives no loft.
  const CVector p = e->m_vArrSectionEnd.GetAt(0);
  e->m_vArrSectionEnd.RemoveAll();
  e->m_vArrSectionEnd.Add(p);
  e->m_vArrSectionEnd.Add(p + CVector(0, 1, 0));
  // Called directly, GetSolidSection lets the Open CASCADE failure out. The list build further
  // down meets the same failure and still returns 1, falling back to the outlines.
  EXPECT_THROW(e->GetSolidSection(), Standard_Failure);
  BoxHole(*e, CVector(30, 20, -5), CVector(35, 40, 5));
  CQzEttElement* next = HMember(CVector(10, 45, 0), CVector(60, 45, 0));
  EXPECT_EQ(e->ExcuteCallList(CALL_LIST_FACE, 0, 0), 1);
  GLint open = -1;
  glGetIntegerv(GL_LIST_INDEX, &open);
  EXPECT_EQ(open, 0);
  EXPECT_EQ(e->m_bSolidBuilt, 0) << "drawn from its outlines";
  // OpenGL refuses glNewList while another list is open, so a list left open by the failed member
  // would also spoil this one.
  EXPECT_EQ(next->ExcuteCallList(CALL_LIST_FACE, 0, 0), 1);
  const std::vector<FedToken> fed =
      qztest::TokenFeedback([&] { glCallList(static_cast<GLuint>(next->m_nCallList[0][CALL_LIST_FACE])); });
  EXPECT_EQ(CountTokens(fed, GL_POLYGON_TOKEN), 36u) << "the next member draws";
}

TEST_F(MemberDrawTest, ReleaseMarksOnHingedEndsOnly) {
  ASSERT_NE(m.m_pOptimizing, nullptr) << "the model makes its optimiser";
  CQzEttElement* e = HMember();
  e->m_nReleaseStt[4] = 1;  // a rotational release: hinged
  e->m_nReleaseEnd[1] = 1;  // a translational one: not hinged
  Draw(e, CALL_LIST_FACE);  // places the marks
  // Both marks are placed, on the end that is not hinged too; whether a mark is drawn is decided
  // later, in DrawElementRelease.
  EXPECT_TRUE(e->m_vReleaseMarkStt == CVector(15, 30, 0));
  EXPECT_TRUE(e->m_vReleaseMarkEnd == CVector(55, 30, 0));
  const std::vector<FedToken> fed = qztest::TokenFeedback([&] { e->DrawElementRelease(); });
  // Only the start is hinged, so there is one mark: a point and three lines.
  ASSERT_EQ(fed.size(), 4u);
  EXPECT_EQ(fed[0].token, GL_POINT_TOKEN);
  EXPECT_NEAR(fed[0].v[0].p.x, 15, 1e-4);
  // The lines run 3 to either side of the mark along x, y and z. The third lies along the line of
  // sight, so both its ends read (15, 30) and its extent is checked through z below.
  const double ends[3][2][2] = {{{12, 30}, {18, 30}}, {{15, 27}, {15, 33}}, {{15, 30}, {15, 30}}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fed[1 + i].token, GL_LINE_TOKEN);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(fed[1 + i].v[k].p.x, ends[i][k][0], 1e-4);
      EXPECT_NEAR(fed[1 + i].v[k].p.y, ends[i][k][1], 1e-4);
    }
  }
  EXPECT_NEAR(qztest::CentredView::DisplayZ(fed[3].v[0].p.z), -3, 1e-4);

  struct Case {
    LONG releases[6];
    BOOL hinge;
  };
  // Entries 0 to 2 are translations and do not count. One rotational entry of 1 is enough for a
  // hinge, while a value of 2 is not taken as released.
  const Case cases[] = {{{0, 0, 0, 0, 0, 0}, FALSE},
                        {{1, 1, 1, 0, 0, 0}, FALSE},
                        {{0, 0, 0, 1, 0, 0}, TRUE},
                        {{0, 0, 0, 0, 0, 1}, TRUE},
                        {{0, 0, 0, 2, 2, 2}, FALSE}};
  for (const Case& c : cases) {
    std::copy(c.releases, c.releases + 6, e->m_nReleaseEnd);
    // The second argument picks the end: the releases were copied to the member's end, which is
    // asked for with 0.
    EXPECT_EQ(m.m_pOptimizing->IsEndReleaseHinge(e, 0), c.hinge);
  }
  EXPECT_EQ(m.m_pOptimizing->IsEndReleaseHinge(nullptr, 1), FALSE);
}

TEST_F(MemberDrawTest, ArrowSideVectors) {
  struct Case {
    CVector d;
    CVector s1, s2;  // unit side vectors
  };
  // Reversing the direction along z leaves the side vectors as they are; for a direction along x
  // the first side vector is z.
  const Case cases[] = {
      {CVector(0, 0, 1), CVector(1, 0, 0), CVector(0, 1, 0)},
      {CVector(0, 0, -1), CVector(1, 0, 0), CVector(0, 1, 0)},
      {CVector(1, 0, 0), CVector(0, 0, 1), CVector(0, 1, 0)},
  };
  for (const Case& c : cases) {
    CVector from(40, 30, 0);
    // L = 1 * 0.1 * 40 = 4: base 2.4 along d, sides 0.44.
    const std::vector<FedToken> fed = qztest::TokenFeedback([&] { CQzEttElement::DrawArrow(&from, c.d, 1, 99, 0.1); });
    ASSERT_EQ(fed.size(), 1u + 8u);
    EXPECT_EQ(fed[0].token, GL_LINE_TOKEN);
    const CVector base = from + c.d * 2.4;
    // Tip, then the first two rim points. For d along x from (40, 30) the tip is at x = 44 and the
    // base at 42.4; the second rim point is an eighth of a turn on, with 0.71 standing in for the
    // cosine and sine of 45 degrees, so each part is 0.71 * 0.44 = 0.3124.
    const CVector want[3] = {from + c.d * 4, base - c.s1 * 0.44, base - (c.s1 + c.s2) * (0.71 * 0.44)};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(fed[1].v[k].p.x, want[k].x, 1e-4);
      EXPECT_NEAR(fed[1].v[k].p.y, want[k].y, 1e-4);
    }
    // The fan closes on B - s1.
    EXPECT_NEAR(fed[8].v[2].p.x, want[1].x, 1e-4);
    EXPECT_NEAR(fed[8].v[2].p.y, want[1].y, 1e-4);
  }
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1.0f);
}

TEST_F(MemberDrawTest, CoordinateArrowsInTheirColoursWithLetters) {
  // The scale is passed as the address of this double, cast to DWORD_PTR, so it must keep that
  // type and live until the drawing is done.
  const double scale = 0.1;
  const std::vector<FedToken> fed = qztest::TokenFeedback([&] {
    CQzEttElement::DrawCoordinateByPos(CVector(40, 30, 0), CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1),
                                       static_cast<UINT>(m.m_nFontBase), reinterpret_cast<DWORD_PTR>(&scale));
  });
  // Three arrows of a line and eight triangles; no glyphs for letters here.
  ASSERT_EQ(fed.size(), 27u);
  const float colours[3][3] = {{1, 1, 0.36f}, {1, 0.6f, 0.26f}, {1, 0.2f, 0.16f}};
  // Each arrow takes nine tokens, so the shafts are at 0, 9 and 18, in the order x, y, z.
  for (int a = 0; a < 3; ++a) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(fed[9 * a].v[0].rgba[c], colours[a][c], 1e-6);
  }
  EXPECT_NEAR(fed[9].v[1].p.y, 34, 1e-4) << "the y arrow is scale x 40 long";
}

TEST(MemberUnitVector, ByModeAndAxisLetter) {
  struct Case {
    CVector v;
    char axis, mode;
    CVector want;
  };
  // For (3, 4, 0) mode 'x' divides by the length 5 and gives (0.6, 0.8, 0). Upper-case 'Y' gives
  // the global y axis, not the direction across the vector, which would be (-0.8, 0.6, 0). An
  // unknown letter in either place gives the zero vector.
  const Case cases[] = {
      {CVector(0, 0, 5), 'Z', 'y', CVector()},  // along the axis letter: zero
      {CVector(3, 0, 0), 'Z', 'y', CVector(0, 1, 0)},
      {CVector(3, 0, 0), 'Z', 'z', CVector(0, 0, 1)},
      {CVector(3, 4, 0), 'Z', 'x', CVector(0.6, 0.8, 0)},
      {CVector(3, 4, 0), 'Z', 'Y', CVector(0, 1, 0)},
      {CVector(3, 4, 0), 'Z', 'q', CVector()},
      {CVector(3, 4, 0), 'q', 'y', CVector()},
  };
  for (const Case& c : cases) {
    CVector v = c.v;
    const CVector got = CQzEttElement::GetUnitVector(&v, c.axis, c.mode);
    EXPECT_LT((got - c.want).GetLength(), 1e-12) << c.axis << c.mode;
  }
  EXPECT_TRUE(CQzEttElement::GetAxisVector('x') == CVector(1, 0, 0));
  EXPECT_TRUE(CQzEttElement::GetAxisVector('Y') == CVector(0, 1, 0));
  EXPECT_TRUE(CQzEttElement::GetAxisVector('?') == CVector());
}

// A hole whose solid cannot be had for a reason other than Open CASCADE's:
// the exception leaves the build, which closes and drops its list.
class ThrowingHole : public CQzEttSolid {
 public:
  explicit ThrowingHole(CQzEttManage* m) : CQzEttSolid(m) {}
  // std::runtime_error is not a Standard_Failure, so a handler for Open CASCADE failures does not
  // catch it.
  TopoDS_Shape GetSolidSection() override { throw std::runtime_error("no solid"); }
};

TEST_F(MemberDrawTest, AnExceptionLeavesNoListBehind) {
  CQzEttElement* e = HMember();
  auto* hole = new ThrowingHole(&m);
  // Members refer to their holes by handle, so the hole is entered in the model before it is
  // attached.
  m.AddEtt(hole, 0, 0);
  e->AttachHole(hole);
  EXPECT_THROW(e->ExcuteCallList(CALL_LIST_FACE, 0, 0), std::runtime_error);
  GLint open = -1;
  glGetIntegerv(GL_LIST_INDEX, &open);
  EXPECT_EQ(open, 0);
  EXPECT_EQ(e->m_nCallList[0][CALL_LIST_FACE], -1) << "no half-compiled list to call";
  e->DetachHole(hole);
  // Once the hole is gone the same member builds its list normally, so the failed build left
  // nothing behind that blocks the next one.
  EXPECT_EQ(e->ExcuteCallList(CALL_LIST_FACE, 0, 0), 1);
  EXPECT_NE(e->m_nCallList[0][CALL_LIST_FACE], -1);
}

}  // namespace
