// The document's foundation: AddFooting, its composition undone and redone
// through the view, and foundations saved and loaded with their children.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "components/base/QzEttCompFoundation.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/manager/QzHistory.h"
#include "platform/afx/MapEntries.h"
#include "support/HistoryReplay.h"
#include "support/ModelFingerprint.h"
#include "tests/render/document/DocumentFixture.h"
#include "tests/render/support/ViewHost.h"

namespace {

using qztest::Bytes;

// The entities a component lists, by handle; null for a handle that names
// nothing.
std::vector<CQzEntityObj*> Listed(const CQzEttManage& m, const CQzEttComponent& c) {
  std::vector<CQzEntityObj*> out;
  for (POSITION pos = c.GetEntityList().GetHeadPosition(); pos != nullptr;)
    out.push_back(m.GetEtt(qz::KeyHandle(c.GetEntityList().GetNext(pos))));
  return out;
}

int Count(const CQzEttManage& m, TYPE_ENTITY_OBJ kind) {
  int n = 0;
  for (auto [key, value] : qz::Entries(m.m_mapEtt)) n += static_cast<CQzEntityObj*>(value)->is(kind) ? 1 : 0;
  return n;
}

CQzEttCompFoundation* Foundation(const CQzEttManage& m, DWORD handle) {
  return dynamic_cast<CQzEttCompFoundation*>(m.GetEtt(handle));
}

// A foundation with a pedestal, its parameters set without history.
void SetParameters(CQzEttCompFoundation& f, const CVector& at) {
  f.m_vBasePoint = at;
  f.m_sFoundationName = "F-" + CString(std::to_string(static_cast<int>(at.x)).c_str());
  f.m_arrPosPedestal.Add(CVector(0.5, 0.5, 0));
  f.m_arrSizePedestal.Add(CDPoint(0.6, 0.6));
  f.m_arrTypePedestal.Add(new int32_t(CQzEttCompFoundation::PEDESTAL_RECTANGLE));
  f.m_arrHeightPedestal.Add(new double(1.0));
  f.m_arrAnglePedestal.Add(new double(15.0));
}

TEST(QzManageFooting, AddFootingMakesADefaultFoundationWithOneCreateRecord) {
  qztest::HostWindow window;
  auto* model = new CQzManage(0, 0, 0);
  auto view = qztest::OpenView(model, window);
  CQzEttCompFoundation* f = model->AddFooting();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(model->GetEtt(f->m_nHandle), f);
  EXPECT_EQ(f->m_pManage, model);
  EXPECT_EQ(std::string(f->GetPropName()), "Footing Component");
  EXPECT_EQ(f->m_nTypeFooting, CQzEttCompFoundation::FOOTING_RECTANGLE);
  EXPECT_EQ(f->GetEntityList().GetCount(), 0) << "not composed";
  ASSERT_EQ(model->m_arrHistory.GetSize(), 1);
  EXPECT_EQ(qztest::HistoryAt(*model, 0)->m_nAction, CQzHistory::ACTION_CREATE);
  EXPECT_EQ(qztest::HistoryAt(*model, 0)->m_nHandle, f->m_nHandle);
}

// One undo step for the foundation, one for each composition: undoing the
// second brings back the first children.
TEST(QzManageFooting, EachCompositionIsOneUndoStep) {
  qztest::HostWindow window;
  auto* model = new CQzManage(0, 0, 0);
  auto view = qztest::OpenView(model, window);
  const qztest::ModelFingerprint empty = qztest::Fingerprint(*model);
  CQzEttCompFoundation* f = model->AddFooting();
  const DWORD handle = f->m_nHandle;
  SetParameters(*f, CVector(4, 2, 0));
  const qztest::ModelFingerprint added = qztest::Fingerprint(*model);
  f->ComposeComponent(1);
  ASSERT_EQ(Listed(*model, *f).size(), 1u + 1u + 1u + 4u + 1u) << "pedestal, grout, footing, four piles, label";
  const qztest::ModelFingerprint first = qztest::Fingerprint(*model);
  const std::vector<CQzEntityObj*> firstChildren = Listed(*model, *f);

  view->OnUnDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), added);
  view->OnUnDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
  view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), added);
  view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), first);

  f = Foundation(*model, handle);
  ASSERT_NE(f, nullptr);
  f->m_bExistPile = FALSE;
  f->ComposeComponent(1);
  EXPECT_EQ(Listed(*model, *f).size(), 4u) << "without piles";
  const qztest::ModelFingerprint second = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  // The replay appends the children in the order it adds them back, the
  // last deleted first: the first children come back in reverse order.
  f = Foundation(*model, handle);
  std::vector<CQzEntityObj*> children = Listed(*model, *f);
  ASSERT_EQ(children.size(), firstChildren.size());
  EXPECT_TRUE(std::equal(children.begin(), children.end(), firstChildren.rbegin()));
  // In their first order, and with the pile flag (a parameter, set outside
  // the history) as it was, the model is the first composition's.
  f->Explode();
  for (CQzEntityObj* child : firstChildren) f->Implode(child);
  f->m_bExistPile = TRUE;
  EXPECT_EQ(qztest::Fingerprint(*model), first);
  f->m_bExistPile = FALSE;
  view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), second);
}

// The frame and two foundations through save, load, save, load, save: the
// last two documents are the same bytes. A label's record holds no handle:
// loaded, it is a free text with a new handle, the foundation's list names
// a handle that names nothing, and a new composition adds a second label.
TEST(QzManageFooting, FoundationsSurviveSaveAndLoadWithTheirChildren) {
  CQzManage source(0, 0, 0);
  qztest::AddFixtureMember(source);
  std::vector<DWORD> handles;
  for (const CVector& at : {CVector(0, 0, 0), CVector(6, 0, 3)}) {
    CQzEttCompFoundation* f = source.AddFooting();
    SetParameters(*f, at);
    f->ComposeComponent(0);
    handles.push_back(f->m_nHandle);
  }
  source.ClearHistory();
  const Bytes saved = qztest::SaveDocument(source);

  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(qztest::LoadDocument(loaded, saved), 0u);
  const Bytes resaved = qztest::SaveDocument(loaded);
  CQzManage again(0, 0, 0);
  ASSERT_EQ(qztest::LoadDocument(again, resaved), 0u);
  EXPECT_EQ(qztest::FirstDifference(qztest::SaveDocument(again), resaved), "");

  for (DWORD handle : handles) {
    SCOPED_TRACE(handle);
    const CQzEttCompFoundation* s = Foundation(source, handle);
    CQzEttCompFoundation* l = Foundation(loaded, handle);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->m_sFoundationName, s->m_sFoundationName);
    EXPECT_EQ(l->m_vBasePoint, s->m_vBasePoint);
    EXPECT_EQ(l->m_arrPosPedestal.GetSize(), 1);
    EXPECT_EQ(l->m_arrAnglePedestal.GetSize(), 1);
    EXPECT_DOUBLE_EQ(*static_cast<double*>(l->m_arrAnglePedestal[0]), 15.0);
    const std::vector<CQzEntityObj*> children = Listed(loaded, *l);
    ASSERT_EQ(children.size(), Listed(source, *s).size());
    EXPECT_EQ(children.back(), nullptr) << "the label's handle names nothing";
    for (size_t i = 0; i + 1 < children.size(); ++i) {
      ASSERT_NE(children[i], nullptr);
      EXPECT_EQ(children[i]->m_nParent, handle);
    }
  }
  EXPECT_EQ(Count(loaded, ENT_TEXT), 2) << "the labels came back as free texts";
  for (auto [key, value] : qz::Entries(loaded.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->is(ENT_TEXT)) {
      EXPECT_EQ(e->m_nParent, 0u);
    }
  }
  Foundation(loaded, handles[0])->ComposeComponent(0);
  EXPECT_EQ(Count(loaded, ENT_TEXT), 3) << "the old label stays beside the new one";
}

}  // namespace
