// The component base's forwarding, copying, record, deletion of children,
// adoption of the selection and the style build order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/component/ComposeStyleComponent.h"
#include "frame/component/QzEttComponent.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/MapPtrToPtr.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"
#include "support/TestEntity.h"

namespace {

using qztest::RecordBytes;

// The list stores handles packed into its pointer entries, and KeyHandle unpacks them. Nothing is
// looked up in the model, so stale and repeated handles appear too, in list order. GetNext returns
// the current entry and advances pos, which becomes null after the last one.
std::vector<DWORD> Handles(const CQzEttComponent& c) {
  std::vector<DWORD> handles;
  const CPtrList& list = c.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) handles.push_back(qz::KeyHandle(list.GetNext(pos)));
  return handles;
}

// A child that can be copied, counts what reaches it and answers the
// picking tests as told.
class Part : public qztest::TestEntity {
 public:
  explicit Part(CQzEttManage* m, CVector at = CVector()) : TestEntity(m, at) {}
  // Takes over position and mark. The picking answers and the load counter start at their
  // defaults, and the parent is not set here, so whoever asked for the copy has to link it.
  CQzEntityObj* Copy(int add) override {
    auto* copy = new Part(m_pManage, m_vAt);
    copy->m_sEntityMark = m_sEntityMark;
    if (add != 0) m_pManage->AddEtt(copy, 1, 1);
    return copy;
  }
  void Move(const CVector& v) override { m_vAt += v; }
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override {
    m_vAt = m_vAt.Rotate(centre, axis, cosSin);
  }
  void InitAfterSerialize() override { ++m_nInitAfterLoad; }
  BOOL IsInRect(CRect) override { return m_bInRect; }
  BOOL IsFence(CPoint, CPoint) override { return m_bFence; }
  int m_nInitAfterLoad = 0;
  BOOL m_bInRect = TRUE;
  BOOL m_bFence = FALSE;
};

// A style component whose composition makes m_nParts children, each with a
// "create" record.
class Style : public CQzEttComponent {
 public:
  explicit Style(CQzEttManage* m) : CQzEttComponent(m) {}
  void ComposeComponent(int history) override {
    // The last argument is 1 because the new part is not in the model yet; attaching adds it as
    // well as linking it. The caller's history value is passed on unchanged.
    for (int i = 0; i < m_nParts; ++i) AttachEtt(new Part(m_pManage), history, 1);
  }
  void RefreshAll() override { ++m_nRefreshed; }
  int m_nParts = 3;
  int m_nRefreshed = 0;
};

// The history array holds untyped pointers, hence the cast. The index must be below GetSize().
CQzHistory* Record(const CQzEttManage& m, int i) { return static_cast<CQzHistory*>(m.m_arrHistory.GetAt(i)); }

// Action code and group flags of every record: "D." a delete without
// flags, "CS" a create opening a group, "CE" one closing it.
std::string History(const CQzEttManage& m) {
  std::string s;
  for (int i = 0; i < m.m_arrHistory.GetSize(); ++i) {
    const CQzHistory* r = Record(m, i);
    if (!s.empty()) s += ' ';
    // An action other than delete or create prints as '?', so an unexpected record still shows up
    // in the compared string. A record that both opens and closes its group gets 'B', as in "CB"
    // for a lone create.
    s += r->m_nAction == CQzHistory::ACTION_DELETE ? 'D' : r->m_nAction == CQzHistory::ACTION_CREATE ? 'C' : '?';
    s += r->m_bStart ? (r->m_bEnd ? 'B' : 'S') : (r->m_bEnd ? 'E' : '.');
  }
  return s;
}

struct ComponentBase : ::testing::Test {
  ComponentBase() {
    component = new CQzEttComponent(&model);
    model.AddEtt(component, 0, 0);
  }
  // Adds the part to the model first, so that it has a handle to be listed under, and then links
  // it without adding it again. Neither step leaves a record. Without an owner the part goes to
  // the fixture's component.
  Part* Child(CVector at = CVector(), CQzEttComponent* owner = nullptr) {
    auto* e = new Part(&model, at);
    model.AddEtt(e, 0, 0);
    (owner != nullptr ? owner : component)->AttachEtt(e, 0, 0);
    return e;
  }
  CQzEttManage model{0, 0};
  CQzEttComponent* component;
};

TEST_F(ComponentBase, WithoutChildrenOnlyItsOwnStateChanges) {
  component->m_vLocalOrigin = CVector(1, 2, 3);
  component->m_vSttPoint = CVector(4, 5, 6);
  CCubeRange range(&model);
  // Shrinks the range to the single point (7,8,9). A component without children must contribute
  // nothing, not even its own start point or origin, so both corners stay there.
  range.Apply(CVector(7, 8, 9));
  component->GetRange(range);
  EXPECT_TRUE(range.m_vMin == CVector(7, 8, 9) && range.m_vMax == CVector(7, 8, 9));
  // The two picking tests differ when there are no children: with none to fail, the rectangle test
  // succeeds, and with none to be hit, the fence test fails.
  EXPECT_TRUE(component->IsInRect(CRect(0, 0, 10, 10)));
  EXPECT_FALSE(component->IsFence(CPoint(0, 0), CPoint(5, 5)));
  component->Move(CVector(1, 1, 1));
  component->Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));
  component->Translate(2.0);
  EXPECT_TRUE(component->m_vLocalOrigin == CVector(1, 2, 3)) << "the frame is not moved";
  EXPECT_TRUE(component->m_vSttPoint == CVector(4, 5, 6));
  component->SetTrans(0.4);
  EXPECT_EQ(component->GetTrans(), 0.4);
}

TEST_F(ComponentBase, ForwardsToTheChildrenThatExist) {
  Part* a = Child(CVector(1, 0, 0));
  Part* b = Child(CVector(0, 2, 0));
  // Names no entity in the model. Moving, turning and colouring have to pass over such an entry,
  // unlike the picking tests further down.
  component->GetEntityList().AddTail(qz::HandleKey(0x7777));  // stale
  component->Move(CVector(0, 0, 1));
  EXPECT_TRUE(a->m_vAt == CVector(1, 0, 1) && b->m_vAt == CVector(0, 2, 1));
  component->m_vLocalOrigin = CVector(5, 5, 5);
  component->Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));  // a quarter turn
  // The quarter turn takes (x, y) to (-y, x) and leaves z alone: (1,0,1) becomes (0,1,1) and
  // (0,2,1) becomes (-2,0,1).
  EXPECT_TRUE(a->m_vAt == CVector(0, 1, 1) && b->m_vAt == CVector(-2, 0, 1)) << a->m_vAt.x << " " << b->m_vAt.y;
  EXPECT_TRUE(component->m_vLocalOrigin == CVector(5, 5, 5)) << "the frame is not turned";
  component->SetTrans(0.5);
  EXPECT_EQ(a->GetTrans(), 0.5);
  EXPECT_EQ(b->GetTrans(), 0.5);
  component->SetColor(0.1, 0.2, 0.3);
  EXPECT_TRUE(component->GetDrawColor() == CVector(0.1, 0.2, 0.3) && component->m_bModify);
  EXPECT_TRUE(b->GetDrawColor() == CVector(0.1, 0.2, 0.3) && b->m_bModify);
}

// IsInRect and IsFence treat a missing child as a failed test and stop there.
TEST_F(ComponentBase, PickingStopsAtTheFirstMissingChild) {
  struct Case {
    bool staleFirst;
    BOOL inRect, fence;
    BOOL wantInRect, wantFence;
  };
  const Case cases[] = {
      {false, TRUE, FALSE, TRUE, FALSE},
      {false, FALSE, TRUE, FALSE, TRUE},
      {true, TRUE, TRUE, FALSE, FALSE},
  };
  for (const Case& c : cases) {
    CQzEttComponent* owner = new CQzEttComponent(&model);
    model.AddEtt(owner, 0, 0);
    // Has to be appended before Child adds the real part, so that the walk meets the missing entry
    // first. In the third row the part would answer TRUE to both tests, but both results must be
    // FALSE.
    if (c.staleFirst) owner->GetEntityList().AddTail(qz::HandleKey(0x7777));
    Part* p = Child(CVector(), owner);
    p->m_bInRect = c.inRect;
    p->m_bFence = c.fence;
    EXPECT_EQ(owner->IsInRect(CRect(0, 0, 1, 1)), c.wantInRect) << c.staleFirst;
    EXPECT_EQ(owner->IsFence(CPoint(0, 0), CPoint(1, 1)), c.wantFence) << c.staleFirst;
  }
  // Without a model no child can be looked up, and the answer is FALSE. An empty component inside
  // a model gives TRUE for the rectangle.
  CQzEttComponent freeComponent;
  EXPECT_FALSE(freeComponent.IsInRect(CRect(0, 0, 1, 1))) << "no model";
}

TEST_F(ComponentBase, AttachAddsWithARecordOnlyWhenAsked) {
  // Created without a model: the last argument of AttachEtt makes the component add the part to
  // its own model, where it can then be found by handle. The history argument 0 suppresses the
  // record.
  auto* added = new Part(nullptr);
  component->AttachEtt(added, 0, 1);
  EXPECT_EQ(model.GetEtt(added->m_nHandle), added);
  EXPECT_EQ(model.m_arrHistory.GetSize(), 0);

  Part linked(nullptr);
  linked.m_nHandle = 0x4242;
  // With 0 as the last argument nothing is created in the model, so there is nothing to record,
  // even though the history argument is 1. Parent and list entry are set all the same.
  component->AttachEtt(&linked, 1, 0);
  EXPECT_EQ(model.GetEtt(0x4242), nullptr) << "only linked";
  EXPECT_EQ(model.m_arrHistory.GetSize(), 0);
  EXPECT_EQ(linked.m_nParent, component->m_nHandle);
  EXPECT_EQ(Handles(*component), (std::vector<DWORD>{added->m_nHandle, 0x4242}));
  // The part lives on the stack and ends with the test body, before the fixture's model and
  // component, so it is unlinked first.
  component->DetachEtt(&linked, 1);
}

TEST_F(ComponentBase, AssignmentAppendsCopiesOfTheSourcesChildren) {
  Child();
  Child();
  CQzEttComponent* source = new CQzEttComponent(&model);
  model.AddEtt(source, 0, 0);
  source->m_nVrkType = 7;
  source->m_vLocalZ = CVector(0, 0, 1);
  source->m_sName = "stair";
  source->m_bSelectCompose = TRUE;
  for (const char* mark : {"a", "b", "c"}) Child(CVector(), source)->m_sEntityMark = mark;
  // Both lists are noted before the assignment, to show afterwards that the target's own children
  // stay in front and that the source still has its originals.
  const std::vector<DWORD> own = Handles(*component);
  const std::vector<DWORD> sourceHandles = Handles(*source);
  const int recordsBefore = model.m_arrHistory.GetSize();

  *component = *source;

  const std::vector<DWORD> handles = Handles(*component);
  ASSERT_EQ(handles.size(), 5u);
  EXPECT_EQ(std::vector<DWORD>(handles.begin(), handles.begin() + 2), own);
  const char* marks[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    CQzEntityObj* copy = model.GetEtt(handles[2 + i]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_nParent, component->m_nHandle);
    EXPECT_EQ(copy->GetEntityMark(), marks[i]);
    EXPECT_NE(handles[2 + i], sourceHandles[i]) << "a new copy";
  }
  // One record for each of the three copies. The two children the target already had are not
  // touched and add none.
  EXPECT_EQ(model.m_arrHistory.GetSize() - recordsBefore, 3);
  EXPECT_EQ(Handles(*source), sourceHandles);
  EXPECT_EQ(component->m_nVrkType, 7);
  EXPECT_TRUE(component->m_vLocalZ == CVector(0, 0, 1));
  EXPECT_EQ(component->m_sName, "stair");
  EXPECT_TRUE(component->m_bSelectCompose);
}

// Entity base, then schema, Vrk type, start, end, origin, direction, name,
// child handles, and (schema 1) the three axes.
RecordBytes ComponentRecord(int schema, const std::vector<unsigned>& handles, int count) {
  RecordBytes r;
  qztest::EntityBase(r, ENT_COMPONENT, 4, 0x11110017u);
  r.Put(schema).Put(12).Point(1, 2, 3).Point(4, 5, 6).Point(7, 8, 9).Point(0, 0, 1).Text("ladder");
  // The count is passed separately from the handles, so a test can write one that the data does
  // not bear out.
  r.Put(count);
  for (unsigned h : handles) r.Put(h);
  // The axes come last, after the handles. The condition gives any schema above 0 the same layout,
  // which is how the schema 5 record is made.
  if (schema > 0) r.Point(1, 0, 0).Point(0, 1, 0).Point(0, 0, 1);
  return r;
}

TEST(ComponentRecord, Schema1FixtureReadsAndWritesBack) {
  // 0x21 appears twice on purpose, and the component has no model. Loading must neither resolve
  // handles nor drop repeats, or the bytes written back would differ.
  const RecordBytes fixture = ComponentRecord(1, {0x21, 0x22, 0x21}, 3);
  CQzEttComponent c;
  EXPECT_EQ(qztest::LoadBytes(c, fixture.b), 0u);
  EXPECT_EQ(c.m_nVrkType, 12);
  EXPECT_TRUE(c.m_vSttPoint == CVector(1, 2, 3));
  EXPECT_TRUE(c.m_vEndPoint == CVector(4, 5, 6));
  EXPECT_TRUE(c.m_vLocalOrigin == CVector(7, 8, 9));
  EXPECT_TRUE(c.m_vDirection == CVector(0, 0, 1));
  EXPECT_EQ(c.m_sName, "ladder");
  EXPECT_EQ(Handles(c), (std::vector<DWORD>{0x21, 0x22, 0x21})) << "handles are kept as read";
  EXPECT_TRUE(c.m_vLocalX == CVector(1, 0, 0) && c.m_vLocalY == CVector(0, 1, 0) && c.m_vLocalZ == CVector(0, 0, 1));
  EXPECT_EQ(qztest::StoreBytes(c), fixture.b);
}

TEST(ComponentRecord, Schema0LeavesTheAxesAndAHigherSchemaReadsAs1) {
  CQzEttComponent old;
  EXPECT_EQ(qztest::LoadBytes(old, ComponentRecord(0, {0x21}, 1).b), 0u);
  // The record has no axes, so they keep the zero vectors they had before the load.
  EXPECT_TRUE(old.m_vLocalX == CVector() && old.m_vLocalY == CVector() && old.m_vLocalZ == CVector());
  CQzEttComponent newer;
  EXPECT_EQ(qztest::LoadBytes(newer, ComponentRecord(5, {0x21}, 1).b), 0u);
  EXPECT_TRUE(newer.m_vLocalZ == CVector(0, 0, 1));
}

TEST(ComponentRecord, AChildCountBeyondTheDataThrowsBeforeAppending) {
  // The data holds two handles, so a count of 3 is one too many. Schema 0 matters here: in schema
  // 1 the axes would follow, and their bytes could pass for the third handle. The count must be
  // checked before the first append, since the list has to be empty afterwards.
  for (int count : {3, -1, 0x7fffffff}) {
    CQzEttComponent c;
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(c, ComponentRecord(0, {0x21, 0x22}, count).b); }), nullptr) << count;
    EXPECT_EQ(c.GetEntityCount(), 0) << count;
  }
}

TEST_F(ComponentBase, LoadedHandlesResolveWhenTheModelIsComplete) {
  Part* a = Child();
  Part* b = Child();
  const qztest::Bytes bytes = qztest::StoreBytes(*component);
  auto* loaded = new CQzEttComponent(&model);
  EXPECT_EQ(qztest::LoadBytes(*loaded, bytes), 0u);
  model.AddEtt(loaded, 0, 0);
  // Children are reached through the model, so the component has to be added to it before this
  // call. The load does not touch them, which leaves each child with exactly one call.
  loaded->InitAfterSerialize();
  EXPECT_EQ(a->m_nInitAfterLoad, 1);
  EXPECT_EQ(b->m_nInitAfterLoad, 1);
}

TEST_F(ComponentBase, GetEntityObjComparesMarksExactly) {
  // Comes first in the list, so a comparison that ignored case would return this part instead of
  // the exact one.
  Child()->m_sEntityMark = "Plate";
  Part* exact = Child();
  exact->m_sEntityMark = "PLATE";
  EXPECT_EQ(component->GetEntityObj("PLATE"), exact);
  EXPECT_EQ(component->GetEntityObj("plate"), nullptr);
}

TEST_F(ComponentBase, DeleteChildEttsWithAStaleHandleDeletesTheRest) {
  Part* a = Child();
  Part* b = Child();
  // The handles are copied now because a and b must not be read once the children are deleted.
  const DWORD ha = a->m_nHandle, hb = b->m_nHandle;
  component->GetEntityList().AddTail(qz::HandleKey(0x7777));
  // When the walk reaches the second entry, the part is already gone, so the repeat has to be
  // treated like a stale handle and not deleted twice.
  component->GetEntityList().AddTail(qz::HandleKey(ha));  // listed twice, as a loaded record may
  component->DeleteChildEtts(0);
  EXPECT_EQ(component->GetEntityCount(), 0);
  EXPECT_EQ(model.GetEtt(ha), nullptr);
  EXPECT_EQ(model.GetEtt(hb), nullptr);
  EXPECT_EQ(model.m_arrHistory.GetSize(), 0);
}

TEST_F(ComponentBase, SnapNodesAreMadeAtTheGlobalPointAndDeletedWithRecords) {
  component->m_vLocalOrigin = CVector(10, 0, 0);
  CQzEttOsnapNode* node = component->CreateOsnapNode(CVector(1, 2, 3));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->m_nParent, component->m_nHandle);
  Part* keep = Child();
  const DWORD nodeHandle = node->m_nHandle;
  EXPECT_EQ(Handles(*component), (std::vector<DWORD>{nodeHandle, keep->m_nHandle}));
  // Counted after the node and the other child exist, so the difference is the deletion alone: one
  // record for one node. The ordinary child has to stay listed.
  const int before = model.m_arrHistory.GetSize();
  component->DeleteAllOsnapNode();
  EXPECT_EQ(model.GetEtt(nodeHandle), nullptr);
  EXPECT_EQ(model.m_arrHistory.GetSize() - before, 1);
  EXPECT_EQ(Handles(*component), std::vector<DWORD>{keep->m_nHandle});
}

TEST_F(ComponentBase, ImplodeLinksWithoutAdding) {
  CMapPtrToPtr map;
  Part a(nullptr), b(nullptr);
  a.m_nHandle = 0x51;
  b.m_nHandle = 0x52;
  map.SetAt(&a, &a);
  map.SetAt(&b, &b);
  component->Implode(&map);
  // The order in which a pointer map is walked is not defined, so the count is checked and not the
  // sequence of the children.
  EXPECT_EQ(component->GetEntityCount(), 2);
  EXPECT_EQ(a.m_nParent, component->m_nHandle);
  EXPECT_EQ(b.m_nParent, component->m_nHandle);
  EXPECT_EQ(model.GetEtt(0x51), nullptr);
  // The list is emptied because a and b are stack objects that end before the fixture does.
  component->GetEntityList().RemoveAll();
}

// The rebuild of an existing style component: every old child its own
// delete record outside the group, then one group of the new children.
TEST(StyleBuildOrder, RebuildRecordsOneStepPerOldChildThenOneGroup) {
  CQzEttManage model(0, 0);
  auto* style = new Style(&model);
  model.AddEtt(style, 0, 0);
  qz::ComposeStyleComponent(style, 0, 0);
  ASSERT_EQ(style->GetEntityCount(), 3);
  const std::vector<DWORD> old = Handles(*style);
  // The first build leaves create records of its own. They are dropped so that the string below
  // describes the rebuild by itself.
  model.ClearHistory();
  style->SetSelection(1);

  qz::ComposeStyleComponent(style, 1, 1);

  // Three old children give three deletes without group flags, then the three new ones form one
  // group from "CS" to "CE". Composing before deleting would reverse the string and leave six
  // children for a while.
  EXPECT_EQ(History(model), "D. D. D. CS C. CE");
  EXPECT_EQ(style->m_nRefreshed, 1);
  EXPECT_EQ(model.m_mapSelection.GetCount(), 0) << "the selection is cleared first";
  const std::vector<DWORD> now = Handles(*style);
  ASSERT_EQ(now.size(), 3u);
  for (DWORD h : old) EXPECT_EQ(model.GetEtt(h), nullptr);
  for (DWORD h : now) EXPECT_NE(model.GetEtt(h), nullptr);
}

TEST(StyleBuildOrder, ANewComponentKeepsNothingToDelete) {
  CQzEttManage model(0, 0);
  auto* style = new Style(&model);
  model.AddEtt(style, 0, 0);
  style->m_nParts = 1;
  qz::ComposeStyleComponent(style, 0, 0);
  // With one part the first record is also the last, so it opens and closes the group by itself.
  // No delete stands in front, as there were no old children.
  EXPECT_EQ(History(model), "CB");
  // A new component is not refreshed, while the rebuild above refreshes once.
  EXPECT_EQ(style->m_nRefreshed, 0);
}

// Adopting the selection skips the component and its ancestors (either
// would make it its own descendant) and takes a child of another
// component off that one's list.
TEST_F(ComponentBase, BelongSelectedObjectsSkipsItselfAndMovesForeignChildren) {
  auto* top = new CQzEttComponent(&model);
  model.AddEtt(top, 0, 0);
  top->AttachEtt(component, 0, 0);
  auto* other = new CQzEttComponent(&model);
  model.AddEtt(other, 0, 0);
  Part* foreign = Child(CVector(3, 3, 3), other);
  Part* own = Child(CVector(1, 1, 1));
  ASSERT_TRUE(component->SetSelection(1));
  // The qualified name runs the entity's version and bypasses any override for components, so that
  // top itself is selected.
  ASSERT_TRUE(top->CQzEntityObj::SetSelection(1));
  ASSERT_TRUE(foreign->SetSelection(1));

  component->BelongSelectedObjects();

  // The part that was already a child stays first, though it was not selected, and the adopted one
  // is appended.
  EXPECT_EQ(Handles(*component), (std::vector<DWORD>{own->m_nHandle, foreign->m_nHandle}));
  EXPECT_EQ(foreign->m_nParent, component->m_nHandle);
  EXPECT_EQ(other->GetEntityCount(), 0);
  EXPECT_EQ(component->m_nParent, top->m_nHandle);
  EXPECT_TRUE(component->m_bSelectCompose);
  CCubeRange range(&model);
  top->GetRange(range);  // returns: no cycle
  // The point (3,3,3) belongs to the adopted part, so the range reaches it from top through
  // component. Had component adopted top, this walk would go round without end.
  EXPECT_TRUE(range.m_vMax == CVector(3, 3, 3));
}

}  // namespace
