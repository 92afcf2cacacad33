// Composed style handrails in the model document: saved, loaded and saved
// again, rebuilt there, and a record of one style read as another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "components/handrail/QzEttCompHR001.h"
#include "components/handrail/QzEttCompHR004.h"
#include "components/style/VrkDataCenter.h"
#include "components/style/VrkManager.h"
#include "platform/afx/ArchiveException.h"
#include "platform/win/MessageBox.h"
#include "tests/render/document/DocumentFixture.h"
#include "tests/support/AccessFrame.h"
#include "tests/support/CatchException.h"

namespace {

using qztest::Bytes;

// Composes an HR001 and an HR004 handrail in one document and checks that they survive saving,
// loading and rebuilding, and that a record read under the wrong class name fails the load. The
// fixture builds the frame, adds the sections and composes both handrails, so each test starts
// from a finished source document. AddComposed puts the handrail in the document and gives it its
// type defaults and section names before composing, since composing works from those values.
template <class H>
H* AddComposed(CQzManage& model) {
  auto* h = new H(&model, qztest::AccessRunStart(), qztest::AccessRunEnd(), 1);
  model.AddEtt(h, 1, 1);
  h->SetTypeDefault();
  CStringArray names;
  for (const char* name : {"L50X50X5", "SGP 1 1/4", "FB50X6", "FB100X5", "L65X65X5"}) names.Add(name);
  h->CopySectionArray(names);
  CVrkManager(&model).CreateVrk(1, h);
  return h;
}

// Finds the object with the highest index of the kind. The kind and H must agree, or the cast
// gives null.
template <class H>
H* Find(CQzManage& model, TYPE_ENTITY_OBJ kind) {
  return dynamic_cast<H*>(model.GetObjectByIndex(kind, model.GetMaxIndex(kind)));
}

class HandrailStyleDocument : public testing::Test {
 protected:
  HandrailStyleDocument() {
    CVrkDataCenter& dc = *source.GetVrkDataCenter();
    qztest::BuildAccessFrame(source, dc, 0);
    // The same five names that AddComposed hands to each handrail; they must be in place before
    // the handrails are composed.
    qztest::AddStyleSections(dc, {"L50X50X5", "SGP 1 1/4", "FB50X6", "FB100X5", "L65X65X5"});
    a = AddComposed<CQzEttCompHR001>(source);
    a->m_nEndType = 4;
    // AddComposed has already composed the handrail with its default ends. The end type changed
    // after that, so it is composed again to make the children match.
    CVrkManager(&source).CreateVrk(0, a);
    d = AddComposed<CQzEttCompHR004>(source);
    d->m_nStartReturn = d->m_nEndReturn = 1;
    CVrkManager(&source).CreateVrk(0, d);
  }

  // Declared before the documents, so it is in place before the constructor composes anything and
  // outlives source.
  qz::MessageBoxScript boxes;
  CQzManage source{0, 0, 0};
  CQzEttCompHR001* a = nullptr;
  CQzEttCompHR004* d = nullptr;
};

TEST_F(HandrailStyleDocument, SavedLoadedRebuiltAndSavedAgain) {
  // Without children on the source side, the count comparisons at the end would hold for two empty
  // handrails.
  ASSERT_GT(a->GetEntityCount(), 0);
  ASSERT_GT(d->GetEntityCount(), 0);
  const Bytes saved = qztest::SaveDocument(source);
  CQzManage loaded(0, 0, 0);
  EXPECT_EQ(qztest::LoadDocument(loaded, saved), 0u);
  EXPECT_EQ(qztest::FirstDifference(qztest::SaveDocument(loaded), saved), "");
  auto* a2 = Find<CQzEttCompHR001>(loaded, ENT_COMPHR001);
  auto* d2 = Find<CQzEttCompHR004>(loaded, ENT_COMPHR004);
  ASSERT_NE(a2, nullptr);
  ASSERT_NE(d2, nullptr);
  // Checked before the rebuild, so the value comes from loading and not from composing.
  EXPECT_EQ(a2->m_bSectionResolved, 1);
  // Rebuilt there: the sections are looked up again.
  CVrkManager(&loaded).CreateVrk(0, a2);
  CVrkManager(&loaded).CreateVrk(0, d2);
  EXPECT_EQ(a2->GetEntityCount(), a->GetEntityCount());
  EXPECT_EQ(d2->GetEntityCount(), d->GetEntityCount());
  EXPECT_NEAR(d2->m_TextInfo.top_rail_length, d->m_TextInfo.top_rail_length, 1e-12);
  // Covers the fixture's composing as well as the load and the rebuild, as the script exists from
  // the start of the test.
  EXPECT_TRUE(boxes.Texts().empty());
}

// An HR-D record under the HR-A class name: the style's message, and the
// load fails naming the record, with nothing kept.
TEST_F(HandrailStyleDocument, ARecordOfAnotherStyleFailsTheLoad) {
  Bytes saved = qztest::SaveDocument(source);
  const std::string from = "CQzEttCompHR004";
  const std::string to = "CQzEttCompHR001";
  auto at = std::search(saved.begin(), saved.end(), from.begin(), from.end());
  ASSERT_NE(at, saved.end());
  // Both names have 15 characters, so the new one overwrites the old in place and the rest of the
  // bytes keep their positions. A name of another length would damage the stream and fail the load
  // for a different reason.
  std::copy(to.begin(), to.end(), at);
  CQzManage loaded(0, 0, 0);
  auto e = qztest::CatchException<CArchiveException>([&] { qztest::LoadDocument(loaded, saved); });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CArchiveException::badSchema);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Not HR001 type!"});
  // The report is kept by the document, so it can still be read after the exception has left
  // LoadDocument.
  const std::string report(loaded.GetLoadReport());
  EXPECT_NE(report.find("CQzEttCompHR001"), std::string::npos) << report;
  EXPECT_NE(report.find("record "), std::string::npos) << report;
  EXPECT_EQ(loaded.GetCountAllEtt(), 0);
}

}  // namespace
