// Rebuilding style components: the data centre's rebuild of its current
// component and the style builder, their undo records and display lists,
// and a current component that the model no longer holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StyleModelFixture.h"
#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/SetMultiHRPieceInfo.h"
#include "components/style/VrkManager.h"
#include "frame/manager/QzHistory.h"
#include "support/CountedEntity.h"

namespace {

using qztest::CountedEntity;

// A child plate that counts the rebuilds of its display lists.
class Plate : public CountedEntity {
 public:
  Plate() : CountedEntity(ENT_PLATE) {}
  // Counts before forwarding to the base, so Lists() can tell a rebuilt plate from one that was
  // only attached.
  void RecreateCallList(LONG view) override {
    ++lists;
    CountedEntity::RecreateCallList(view);
  }
  int lists = 0;
};

// A component whose composition adds two plates.
class TwoPlates : public CQzEttComponent {
 public:
  explicit TwoPlates(CQzEttManage* m) : CQzEttComponent(m) {}
  // The history flag goes straight to AttachEtt, so a composition with history leaves two creation
  // records. Plates from an earlier composition are not removed here. A rebuild has to delete them
  // first, or the component would end up with four.
  void ComposeComponent(int history) override {
    ++composed;
    for (int i = 0; i < 2; ++i) AttachEtt(new Plate, history, 1);
  }
  void RefreshAll() override { ++refreshed; }
  // Answers from a plain field so that a test can make the component fail the kind check without
  // needing a second class.
  BOOL IsComponent() const override { return component; }

  int composed = 0;
  int refreshed = 0;
  BOOL component = TRUE;
};

// The cast is unchecked and nothing tests the index, so callers keep i between 0 and GetSize() -
// 1.
CQzHistory* At(const CQzEttManage& m, int i) { return static_cast<CQzHistory*>(m.m_arrHistory.GetAt(i)); }

// Each record: its action ('D' delete, 'C' create) and its group flags
// ('.' none, 'S' start, 'E' end, 'B' both).
std::string Records(const CQzEttManage& m) {
  // Each record adds three characters, the last a space, so expected strings end in a space as
  // well. Two single deletions followed by a group of two creations read "D. D. CS CE ".
  std::string s;
  for (int i = 0; i < m.m_arrHistory.GetSize(); ++i) {
    const CQzHistory* r = At(m, i);
    s += r->m_nAction == CQzHistory::ACTION_DELETE ? 'D' : r->m_nAction == CQzHistory::ACTION_CREATE ? 'C' : '?';
    s += r->m_bStart ? (r->m_bEnd ? 'B' : 'S') : (r->m_bEnd ? 'E' : '.');
    s += ' ';
  }
  return s;
}

// The render window's undo walk over groups, as far as create and delete
// records go.
int Undo(CQzEttManage& m) {
  // Counts the records taken back by this one call. The walk starts at m_nHistoryIndex and leaves
  // it at the next older group, so repeated calls step further back.
  int n = 0;
  while (m.m_nHistoryIndex >= 0) {
    CQzHistory* r = At(m, m.m_nHistoryIndex);
    if (r->m_nAction == CQzHistory::ACTION_DELETE && r->m_pEtt != nullptr) {
      // The entity goes back into the model before the record lets go of it, because m_pEtt is
      // still needed for the call. History 0 keeps the undo itself from adding records to the list
      // being walked.
      m.AddEtt(r->m_pEtt, 0, 1);
      r->LetGoEtt();
    }
    if (r->m_nAction == CQzHistory::ACTION_CREATE) {
      // A creation record is resolved by handle, and one whose entity is no longer in the model is
      // passed over but still counted.
      if (CQzEntityObj* e = m.GetEtt(r->m_nHandle)) {
        // The last argument is 0 here, unlike the freeing delete further down: the object must
        // outlive its removal because the record takes hold of it next.
        m.DeleteEtt(e, 0, 0, 0);
        r->HoldEtt(e);
      }
    }
    // Moves on before either break, so the next call starts at an untouched record.
    --m.m_nHistoryIndex;
    // Walking backwards, a group is met at its end flag first. A newest record without that flag
    // stands alone and stops the walk after one step; otherwise it runs on to the start flag. For
    // "D. D. CS CE " three calls return 2, 1 and 1.
    if (++n == 1 && !r->m_bEnd) break;
    if (r->m_bStart) break;
  }
  return n;
}

// Collects handles, not pointers, so that a test can still ask the model about children a rebuild
// has deleted.
std::vector<DWORD> Children(const CQzEttComponent& c) {
  std::vector<DWORD> handles;
  for (POSITION pos = c.GetEntityList().GetHeadPosition(); pos != nullptr;)
    handles.push_back(qz::KeyHandle(c.GetEntityList().GetNext(pos)));
  return handles;
}

// Handles that no longer lead to a Plate add nothing, so a sum of 0 means "not rebuilt" only while
// the plates are still in the model.
int Lists(CQzEttManage& m, const std::vector<DWORD>& handles) {
  int n = 0;
  for (DWORD h : handles)
    if (auto* p = dynamic_cast<Plate*>(m.GetEtt(h))) n += p->lists;
  return n;
}

class BuildTest : public qztest::StyleModelTest {
 protected:
  // Added with history 0, so the record strings in the tests hold only what the build itself
  // wrote.
  TwoPlates* NewComponent() {
    auto* c = new TwoPlates(model.get());
    model->AddEtt(c, 0, 0);
    return c;
  }
};

TEST_F(BuildTest, ARebuildDeletesStepByStepAndGroupsTheNewChildren) {
  TwoPlates* c = NewComponent();
  dc->SetCurWorkingVrkComponent(c, 1);
  dc->BuildCurVrk(1);
  const std::vector<DWORD> old = Children(*c);
  ASSERT_EQ(old.size(), 2u);
  EXPECT_EQ(Lists(*model, old), 0) << "a new component's lists are the caller's";
  EXPECT_EQ(c->refreshed, 1) << "derived data before the first compose too";
  // Drops the records of the first build; the string below then shows the rebuild alone.
  model->ClearHistory();

  dc->BuildCurVrk(0);
  const std::vector<DWORD> fresh = Children(*c);
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_EQ(c->composed, 2);
  EXPECT_EQ(Lists(*model, fresh), 2) << "a rebuild rebuilds the children's lists";
  // The old children go as two ungrouped deletions, each its own undo step, while the new ones
  // form one group.
  EXPECT_EQ(Records(*model), "D. D. CS CE ");
  EXPECT_EQ(model->m_nHistoryNest, 0);
  for (DWORD h : old) EXPECT_EQ(model->GetEtt(h), nullptr);

  // The first undo removes both new plates but brings no old one back. Those return one at a time
  // with the next two calls.
  EXPECT_EQ(Undo(*model), 2);
  for (DWORD h : fresh) EXPECT_EQ(model->GetEtt(h), nullptr);
  for (DWORD h : old) EXPECT_EQ(model->GetEtt(h), nullptr);
  EXPECT_EQ(Undo(*model), 1);
  EXPECT_EQ(Undo(*model), 1);
  for (DWORD h : old) EXPECT_NE(model->GetEtt(h), nullptr);
}

TEST_F(BuildTest, TheStyleBuilderFollowsTheSameOrder) {
  CVrkManager builder(model.get());
  TwoPlates* c = NewComponent();
  builder.CreateVrk(1, c);
  const std::vector<DWORD> old = Children(*c);
  // Here the builder differs from the data centre, which refreshes derived data even before a
  // first composition.
  EXPECT_EQ(c->refreshed, 0);
  EXPECT_EQ(Lists(*model, old), 0);
  EXPECT_EQ(Records(*model), "CS CE ");
  model->ClearHistory();

  builder.CreateVrk(0, c);
  EXPECT_EQ(c->refreshed, 1);
  EXPECT_EQ(Lists(*model, Children(*c)), 2);
  EXPECT_EQ(Records(*model), "D. D. CS CE ");
  for (DWORD h : old) EXPECT_EQ(model->GetEtt(h), nullptr);

  // Without a model manager nothing happens.
  CVrkManager alone;
  // The count stays at the 2 reached above, whichever flag is passed.
  alone.CreateVrk(0, c);
  alone.CreateVrk(1, c);
  EXPECT_EQ(c->composed, 2);
  EXPECT_NE(alone.m_pMultiHRPiece, nullptr);
}

TEST_F(BuildTest, RebuildMessages) {
  const struct {
    bool current;
    BOOL component;
    int flag;
    const char* box;
  } cases[] = {{false, TRUE, 1, "An Vrk object has not been created!"},
               {false, TRUE, 0, "No Vrk object has been selected!"},
               {true, FALSE, 0, "Unknown component!!!"}};
  for (const auto& c : cases) {
    // A script for each case collects only that case's boxes, so one message cannot hide behind an
    // earlier one.
    qz::MessageBoxScript local;
    TwoPlates* component = NewComponent();
    component->component = c.component;
    // The first two cases leave no current component and differ only in the build flag, which
    // selects the wording. The third has one, but its IsComponent() answers FALSE.
    dc->SetCurWorkingVrkComponent(c.current ? component : nullptr, 1);
    dc->BuildCurVrk(c.flag);
    EXPECT_EQ(local.Texts(), std::vector<std::string>{c.box});
    // The refusal comes before any work: nothing is composed and no record is written.
    EXPECT_EQ(component->composed, 0);
    EXPECT_EQ(model->m_arrHistory.GetSize(), 0);
  }
}

TEST_F(BuildTest, ADeletedCurrentComponentReadsAsNone) {
  dc->m_cVrkDefault.SetMyDefaultCompSection();
  auto* h = new CQzEttCompHandrail(model.get(), CVector(), CVector(2, 0, 0), 0);
  model->AddEtt(h, 0, 0);
  h->m_bSectionNameSet = 1;
  h->m_strSectionName[0] = "OWN";
  dc->SetCurWorkingVrkComponent(h, 1);
  ASSERT_EQ(std::string(dc->GetComponentSectionName(0, "Top Rail")), "OWN");

  // From here h dangles, so the test only asks the data centre and never touches the handrail
  // again.
  ASSERT_EQ(model->DeleteEtt(h, 0, 0, 1), 1);  // freed
  EXPECT_EQ(dc->GetCurWorkingVrkComponent(), nullptr);
  dc->BuildCurVrk(0);
  dc->UpdateVrkVarInfo();
  dc->HR_Build_Handrail(1, CVector(), CVector(), CVector());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"No Vrk object has been selected!", "Currently nothing selected or created!",
                                               "There is no Vrk Component you have selected!!!"}));
  // With the component gone, its own name "OWN" no longer answers and the lookup falls back to the
  // defaults map.
  EXPECT_EQ(std::string(dc->GetComponentSectionName(0, "Top Rail")), "SGP 1 1/4");
}

TEST_F(BuildTest, AComponentTakenOutByAnUndoReadsAsNone) {
  TwoPlates* c = new TwoPlates(model.get());
  // History 1 this time: the undo below needs a creation record to take back.
  model->AddEtt(c, 1, 0);
  dc->SetCurWorkingVrkComponent(c, 1);
  EXPECT_EQ(Undo(*model), 1);  // the creation taken back: the record holds it
  EXPECT_EQ(dc->GetCurWorkingVrkComponent(), nullptr);
  dc->BuildCurVrk(1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"An Vrk object has not been created!"});
  EXPECT_EQ(c->composed, 0);
}

}  // namespace
