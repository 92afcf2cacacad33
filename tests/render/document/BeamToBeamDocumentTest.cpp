// Composed beam-to-beam connections in the model document: saved, loaded
// and saved again to the same bytes; the loaded children keep their parent
// and marks, and a loaded connection rebuilt gives the same children under
// new handles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "support/ArchiveBytes.h"
#include "support/BeamToBeamFixture.h"

namespace {

// Runs the beam-to-beam fixture on a CQzManage. The test compares the whole document before it
// rebuilds any connection, because a rebuild changes the loaded model; rebuilt children are then
// held against records taken from the loaded ones.
class BeamToBeamDocument : public qztest::BeamToBeamTest {
 protected:
  void SetUp() override {
    model = std::make_unique<CQzManage>(0, 0, 0);
    BeamToBeamTest::SetUp();
  }
  // The cast is unchecked and relies on SetUp having stored a CQzManage in model.
  CQzManage& Document() { return static_cast<CQzManage&>(*model); }
};

using qztest::RecordWithoutIdentity;

TEST_F(BeamToBeamDocument, ComposedConnectionsSaveLoadAndRebuild) {
  const CQzEttCompBtoB* placed[] = {Placed(girder, beam, 0), Placed(girder, Beam(CVector(3, -5, 4.05)), 2)};
  ASSERT_EQ(placed[1]->GetEntityCount(), 4) << "with its filler plate";
  const qztest::Bytes first = qztest::SaveDocument(Document());
  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(qztest::LoadDocument(loaded, first), 0u);
  const qztest::Bytes second = qztest::SaveDocument(loaded);
  EXPECT_EQ(qztest::FirstDifference(second, first), "");

  for (const CQzEttCompBtoB* c : placed) {
    SCOPED_TRACE(c->m_nSubType);
    auto* back = dynamic_cast<CQzEttCompBtoB*>(loaded.GetEtt(c->m_nHandle));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nSubType, c->m_nSubType);
    EXPECT_EQ(back->GetEntityOfReference(1)->m_nHandle, c->GetEntityOfReference(1)->m_nHandle);
    const std::vector<CQzEntityObj*> original = qztest::Children<CQzEntityObj>(*model, *c, nullptr);
    const std::vector<CQzEntityObj*> children = qztest::Children<CQzEntityObj>(loaded, *back, nullptr);
    ASSERT_EQ(children.size(), original.size());
    // Byte copies made before the children are deleted, so that their contents can still be
    // compared after the rebuild.
    std::vector<qztest::Bytes> records;
    for (size_t i = 0; i < children.size(); ++i) {
      // Children are matched by position, so a changed order fails as well as a changed child.
      EXPECT_EQ(children[i]->m_nHandle, original[i]->m_nHandle);
      EXPECT_EQ(children[i]->m_nParent, back->m_nHandle);
      EXPECT_EQ(children[i]->GetEntityMark(), original[i]->GetEntityMark());
      // Handle, GUID and index are blanked only while the record is written, then put back, so the
      // loaded child keeps its identity.
      records.push_back(RecordWithoutIdentity(*children[i]));
    }
    // With the loaded children gone, composing has to produce them again from what the loaded
    // connection holds.
    back->DeleteChildEtts(1);
    back->ComposeComponent();
    const std::vector<CQzEntityObj*> rebuilt = qztest::Children<CQzEntityObj>(loaded, *back, nullptr);
    ASSERT_EQ(rebuilt.size(), records.size());
    for (size_t i = 0; i < rebuilt.size(); ++i) {
      EXPECT_NE(rebuilt[i]->m_nHandle, children[i]->m_nHandle) << i;
      // New entities get their own handle, GUID and index; left in the record, these would make
      // matching children differ.
      EXPECT_EQ(qztest::FirstDifference(RecordWithoutIdentity(*rebuilt[i]), records[i]), "")
          << i << " " << rebuilt[i]->GetEntityMark();
    }
  }
}

}  // namespace
