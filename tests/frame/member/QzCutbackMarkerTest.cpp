// The cut marker, read back through OpenGL feedback in a view whose centre
// is not the origin: a loop from the cut point by the section's width along
// the flange and its height along the web, at either end of the member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/member/QzCutback.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "support/CentredView.h"
#include "support/ExpectVector.h"
#include "support/LineFeedback.h"
#include "support/MemberSections.h"

namespace {

using qztest::CentredView;
using qztest::ExpectNear;
using qztest::FedLine;
using qztest::Place;

// Feedback depth back into display z; feedback keeps floats.
const double kFed = 1e-4;

class CutbackMarkerTest : public testing::Test, public CentredView {
 protected:
  // The display points of the loop's segments, start of each.
  std::vector<CVector> Draw(CQzCutback& cutback, CALL_LIST_TYPE type, BOOL& drawn) {
    std::vector<FedLine> fed = qztest::LineFeedback([&] { drawn = cutback.ExcuteCallList(type, 0, 0); });
    std::vector<CVector> starts;
    for (const FedLine& l : fed) starts.emplace_back(l.a.x, l.a.y, DisplayZ(l.a.z));
    return starts;
  }
};

TEST_F(CutbackMarkerTest, TheLoopStartsAtTheCutPointAlongTheFlangeAndTheWeb) {
  CQzSection column;  // 20 deep along the web, 10 wide along the flange
  qztest::SetSection(column, SECTION_HB, 20, 10, 2, 1);
  CQzSection beam;
  qztest::SetSection(beam, SECTION_HB, 4, 10, 0.5, 0.3);
  struct Case {
    const char* what;
    CQzSection* section;
    CVector stt, end;
    BOOL start;
    double length;
    CVector corners[4];  // A, B, C, D in display coordinates
  } cases[] = {
      // Upright: the flange runs along +x, the web along +y.
      {"column, start", &column, M(20, 20, -4), M(20, 20, 4), TRUE, 1,
       {{30, 20, -3}, {30, 40, -3}, {20, 40, -3}, {20, 20, -3}}},
      // Along +x: the flange runs along -y, the web along +z.
      {"beam, end", &beam, M(10, 30, 0), M(60, 30, 0), FALSE, 5,
       {{55, 20, 0}, {55, 20, 4}, {55, 30, 4}, {55, 30, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttElement e(&m);
    e.GetCutback(c.start)->SetLength(c.length);
    Place(e, c.stt, c.end, c.section);
    BOOL drawn = FALSE;
    const std::vector<CVector> starts = Draw(*e.GetCutback(c.start), CALL_LIST_LINE, drawn);
    EXPECT_TRUE(drawn);
    ASSERT_GE(starts.size(), 4u);
    for (int i = 0; i < 4; ++i) ExpectNear(starts[i], c.corners[i], kFed);
    // The other end has no cutback: no marker.
    EXPECT_TRUE(Draw(*e.GetCutback(!c.start), CALL_LIST_LINE, drawn).empty());
    EXPECT_FALSE(drawn);
  }
}

TEST_F(CutbackMarkerTest, TheShadedListGetsTheSameLoop) {
  CQzSection column;
  qztest::SetSection(column, SECTION_HB, 20, 10, 2, 1);
  CQzEttElement e(&m);
  e.m_CutbackStt.SetLength(1);
  Place(e, M(20, 20, -4), M(20, 20, 4), &column);
  BOOL drawn = FALSE;
  const std::vector<CVector> starts = Draw(e.m_CutbackStt, CALL_LIST_FACE, drawn);
  ASSERT_GE(starts.size(), 4u);
  ExpectNear(starts[1], CVector(30, 40, -3), kFed);
  EXPECT_TRUE(drawn);
}

TEST_F(CutbackMarkerTest, WithoutSectionTheLoopCollapsesOntoTheCutPoint) {
  CQzEttElement e(&m);
  e.m_CutbackStt.SetLength(2);
  Place(e, M(10, 10, 0), M(40, 10, 0), nullptr);
  BOOL drawn = FALSE;
  const std::vector<CVector> starts = Draw(e.m_CutbackStt, CALL_LIST_LINE, drawn);
  EXPECT_TRUE(drawn);
  EXPECT_FALSE(starts.empty());
  for (const CVector& p : starts) ExpectNear(p, CVector(12, 10, 0), kFed);
}

TEST_F(CutbackMarkerTest, LengthZeroDrawsNoMarkerYetTheCutPlaneStillTiltsTheOutline) {
  CQzSection bar;
  qztest::SetSection(bar, SECTION_RT, 4, 2);
  CQzEttElement e(&m);
  e.m_CutbackStt.SetCutOv(CVector(1, 0, 1));
  Place(e, M(10, 10, 0), M(40, 10, 0), &bar);
  BOOL drawn = TRUE;
  EXPECT_TRUE(Draw(e.m_CutbackStt, CALL_LIST_LINE, drawn).empty());
  EXPECT_FALSE(drawn);
  for (int i = 0; i < e.m_vArrSectionStt.GetSize(); ++i) {
    const CVector v = e.m_vArrSectionStt.GetAt(i) - Centre();
    EXPECT_NEAR(v.x - 10, -v.z, 1e-9) << "vertex " << i;
  }

  // An owner outside any model draws nothing either.
  CQzEttElement free(1, CVector(0, 0, 0), CVector(6, 0, 0));
  free.m_CutbackStt.SetLength(1);
  EXPECT_TRUE(Draw(free.m_CutbackStt, CALL_LIST_LINE, drawn).empty());
  EXPECT_FALSE(drawn);
}

}  // namespace
