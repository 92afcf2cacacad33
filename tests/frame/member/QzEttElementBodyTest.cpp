// The member's shaded body by section shape, read back through the feedback
// buffer (Mesa reports a quad as two triangles and an n-vertex fan or strip
// as n - 2), and its face arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "support/MemberView.h"
#include "support/TokenFeedback.h"

namespace {

using qztest::FedToken;
using qztest::NewSection;

// Keeps the polygon tokens in the order GL fed them back and drops the rest, lines included. The
// order matters: tests below tell the steel from the fireproofing, and a bar's fans from its
// sides, by the triangle's index.
std::vector<FedToken> Triangles(const std::vector<FedToken>& fed) {
  std::vector<FedToken> out;
  for (const FedToken& t : fed) {
    if (t.token == GL_POLYGON_TOKEN) out.push_back(t);
  }
  return out;
}

class MemberBodyTest : public qztest::MemberView, public ::testing::Test {
 protected:
  // With lighting on, GL feeds back the lit colour; with it off, a vertex carries the current
  // colour, which the fireproofing test compares. The call stands in the constructor body, so it
  // runs after the base classes are built.
  MemberBodyTest() { glDisable(GL_LIGHTING); }
  std::vector<FedToken> Body(CQzEttElement* e) {
    return Triangles(qztest::TokenFeedback([&] { e->DrawElementFull(); }));
  }
};

// Every fed vertex lies on the window where the member's display points
// are: a vertex sent without the view's centre subtracted lands off it.
void ExpectWithin(const std::vector<FedToken>& tris, double x0, double x1) {
  for (const FedToken& t : tris) {
    for (const auto& v : t.v) {
      EXPECT_GE(v.p.x, x0 - 1e-3);
      EXPECT_LE(v.p.x, x1 + 1e-3);
    }
  }
}

TEST_F(MemberBodyTest, TriangleCountsByShape) {
  struct Case {
    const char* what;
    CQzSection* section;
    size_t triangles;
  };
  // Counts are quads times two, plus n - 2 for a fan. For the H, three cap groups at two ends make
  // 6 quads and the outline's twelve edges 12 more: 18 quads, 36 triangles. The round bar's fans
  // give 17 - 2 = 15 each, so 30 + 32 = 62.
  const Case cases[] = {
      {"H: 6 cap quads and 12 side quads", NewSection(SECTION_HB, 6, 4, 1, 1), 2 * 18},
      {"channel: 3 caps per end and 8 sides", NewSection(SECTION_C1, 6, 4, 1, 1), 2 * 14},
      {"double channel: twice that", NewSection(SECTION_C2, 6, 4, 1, 1), 2 * 28},
      {"tee: 2 caps per end and 8 sides", NewSection(SECTION_CT, 6, 4, 1, 1), 2 * 12},
      {"angle: 2 caps per end and 6 sides", NewSection(SECTION_L1, 6, 4, 1, 1), 2 * 10},
      {"double angle", NewSection(SECTION_L2, 6, 4, 1, 1), 2 * 20},
      {"flat bar: 1 cap per end and 4 sides", NewSection(SECTION_RT, 6, 4), 2 * 6},
      {"round bar: two 17-vertex fans and 16 quads", NewSection(SECTION_CC, 6, 6), 2 * 15 + 2 * 16},
      {"pipe: the 16 quads alone", NewSection(SECTION_PP, 6, 1), 2 * 16},
      {"cone: as a pipe", NewSection(SECTION_CONE, 6, 1, 1, 4), 2 * 16},
      {"box: no body", NewSection(SECTION_BX, 6, 4, 1, 1), 0},
      {"zed: no body", NewSection(SECTION_ZB, 6, 4, 1, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttElement* e = Member(c.section, CVector(10, 30, 0), CVector(60, 30, 0));
    const std::vector<FedToken> tris = Body(e);
    EXPECT_EQ(tris.size(), c.triangles);
    ExpectWithin(tris, 10, 60);
  }
}

TEST_F(MemberBodyTest, FireProofingBodyFollowsInGreyAndStaysCurrent) {
  CQzEttElement* e = HMember();
  FireProof(*e, 0.5);
  glColor4f(1, 0, 0, 1);
  std::vector<FedToken> tris = Body(e);
  // The steel's 36 triangles come first and the fireproofing's 36 follow. The assertion stops the
  // test on any other count, since the split at index 36 would then mean nothing.
  ASSERT_EQ(tris.size(), 72u);
  for (size_t i = 0; i < tris.size(); ++i) {
    const GLfloat* rgba = tris[i].v[0].rgba;
    if (i < 36) {
      EXPECT_EQ(rgba[0], 1.0f) << "the steel in the colour the view set";
    } else {
      EXPECT_NEAR(rgba[0], 0.5f, 1e-6);
      EXPECT_NEAR(rgba[3], 0.7f, 1e-6);
    }
  }
  // The drawing does not restore the colour it was called with: the fireproofing's half grey at
  // alpha 0.7 is still current afterwards, so whatever is drawn next has to set its own.
  GLfloat current[4];
  glGetFloatv(GL_CURRENT_COLOR, current);
  EXPECT_NEAR(current[1], 0.5f, 1e-6);
  EXPECT_NEAR(current[3], 0.7f, 1e-6);

  m.m_nSettings12[1] = 0;
  EXPECT_EQ(Body(e).size(), 36u) << "not shown: the steel alone";
}

TEST_F(MemberBodyTest, DoubleChannelSecondHalfIsTurnedAndBothShifted) {
  CQzEttElement* e = Member(NewSection(SECTION_C2, 6, 4, 1, 1), CVector(10, 30, 0), CVector(60, 30, 0));
  QzPolygonArray faces;
  e->GetArrFace(faces);
  ASSERT_EQ(faces.size(), 28u);
  // The start outline's points after the shift, and their half turn about
  // the edge through point 1.
  const CVectorArray s = e->GetSectionVertexArr(TRUE);
  const CVector shift = -(e->GetDirectionFlange() * (e->GetWidthSection() / 2.0));
  ASSERT_GT(shift.GetLength(), 0.0);
  CVectorArray turned = s;
  // The CDPoint carries the cosine and sine of the angle, here -1 and 0 for 180 degrees. The turn
  // is about the unshifted point 1 and the shift is added afterwards, the same for both halves;
  // adding it before this turn would turn the shift as well.
  turned.Rotate(s.GetAt(1), (s.GetAt(5) - s.GetAt(4)).Unit(), CDPoint(-1, 0));
  const CVector centre = Centre();
  // The first cap face (group 1, 2, 3, 4 at the start) of each half.
  for (int k = 0; k < 4; ++k) {
    EXPECT_LT((faces[0].GetAt(k) - (s.GetAt(1 + k) + shift - centre)).GetLength(), 1e-9);
    EXPECT_LT((faces[14].GetAt(k) - (turned.GetAt(1 + k) + shift - centre)).GetLength(), 1e-9);
  }
}

TEST_F(MemberBodyTest, PipeAndRoundBarShareTheirSides) {
  // Both from the same outline: the round bar's fans come first.
  CQzEttElement* pipe = Member(NewSection(SECTION_PP, 6, 1), CVector(10, 30, 0), CVector(60, 30, 0));
  CQzEttElement* bar = Member(NewSection(SECTION_CC, 6, 6), CVector(10, 30, 0), CVector(60, 30, 0));
  bar->m_vArrSectionStt = pipe->m_vArrSectionStt;
  bar->m_vArrSectionEnd = pipe->m_vArrSectionEnd;
  const std::vector<FedToken> p = Body(pipe);
  const std::vector<FedToken> b = Body(bar);
  ASSERT_EQ(p.size(), 32u);
  ASSERT_EQ(b.size(), 62u);
  for (size_t i = 0; i < p.size(); ++i) {
    // The bar's first 30 triangles are its two fans of 15, so the pipe's triangle i answers to the
    // bar's 30 + i.
    for (size_t k = 0; k < 3; ++k) EXPECT_LT((p[i].v[k].p - b[30 + i].v[k].p).GetLength(), 1e-4);
  }
}

TEST_F(MemberBodyTest, SheetLeavesTheWindingCounterClockwise) {
  CQzSection* sheet = NewSection(SECTION_SHEET, 0.05, 0.2, 0.001);
  CVectorArray outline;
  sheet->GetArrSheet(outline);
  ASSERT_EQ(outline.GetSize(), 13) << "a sheet the generator can build";
  CQzEttElement* e = Member(sheet, CVector(10, 30, 0), CVector(60, 30, 0));
  // Counter-clockwise is GL's default, so the state is set to clockwise first; otherwise the check
  // at the end would pass even if the drawing never touched it.
  glFrontFace(GL_CW);
  // Two 12-vertex strips and eleven quads.
  EXPECT_EQ(Body(e).size(), 10u + 10u + 22u);
  GLint winding = 0;
  glGetIntegerv(GL_FRONT_FACE, &winding);
  EXPECT_EQ(winding, GL_CCW);
}

TEST_F(MemberBodyTest, ShortenedEndsDrawOneSectionHeightShort) {
  CQzEttElement* e = HMember();
  // Style 1 pulls each end in by the section height of 6: the start goes from 10 to 16, the end
  // from 60 to 54. The triangle count stays at 36.
  m.m_nMemberDrawStyle = 1;
  const std::vector<FedToken> tris = Body(e);
  ASSERT_EQ(tris.size(), 36u);
  double lo = 1e9, hi = -1e9;
  for (const FedToken& t : tris) {
    for (const auto& v : t.v) {
      lo = std::min(lo, v.p.x);
      hi = std::max(hi, v.p.x);
    }
  }
  EXPECT_NEAR(lo, 16, 1e-3);
  EXPECT_NEAR(hi, 54, 1e-3);
}

TEST_F(MemberBodyTest, UserSectionDrawsItsLoftsFaces) {
  CQzSection* user = NewSection(SECTION_USER, 6, 4);
  for (const CVector& p :
       {CVector(-2, -3, 0), CVector(2, -3, 0), CVector(2, 3, 0), CVector(-2, 3, 0), CVector(-2, -3, 0)})
    user->m_vArrUser1.Add(p);
  CQzEttElement* e = Member(user, CVector(10, 30, 0), CVector(60, 30, 0));
  ASSERT_EQ(e->GetSectionVertexArr(TRUE).GetSize(), 5);
  const std::vector<FedToken> tris = Body(e);
  // The mesher chooses the triangles, so only a lower bound holds: six flat faces need at least
  // two each.
  EXPECT_GE(tris.size(), 12u) << "a box's six faces, meshed";
  ExpectWithin(tris, 10, 60);
  GLint open = -1;
  // GL_LIST_INDEX is 0 when no display list is being compiled. A list left open would swallow the
  // GL calls that follow.
  glGetIntegerv(GL_LIST_INDEX, &open);
  EXPECT_EQ(open, 0);
}

// ---------------------------------------------------------------------------
// Face arrays

TEST_F(MemberBodyTest, FaceCountsByShape) {
  struct Case {
    const char* what;
    CQzSection* section;
    size_t faces;
  };
  // These are quads, not triangles, so the H counts 18 here. The pipe, round bar, cone, sheet and
  // user section have a drawn body but add no faces; a caller cannot take an empty array to mean
  // that nothing is drawn.
  const Case cases[] = {
      {"H", NewSection(SECTION_HB, 6, 4, 1, 1), 18},
      {"channel", NewSection(SECTION_C1, 6, 4, 1, 1), 14},
      {"tee", NewSection(SECTION_CT, 6, 4, 1, 1), 12},
      {"double angle", NewSection(SECTION_L2, 6, 4, 1, 1), 20},
      {"flat bar", NewSection(SECTION_RT, 6, 4), 6},
      {"pipe", NewSection(SECTION_PP, 6, 1), 0},
      {"round bar", NewSection(SECTION_CC, 6, 6), 0},
      {"box", NewSection(SECTION_BX, 6, 4, 1, 1), 0},
      {"sheet", NewSection(SECTION_SHEET, 0.05, 0.2, 0.001), 0},
      {"cone", NewSection(SECTION_CONE, 6, 1, 1, 4), 0},
      {"user", NewSection(SECTION_USER, 6, 4), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttElement* e = Member(c.section, CVector(10, 30, 0), CVector(60, 30, 0));
    QzPolygonArray faces;
    e->GetArrFace(faces);
    EXPECT_EQ(faces.size(), c.faces);
    for (const CVectorArray& f : faces) EXPECT_EQ(f.GetSize(), 4);
    e->GetArrFace(faces);
    EXPECT_EQ(faces.size(), 2 * c.faces) << "a second call appends";
  }
  QzPolygonArray none;
  Member(nullptr, CVector(10, 30, 0), CVector(60, 30, 0))->GetArrFace(none);
  EXPECT_TRUE(none.empty());
}

TEST_F(MemberBodyTest, FireProofingFacesShownOrNot) {
  CQzEttElement* e = HMember();
  FireProof(*e, 0.5);
  QzPolygonArray shown;
  e->GetArrFace(shown);
  ASSERT_EQ(shown.size(), 36u);
  EXPECT_GT(std::fabs(shown[18].GetAt(0).z), std::fabs(shown[0].GetAt(0).z)) << "the box's faces lie outside";

  m.m_nSettings12[1] = 0;
  QzPolygonArray hidden;
  e->GetArrFace(hidden);
  // Hiding the fireproofing leaves the array at 36 faces, with the second 18 repeating the steel's
  // corners exactly, while the drawn body drops to the steel alone.
  ASSERT_EQ(hidden.size(), 36u);
  for (size_t i = 0; i < 18; ++i) {
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(hidden[i].GetAt(k) == hidden[18 + i].GetAt(k));
  }
}

TEST_F(MemberBodyTest, CapFacesOrderAndShortenedEnds) {
  CQzEttElement* e = HMember();
  QzPolygonArray plain;
  e->GetArrFace(plain);
  const CVectorArray s = e->GetSectionVertexArr(TRUE);
  const CVectorArray end = e->GetSectionVertexArr(FALSE);
  // The first group (5, 6, 7, 8): t0..t3 at the start, t3..t0 at the end.
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(plain[0].GetAt(k) == s.GetAt(5 + k) - Centre());
    // The end cap takes the same four points backwards, 8 down to 5, so that its normal points the
    // opposite way to the start cap's.
    EXPECT_TRUE(plain[1].GetAt(k) == end.GetAt(8 - k) - Centre());
  }
  m.m_nMemberDrawStyle = 1;
  QzPolygonArray shortened;
  e->GetArrFace(shortened);
  ASSERT_EQ(shortened.size(), 18u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(shortened[0].GetAt(k).x, plain[0].GetAt(k).x + 6, 1e-9) << "one height inside the start";
    EXPECT_NEAR(shortened[1].GetAt(k).x, plain[1].GetAt(k).x - 6, 1e-9) << "and inside the end";
  }
}

}  // namespace
