// Composed beam-to-column-web connections in the model document: a pin and
// a weld-only connection on both sides of the column web saved, loaded and
// saved again to the same bytes; the loaded children keep their parent and
// marks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DocumentFixture.h"
#include "support/ArchiveBytes.h"
#include "support/BeamToColumnWebFixture.h"

namespace {

class BeamToColumnWebDocument : public qztest::BeamToColumnWebTest {
 protected:
  void SetUp() override {
    model = std::make_unique<CQzManage>(0, 0, 0);
    BeamToColumnWebTest::SetUp();
  }
  CQzManage& Document() { return static_cast<CQzManage&>(*model); }
};

TEST_F(BeamToColumnWebDocument, APinAndAWeldOnlyConnectionSaveAndLoad) {
  const CQzEttCompBtoCWeb* placed[] = {Placed(column, beam), Placed(column, Beam(-1.0, false))};
  ASSERT_EQ(placed[1]->m_nSubType, 2);
  const qztest::Bytes first = qztest::SaveDocument(Document());
  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(qztest::LoadDocument(loaded, first), 0u);
  const qztest::Bytes second = qztest::SaveDocument(loaded);
  EXPECT_EQ(qztest::FirstDifference(second, first), "");
  for (const CQzEttCompBtoCWeb* c : placed) {
    SCOPED_TRACE(c->m_nSubType);
    auto* back = dynamic_cast<CQzEttCompBtoCWeb*>(loaded.GetEtt(c->m_nHandle));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nSubType, c->m_nSubType);
    EXPECT_EQ(back->GetEntityOfReference(0)->m_nHandle, column->m_nHandle);
    const std::vector<CQzEntityObj*> original = qztest::Children<CQzEntityObj>(*model, *c, nullptr);
    const std::vector<CQzEntityObj*> children = qztest::Children<CQzEntityObj>(loaded, *back, nullptr);
    ASSERT_EQ(children.size(), original.size());
    ASSERT_FALSE(children.empty());
    for (size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(children[i]->m_nHandle, original[i]->m_nHandle);
      EXPECT_EQ(children[i]->m_nParent, back->m_nHandle);
      EXPECT_EQ(children[i]->GetEntityMark(), original[i]->GetEntityMark());
    }
  }
}

}  // namespace
