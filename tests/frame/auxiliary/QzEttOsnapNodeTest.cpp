// Snap nodes and link nodes: defaults, the link order, moves by grip,
// scaling, copies, both records against hand-written fixtures (the link
// node's handle list is not stored), and the drawing, window test and node
// snap on the draw point in a view whose centre is not the origin.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/manager/QzEttManage.h"
#include "support/ArchiveBytes.h"
#include "support/CentredView.h"
#include "support/EntityRecordBytes.h"
#include "support/TokenFeedback.h"

namespace {

using qztest::CentredView;
using Record = qztest::RecordBytes;

// Copies the handles into a vector, so that a whole list, order included, is compared and printed
// at once.
std::vector<UINT> Links(const CQzEttLinkNode& n) {
  std::vector<UINT> out;
  for (int i = 0; i < n.m_arrLinkId.GetSize(); ++i) out.push_back(n.m_arrLinkId[i]);
  return out;
}

TEST(OsnapNode, ConstructorsAndDefaults) {
  CQzEttManage m(0, 0);
  const CQzEttOsnapNode snap(&m);
  EXPECT_STREQ(snap.GetRuntimeClass()->m_lpszClassName, "CQzEttOsnapNode");
  EXPECT_EQ(snap.m_nEttType, ENT_OSNAPNODE);
  EXPECT_EQ(snap.m_nIndex, -1);
  EXPECT_EQ(snap.m_dSize, 0.2);
  EXPECT_TRUE(snap.GetDrawColor() == CVector(1, 0, 0));
  EXPECT_EQ(snap.m_pManage, &m);
  const CQzEttOsnapNode placed(5, 1, 2, 3);
  EXPECT_EQ(placed.m_nIndex, 5);
  EXPECT_TRUE(placed.m_vecPoint == CVector(1, 2, 3));

  const CQzEttLinkNode link(&m);
  EXPECT_STREQ(link.GetRuntimeClass()->m_lpszClassName, "CQzEttLinkNode");
  // The link node derives from the snap node, so a test for the base kind accepts both. Code that
  // must tell them apart needs the link node's own class or type.
  EXPECT_TRUE(link.IsKindOf(RUNTIME_CLASS(CQzEttOsnapNode)));
  EXPECT_EQ(link.m_nEttType, ENT_LINKNODE);
  EXPECT_TRUE(link.GetDrawColor() == CVector(0, 1, 0));
  EXPECT_EQ(link.m_dSize, 0.2);
  const CQzEttLinkNode linkPlaced(6, CVector(4, 5, 6));
  EXPECT_EQ(linkPlaced.m_nIndex, 6);
  EXPECT_TRUE(linkPlaced.m_vecPoint == CVector(4, 5, 6));
  EXPECT_EQ(linkPlaced.m_nEttType, ENT_LINKNODE);
}

// The second argument of Attach picks the end: 1 puts the handle in front, 0 at the back.
// Duplicates are allowed.
TEST(LinkNode, AttachAtEitherEndDetachTheFirst) {
  const UINT h = 0x11110001u;
  const UINT k = 0x11110002u;
  CQzEttLinkNode n;
  // The actions are plain function pointers, so the lambdas capture nothing and take the node and
  // both handles as arguments.
  struct Step {
    void (*act)(CQzEttLinkNode&, UINT, UINT);
    std::vector<UINT> after;
  } steps[] = {
      {[](CQzEttLinkNode& x, UINT a, UINT) { x.Attach(a, 1); }, {h}},
      {[](CQzEttLinkNode& x, UINT, UINT b) { x.Attach(b, 0); }, {h, k}},
      {[](CQzEttLinkNode& x, UINT, UINT b) { x.Attach(b, 1); }, {k, h, k}},
      {[](CQzEttLinkNode& x, UINT, UINT b) { x.Detach(b); }, {h, k}},
      {[](CQzEttLinkNode& x, UINT, UINT) { x.Detach(0x99u); }, {h, k}},
      {[](CQzEttLinkNode& x, UINT, UINT) { x.Clear(); }, {}},
  };
  // The steps share one node and build on each other. Detaching k from {k, h, k} removes only the
  // front one and leaves {h, k}; a handle that is not in the list changes nothing.
  for (const Step& s : steps) {
    s.act(n, h, k);
    EXPECT_EQ(Links(n), s.after);
  }
}

TEST(OsnapNode, GripMoveScaleRotateAndCopies) {
  CQzEttOsnapNode snap(1, 1, 1, 0);
  snap.m_vecDrawPoint = CVector(10, 10, 0);
  CVector target(2, 3, 0);
  // The grip moves the node by target minus grip point, here (2, 3, 0) - (1, 1, 0) = (1, 2, 0).
  // The draw point shifts by the same amount, from (10, 10, 0) to (11, 12, 0).
  snap.MoveOnePoint(CVector(1, 1, 0), target, 0);
  EXPECT_TRUE(snap.m_vecPoint == CVector(2, 3, 0)) << "moved by (1, 2, 0)";
  EXPECT_TRUE(snap.m_vecDrawPoint == CVector(11, 12, 0));
  // Translate multiplies by its argument, as it does for the analysis node.
  snap.Translate(1000);
  EXPECT_TRUE(snap.m_vecPoint == CVector(2000, 3000, 0));
  EXPECT_TRUE(snap.m_vecDrawPoint == CVector(11000, 12000, 0));
  EXPECT_EQ(snap.m_dSize, 0.2) << "the size is not scaled";
  // Cosine 0 and sine 1 make a quarter turn that takes (x, y) to (-y, x): (2000, 3000) becomes
  // (-3000, 2000), and the draw point (11000, 12000) becomes (-12000, 11000).
  snap.Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));
  EXPECT_NEAR(snap.m_vecPoint.x, -3000, 1e-9);
  EXPECT_NEAR(snap.m_vecDrawPoint.y, 11000, 1e-9);
  CVectorArray points;
  snap.GetSnapMoveAllPointArray(points);
  ASSERT_EQ(points.GetSize(), 1);
  EXPECT_TRUE(points.GetAt(0) == snap.m_vecPoint);

  // The link node's grip goes through its own Move, which is the snap node's.
  CQzEttLinkNode link(1, 1, 1, 0);
  link.MoveOnePoint(CVector(1, 1, 0), target, 1);
  EXPECT_TRUE(link.m_vecPoint == CVector(2, 3, 0));

  CQzEttManage m(0, 0);
  auto* source = new CQzEttLinkNode(&m);
  m.AddEtt(source, 0, 0);
  source->m_vecPoint = CVector(7, 8, 9);
  source->m_vecDrawPoint = CVector(1, 2, 3);
  // Handles on the source make the empty list of the copy a real finding.
  for (UINT h : {11u, 12u, 13u}) source->Attach(h, 0);
  const int records = m.m_arrHistory.GetSize();
  CQzEntityObj* copied = source->Copy(1);
  ASSERT_NE(copied, nullptr);
  // The class is asserted before the cast, because a static_cast to the wrong class would make the
  // reads below undefined.
  ASSERT_TRUE(copied->IsKindOf(RUNTIME_CLASS(CQzEttLinkNode)));
  auto* copy = static_cast<CQzEttLinkNode*>(copied);
  EXPECT_EQ(m.GetEtt(copy->m_nHandle), copy);
  EXPECT_EQ(m.m_arrHistory.GetSize(), records + 1);
  EXPECT_TRUE(copy->m_vecPoint == CVector(7, 8, 9));
  EXPECT_TRUE(copy->m_vecDrawPoint == CVector(1, 2, 3));
  EXPECT_TRUE(Links(*copy).empty()) << "a copied link node has no handles";
  CQzEttLinkNode assigned;
  // The target gets a handle of its own first. It is still there after the assignment, so the list
  // is neither copied nor cleared.
  assigned.Attach(5, 0);
  assigned = *source;
  EXPECT_EQ(Links(assigned), std::vector<UINT>{5}) << "the assignment copies no handles";

  // The original is a temporary that is gone after this statement, so the checks below read only
  // what the copy holds itself.
  std::unique_ptr<CQzEntityObj> snapCopy(CQzEttOsnapNode(3, 4, 5, 6).Copy(0));
  ASSERT_NE(snapCopy, nullptr);
  EXPECT_STREQ(snapCopy->GetRuntimeClass()->m_lpszClassName, "CQzEttOsnapNode");
  EXPECT_TRUE(static_cast<CQzEttOsnapNode*>(snapCopy.get())->m_vecPoint == CVector(4, 5, 6));
}

// The record shared by both kinds: the base part with the given kind, a 0, the position and the
// size. Kind 32 stands for the snap node and 41 for the link node.
Record SnapRecord(int kind) {
  Record r;
  qztest::EntityBase(r, kind, 3, 0x11110031u);
  return r.Put(0).Point(1.25, 2.5, -3.75).Put(0.5);
}

TEST(OsnapNodeRecord, SnapAndLinkNodes) {
  CQzEttOsnapNode snap;
  EXPECT_EQ(qztest::LoadBytes(snap, SnapRecord(32).b), 0u);
  EXPECT_EQ(snap.m_nIndex, 3);
  EXPECT_TRUE(snap.m_vecPoint == CVector(1.25, 2.5, -3.75));
  EXPECT_EQ(snap.m_dSize, 0.5);
  EXPECT_EQ(qztest::StoreBytes(snap), SnapRecord(32).b);

  // The snap node's record, then int32 0 and nothing more.
  Record linkRecord = SnapRecord(41);
  linkRecord.Put(0);
  CQzEttLinkNode link;
  EXPECT_EQ(qztest::LoadBytes(link, linkRecord.b), 0u);
  // Attached after loading, so that the node has handles to write when it is stored.
  for (UINT h : {21u, 22u, 23u}) link.Attach(h, 0);
  EXPECT_EQ(qztest::StoreBytes(link), linkRecord.b) << "no handles are written";
  CQzEttLinkNode back;
  EXPECT_EQ(qztest::LoadBytes(back, qztest::StoreBytes(link)), 0u);
  EXPECT_TRUE(back.m_vecPoint == CVector(1.25, 2.5, -3.75));
  EXPECT_EQ(back.m_dSize, 0.5);
  EXPECT_EQ(back.m_arrLinkId.GetSize(), 0) << "the handles are lost on the way";
}

class OsnapNodeViewTest : public testing::Test, public CentredView {};

TEST_F(OsnapNodeViewTest, ArmsAndDiamondAboutTheDrawPoint) {
  CQzEttOsnapNode snap(&m);
  snap.m_vecPoint = M(20.5, 30.5);
  // The arms reach the full size of 4 to each side of the draw point, the corners of the diamond
  // only half of it, 2.
  snap.m_dSize = 4;
  // This call works out the draw point from the position. It makes no display list, so the id
  // stays -1 and Render draws directly.
  EXPECT_EQ(snap.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  EXPECT_TRUE(snap.m_vecDrawPoint == CVector(20.5, 30.5, 0));
  EXPECT_EQ(snap.m_nCallList[0][1], -1);
  glDisable(GL_LIGHTING);
  glColor4f(0, 0, 1, 1);
  int result = 0;
  const std::vector<qztest::FedToken> fed = qztest::TokenFeedback([&] { result = snap.Render(); });
  EXPECT_EQ(result, 1);
  const CVector p(20.5, 30.5, 0);
  // Three arms along x, y and z, then the four edges of the diamond, which lies in the xy plane
  // and starts at its left corner.
  const CVector expected[][2] = {
      {p + CVector(4, 0, 0), p - CVector(4, 0, 0)}, {p + CVector(0, 4, 0), p - CVector(0, 4, 0)},
      {p + CVector(0, 0, 4), p - CVector(0, 0, 4)}, {p - CVector(2, 0, 0), p + CVector(0, 2, 0)},
      {p + CVector(0, 2, 0), p + CVector(2, 0, 0)}, {p + CVector(2, 0, 0), p - CVector(0, 2, 0)},
      {p - CVector(0, 2, 0), p - CVector(2, 0, 0)},
  };
  ASSERT_EQ(fed.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    ASSERT_EQ(fed[i].token, GL_LINE_TOKEN);
    for (int e = 0; e < 2; ++e) {
      const CVector& q = fed[i].v[static_cast<size_t>(e)].p;
      EXPECT_NEAR(q.x, expected[i][e].x, 1e-4) << i << " " << e;
      EXPECT_NEAR(q.y, expected[i][e].y, 1e-4) << i << " " << e;
      // Feedback gives window depth, which DisplayZ turns back into display units. The third arm
      // shows only here, since its two ends share the same x and y.
      EXPECT_NEAR(DisplayZ(q.z), expected[i][e].z, 1e-4) << i << " " << e;
    }
    EXPECT_EQ(fed[i].v[0].rgba[2], 1.0f) << "in the current colour";
  }

  // The link node draws the same way.
  CQzEttLinkNode link(&m);
  link.m_vecPoint = M(20.5, 30.5);
  // The other list type fills the draw point just as well.
  link.ExcuteCallList(CALL_LIST_FACE, 0, 0);
  EXPECT_EQ(qztest::TokenFeedback([&] { link.Render(); }).size(), 7u);
}

// One candidate is a snap node and the other a link node, so both classes go through the same
// window test and snap.
TEST_F(OsnapNodeViewTest, WindowTestAndSnapUseTheLastDrawPoint) {
  auto* near = new CQzEttOsnapNode(&m);
  auto* far = new CQzEttLinkNode(&m);
  m.AddEtt(near, 0, 0);
  m.AddEtt(far, 0, 0);
  // The position is written straight into the field, so nothing brings the draw point up to date
  // until ExcuteCallList runs.
  near->m_vecPoint = M(10.5, 10.5, 2);
  far->m_vecPoint = M(40.5, 40.5);
  // Before any ExcuteCallList the draw points are (0, 0, 0).
  EXPECT_EQ(near->IsInRect(CRect(5, 45, 15, 55)), FALSE);
  // Display (0, 0) falls at window y = 60, because y counts down from the top. For the same reason
  // the real point at 10.5 falls between 45 and 55.
  EXPECT_EQ(near->IsInRect(CRect(-5, 55, 5, 65)), TRUE) << "the stale draw point at the window's corner";
  // From here on the window test and the snap see the new positions. After any direct change of
  // m_vecPoint this call has to come first.
  near->ExcuteCallList(CALL_LIST_FACE, 0, 0);
  far->ExcuteCallList(CALL_LIST_FACE, 0, 0);
  EXPECT_EQ(near->IsInRect(CRect(5, 45, 15, 55)), TRUE);

  const CVector pick = Pick(12, 12);
  CVector out;
  int first = 1;
  EXPECT_EQ(far->GetOsnapNodePoint(pick, out, first), TRUE);
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(out == CVector(40.5, 40.5, 0));
  EXPECT_EQ(near->GetOsnapNodePoint(pick, out, first), TRUE);
  EXPECT_TRUE(out == CVector(10.5, 10.5, 2));
  // Asked again with the flag at 0, the farther node is refused and the result stays as it was.
  EXPECT_EQ(far->GetOsnapNodePoint(pick, out, first), FALSE);
  EXPECT_TRUE(out == CVector(10.5, 10.5, 2));
}

}  // namespace
