/*
 * Drives the model through adding, replacing, deleting and emptying, and checks after each that
 * its separate records of an entity agree: handle map, index lookup per kind, blocks, tree,
 * selection and highlight. AddEtt makes the model the owner of a heap entity. DeleteEtt then frees
 * it, hands it back to the caller or leaves it to an undo record, depending on its arguments,
 * while RemoveAllData frees what is still held. The fixture destroys the model before comparing
 * the number of live test entities, so a test that takes an entity out must delete it or add it
 * again.
 */
#include "frame/manager/QzEttManage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzBlockManager.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Uuid.h"
#include "support/CountedEntity.h"

namespace {

using qztest::CountedEntity;

// A model without catalogue and fonts that checks, when it goes, that every
// test entity was freed exactly once.
class ModelTest : public testing::Test {
 protected:
  // Live() counts across the whole process, so the test compares with this starting value and not
  // with zero.
  void SetUp() override { m_nLiveBefore = CountedEntity::Live(); }
  void TearDown() override {
    // The model has to go first: entities a test leaves in it are freed here, and counting earlier
    // would report them as leaks.
    model.reset();
    EXPECT_EQ(CountedEntity::Live(), m_nLiveBefore);
  }

  // An index of -1 lets the model choose the number; another value is a request that AddEtt may
  // change. The model owns the returned entity, so the pointer is good only until the model
  // deletes it.
  CountedEntity* Add(TYPE_ENTITY_OBJ kind = ENT_ELEMENT, LONG index = -1) {
    CountedEntity* e = new CountedEntity(kind, index);
    model->AddEtt(e, 0, 0);
    return e;
  }

  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
  int m_nLiveBefore = 0;
};

// The largest index of a kind as a walk of the whole handle map finds it.
LONG MaxIndexByWalk(const CQzEttManage& m, LONG kind) {
  // Starts at -1 because GetMaxIndex answers that for a kind without entities. The walk reads only
  // the entities' own fields, so it can expose a maximum that has gone stale.
  LONG best = -1;
  for (auto [handle, value] : qz::Entries(m.m_mapEtt)) {
    const CQzEntityObj* e = static_cast<const CQzEntityObj*>(value);
    if (e->m_nEttType == kind && e->m_nIndex > best) best = e->m_nIndex;
  }
  return best;
}

TEST_F(ModelTest, NewModelDefaults) {
  CQzEttManage& m = *model;
  std::vector<int> on;
  // Collecting the options that are on into a list makes a failure show which index changed, not
  // just that one did.
  for (LONG i = 0; i < 35; ++i) {
    if (m.IsOption(i) != 0) on.push_back(static_cast<int>(i));
  }
  EXPECT_EQ(on, (std::vector<int>{4, 5, 6, 12, 13, 14, 16, 17, 18, 19, 22, 23, 26, 29, 32, 33}));
  // The counter holds the last handle given, not the next one: the first entity gets 0x11110001.
  EXPECT_EQ(m.m_nHandleCounter, 0x11110000u);
  EXPECT_EQ(m.m_sProjectName, "Tolvan Project");
  EXPECT_EQ(m.m_TreeRoot.GetName(), "Tolvan Project");
  // This is 0.7 as a float widened to double. The comparison is exact, so writing 0.7 here would
  // fail.
  EXPECT_EQ(m.m_vColorDefault.x, 0.699999988079071);
  EXPECT_EQ(std::vector<LONG>(m.m_nSettings12, m.m_nSettings12 + 16),
            (std::vector<LONG>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0}));
  EXPECT_EQ(m.m_pRenderWndData, nullptr);
  EXPECT_TRUE(m.GetColorGirder() == CVector(0.91, 0.64, 0.0));
  EXPECT_TRUE(m.GetColorCantilever() == CVector(0.08, 0.66, 0.9));
  EXPECT_EQ(m.m_nHistoryIndex, -1);
  EXPECT_TRUE(m.IsEmptyUndo() && m.IsEmptyRedo());
  EXPECT_FALSE(m.m_bUseWildCards);  // no application object
  for (const CQzEttManage::_3DVIEW_OPTION_& v : m.m_View) {
    EXPECT_EQ(v.m_nDepthState, 2);
    EXPECT_EQ(v.m_rangeModel.m_pManage, &m);
    EXPECT_EQ(v.m_rangeZoom.m_pManage, &m);
  }
}

TEST(ModelProfile, WildCardsFlagIsTheProfileTextOne) {
  for (const char* text : {"1", "0", "11"}) {
    // The application object must exist before the model, because the flag is read from the
    // profile while the model is constructed.
    CWinApp app;
    app.WriteProfileString("Settings\\Connection", "UseWildCards", text);
    CQzEttManage m(0, 0);
    // Only the exact text "1" switches the flag on; "11" would slip through a check of the first
    // character or for a nonzero number.
    EXPECT_EQ(m.m_bUseWildCards, std::string(text) == "1" ? TRUE : FALSE) << text;
  }
}

TEST_F(ModelTest, HandlesCountFromTheStartAgainAfterEmptying) {
  CountedEntity* a = Add();
  CountedEntity* b = Add();
  EXPECT_EQ(a->m_nHandle, 0x11110001u);
  EXPECT_EQ(b->m_nHandle, 0x11110002u);
  // A handle taken by an entity read from a file is skipped.
  CountedEntity* read = new CountedEntity;
  // A handle that is already set survives AddEtt. The counter stands at 0x11110002 here, so its
  // next candidate, 0x11110003, is taken and the following entity gets 0x11110004.
  read->m_nHandle = 0x11110003;
  model->AddEtt(read, 0, 0);
  EXPECT_EQ(read->m_nHandle, 0x11110003u);
  EXPECT_EQ(Add()->m_nHandle, 0x11110004u);
  EXPECT_EQ(model->GetEtt(0x11110003), read);
  EXPECT_EQ(model->GetEtt(0), nullptr);
  EXPECT_EQ(model->GetEtt(0x22220000), nullptr);

  // Emptying also resets the counter, so handles are given out again: a handle remembered from
  // before may later name a different entity.
  model->RemoveAllData(1);
  EXPECT_EQ(model->GetCountAllEtt(), 0);
  EXPECT_EQ(Add()->m_nHandle, 0x11110001u);
}

TEST_F(ModelTest, HandleCounterNearTheTopWrapsPastZero) {
  // The next handle is the counter plus one: 0xFFFFFFFE gives 0xFFFFFFFF, and the one after that
  // wraps to 0, which is skipped in favour of 1.
  model->m_nHandleCounter = 0xFFFFFFFEu;
  EXPECT_EQ(Add()->m_nHandle, 0xFFFFFFFFu);
  EXPECT_EQ(Add()->m_nHandle, 1u);  // 0 is "no entity"
  model->m_nHandleCounter = 0xFFFFFFFFu;
  // With argument 0 the map is not consulted: 1 is returned although the second entity above
  // already has it. Argument 1 asks for a handle that is free.
  EXPECT_EQ(model->CreateEttUniqHandle(0), 1u);
  model->m_nHandleCounter = 0xFFFFFFFFu;
  EXPECT_EQ(model->CreateEttUniqHandle(1), 2u);  // 1 is taken
}

TEST_F(ModelTest, IndexRules) {
  struct Step {
    TYPE_ENTITY_OBJ kind;
    LONG wanted;
    LONG got;
  };
  // The order of the rows matters, since each meets the indexes left by those before it. With 1, 2
  // and 7 in use, a request for 1 passes 2 and gets 3; the next -1 gives 7 + 1 = 8 and does not
  // fill the gap at 4.
  const Step steps[] = {
      {ENT_JOINT, -1, 1},   // the first of a kind with -1
      {ENT_JOINT, -1, 2},   // then the largest plus one
      {ENT_JOINT, 7, 7},    // a free index is kept
      {ENT_JOINT, 1, 3},    // a taken one moves to the next free one above it
      {ENT_JOINT, -1, 8},   // -1 follows the largest
      {ENT_PLATE, 2, 2},    // kinds count apart
      {ENT_PLATE, -1, 3},
      {ENT_NONE, 0, 0},     // kind 0 has a map too
  };
  for (const Step& s : steps) {
    CountedEntity* e = Add(s.kind, s.wanted);
    EXPECT_EQ(e->m_nIndex, s.got) << s.kind << " " << s.wanted;
    // The lookup uses the index that was granted, not the one requested, so the entity must be
    // filed after its number is settled.
    EXPECT_EQ(model->GetObjectByIndex(s.kind, s.got), e);
  }
  EXPECT_EQ(model->GetCount(ENT_JOINT), 5);
  EXPECT_EQ(model->GetMaxIndex(ENT_JOINT), 8);
  EXPECT_EQ(model->GetMaxIndex(ENT_GRIDINFO), -1);
  // The probe lives on the stack and must not be added to the model, which would try to free it.
  // Asking for its index leaves the model as it was. An empty kind starts at 1, although its
  // maximum of -1 plus one would be 0.
  CountedEntity probe(ENT_GRIDINFO, -1);
  EXPECT_EQ(model->GetIndexNotDuplicated(&probe), 1);

  // Kinds outside the 86 maps find nothing.
  for (LONG kind : {-1, 86, 1000}) {
    EXPECT_EQ(model->GetObjectByIndex(kind, 1), nullptr);
    EXPECT_EQ(model->GetCount(static_cast<TYPE_ENTITY_OBJ>(kind)), 0);
    EXPECT_EQ(model->GetMaxIndex(static_cast<TYPE_ENTITY_OBJ>(kind)), -1);
  }
}

TEST_F(ModelTest, AddFillsGuidBlockTreeAndFlags) {
  // Both model settings are read when an entity is added, so they have to be set before AddEtt.
  model->m_sDefaultBlockName = "IMPORT";
  model->m_bNoShade = TRUE;
  CountedEntity* e = new CountedEntity;
  CountedEntity* named = new CountedEntity;
  named->m_sBlockName = "B";
  // Values already present, as on an entity read from a file, must survive the add; only empty
  // ones are filled in.
  named->m_sGUID = "keep";
  model->AddEtt(e, 0, 0);
  model->AddEtt(named, 0, 0);
  EXPECT_EQ(e->m_pManage, model.get());
  EXPECT_TRUE(e->m_bNew);
  EXPECT_FALSE(e->m_bShade);
  EXPECT_EQ(e->m_sBlockName, "IMPORT");
  EXPECT_EQ(named->m_sBlockName, "B");
  EXPECT_EQ(named->m_sGUID, "keep");
  // 32 hexadecimal digits and 4 hyphens, without braces.
  EXPECT_EQ(e->m_sGUID.GetLength(), 36);
  EXPECT_TRUE(model->m_pBlockManager->FindABlock("IMPORT")->IsExist(e));
  EXPECT_TRUE(model->m_pBlockManager->FindABlock("B")->IsExist(named));
  EXPECT_EQ(model->m_pBlockManager->m_arrBlockName.GetSize(), 2);
  // Filed under the default tree path: the root's child with the empty name.
  CQzEntityObjTreeItem* item = model->m_TreeRoot.GetChildItem("");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetObjectList().GetCount(), 2);

  // Adding it again changes nothing.
  model->AddEtt(e, 0, 0);
  EXPECT_EQ(model->GetCountAllEtt(), 2);
  EXPECT_EQ(item->GetObjectList().GetCount(), 2);
}

TEST_F(ModelTest, GuidTextsAreUpperCaseAndUnique) {
  std::set<std::string> seen;
  for (int i = 0; i < 10000; ++i) {
    const CString& guid = Add()->m_sGUID;
    ASSERT_EQ(guid.GetLength(), 36);
    for (int c = 0; c < guid.GetLength(); ++c) {
      const char ch = guid[c];
      ASSERT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || ch == '-') << guid.GetString();
    }
    seen.insert(guid.GetString());
  }
  EXPECT_EQ(seen.size(), 10000u);

  // A UUID made without the OS source (local only) is still taken.
  qz::SetUuidOsSourceBroken(true);
  CountedEntity* local = Add();
  // The switch is global, so it is set back at once to give later code the normal source again.
  qz::SetUuidOsSourceBroken(false);
  EXPECT_EQ(local->m_sGUID.GetLength(), 36);  // a local-only UUID still counts
}

// Judges the state of the model inside the message handler, because by the time DeleteEtt returns
// the entity has left the maps and may be freed. The model pointer must be set before the first
// delete message arrives.
class RecordingWnd : public CWnd {
 public:
  CQzEttManage* model = nullptr;
  std::vector<std::pair<CQzEntityObj*, bool>> got;  // the entity, and whether it was still found

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ENTITY_DELETING) {
      CQzEntityObj* e = reinterpret_cast<CQzEntityObj*>(wParam);
      // Only the verdict is stored. It requires the entity to be reachable by handle and by kind
      // and index at this moment, and lParam to be zero.
      got.emplace_back(e, model->GetEtt(e->m_nHandle) == e &&
                              model->GetObjectByIndex(e->m_nEttType, e->m_nIndex) == e && lParam == 0);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(ModelTest, MainWindowHearsOfTheDeleteWhileTheEntityIsStillThere) {
  RecordingWnd main;
  main.model = model.get();
  CWinApp app;
  ASSERT_TRUE(main.Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));
  // The model reaches the window through the application object, so this link must be in place
  // before the delete.
  app.m_pMainWnd = &main;

  CountedEntity* e = Add(ENT_PLATE);
  e->SetSelection(1);
  // Copied now because the delete below frees the entity; afterwards its pointer is only compared,
  // not followed.
  const DWORD handle = e->m_nHandle;
  ASSERT_EQ(model->DeleteEtt(e, 0, 0, 1), 1);
  ASSERT_EQ(main.got.size(), 1u);
  EXPECT_EQ(main.got[0].first, e);
  EXPECT_TRUE(main.got[0].second);
  EXPECT_EQ(model->GetEtt(handle), nullptr);
  EXPECT_EQ(model->GetObjectByIndex(ENT_PLATE, 1), nullptr);
  EXPECT_EQ(model->m_mapSelection.GetCount(), 0);
  app.m_pMainWnd = nullptr;
}

TEST_F(ModelTest, DeleteWithoutHistoryFreesOrLeavesTheEntityToTheCaller) {
  CountedEntity* freed = Add();
  CountedEntity* kept = Add(ENT_JOINT);
  kept->SetSelection(1);
  kept->m_bHighlight = TRUE;
  // The highlight is set up by hand in both places that hold it, the entity's flag and the model's
  // map, because the delete has to clear both.
  model->m_mapHighlight.SetAt(kept, kept);
  const int live = CountedEntity::Live();

  // The last argument decides who ends up with the entity: 1 frees it, 0 takes it out of the model
  // and leaves it to the caller.
  EXPECT_EQ(model->DeleteEtt(freed, 0, 0, 1), 1);
  EXPECT_EQ(CountedEntity::Live(), live - 1);
  EXPECT_EQ(model->DeleteEtt(kept, 0, 0, 0), 1);
  EXPECT_EQ(CountedEntity::Live(), live - 1);  // not freed
  EXPECT_TRUE(kept->m_bDisconnected);
  EXPECT_FALSE(kept->IsSelection());
  EXPECT_FALSE(kept->m_bHighlight);
  EXPECT_EQ(model->m_mapHighlight.GetCount(), 0);
  EXPECT_EQ(model->IsValid(kept), 0);
  EXPECT_EQ(model->GetCount(ENT_JOINT), 0);
  EXPECT_FALSE(model->m_pBlockManager->FindABlock("")->IsExist(kept));
  // The tree lists entities by their CQzEntityItem base, so the search needs that pointer.
  EXPECT_EQ(model->m_TreeRoot.GetChildItem("")->GetObjectList().Find(static_cast<CQzEntityItem*>(kept)), nullptr);
  // A null entity is answered with 0, even with force.
  EXPECT_EQ(model->DeleteEtt(nullptr, 1, 0, 1), 0);

  // Undo puts a deleted entity back with AddEtt: it is whole again.
  model->AddEtt(kept, 0, 1);
  EXPECT_FALSE(kept->m_bDisconnected);
  // The entity comes back under its old handle, and the model owns it again, so the test must not
  // delete it.
  EXPECT_EQ(model->GetEtt(kept->m_nHandle), kept);
}

TEST_F(ModelTest, ReferencedFileEntitiesNeedForce) {
  CountedEntity* e = Add();
  e->m_nFileIndex = 2;
  // The refusal is complete: although freeing was asked for, the entity stays alive and findable.
  // The second argument set to 1 overrides it.
  EXPECT_EQ(model->DeleteEtt(e, 0, 0, 1), 0);
  EXPECT_EQ(model->GetEtt(e->m_nHandle), e);
  EXPECT_EQ(model->DeleteEtt(e, 1, 0, 1), 1);
  EXPECT_EQ(model->GetCountAllEtt(), 0);
}

TEST_F(ModelTest, DeletingAComponentChildTakesItOffTheChildList) {
  CQzEttComponent* comp = new CQzEttComponent(model.get());
  model->AddEtt(comp, 0, 0);
  CountedEntity* a = new CountedEntity;
  CountedEntity* b = new CountedEntity;
  comp->AttachEtt(a, 0, 1);
  comp->AttachEtt(b, 0, 1);
  ASSERT_EQ(comp->GetEntityCount(), 2);
  const DWORD parent = comp->m_nHandle;

  // Not freed, so that its parent handle can still be read below; the test then has to delete it
  // itself.
  ASSERT_EQ(model->DeleteEtt(a, 0, 0, 0), 1);
  EXPECT_EQ(comp->GetEntityCount(), 1);
  EXPECT_EQ(a->m_nParent, parent);  // kept, so that undo can attach it again
  delete a;

  // A parent handle that names no component is left alone.
  b->m_nParent = Add()->m_nHandle;
  EXPECT_EQ(model->DeleteEtt(b, 0, 0, 1), 1);
  EXPECT_EQ(comp->GetEntityCount(), 1);
}

// Whether the entity is freed, kept by the caller or kept by an undo record,
// it leaves its owner's child list and the selection once and for all.
TEST_F(ModelTest, DeletedChildLeavesItsOwnerAndTheSelectionWhereverItGoes) {
  // Covers the four combinations of recording history and freeing, because the entity has a
  // different keeper afterwards in each while the clean-up must be the same.
  struct Case {
    int recordHistory;
    int free;
  } cases[] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.recordHistory << c.free);
    CQzEttComponent* comp = new CQzEttComponent(model.get());
    model->AddEtt(comp, 0, 0);
    CountedEntity* kept = new CountedEntity;
    CountedEntity* child = new CountedEntity;
    comp->AttachEtt(kept, 0, 1);
    comp->AttachEtt(child, 0, 1);
    ASSERT_TRUE(child->SetSelection(1));
    ASSERT_EQ(model->m_mapSelection.GetCount(), 1);
    // Taken anew in each round, since the component and the kept child of earlier rounds are still
    // in the model.
    const int alive = CountedEntity::Live();
    ASSERT_EQ(model->DeleteEtt(child, 0, c.recordHistory, c.free), 1);
    EXPECT_EQ(comp->GetEntityCount(), 1);
    EXPECT_EQ(model->m_mapSelection.GetCount(), 0);
    // The count drops only for history 0 and free 1. With history on, the undo record keeps the
    // entity even if freeing was asked for.
    EXPECT_EQ(CountedEntity::Live(), alive - (c.recordHistory == 0 && c.free != 0 ? 1 : 0));
    // Only here does the caller own the entity; with history on, deleting it would pull it from
    // under the undo record.
    if (c.recordHistory == 0 && c.free == 0) delete child;
    // Dropping the undo record must not take the child off the owner's list a second time: the
    // other child has to remain. The count in TearDown shows whether the recorded entities were
    // freed.
    model->ClearHistory();
    EXPECT_EQ(comp->GetEntityCount(), 1);
  }
}

TEST_F(ModelTest, HolesAttachOnAddAndLetGoOnDelete) {
  // Notes each rebuild request, so the test can tell both how often the host is redrawn and for
  // which view.
  struct Host : CountedEntity {
    Host() : CountedEntity(ENT_PLATE) {}
    void RecreateCallList(LONG view) override { rebuilt.push_back(view); }
    std::vector<LONG> rebuilt;
  };
  Host* host = new Host;
  model->AddEtt(host, 0, 0);
  CountedEntity* hole = new CountedEntity(ENT_EXTRUDESOLID);
  // The host handle must be set before AddEtt, which is where the hole is attached.
  hole->m_nHostHandle = host->m_nHandle;
  model->AddEtt(hole, 0, 1);
  model->AddEtt(new CountedEntity(ENT_EXTRUDESOLID), 0, 1);  // no host
  ASSERT_EQ(host->m_arrHole.GetSize(), 1);
  // The host's array holds pointers to handle values, not pointers to the holes themselves.
  EXPECT_EQ(*static_cast<int32_t*>(host->m_arrHole.GetAt(0)), static_cast<int32_t>(hole->m_nHandle));
  EXPECT_EQ(host->rebuilt, std::vector<LONG>{-1});
  model->DeleteEtt(hole, 0, 0, 1);
  EXPECT_EQ(host->m_arrHole.GetSize(), 0);
  // One rebuild with view -1 for the attach and one more for the release; without the second the
  // host would still be drawn with its hole.
  EXPECT_EQ(host->rebuilt, (std::vector<LONG>{-1, -1}));
}

TEST_F(ModelTest, EntitiesAreFreedWithRenderingLocked) {
  // Reads the lock in the destructor, the one moment that matters. The entity's model pointer must
  // therefore still be valid when it is freed, and the vector must outlive the entities.
  struct Watching : CountedEntity {
    explicit Watching(std::vector<int>& seen) : lockedWhenFreed(seen) {}
    ~Watching() override { lockedWhenFreed.push_back(m_pManage->IsLockRender()); }
    std::vector<int>& lockedWhenFreed;
  };
  std::vector<int> seen;
  model->AddEtt(new Watching(seen), 0, 0);
  model->AddEtt(new Watching(seen), 0, 0);
  model->RemoveAllData(0);
  EXPECT_EQ(seen, (std::vector<int>{1, 1}));
  EXPECT_EQ(model->IsLockRender(), 0);
}

TEST_F(ModelTest, ReplaceFreesTheOldEntityButNeverTheNewOne) {
  CountedEntity* old = new CountedEntity(ENT_PLATE);
  old->m_sBlockName = "B";
  model->AddEtt(old, 0, 0);
  old->SetSelection(1);
  const DWORD handle = old->m_nHandle;
  const int live = CountedEntity::Live();

  // The replacement carries the old entity's handle, by which the model finds what to replace, and
  // asks for the same index.
  CountedEntity* repl = new CountedEntity(ENT_PLATE, old->m_nIndex);
  repl->m_nHandle = handle;
  model->m_sDefaultBlockName = "D";
  model->ReplaceEtt(repl);
  EXPECT_EQ(CountedEntity::Live(), live);  // the old one went, the new one came
  EXPECT_EQ(model->GetEtt(handle), repl);
  EXPECT_EQ(model->GetObjectByIndex(ENT_PLATE, repl->m_nIndex), repl);
  EXPECT_EQ(repl->m_nIndex, 1);  // the old one's index was freed first
  // The replacement came without a block name, so it gets the current default and does not inherit
  // "B", which stays behind as an empty block.
  EXPECT_EQ(repl->m_sBlockName, "D");
  EXPECT_EQ(model->m_mapSelection.GetCount(), 0);
  EXPECT_EQ(model->m_pBlockManager->FindABlock("B")->GetSizeOfEntity(), 0u);
  EXPECT_EQ(model->m_TreeRoot.GetChildItem("")->GetObjectList().GetCount(), 1);

  // Replacing an entity by itself keeps it, filed once.
  model->ReplaceEtt(repl);
  EXPECT_EQ(model->GetEtt(handle), repl);
  EXPECT_EQ(model->GetCountAllEtt(), 1);
  EXPECT_EQ(model->GetCount(ENT_PLATE), 1);
  EXPECT_EQ(model->m_TreeRoot.GetChildItem("")->GetObjectList().GetCount(), 1);
}

TEST_F(ModelTest, EmptyingKeepsOrClearsTheViewRangesAndEmptiesEverything) {
  for (int clear : {1, 0}) {
    SCOPED_TRACE(clear);
    for (CQzEttManage::_3DVIEW_OPTION_& v : model->m_View) {
      // Two points give each range the box from (-1, 0, 3) to (1, 2, 5).
      v.m_rangeModel.Apply(1.0, 2.0, 3.0);
      v.m_rangeModel.Apply(-1.0, 0.0, 5.0);
    }
    CountedEntity* e = Add(ENT_JOINT);
    e->m_sBlockName = "B";
    // The block name was changed after AddEtt had filed the entity, so it has to be attached to
    // the new block by hand.
    model->m_pBlockManager->AttachEtt(e, TRUE);
    e->SetSelection(1);
    model->RemoveAllData(clear);
    EXPECT_FALSE(model->IsLockRender());
    EXPECT_EQ(model->GetCountAllEtt(), 0);
    EXPECT_EQ(model->GetCount(ENT_JOINT), 0);
    EXPECT_EQ(model->GetMaxIndex(ENT_JOINT), -1);
    EXPECT_EQ(model->m_mapSelection.GetCount(), 0);
    EXPECT_EQ(model->m_pBlockManager->GetCountOfBlocks(), 0);
    EXPECT_EQ(model->m_TreeRoot.GetChildItem(""), nullptr);
    for (const CQzEttManage::_3DVIEW_OPTION_& v : model->m_View) {
      if (clear != 0) {
        EXPECT_TRUE(v.m_rangeModel.m_vMin == CVector() && v.m_rangeModel.m_vMax == CVector());
        // With this flag at 0 the next point starts a new box. The second round relies on it: its
        // smallest z is 3, which would be 0 if the cleared corner were merged in.
        EXPECT_EQ(v.m_rangeModel.m_bSetX, 0);
      } else {
        EXPECT_TRUE(v.m_rangeModel.m_vMin == CVector(-1, 0, 3));
        EXPECT_TRUE(v.m_rangeModel.m_vMax == CVector(1, 2, 5));
      }
    }
  }
}

TEST_F(ModelTest, EmptyingDropsEvenEntitiesThatRefuseToBeDeselected) {
  CountedEntity* stubborn = Add();
  // Put into the map directly, because the entity is about to refuse selection changes. Emptying
  // must clear the map itself; deselecting one by one would leave a pointer to a freed entity.
  model->m_mapSelection.SetAt(stubborn, stubborn);
  stubborn->m_bSelectEnable = FALSE;
  model->RemoveAllData(1);
  EXPECT_EQ(model->m_mapSelection.GetCount(), 0);
}

TEST(ModelMarks, SecondFillKeepsTwelveMarksAndDoublesTheTakeOffNames) {
  CQzEttManage m(0, 0);
  // The constructor has already filled both containers once, so the call below is the second fill.
  ASSERT_EQ(m.m_mapMarkForBM.GetCount(), 12);
  ASSERT_EQ(m.m_arrMarkMTO.GetSize(), 28);
  CString text;
  ASSERT_TRUE(m.m_mapMarkForBM.Lookup(0, text));
  EXPECT_EQ(text, "ENT_COMPCONNECT_BASEPLATE");
  ASSERT_TRUE(m.m_mapMarkForBM.Lookup(11, text));
  EXPECT_EQ(text, "ENT_COMPCONNECT_TUB_BASEPLATE");
  EXPECT_EQ(m.m_arrMarkMTO.GetAt(18), "MTO_PF_PLATING");
  EXPECT_EQ(m.m_arrMarkMTO.GetAt(27), "MTO_FP_TYPE_B4");
  m.m_mapMarkForBM.SetAt(40, "extra");
  // The map is emptied and rebuilt, which drops the extra key 40, while the array is only appended
  // to: 28 + 28 = 56, with the second copy starting at position 28.
  m.SetDefaultMarkForBM();
  EXPECT_EQ(m.m_mapMarkForBM.GetCount(), 12);
  EXPECT_EQ(m.m_arrMarkMTO.GetSize(), 56);
  EXPECT_EQ(m.m_arrMarkMTO.GetAt(28), "MTO_HR_FIXED");
}

TEST(ModelStrings, RemoveSameStringKeepsFirstCopiesInOrder) {
  struct Case {
    std::vector<std::string> in, out;
  };
  const Case cases[] = {
      {{"A", "B", "A", "A", "C"}, {"A", "B", "C"}},
      {{}, {}},
      {{"a", "A", "a "}, {"a", "A", "a "}},  // exact bytes
      {{"부재", "부재", "보"}, {"부재", "보"}},
  };
  for (const Case& c : cases) {
    CStringArray arr;
    for (const std::string& s : c.in) arr.Add(s.c_str());
    // Static, so no model is needed; the array is edited in place.
    CQzEttManage::RemoveSameString(arr);
    std::vector<std::string> got;
    for (int i = 0; i < arr.GetSize(); ++i) got.emplace_back(arr.GetAt(i).GetString());
    EXPECT_EQ(got, c.out);
  }
}

TEST_F(ModelTest, MaxIndexFollowsTheWalkThroughRandomAddsAndDeletes) {
  // The fixed seed repeats the same sequence in each run, so the step printed by a failure can be
  // reached again.
  std::mt19937 rng(101);
  std::vector<CQzEntityObj*> in;
  const TYPE_ENTITY_OBJ kinds[] = {ENT_JOINT, ENT_ELEMENT, ENT_PLATE};
  for (int step = 0; step < 3000; ++step) {
    // Of ten values, 0 to 2 add with a chosen index, 3 to 5 add with a request from 0 to 199 and 6
    // to 9 delete. Adds outweigh deletes, so the model grows; an empty one forces an add.
    const int what = static_cast<int>(rng() % 10);
    if (what < 6 || in.empty()) {
      const LONG wanted = what < 3 ? -1 : static_cast<LONG>(rng() % 200);
      in.push_back(Add(kinds[rng() % 3], wanted));
    } else {
      const size_t at = rng() % in.size();
      model->DeleteEtt(in[at], 0, 0, 1);
      // The delete has freed the entity, so its pointer must leave the list before it can be
      // picked again.
      in.erase(in.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (TYPE_ENTITY_OBJ kind : kinds) ASSERT_EQ(model->GetMaxIndex(kind), MaxIndexByWalk(*model, kind)) << step;
  }
  // Every entity is filed under its own (kind, index), once.
  for (CQzEntityObj* e : in) ASSERT_EQ(model->GetObjectByIndex(e->m_nEttType, e->m_nIndex), e);
  EXPECT_EQ(static_cast<size_t>(model->GetCountAllEtt()), in.size());
  // Emptying the model one entity at a time, largest indexes among the first.
  std::sort(in.begin(), in.end(), [](CQzEntityObj* a, CQzEntityObj* b) { return a->m_nIndex > b->m_nIndex; });
  // The first half stays in descending order, so each delete there removes the current maximum of
  // its kind and the model must find the next lower one. The shuffled half mixes in deletes below
  // the maximum.
  std::shuffle(in.begin() + static_cast<std::ptrdiff_t>(in.size() / 2), in.end(), rng);
  for (CQzEntityObj* e : in) {
    model->DeleteEtt(e, 0, 0, 1);
    for (TYPE_ENTITY_OBJ kind : kinds) ASSERT_EQ(model->GetMaxIndex(kind), MaxIndexByWalk(*model, kind));
  }
}

TEST_F(ModelTest, MoveReachesEveryEntity) {
  struct MovingEtt : CountedEntity {
    // Adds to the attribute instead of setting it, so an entity moved twice by one call would show
    // a doubled value.
    void Move(const CVector& v) override { m_vAttr += v; }
  };
  MovingEtt* a = new MovingEtt;
  MovingEtt* b = new MovingEtt;
  model->AddEtt(a, 0, 0);
  model->AddEtt(b, 0, 0);
  model->Move(1.0, 2.0, 3.0);
  model->Move(0.0, 0.0, 0.0);
  EXPECT_TRUE(a->m_vAttr == CVector(1, 2, 3));
  EXPECT_TRUE(b->m_vAttr == CVector(1, 2, 3));
}

}  // namespace
