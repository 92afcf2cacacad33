// A composed handrail in the model document: saved, loaded into a new
// document and saved again, and rebuilt there.
#include <gtest/gtest.h>

#include <vector>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/VrkDataCenter.h"
#include "frame/member/QzEttElement.h"
#include "tests/render/document/DocumentFixture.h"
#include "tests/support/AccessFrame.h"

namespace {

using qztest::Bytes;

std::vector<CQzEttElement*> Posts(CQzManage& model, CQzEttCompHandrail& h) {
  std::vector<CQzEttElement*> out;
  for (POSITION pos = h.GetEntityList().GetHeadPosition(); pos != nullptr;) {
    const auto handle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(h.GetEntityList().GetNext(pos)));
    if (CQzEttElement* m = qz::AsMember(model.GetEtt(handle)))
      if (m->GetEntityMark() == "HANDRAIL/POST") out.push_back(m);
  }
  return out;
}

CQzEttCompHandrail* TheHandrail(CQzManage& model) {
  const LONG last = model.GetMaxIndex(ENT_COMPHANDRAIL);
  return dynamic_cast<CQzEttCompHandrail*>(model.GetObjectByIndex(ENT_COMPHANDRAIL, last));
}

std::vector<CVector> Bottoms(const std::vector<CQzEttElement*>& posts) {
  std::vector<CVector> out;
  for (CQzEttElement* m : posts) out.push_back(m->GetPosStt(FALSE, FALSE));
  return out;
}

TEST(HandrailDocument, SavedLoadedAndSavedAgainTheBytesAreEqual) {
  CQzManage source(0, 0, 0);
  CVrkDataCenter& dc = *source.GetVrkDataCenter();
  qztest::BuildAccessFrame(source, dc, 0);
  dc.HR_Build_Handrail(0, qztest::AccessRunStart(), qztest::AccessRunEnd(), CVector());
  CQzEttCompHandrail* h = TheHandrail(source);
  ASSERT_NE(h, nullptr);
  const std::vector<CVector> built = Bottoms(Posts(source, *h));
  ASSERT_FALSE(built.empty());
  const Bytes saved = qztest::SaveDocument(source);

  CQzManage loaded(0, 0, 0);
  CVrkDataCenter& dc2 = *loaded.GetVrkDataCenter();
  // Another current list: the names stored as set are kept.
  dc2.AddCurCompSectionData(0, "Post", "L100X100X10");
  EXPECT_EQ(qztest::LoadDocument(loaded, saved), 0u);
  EXPECT_EQ(qztest::FirstDifference(qztest::SaveDocument(loaded), saved), "");
  EXPECT_EQ(dc2.m_nCurWorkingComponentType, 0);
  EXPECT_EQ(loaded.m_arrSection.GetSize(), source.m_arrSection.GetSize()) << "reading adds no section";
  CQzEttCompHandrail* back = TheHandrail(loaded);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_strSectionName[1], "L50X50X5");
  ASSERT_NE(back->m_pSecPost, nullptr);
  const std::vector<CQzEttElement*> posts = Posts(loaded, *back);
  EXPECT_EQ(Bottoms(posts).size(), built.size());

  // A rebuild there gives the same posts.
  dc2.m_cVrkDefault.SetMyDefault();
  dc2.CopyVrkDefaultInfoToVrkCurInfo();
  dc2.SetCurWorkingVrkComponent(back, 1);
  dc2.BuildCurVrk(0);
  const std::vector<CVector> rebuilt = Bottoms(Posts(loaded, *back));
  ASSERT_EQ(rebuilt.size(), built.size());
  for (size_t i = 0; i < built.size(); ++i) EXPECT_NEAR((rebuilt[i] - built[i]).GetLength(), 0, 1e-12) << i;
}

}  // namespace
