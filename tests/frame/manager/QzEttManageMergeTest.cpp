// Pouring a temporary model into the open one (the changed-model merge +=
// and the import <<), borrowing, and moving or re-blocking every entity.
// Every case destroys the temporary model afterwards, so that the sanitizer
// builds see any entity freed twice or left behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzBlockManager.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "ground/QzMesh3d.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/Wnd.h"
#include "support/CountedEntity.h"
#include "support/ExpectVector.h"
#include "support/ProgressRecorder.h"

namespace {

using qztest::CountedEntity;

// The entity type counts its live instances, which lets the tests see a leak or a double free in a
// plain build. The model takes the entity over, so the tests do not delete it.
CountedEntity* AddCounted(CQzEttManage& m, TYPE_ENTITY_OBJ kind = ENT_TIN, LONG index = -1) {
  auto* e = new CountedEntity(kind, index);
  m.AddEtt(e, 0, 0);
  return e;
}

// As the document leaves an entity it read from a changed-model file.
void MarkRead(CQzEntityObj* e, BOOL isNew, BOOL modified) {
  // The merge += chooses by these flags: a new entity is added under a new handle, and one that is
  // only modified updates the entity of the same handle, or is added if there is none. They are
  // set after AddEtt, just before the merge.
  e->m_bNew = isNew;
  e->m_bModify = modified;
}

CQzSection* AddNamedSection(CQzEttManage& m, const char* name) {
  CQzSection* s = m.AddSection(CString(name));
  return s;
}

CQzEttElement* AddMember(CQzEttManage& m, CQzSection* section) {
  auto* e = new CQzEttElement(-1, CVector(0, 0, 0), CVector(1, 0, 0));
  // Only the pointer is set; the stored section index stays as the constructor left it.
  // SectionsByName uses this to tell finding a section by pointer from finding it by index.
  e->m_pSection = section;
  m.AddEtt(e, 0, 0);
  return e;
}

TEST(ModelMerge, IntoItselfChangesNothing) {
  CQzEttManage m(0, 0);
  CountedEntity* e = AddCounted(m);
  const DWORD handle = e->m_nHandle;
  // A merge empties its source and renumbers what it takes. The same pointer under the same handle
  // and a count of 1 show that neither happens when source and target are one model.
  m += m;
  m << m;
  EXPECT_EQ(m.GetCountAllEtt(), 1);
  EXPECT_EQ(m.GetEtt(handle), e);
  EXPECT_EQ(e->m_nIndex, 1);
}

TEST(ModelMerge, ChangedModelAddsNewAndUpdatesModifiedInPlace) {
  // The starting count makes the checks independent of entities alive elsewhere. The inner block
  // ends the model's life, so the last line can check that everything made here has been freed.
  const int live = CountedEntity::Live();
  {
    CQzEttManage m(0, 0);
    CountedEntity* existing = AddCounted(m);
    CountedEntity* untouched = AddCounted(m);
    existing->SetEntityMark("old");
    auto temp = std::make_unique<CQzEttManage>(0, 0);
    // Two fresh models hand out the same handles in the same order. The first two entities of temp
    // therefore collide with the two in m, which the assertions below confirm, since the rest
    // would prove nothing without it.
    CountedEntity* fresh = AddCounted(*temp);      // same handle as existing, but new
    CountedEntity* modified = AddCounted(*temp);   // same handle as untouched, modified
    auto* unknown = new CountedEntity(ENT_TIN);    // modified, no such handle here
    unknown->m_nHandle = 0x22220000;
    temp->AddEtt(unknown, 0, 0);
    CountedEntity* plain = AddCounted(*temp);      // neither new nor modified
    ASSERT_EQ(fresh->m_nHandle, existing->m_nHandle);
    ASSERT_EQ(modified->m_nHandle, untouched->m_nHandle);
    MarkRead(fresh, TRUE, TRUE);
    MarkRead(modified, FALSE, TRUE);
    modified->SetEntityMark("changed");
    MarkRead(unknown, FALSE, TRUE);
    MarkRead(plain, FALSE, FALSE);
    // Noted before the merge, because the merge replaces the handle inside the same object.
    const DWORD unknownHandle = unknown->m_nHandle;

    m += *temp;
    EXPECT_EQ(temp->GetCountAllEtt(), 0);
    // The source is destroyed before the results are read. Its entities now belong to m, so the
    // pointers to fresh, unknown and plain stay valid, but the one to modified must not be used
    // any more.
    temp.reset();
    // Four entities come in and three are added, giving 2 + 3 = 5. The fourth, modified, only
    // passes its content to untouched and is freed, which is why the live count below also rises
    // by 5 and not by 6.
    EXPECT_EQ(m.GetCountAllEtt(), 5) << "two existing, and fresh, unknown and plain added";
    EXPECT_EQ(m.GetEtt(existing->m_nHandle), existing);
    EXPECT_NE(fresh->m_nHandle, existing->m_nHandle) << "a new entity gets a new handle";
    EXPECT_EQ(m.GetEtt(fresh->m_nHandle), fresh);
    EXPECT_EQ(untouched->GetEntityMark(), CString("changed")) << "updated in place";
    EXPECT_EQ(m.GetEtt(untouched->m_nHandle), untouched);
    EXPECT_EQ(m.GetEtt(unknown->m_nHandle), unknown) << "a modified entity of an unknown handle is added as new";
    EXPECT_NE(unknown->m_nHandle, unknownHandle);
    EXPECT_EQ(m.GetEtt(plain->m_nHandle), plain);
    EXPECT_EQ(CountedEntity::Live(), live + 5) << "the incoming modified entity was freed";
  }
  EXPECT_EQ(CountedEntity::Live(), live);
}

TEST(ModelMerge, FreedEntityIsInNoBlockWhenBorrowing) {
  CQzEttManage m(0, 0);
  CQzEttJoint* joint = m.AddJoint(-1, CVector(1, 1, 1), "J", 0);
  const CString block = joint->m_sBlockName;
  {
    CQzEttManage temp(0, 0);
    // While borrowing, temp files its entities in m's blocks. The incoming node and the existing
    // one thus share a block, although they belong to different models.
    temp.InitStartForNewOtherQzManage(&m);
    EXPECT_EQ(temp.m_pBlockManager, m.m_pBlockManager);
    auto* incoming = new CQzEttJoint(0, CVector(1, 1, 1));
    temp.AddEtt(incoming, 0, 0);  // as the document loads: into the borrowed blocks
    ASSERT_EQ(incoming->m_nHandle, joint->m_nHandle);
    MarkRead(incoming, FALSE, TRUE);
    ASSERT_TRUE(m.m_pBlockManager->FindABlock(block)->IsExist(incoming));
    temp.InitEndForNewOtherQzManage();
    // The incoming node is modified and its handle is known, so it updates the existing node and
    // is freed. It has to leave the shared block first, or the block would keep a pointer to freed
    // memory.
    m += temp;
  }
  CQzBlock* b = m.m_pBlockManager->FindABlock(block);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetSizeOfEntity(), 1u) << "only the existing node";
  // Moving the block visits each of its entities, so a stale entry would be touched here. The
  // existing node must move exactly once, from x = 1 to x = 2.
  m.MoveBlock(block, 1, 0, 0);
  qztest::ExpectNear(joint->GetPoint(), CVector(2, 1, 1));
  m.DisconnectEtt(joint);
  EXPECT_EQ(b->GetSizeOfEntity(), 0u);
  // After DisconnectEtt the model no longer holds the node. It is put back so that the model frees
  // it at the end.
  m.AddEtt(joint, 0, 0);
}

TEST(ModelMerge, ComponentChildrenAreRenumbered) {
  // The first pass uses the changed-model merge, the second the import; both must renumber
  // children in the same way.
  for (int import = 0; import < 2; ++import) {
    CQzEttManage m(0, 0);
    // These five take the first handles in m, so the component, which was the first in temp,
    // cannot keep its handle.
    for (int i = 0; i < 5; ++i) AddCounted(m);
    auto temp = std::make_unique<CQzEttManage>(0, 0);
    auto* component = new CQzEttComponent(temp.get());
    temp->AddEtt(component, 0, 0);
    CountedEntity* children[2] = {new CountedEntity(ENT_TIN), new CountedEntity(ENT_TIN)};
    for (CountedEntity* child : children) component->AttachEtt(child, 0, 1);
    const DWORD oldHandle = component->m_nHandle;
    if (import != 0) {
      m << *temp;
    } else {
      m += *temp;
    }
    temp.reset();
    EXPECT_NE(component->m_nHandle, oldHandle);
    ASSERT_EQ(component->GetEntityCount(), 2);
    for (CountedEntity* child : children) {
      EXPECT_EQ(child->m_nParent, component->m_nHandle);
      // The component's list is keyed by handle. Once the children have new handles the list has
      // to be keyed anew, or a look-up under the current handle would miss them.
      EXPECT_NE(component->GetEntityList().Find(qz::HandleKey(child->m_nHandle)), nullptr);
      EXPECT_EQ(child->m_pParentEtt, nullptr);
    }
  }
}

TEST(ModelMerge, ChildOfAnEntityUpdatedInPlaceBindsToTheExistingOne) {
  CQzEttManage m(0, 0);
  auto* existing = new CQzEttComponent(&m);
  m.AddEtt(existing, 0, 0);
  auto temp = std::make_unique<CQzEttManage>(0, 0);
  auto* incoming = new CQzEttComponent(temp.get());
  temp->AddEtt(incoming, 0, 0);
  ASSERT_EQ(incoming->m_nHandle, existing->m_nHandle);
  auto* child = new CountedEntity(ENT_TIN);
  incoming->AttachEtt(child, 0, 1);
  // The parent goes the way of an update in place and the child the way of an addition. The child
  // must end up under the component that survives in m, as the incoming one is not kept.
  MarkRead(incoming, FALSE, TRUE);
  MarkRead(child, TRUE, TRUE);
  m += *temp;
  temp.reset();
  EXPECT_EQ(child->m_nParent, existing->m_nHandle);
  EXPECT_NE(existing->GetEntityList().Find(qz::HandleKey(child->m_nHandle)), nullptr);
}

TEST(ModelMerge, SectionsByName) {
  CQzEttManage m(0, 0);
  // The orders differ on purpose: H-400 and H-300 are 0 and 1 here but 1 and 0 in temp. An index
  // copied across unchanged would silently give a member the wrong profile.
  CQzSection* own400 = AddNamedSection(m, "H-400");
  AddNamedSection(m, "H-300");
  auto temp = std::make_unique<CQzEttManage>(0, 0);
  CQzSection* their300 = AddNamedSection(*temp, "H-300");
  CQzSection* their400 = AddNamedSection(*temp, "H-400");
  AddNamedSection(*temp, "H-500");
  CQzEttElement* a = AddMember(*temp, their400);
  a->m_pSectionEnd = their300;
  // With no pointer set, the section can only be found through the stored index, and that index
  // must be read against the source's list, where 2 is H-500.
  CQzEttElement* b = AddMember(*temp, nullptr);
  b->m_nIndexSection = 2;  // stored as read: the source's "H-500"
  // Sections the source list does not hold: one of a name this model has,
  // one of a name nobody has.
  CQzSection loose400;
  // These two sections live on the stack and are gone before m is destroyed. The import must lead
  // their members to sections of m's own list, by name or through a copy.
  loose400.SetName(0, "H-400");
  CQzSection loose600;
  loose600.SetName(0, "H-600");
  CQzEttElement* c = AddMember(*temp, &loose400);
  CQzEttElement* d = AddMember(*temp, &loose600);

  m << *temp;
  // The list becomes H-400, H-300, H-500, H-600: the model's own two keep positions 0 and 1, and a
  // name already present is not added twice.
  ASSERT_EQ(m.m_arrSection.GetSize(), 4) << "H-500 copied, then H-600 for the unlisted section";
  EXPECT_EQ(m.m_arrSection.GetAt(0), own400) << "this model's sections stay";
  EXPECT_EQ(a->GetSection(), own400);
  EXPECT_EQ(a->m_nIndexSection, 0);
  EXPECT_EQ(a->GetSectionVar(), m.m_arrSection.GetAt(1));
  EXPECT_EQ(a->m_nIndexSectionEnd, 1);
  EXPECT_EQ(b->GetSection(), m.m_arrSection.GetAt(2));
  EXPECT_EQ(CString(b->GetSection()->GetName(0)), CString("H-500"));
  EXPECT_EQ(c->GetSection(), own400);
  EXPECT_EQ(d->GetSection(), m.m_arrSection.GetAt(3));
  EXPECT_EQ(CString(d->GetSection()->GetName(0)), CString("H-600"));
  temp.reset();
  // With temp gone, each member's section must still be found in m's list; a pointer left on one
  // of the source's sections would give a negative index.
  for (CQzEttElement* e : {a, b, c, d}) EXPECT_EQ(m.GetIndexSection(e->GetSection()) >= 0, true);
}

TEST(ModelMerge, ImportIndexesAndModifiedFlags) {
  struct Case {
    const char* what;
    bool emptyModel;
  } cases[] = {{"into an empty model", true}, {"into a model with entities", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttManage m(0, 0);
    if (!c.emptyModel) AddCounted(m, ENT_TIN, 7);
    auto temp = std::make_unique<CQzEttManage>(0, 0);
    CountedEntity* e = AddCounted(*temp, ENT_TIN, 7);
    // Both flags are cleared after adding, so the modified flag expected in the second case can
    // only have been set by the import.
    MarkRead(e, FALSE, FALSE);
    m << *temp;
    temp.reset();
    // Into an empty model the import is a plain load: the index stays 7 and nothing counts as
    // changed. Otherwise 7 is taken, the entity gets 8, is marked modified, and its old number 7
    // is kept in m_nOriginIndex.
    if (c.emptyModel) {
      EXPECT_EQ(e->m_nIndex, 7);
      EXPECT_FALSE(e->m_bModify);
      EXPECT_EQ(e->m_nOriginIndex, -1);
    } else {
      EXPECT_EQ(e->m_nIndex, 8);
      EXPECT_TRUE(e->m_bModify);
      EXPECT_EQ(e->m_nOriginIndex, 7);
    }
  }
}

TEST(ModelMerge, ImportBringsMeshesAndSacsMaps) {
  CQzEttManage m(0, 0);
  // An entry the source lacks. It must be gone after the import, which shows that the maps are
  // replaced and not joined.
  m.m_mapSACS.m_mapJointIndexToLabel.SetAt(99, "OLD");
  auto* mine = new CQzMesh3d();
  m.m_MeshScene.AddObject(mine);
  auto temp = std::make_unique<CQzEttManage>(0, 0);
  auto* theirs = new CQzMesh3d();
  temp->m_MeshScene.AddObject(theirs);
  temp->m_mapSACS.m_mapJointLabelToIndex.SetAt("N1", 1);
  temp->m_mapSACS.m_mapJointIndexToLabel.SetAt(1, "N1");
  temp->m_mapSACS.m_mapMemberIndexToGroup.SetAt(2, "G1");
  temp->m_mapSACS.m_mapGroupToSectionNo.SetAt("G1", 3);
  temp->m_mapSACS.m_mapGroupToSectionName.SetAt("G1", "W12");
  temp->m_mapSACS.m_mapSectionNameToNo.SetAt("W12", 4);
  m << *temp;
  // Meshes are moved and leave the source's scene empty, while the maps are copied and stay there.
  // After the source is destroyed, the mesh must therefore belong to m alone.
  EXPECT_EQ(temp->m_MeshScene.GetObjectCount(), 0);
  EXPECT_EQ(temp->m_mapSACS.m_mapJointIndexToLabel.GetCount(), 1) << "the source's maps unchanged";
  temp.reset();
  ASSERT_EQ(m.m_MeshScene.GetObjectCount(), 2);
  EXPECT_EQ(m.m_MeshScene.GetObjectAt(0), mine);
  EXPECT_EQ(m.m_MeshScene.GetObjectAt(1), theirs);
  CString label;
  EXPECT_FALSE(m.m_mapSACS.m_mapJointIndexToLabel.Lookup(99, label)) << "emptied first";
  EXPECT_TRUE(m.m_mapSACS.m_mapJointIndexToLabel.Lookup(1, label) && label == "N1");
  int number = 0;
  EXPECT_TRUE(m.m_mapSACS.m_mapJointLabelToIndex.Lookup("N1", number) && number == 1);
  EXPECT_TRUE(m.m_mapSACS.m_mapMemberIndexToGroup.Lookup(2, label) && label == "G1");
  EXPECT_TRUE(m.m_mapSACS.m_mapGroupToSectionNo.Lookup("G1", number) && number == 3);
  EXPECT_TRUE(m.m_mapSACS.m_mapGroupToSectionName.Lookup("G1", label) && label == "W12");
  EXPECT_TRUE(m.m_mapSACS.m_mapSectionNameToNo.Lookup("W12", number) && number == 4);
}

using Report = qztest::ProgressReport;

// The bar closing is kept as "<close>".
struct RecordingWnd : qztest::ProgressRecordingWnd {
  RecordingWnd() : ProgressRecordingWnd("<close>") {}
};

TEST(ModelMerge, Progress) {
  // Declared before the models, so the window still exists while they are destroyed.
  RecordingWnd wnd;
  CQzEttManage m(0, 0);
  m.SetMessageWindowHandle(wnd.GetSafeHwnd());
  CQzEttManage temp(0, 0);
  for (int i = 0; i < 3; ++i) AddCounted(temp);
  m << temp;
  // Percentages are cut to whole numbers: 1/3 gives 33 and 2/3 gives 66, not 67. The bar opens
  // with an empty text at 0, and two closing reports are expected at the end.
  const std::vector<Report> expected = {{"", 0},
                                        {"1/3 Reading...", 33},
                                        {"2/3 Reading...", 66},
                                        {"3/3 Reading...", 100},
                                        {"<close>", -1},
                                        {"<close>", -1}};
  EXPECT_EQ(wnd.got, expected);
}

TEST(ModelMove, MoveTranslateBlocksAndImportId) {
  CQzEttManage m(0, 0);
  CQzEttJoint* a = m.AddJoint(-1, CVector(1, 2, 3), "J", 0);
  CQzEttJoint* b = m.AddJoint(-1, CVector(4, 5, 6), "J", 0);
  // A zero move, a zero block move and a factor of 1 must each leave the points as they are.
  m.Move(CVector(0, 0, 0));
  m.MoveBlock(a->m_sBlockName, 0, 0, 0);
  m.Translate(1.0);
  qztest::ExpectNear(a->GetPoint(), CVector(1, 2, 3));
  qztest::ExpectNear(b->GetPoint(), CVector(4, 5, 6));
  m.Move(1, 0, 0);
  qztest::ExpectNear(a->GetPoint(), CVector(2, 2, 3));
  // Translate multiplies coordinates instead of shifting them. The move by 1 in x had taken b to
  // (5, 5, 6), so the factor 2 gives (10, 10, 12), and a goes from (2, 2, 3) to (4, 4, 6).
  m.Translate(2.0);
  qztest::ExpectNear(b->GetPoint(), CVector(10, 10, 12));
  m.MoveBlock("no such block", 1, 1, 1);
  qztest::ExpectNear(a->GetPoint(), CVector(4, 4, 6));

  m.m_pBlockManager->CreateBlock("IMPORT", TRUE);
  // SetImportID puts every entity of the model into the named block. The block exists already here
  // and is filled; with "NEW" below there is none yet, so one is made.
  m.SetImportID("IMPORT");
  CQzBlock* block = m.m_pBlockManager->FindABlock("IMPORT");
  ASSERT_NE(block, nullptr) << "an existing block name takes that block";
  EXPECT_EQ(block->GetSizeOfEntity(), 2u);
  EXPECT_EQ(a->m_sBlockName, CString("IMPORT"));
  m.MoveBlock("IMPORT", 0, 0, 1);
  qztest::ExpectNear(a->GetPoint(), CVector(4, 4, 7));
  qztest::ExpectNear(b->GetPoint(), CVector(10, 10, 13));
  m.SetImportID("NEW");
  EXPECT_EQ(m.m_pBlockManager->FindABlock("NEW")->GetSizeOfEntity(), 2u);
}

}  // namespace
