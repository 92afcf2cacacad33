// Composed post-to-beam connections in the model document: a base plate
// and a splice saved, loaded and saved again to the same bytes; the loaded
// connections keep their children, and the splice its construction sizes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DocumentFixture.h"
#include "support/ArchiveBytes.h"
#include "support/PostToBeamFixture.h"

namespace {

class PostToBeamDocument : public qztest::PostToBeamTest {
 protected:
  void SetUp() override {
    model = std::make_unique<CQzManage>(0, 0, 0);
    PostToBeamTest::SetUp();
  }
  CQzManage& Document() { return static_cast<CQzManage&>(*model); }
};

TEST_F(PostToBeamDocument, BasePlateAndSpliceFormsSaveAndLoad) {
  CQzEttCompPostToBeam* splice = Placed(
      beam, PostOf("H-150X150X7X10", SECTION_HB, 0.15, 0.15, 0.01, 0.007, kWebAlong, true, CVector(4, 0, 4.2),
                   CVector(4, 0, 5.2)),
      1);
  splice->m_dThickSplice = 0.02;
  const CQzEttCompPostToBeam* placed[] = {Placed(beam, Post(kWebAlong, false)), splice};
  ASSERT_EQ(placed[0]->GetEntityCount(), 8);
  ASSERT_EQ(placed[1]->GetEntityCount(), 2);
  const qztest::Bytes first = qztest::SaveDocument(Document());
  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(qztest::LoadDocument(loaded, first), 0u);
  const qztest::Bytes second = qztest::SaveDocument(loaded);
  EXPECT_EQ(qztest::FirstDifference(second, first), "");
  for (const CQzEttCompPostToBeam* c : placed) {
    SCOPED_TRACE(c->m_nSubType);
    auto* back = dynamic_cast<CQzEttCompPostToBeam*>(loaded.GetEtt(c->m_nHandle));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nSubType, c->m_nSubType);
    EXPECT_EQ(back->GetEntityCount(), c->GetEntityCount());
    EXPECT_EQ(back->GetEntityOfReference(1)->m_nHandle, c->GetEntityOfReference(1)->m_nHandle);
    EXPECT_EQ(back->m_dThickSplice, 0.012) << "not stored";
    EXPECT_EQ(back->GetThick(), c->m_nSubType == 0 ? 0.016 : 0.012);
  }
}

}  // namespace
