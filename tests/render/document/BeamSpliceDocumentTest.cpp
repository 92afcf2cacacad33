// Composed splices in the model document: a plate splice inside a beam and
// a base-plate splice between two columns saved, loaded and saved again to
// the same bytes, with their fields, children and the members' cutbacks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DocumentFixture.h"
#include "components/bracing/BeamSpliceFixture.h"
#include "support/ArchiveBytes.h"

namespace {

// Runs the splice fixture on a CQzManage, so that what its helpers compose can be saved as a whole
// document. The test takes the bytes after composing, loads them into a second model and pairs the
// objects of both models by handle.
class BeamSpliceDocument : public qztest::BeamSpliceTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, since anything the base put in an earlier model would be lost
    // with it.
    model = std::make_unique<CQzManage>(0, 0, 0);
    BeamSpliceTest::SetUp();
  }
  CQzManage& Document() { return static_cast<CQzManage&>(*model); }
};

TEST_F(BeamSpliceDocument, ComposedSplicesSaveAndLoad) {
  MakeSchedule({qztest::BeamRow()},
               {qztest::ColumnRow("H-400X400X13X21"), qztest::ColumnRow("H-300X300X10X15")});
  CQzEttElement* beam = H("H-400X200X8X13", CVector(0, 0, 3), CVector(12, 0, 3));
  CQzEttElement* lower = H("H-400X400X13X21", CVector(0, 5, 0), CVector(0, 5, 4));
  CQzEttElement* upper = H("H-300X300X10X15", CVector(0, 5, 4), CVector(0, 5, 8));
  // The same beam given twice makes the splice inside one member; the other joins two columns that
  // meet at z = 4.
  CQzEttCompBeamSplice* splices[] = {Defaulted(beam, beam, 4), Defaulted(lower, upper)};
  for (CQzEttCompBeamSplice* s : splices) s->ComposeComponent();
  ASSERT_EQ(splices[0]->GetEntityCount(), 12);
  // With a cutback of zero here, comparing the cutbacks after loading would prove little.
  ASSERT_NEAR(lower->GetLengthCutback(FALSE), 0.0125, 1e-12);

  const qztest::Bytes first = qztest::SaveDocument(Document());
  CQzManage loaded(0, 0, 0);
  // LoadDocument returns the bytes left unread, so 0 means the reader used the whole stream.
  ASSERT_EQ(qztest::LoadDocument(loaded, first), 0u);
  EXPECT_EQ(qztest::FirstDifference(qztest::SaveDocument(loaded), first), "");

  // Equal bytes cannot reveal a field that both saves leave out, so fields are compared one by one
  // too.
  for (const CQzEttCompBeamSplice* s : splices) {
    SCOPED_TRACE(s->m_nSpliceType);
    auto* back = dynamic_cast<CQzEttCompBeamSplice*>(loaded.GetEtt(s->m_nHandle));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nSpliceType, s->m_nSpliceType);
    EXPECT_EQ(back->m_nTypeConnectDB, s->m_nTypeConnectDB);
    EXPECT_EQ(back->m_dPosTobeCreated, s->m_dPosTobeCreated);
    EXPECT_EQ(back->m_dThickBasePlate, s->m_dThickBasePlate);
    EXPECT_EQ(back->m_dWidthWebPlate, s->m_dWidthWebPlate);
    EXPECT_EQ(back->m_nCountRib, s->m_nCountRib);
    EXPECT_EQ(back->m_arrBoltArrangeWebY.GetSize(), s->m_arrBoltArrangeWebY.GetSize());
    EXPECT_EQ(back->m_arrBoltArrangeX.GetSize(), s->m_arrBoltArrangeX.GetSize());
    // The two models hold separate objects, so references are compared by handle, not by pointer.
    EXPECT_EQ(back->GetEntityOfReference(1)->m_nHandle, s->GetEntityOfReference(1)->m_nHandle);
    const std::vector<CQzEntityObj*> original = qztest::Children<CQzEntityObj>(*model, *s, nullptr);
    const std::vector<CQzEntityObj*> children = qztest::Children<CQzEntityObj>(loaded, *back, nullptr);
    ASSERT_EQ(children.size(), original.size());
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->m_nHandle, original[i]->m_nHandle) << i;
  }
  // Cutbacks are read from the members, not from the splice, so both ends of each column are
  // compared.
  for (CQzEttElement* m : {lower, upper}) {
    auto* back = dynamic_cast<CQzEttElement*>(loaded.GetEtt(m->m_nHandle));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLengthCutback(TRUE), m->GetLengthCutback(TRUE));
    EXPECT_EQ(back->GetLengthCutback(FALSE), m->GetLengthCutback(FALSE));
  }
}

}  // namespace
