// A composed clip-angle connection in the model document: saved, loaded and
// saved again to the same bytes; the loaded connection has no sections and
// rebuilds only the cutback until they are set, then the same children.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DocumentFixture.h"
#include "support/ArchiveBytes.h"
#include "support/ClipAngleFixture.h"

namespace {

// Runs the clip-angle fixture on a CQzManage. The loaded connection is composed twice, first
// without sections and then with them, and the second result is compared with the children that
// came from the document.
class ClipAngleDocument : public qztest::ClipAngleTest {
 protected:
  void SetUp() override {
    model = std::make_unique<CQzManage>(0, 0, 0);
    ClipAngleTest::SetUp();
  }
  CQzManage& Document() { return static_cast<CQzManage&>(*model); }
};

TEST_F(ClipAngleDocument, AComposedClipSavesLoadsAndRebuildsOnceItsSectionsAreSet) {
  CQzEttCompClipBase* c = Defaulted(column, beam);
  // Both options are set before composing, as the count of 8 below depends on them.
  c->SetIsNearMid(1);
  c->SetIsTopMid(1);
  c->ComposeComponent();
  ASSERT_EQ(c->GetEntityCount(), 8);
  const qztest::Bytes first = qztest::SaveDocument(Document());
  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(qztest::LoadDocument(loaded, first), 0u);
  EXPECT_EQ(qztest::FirstDifference(qztest::SaveDocument(loaded), first), "");

  auto* back = dynamic_cast<CQzEttCompClipBase*>(loaded.GetEtt(c->m_nHandle));
  ASSERT_NE(back, nullptr);
  // The section pointers do not come back with the document, while an option such as IsNearMid
  // does.
  EXPECT_EQ(back->GetSecAtWeb(), nullptr);
  EXPECT_EQ(back->GetSecAtFlange(), nullptr);
  EXPECT_EQ(back->IsNearMid(), 1);
  const std::vector<CQzEntityObj*> children = qztest::Children<CQzEntityObj>(loaded, *back, nullptr);
  ASSERT_EQ(children.size(), 8u);
  // Taken while the loaded children still exist; the rebuilt ones are compared with these bytes.
  std::vector<qztest::Bytes> records;
  for (CQzEntityObj* child : children) {
    EXPECT_EQ(child->m_nParent, back->m_nHandle);
    records.push_back(qztest::RecordWithoutIdentity(*child));
  }
  // The cutback is checked on the loaded model's own beam, not on the fixture's.
  CQzEttElement* loadedBeam = qz::AsMember(back->GetEntityOfReference(1));
  ASSERT_NE(loadedBeam, nullptr);
  back->DeleteChildEtts(1);
  back->ComposeComponent();
  EXPECT_EQ(back->GetEntityCount(), 0) << "without sections only the cutback";
  EXPECT_NEAR(loadedBeam->GetLengthCutback(TRUE), 0.005, 1e-15);

  // Looked up in the loaded model, so the connection does not point to a section owned by the
  // first one.
  CQzSection* angle = loaded.GetSectionBySectionName("L150X100X9");
  ASSERT_NE(angle, nullptr);
  back->SetSecAtWeb(angle);
  back->SetSecAtFlange(angle);
  // No deletion is needed before this second composing, since the one without sections left no
  // children.
  back->ComposeComponent();
  const std::vector<CQzEntityObj*> rebuilt = qztest::Children<CQzEntityObj>(loaded, *back, nullptr);
  ASSERT_EQ(rebuilt.size(), records.size());
  for (size_t i = 0; i < rebuilt.size(); ++i) {
    EXPECT_EQ(qztest::FirstDifference(qztest::RecordWithoutIdentity(*rebuilt[i]), records[i]), "")
        << i << " " << rebuilt[i]->GetEntityMark();
  }
}

}  // namespace
