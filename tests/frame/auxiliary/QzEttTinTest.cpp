// The ground survey point: equality, moves (and no rotation or copy), the
// record against a hand-written fixture, and the drawing, window test and
// node snap in a view whose centre is not the origin.
#include <gtest/gtest.h>

#include <vector>

#include "frame/auxiliary/QzEttTin.h"
#include "frame/manager/QzEttManage.h"
#include "support/ArchiveBytes.h"
#include "support/CentredView.h"
#include "support/EntityRecordBytes.h"
#include "support/TokenFeedback.h"

namespace {

using qztest::CentredView;

TEST(SurveyPoint, DefaultsEqualityAndMoves) {
  CQzEttManage m(0, 0);
  const CQzEttTin owned(&m);
  EXPECT_STREQ(owned.GetRuntimeClass()->m_lpszClassName, "CQzEttTin");
  EXPECT_EQ(owned.m_nEttType, ENT_TIN);
  EXPECT_EQ(owned.m_nIndex, -1);
  EXPECT_EQ(owned.m_pManage, &m);
  const CQzEttTin plain;
  EXPECT_TRUE(plain.GetDrawColor() == CVector(0, 1, 0)) << "the entity base's colour";

  // The sign of the offset plays no part and the limit itself is outside: against a point at x =
  // 0, offsets of 0.009 and -0.0099 still count as equal, while exactly 0.01 does not.
  struct Case {
    double dx;
    bool equal;
  } cases[] = {{0.0, true}, {0.009, true}, {0.01, false}, {-0.0099, true}};
  // The two points carry the indices 1 and 2, so the equal cases also show that equality compares
  // positions and ignores the index.
  const CQzEttTin a(1, 0, 5, 5);
  for (const Case& c : cases) {
    const CQzEttTin b(2, CVector(c.dx, 5, 5));
    EXPECT_EQ(a == b, c.equal ? 1 : 0) << c.dx;
    EXPECT_EQ(a != b, c.equal ? 0 : 1) << c.dx;
  }

  CQzEttTin t(3, 1, 2, 3);
  // Set by hand because nothing is drawn here; it lets the moves below show that the draw point is
  // carried along with the position.
  t.m_vecDrawPoint = CVector(1, 1, 1);
  t.Move(CVector(1, 0, 0));
  EXPECT_TRUE(t.GetPoint() == CVector(2, 2, 3));
  EXPECT_TRUE(t.m_vecDrawPoint == CVector(2, 1, 1));
  // Translate multiplies instead of shifting: the point (2, 2, 3) becomes (20, 20, 30), where
  // adding 10 would give (12, 12, 13).
  t.Translate(10);
  EXPECT_TRUE(t.GetPoint() == CVector(20, 20, 30));
  EXPECT_TRUE(t.m_vecDrawPoint == CVector(20, 10, 10));
  // A selection's rotation and grip moves leave survey points where they are.
  t.Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));
  CVector to(0, 0, 0);
  // The grip passed in is the point's own position, so even an exact hit must not pull it to the
  // origin.
  t.MoveOnePoint(t.GetPoint(), to, 1);
  EXPECT_TRUE(t.GetPoint() == CVector(20, 20, 30));
  EXPECT_EQ(t.Copy(1), nullptr);

  CQzEttTin assigned;
  t.m_sEntityMark = "S1";
  assigned = t;
  EXPECT_TRUE(assigned.GetPoint() == CVector(20, 20, 30));
  EXPECT_EQ(assigned.m_sEntityMark, "S1") << "with the entity base part";
  // The source's draw point is (20, 10, 10) by now, so assignment leaves this field out and the
  // target keeps its default.
  EXPECT_TRUE(assigned.m_vecDrawPoint == CVector());
}

TEST(SurveyPoint, Record) {
  qztest::RecordBytes r;
  qztest::EntityBase(r, 21, 8, 0x11110041u);
  r.Put(0).Point(100.5, -20.25, 3.125);
  CQzEttTin t;
  EXPECT_EQ(qztest::LoadBytes(t, r.b), 0u);
  EXPECT_EQ(t.m_nIndex, 8);
  EXPECT_TRUE(t.GetPoint() == CVector(100.5, -20.25, 3.125));
  // Storing must give back the same bytes, which ties the writer to the fixture's layout as well
  // as the reader.
  EXPECT_EQ(qztest::StoreBytes(t), r.b);
}

class SurveyPointViewTest : public testing::Test, public CentredView {};

TEST_F(SurveyPointViewTest, ArmsOfOneMetreWhileShown) {
  CQzEttTin t(&m);
  t.m_vecPoint = M(20.5, 30.5);
  EXPECT_EQ(t.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_TRUE(t.m_vecDrawPoint == CVector(20.5, 30.5, 0));
  // No list is compiled for a survey point. The call only works out m_vecDrawPoint, so it has to
  // come before Render, which draws the arms directly.
  EXPECT_EQ(t.m_nCallList[0][0], -1);
  glDisable(GL_LIGHTING);
  m.SetOption(0, 9);
  EXPECT_EQ(t.IsVisible(), FALSE);
  EXPECT_TRUE(qztest::TokenFeedback([&] { t.Render(); }).empty()) << "option 9 clear: nothing, though visible";
  m.SetOption(1, 9);
  EXPECT_EQ(t.IsVisible(), TRUE);
  const std::vector<qztest::FedToken> fed = qztest::TokenFeedback([&] { t.Render(); });
  ASSERT_EQ(fed.size(), 3u);
  const CVector p(20.5, 30.5, 0);
  const CVector arms[] = {CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)};
  for (int i = 0; i < 3; ++i) {
    const CVector a = p + arms[i];
    // Each arm reaches one unit to both sides of the point: the first runs from (21.5, 30.5, 0) to
    // (19.5, 30.5, 0).
    const CVector b = p - arms[i];
    EXPECT_NEAR(fed[i].v[0].p.x, a.x, 1e-4) << i;
    EXPECT_NEAR(fed[i].v[0].p.y, a.y, 1e-4) << i;
    EXPECT_NEAR(DisplayZ(fed[i].v[0].p.z), a.z, 1e-4) << i;
    EXPECT_NEAR(fed[i].v[1].p.x, b.x, 1e-4) << i;
    EXPECT_NEAR(fed[i].v[1].p.y, b.y, 1e-4) << i;
    EXPECT_NEAR(DisplayZ(fed[i].v[1].p.z), b.z, 1e-4) << i;
  }
  // Option 9 is still set here, so the entity's own flag is enough to hide it; drawing needs both.
  t.m_bVisible = FALSE;
  EXPECT_TRUE(qztest::TokenFeedback([&] { t.Render(); }).empty());
}

TEST_F(SurveyPointViewTest, WindowTestAndNodeSnap) {
  auto* near = new CQzEttTin(&m);
  auto* far = new CQzEttTin(&m);
  m.AddEtt(near, 0, 0);
  m.AddEtt(far, 0, 0);
  near->m_vecPoint = M(10.5, 10.5, 1);
  far->m_vecPoint = M(40.5, 40.5);
  EXPECT_EQ(near->IsInRect(CRect(5, 45, 15, 55)), TRUE) << "the position less the centre, without drawing";
  EXPECT_EQ(far->IsInRect(CRect(5, 45, 15, 55)), FALSE);
  const CVector pick = Pick(12, 12);
  CVector out;
  // A value of 1 means that no candidate has been found yet, so the first point asked is taken
  // however far away it is, and the flag drops to 0.
  int first = 1;
  EXPECT_EQ(far->GetOsnapNodePoint(pick, out, first), TRUE);
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(out == CVector(40.5, 40.5, 0));
  // From the pick at (12, 12) this point is about 2.1 away in the view plane and the other about
  // 40.3, so it replaces the earlier result.
  EXPECT_EQ(near->GetOsnapNodePoint(pick, out, first), TRUE);
  EXPECT_TRUE(out == CVector(10.5, 10.5, 1));
  // Asked again, the farther point loses to the stored result; it must return FALSE and leave out
  // untouched.
  EXPECT_EQ(far->GetOsnapNodePoint(pick, out, first), FALSE);
  EXPECT_TRUE(out == CVector(10.5, 10.5, 1));
}

}  // namespace
