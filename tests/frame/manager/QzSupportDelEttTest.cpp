/*
 * Checks that CQzSupportDelEtt collects entities in the right order and deletes them together,
 * either in ExcuteDeleteEtts or when it goes out of scope. Parts and assemblies carry one-letter
 * names in m_sAttr1. The DeletionLog window stands in as the main window and appends the name of
 * each entity whose deletion is announced, so an order of deletion reads as a string. Live holds
 * the test objects that still exist, which lets TearDown free the ones nobody else owns and then
 * check that none is left.
 */
#include "frame/manager/QzSupportDelEtt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/component/QzEttComponent.h"
#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"

namespace {

// Every test entity and component is named and known while it lives, so the
// test frees exactly those that no undo record took over.
std::set<CQzEntityObj*>& Live() {
  static std::set<CQzEntityObj*> live;
  return live;
}

class Part : public CQzEntityObj {
 public:
  explicit Part(const char* name) {
    m_sAttr1 = name;
    m_nEttType = ENT_PLATE;
    Live().insert(this);
  }
  ~Part() override { Live().erase(this); }
  void GetRange(CCubeRange&) override {}
};

class Assembly : public CQzEttComponent {
 public:
  explicit Assembly(const char* name) {
    m_sAttr1 = name;
    Live().insert(this);
  }
  ~Assembly() override { Live().erase(this); }
};

// The main window hears of every deletion, in order.
class DeletionLog : public CWnd {
 public:
  std::string order;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ENTITY_DELETING) {
      // The name is copied at once, because the entity may not outlive its deletion.
      order += reinterpret_cast<CQzEntityObj*>(wParam)->m_sAttr1.GetString();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class SupportDelEttTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(log.Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 10, 10}, nullptr, 0));
    app.m_pMainWnd = &log;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    // This has to come first: entities freed with the history leave Live through their
    // destructors, so the loop below does not delete them a second time.
    model->ClearHistory();  // frees what delete records own
    std::vector<CQzEntityObj*> left;
    for (CQzEntityObj* e : Live()) {
      // Entities the model still knows are left to it and go with model.reset(). The others are
      // gathered before any is deleted, since each destructor erases from the set this loop walks.
      if (model->IsValid(e) == 0) left.push_back(e);
    }
    for (CQzEntityObj* e : left) delete e;
    model.reset();
    EXPECT_TRUE(Live().empty());
  }

  Part* AddPart(const char* name, Assembly* owner = nullptr) {
    Part* p = new Part(name);
    Attach(p, owner);
    return p;
  }
  Assembly* AddAssembly(const char* name, Assembly* owner = nullptr) {
    Assembly* a = new Assembly(name);
    Attach(a, owner);
    return a;
  }
  void Attach(CQzEntityObj* e, Assembly* owner) {
    if (owner != nullptr) {
      owner->AttachEtt(e, 0, 1);
    } else {
      model->AddEtt(e, 0, 0);
    }
  }

  CWinApp app;
  DeletionLog log;
  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
};

TEST_F(SupportDelEttTest, ComponentGoesLastAfterEachChildsOwnChildren) {
  Assembly* top = AddAssembly("T");
  AddPart("a", top);
  Assembly* sub = AddAssembly("S", top);
  AddPart("b", sub);
  AddPart("c", sub);
  AddPart("d", top);
  // The list holds handles stored as pointers, so a number that belongs to no entity can stand in
  // it. Collecting has to pass over it.
  top->GetEntityList().AddTail(reinterpret_cast<void*>(uintptr_t{0x7777}));  // names no entity
  Part* other = AddPart("x");

  {
    CQzSupportDelEtt del(model.get());
    del.DeleteAll(top);
    std::string collected;
    for (POSITION pos = del.m_listEtt.GetHeadPosition(); pos != nullptr;) {
      collected += static_cast<CQzEntityObj*>(del.m_listEtt.GetNext(pos))->m_sAttr1.GetString();
    }
    // S comes after its own b and c but before its sibling d, and T comes last of all.
    EXPECT_EQ(collected, "abcSdT");
    EXPECT_EQ(log.order, "");  // nothing is deleted while collecting
    // T, a, S, b, c, d and x.
    EXPECT_EQ(model->GetCountAllEtt(), 7);
  }  // going out of scope deletes
  EXPECT_EQ(log.order, "abcSdT");
  EXPECT_EQ(model->GetCountAllEtt(), 1);
  EXPECT_EQ(model->GetEtt(other->m_nHandle), other);
}

TEST_F(SupportDelEttTest, AnEntityCollectedTwiceIsDeletedOnceInItsFirstPlace) {
  Assembly* top = AddAssembly("T");
  Part* a = AddPart("a", top);
  Part* b = AddPart("b", top);
  Part* solo = AddPart("x");

  CQzSupportDelEtt del(model.get());
  del.Delete(b);
  del.DeleteAll(top);  // a component and its child
  del.Delete(solo);
  del.Delete(a);
  del.Delete(solo);
  del.Delete(nullptr);
  // b keeps its first place, DeleteAll then adds only a and T, and x follows. The repeats and the
  // null add nothing, which leaves 4 entries.
  EXPECT_EQ(del.m_listEtt.GetCount(), 4);
  del.ExcuteDeleteEtts();
  EXPECT_EQ(log.order, "baTx");
  EXPECT_TRUE(del.m_listEtt.IsEmpty());
  EXPECT_EQ(model->GetCountAllEtt(), 0);

  // Emptied: a second run deletes nothing, and collecting starts afresh.
  del.ExcuteDeleteEtts();
  Part* later = AddPart("y");
  del.Delete(later);
  del.ExcuteDeleteEtts();
  EXPECT_EQ(log.order, "baTxy");
}

TEST_F(SupportDelEttTest, RefusedDeletionsStayAndCyclesEnd) {
  // A damaged file: two components that hold each other.
  Assembly* p = AddAssembly("P");
  Assembly* q = AddAssembly("Q", p);
  p->m_nParent = 0;
  // Closes the circle: Q is a child of P, and now P's handle stands in Q's own list.
  q->GetEntityList().AddTail(reinterpret_cast<void*>(uintptr_t{p->m_nHandle}));
  Part* referenced = AddPart("r", q);
  // With this index the model refuses to delete the part, so it outlives both components.
  referenced->m_nFileIndex = 3;

  CQzSupportDelEtt del(model.get());
  del.DeleteAll(p);
  del.ExcuteDeleteEtts();
  // P goes before Q because it is met again among Q's children, and children are entered ahead of
  // their component.
  EXPECT_EQ(log.order, "PQ");  // r is refused before the main window hears of it
  EXPECT_EQ(model->GetCountAllEtt(), 1);
  EXPECT_EQ(model->GetEtt(referenced->m_nHandle), referenced);
  EXPECT_TRUE(del.m_listEtt.IsEmpty());
}

}  // namespace
