// The link-node action: nodes on the working plane or on existing link
// nodes, the polylines and the removal of the last node.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/auxiliary/QzEttLinkNode.h"
#include "render/actions/QzActionInsertLinkNode.h"
#include "support/ActionFixture.h"
#include "support/ModelFingerprint.h"

namespace {

bool Near(const CVector& a, const CVector& b, double tol = 1e-3) {
  return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

int LinkNodes(const CQzEttManage& m) {
  int n = 0;
  for (POSITION pos = m.m_mapEtt.GetStartPosition(); pos != nullptr;) {
    void* key = nullptr;
    void* value = nullptr;
    m.m_mapEtt.GetNextAssoc(pos, key, value);
    n += static_cast<CQzEntityObj*>(value)->m_nEttType == ENT_LINKNODE ? 1 : 0;
  }
  return n;
}

class InsertLinkNode : public qztest::ActionFixture {
 protected:
  void SetUp() override {
    ActionFixture::SetUp();
    action = dynamic_cast<CQzActionInsertLinkNode*>(view->GetAction(26));
    ASSERT_NE(nullptr, action);
    ASSERT_TRUE(view->SetAction(26, -1, 1));
  }
  void RightClick(const CPoint& p) {
    host.SendMessage(WM_RBUTTONDOWN, 0, At(p));
    host.SendMessage(WM_RBUTTONUP, 0, At(p));
  }
  CQzActionInsertLinkNode* action = nullptr;
};

TEST_F(InsertLinkNode, AClickOnAnExistingNodeContinuesWithoutANewOne) {
  auto* existing = new CQzEttLinkNode(-1, Centre() + CVector(1, 1, 0));
  model->AddEtt(existing, 0, 0);
  existing->CreateCallList(-1);
  view->CreateAllDataCallList(0, -1, 0);
  SetCamera();
  Click(Centre() + CVector(-1, -1, 0));
  EXPECT_EQ(2, LinkNodes(*model));
  Click(Centre() + CVector(1, 1, 0));
  EXPECT_EQ(2, LinkNodes(*model)) << "no node on an existing one";
  ASSERT_EQ(2, action->m_arrPoint.GetSize());
  EXPECT_TRUE(Near(Centre() + CVector(1, 1, 0), action->m_arrPoint.GetAt(1), 1e-9));
  EXPECT_EQ(1, action->m_nStep);
}

TEST_F(InsertLinkNode, CRemovesTheLastNodeAndSkipsOnesAnUndoTook) {
  const CVector at[] = {Centre() + CVector(-2, 0, 0), Centre() + CVector(0, 1, 0), Centre() + CVector(2, 0, 0)};
  for (const CVector& p : at) Click(p);
  ASSERT_EQ(3, LinkNodes(*model));
  const auto withTwo = [&] {
    // The state "C" must return to: the first two nodes only.
    return LinkNodes(*model) == 2 && action->m_arrPoint.GetSize() == 2;
  };
  const LONG historyBefore = model->m_arrHistory.GetSize();
  Key('C');
  EXPECT_TRUE(withTwo());
  EXPECT_EQ(historyBefore + 1, model->m_arrHistory.GetSize()) << "one delete step";
  EXPECT_TRUE(Near(at[1] - Centre(), view->m_vBasePoint)) << "the band starts again at the second";

  // The second node's creation undone: "C" reads no freed node and removes
  // the first one made before it only when two remain.
  Click(at[2]);
  ASSERT_EQ(3, LinkNodes(*model));
  view->OnUnDo(0);  // the newest record: the new node's creation
  ASSERT_EQ(2, LinkNodes(*model));
  Key('c');
  EXPECT_EQ(1, LinkNodes(*model)) << "the one before the undone node";
  EXPECT_EQ(1, action->m_arrNodeHandle.GetSize());
}

TEST_F(InsertLinkNode, ARightClickAfterAClickOpensNoContextMenuASecondOneDoes) {
  // The host asks the view whether to open its menu on each right click.
  Click(Centre());
  RightClick(PixelOf(Centre()));
  EXPECT_FALSE(view->IsEnableContextMeun());
  EXPECT_EQ(0, action->m_nStep);
  ASSERT_EQ(1u, action->m_arrFinished.size());
  EXPECT_EQ(1, action->m_arrFinished[0].GetSize());
  RightClick(PixelOf(Centre()));
  EXPECT_TRUE(view->IsEnableContextMeun());
}

}  // namespace
