// The model document file: older versions from hand-written fixtures, the
// settings it keeps, the handle rule for records without a handle, damage.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttRebar.h"
#include "frame/entity/QzBlockManager.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/manager/QzTexture.h"
#include "frame/manager/QzThreeNode.h"
#include "frame/plate/QzEttFace.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/MapEntries.h"
#include "support/CatchException.h"
#include "support/ProgressRecorder.h"
#include "tests/render/document/DocumentFixture.h"

namespace {

using qztest::Bytes;
using qztest::DocumentFixture;
using qztest::LoadDocument;
using qztest::MakeDocument;
using qztest::SaveDocument;

// The archive exception a load ends in, or null.
qztest::ExceptionPtr<CArchiveException> LoadFails(CQzManage& model, const Bytes& bytes) {
  return qztest::CatchException<CArchiveException>([&] { LoadDocument(model, bytes); });
}

class QzManageVersionTest : public testing::TestWithParam<int> {};

// Each version loads, and writing it back gives the version-9 document of
// the same model with the fields the version lacks at a new model's values.
TEST_P(QzManageVersionTest, LoadsAndSavesAsVersion9) {
  const int version = GetParam();
  DocumentFixture f;
  f.layout = version;
  f.values = version;
  CQzManage model(0, 0, 0);
  ASSERT_EQ(LoadDocument(model, MakeDocument(f)), 0u) << "the archive ends exactly";
  EXPECT_EQ(model.GetLoadReport(), "");
  EXPECT_EQ(model.GetCount(ENT_JOINT), 2);
  EXPECT_EQ(model.GetCount(ENT_ELEMENT), 1);
  DocumentFixture expected;
  expected.layout = 9;
  expected.values = version;
  EXPECT_EQ(qztest::FirstDifference(SaveDocument(model), MakeDocument(expected)), "");
}

INSTANTIATE_TEST_SUITE_P(Versions, QzManageVersionTest, testing::Values(9, 8, 7, 6, 5, 4, 3, 2, 1, 0));

TEST(QzManageFileTest, UnknownVersionsAreRefused) {
  for (const int version : {10, -1}) {
    Bytes bytes = MakeDocument({});
    std::memcpy(bytes.data(), &version, 4);
    CQzManage model(0, 0, 0);
    auto e = LoadFails(model, bytes);
    ASSERT_NE(e, nullptr) << version;
    EXPECT_EQ(e->m_cause, CArchiveException::badSchema);
    EXPECT_EQ(model.GetCountAllEtt(), 0);
  }
}

// Every stored setting comes back, the integer nothing reads among them;
// the tree root is named, members are bound to their nodes, the handle
// counter is the stored one and nothing is new or modified.
TEST(QzManageFileTest, KeepsTheModelAndItsSettings) {
  CQzManage model(0, 0, 0);
  ASSERT_EQ(LoadDocument(model, MakeDocument({})), 0u);
  EXPECT_EQ(model.m_nSectionStandard, 1);
  EXPECT_EQ(model.m_nSetting3, 5);
  EXPECT_EQ(model.m_nSetting5, 3);
  EXPECT_EQ(model.m_sDefaultBlockName, "BLOCK-A");
  EXPECT_EQ(model.m_dSetting1, 0.25);
  EXPECT_EQ(model.m_dSetting2, 0.5);
  EXPECT_EQ(model.m_dSetting6, 6.5);
  EXPECT_EQ(model.m_dSetting7, 7.5);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(model.m_nSettings12[i], 100 + i);
  EXPECT_EQ(model.m_nMemberDrawStyle, 112);
  EXPECT_EQ(model.m_nPlateSetting, 113);
  EXPECT_EQ(model.m_dSetting8, 12.5);
  EXPECT_EQ(model.m_nSettingK, 42);
  EXPECT_EQ(model.m_View[2].m_sName, "VIEW-2");
  EXPECT_EQ(model.m_View[3].m_vUCSOrigin, CVector(1, 2, 3));
  ASSERT_EQ(model.m_vecViewInfo.size(), 1u);
  EXPECT_EQ(model.m_vecViewInfo[0].m_nValue7, 17);
  EXPECT_FALSE(model.m_bPickKind[0]);
  EXPECT_TRUE(model.m_bPickKind[1]);
  EXPECT_EQ(model.m_arrMarkMTO.GetSize(), 2);
  EXPECT_EQ(model.m_sSectionDBPath, "user.secqdb");
  EXPECT_EQ(model.m_nHandleCounter, 0x11110010u);
  EXPECT_EQ(model.m_TreeRoot.GetName(), "PROJECT-X");

  CQzEttElement* member = model.GetElement(1);
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->m_nHandle, 0x11110003u);
  EXPECT_EQ(member->GetJointStt(), model.GetJoint(1));
  EXPECT_EQ(member->GetJointEnd(), model.GetJoint(2));
  EXPECT_EQ(member->m_pSection, model.GetSectionBySectionName("H-300X300"));
  for (DWORD handle : {0x11110001u, 0x11110002u, 0x11110003u}) {
    CQzEntityObj* e = model.GetEtt(handle);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->m_bNew);
    EXPECT_FALSE(e->m_bModify);
  }
}

// A text record holds no handle. Read before the node it would take the
// node's stored handle: the node keeps its handle and its hole, and the
// text comes after every handle the stored model issued.
TEST(QzManageFileTest, RecordsWithoutHandleTakeNoStoredHandle) {
  CQzManage source(0, 0, 0);
  auto* host = new CQzEttJoint(1, CVector(0, 0, 0));
  auto* hole = new CQzEttJoint(2, CVector(1, 0, 0));
  source.AddEtt(host, 0, 0);
  source.AddEtt(hole, 0, 0);
  ASSERT_EQ(host->m_nHandle, 0x11110001u);
  hole->m_nHostHandle = host->m_nHandle;
  host->AttachHole(hole);
  CQzEttText text(&source);
  text.m_strText = "NOTE";
  DocumentFixture f;
  f.entities = {{"CQzEttText", ENT_TEXT, qztest::StoreBytes(text)},
                {"CQzEttJoint", ENT_JOINT, qztest::StoreBytes(*host)},
                {"CQzEttJoint", ENT_JOINT, qztest::StoreBytes(*hole)}};
  f.handleCounter = 0x11110002u;
  CQzManage model(0, 0, 0);
  ASSERT_EQ(LoadDocument(model, MakeDocument(f)), 0u);
  CQzEntityObj* node = model.GetEtt(0x11110001u);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->is(ENT_JOINT));
  ASSERT_EQ(node->m_arrHole.GetSize(), 1);
  EXPECT_EQ(*static_cast<int32_t*>(node->m_arrHole[0]), 0x11110002);
  EXPECT_EQ(model.GetEtt(0x11110002u)->m_nHostHandle, 0x11110001u);
  ASSERT_EQ(model.GetCount(ENT_TEXT), 1);
  CQzEntityObj* loadedText = model.GetObjectByIndex(ENT_TEXT, model.GetMaxIndex(ENT_TEXT));
  ASSERT_NE(loadedText, nullptr);
  EXPECT_GT(loadedText->m_nHandle, 0x11110002u);
  EXPECT_FALSE(loadedText->m_bNew);
  // Read again, every entity keeps its handle, the text too, and the
  // document written back is the one read.
  const DWORD textHandle = loadedText->m_nHandle;
  const Bytes once = SaveDocument(model);
  CQzManage again(0, 0, 0);
  ASSERT_EQ(LoadDocument(again, once), 0u);
  EXPECT_TRUE(again.GetEtt(0x11110001u)->is(ENT_JOINT));
  EXPECT_TRUE(again.GetEtt(0x11110002u)->is(ENT_JOINT));
  ASSERT_NE(again.GetEtt(textHandle), nullptr);
  EXPECT_TRUE(again.GetEtt(textHandle)->is(ENT_TEXT));
  EXPECT_EQ(qztest::FirstDifference(SaveDocument(again), once), "");
}

// Many entities to a bucket of the handle map, and a text: read and
// written back, the document is the same, and so is the entity order.
TEST(QzManageFileTest, WrittenBackUnchangedGivesTheSameBytes) {
  CQzManage source(0, 0, 0);
  for (LONG i = 1; i <= 40; ++i) source.AddEtt(new CQzEttJoint(i, CVector(i, 0, 0)), 0, 0);
  auto* text = new CQzEttText(&source);
  text->m_strText = "LABEL";
  source.AddEtt(text, 0, 0);
  const Bytes first = SaveDocument(source);
  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(LoadDocument(loaded, first), 0u);
  const Bytes second = SaveDocument(loaded);
  CQzManage again(0, 0, 0);
  ASSERT_EQ(LoadDocument(again, second), 0u);
  EXPECT_EQ(qztest::FirstDifference(SaveDocument(again), second), "");
  std::vector<DWORD> order;
  loaded.SearchAllDomain();
  while (CQzEntityObj* e = loaded.SearchAllNext()) order.push_back(e->is(ENT_TEXT) ? 0 : e->m_nHandle);
  std::vector<DWORD> sourceOrder;
  source.SearchAllDomain();
  while (CQzEntityObj* e = source.SearchAllNext()) sourceOrder.push_back(e->is(ENT_TEXT) ? 0 : e->m_nHandle);
  EXPECT_EQ(order, sourceOrder);
}

// Reading reports its progress once for each whole percent, with the record
// it has reached, between the opening and the closing report.
TEST(QzManageFileTest, ReadingReportsEachWholePercentOnce) {
  CQzManage source(0, 0, 0);
  for (LONG i = 1; i <= 250; ++i) source.AddEtt(new CQzEttJoint(i, CVector(i, 0, 0)), 0, 0);
  const Bytes bytes = SaveDocument(source);
  qztest::ProgressRecordingWnd window("closed");
  CQzManage loaded(0, 0, 0);
  loaded.SetMessageWindowHandle(window.GetSafeHwnd());
  ASSERT_EQ(LoadDocument(loaded, bytes), 0u);
  const std::vector<qztest::ProgressReport>& got = window.got;
  ASSERT_EQ(got.size(), 1u + 101u + 1u);
  EXPECT_EQ(got.front(), (qztest::ProgressReport{"", 0}));
  EXPECT_EQ(got[1], (qztest::ProgressReport{"1/250 Reading...", 0}));
  EXPECT_EQ(got[2], (qztest::ProgressReport{"3/250 Reading...", 1}));
  EXPECT_EQ(got[101], (qztest::ProgressReport{"250/250 Reading...", 100}));
  EXPECT_EQ(got.back(), (qztest::ProgressReport{"closed", -1}));
  for (size_t i = 2; i <= 101; ++i) EXPECT_EQ(got[i].value, got[i - 1].value + 1) << i;
}

// A model read from a file has its tree and its blocks as a rebuild from
// its entities gives them: each tree item and each block of a member's
// block name lists its entities in the handle map's order, and a path
// names the last entity placed at it.
TEST(QzManageFileTest, ReadModelHasItsTreeAndBlocksInEntityOrder) {
  CQzManage source(0, 0, 0);
  CQzSection* h = source.AddSection("H-300X300");
  for (LONG i = 1; i <= 60; ++i) {
    auto* joint = new CQzEttJoint(i, CVector(i, 0, 0));
    joint->m_sBlockName = i % 3 == 0 ? "NODES" : "FRAME";
    joint->m_sItemPathName = i % 2 == 0 ? "LEVEL-1/EVEN" : "LEVEL-1/ODD";
    source.AddEtt(joint, 0, 0);
  }
  for (LONG i = 1; i < 60; i += 2) {
    auto* member = new CQzEttElement(i, source.GetJoint(i), source.GetJoint(i + 1));
    member->m_pManage = &source;
    member->SetSection(h, 0);
    member->m_sBlockName = "FRAME";
    source.AddEtt(member, 0, 0);
  }
  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(LoadDocument(loaded, SaveDocument(source)), 0u);

  std::vector<void*> frame;
  std::vector<void*> even;
  CQzEntityObj* lastOdd = nullptr;
  for (auto [handle, value] : qz::Entries(loaded.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->m_sBlockName == "FRAME") frame.push_back(e);
    if (e->m_sItemPathName == "LEVEL-1/EVEN") even.push_back(e);
    if (e->m_sItemPathName == "LEVEL-1/ODD") lastOdd = e;
  }
  // Blocks are made for the members' block names only.
  CQzBlockManager* blocks = loaded.m_pBlockManager;
  EXPECT_EQ(blocks->GetCountOfBlocks(), 1);
  EXPECT_EQ(blocks->FindABlock("NODES"), nullptr);
  ASSERT_NE(blocks->FindABlock("FRAME"), nullptr);
  const CPtrArray* listed = blocks->FindABlock("FRAME")->GetEttArrray();
  EXPECT_EQ(std::vector<void*>(listed->GetData(), listed->GetData() + listed->GetSize()), frame);

  const CQzEntityObjTreeItem* item = loaded.m_TreeRoot.GetItem(loaded.m_sProjectName + "/LEVEL-1/EVEN");
  ASSERT_NE(item, nullptr);
  std::vector<void*> placed;
  for (POSITION pos = item->GetObjectList().GetHeadPosition(); pos != nullptr;) {
    placed.push_back(static_cast<CQzEntityItem*>(item->GetObjectList().GetNext(pos)));
  }
  std::vector<void*> expected;
  for (void* e : even) expected.push_back(static_cast<CQzEntityItem*>(static_cast<CQzEntityObj*>(e)));
  EXPECT_EQ(placed, expected);
  EXPECT_EQ(loaded.m_TreeRoot.GetObjectByPath("LEVEL-1/ODD"), static_cast<CQzEntityItem*>(lastOdd));
}

// Derived data that the model rebuilds is repaired while reading, and the
// repair is in the load report.
TEST(QzManageFileTest, RepairsAreReported) {
  CQzManage source(0, 0, 0);
  auto* face = new CQzEttFace(&source);
  face->m_arrVector.Add(CVector(0, 0, 0));
  face->m_arrVector.Add(CVector(1, 0, 0));
  face->m_arrVectorNormal.Add(CVector(0, 0, 1));
  face->m_arrVectorNormal.Add(CVector(0, 0, 1));
  auto* triangle = new CQzThreeNode;
  triangle->m_nNode1 = 0;
  triangle->m_nNode2 = 1;
  triangle->m_nNode3 = 2;  // no such point
  face->m_arrTriangle.Add(triangle);
  source.AddEtt(face, 0, 0);
  CQzManage model(0, 0, 0);
  ASSERT_EQ(LoadDocument(model, SaveDocument(source)), 0u);
  EXPECT_EQ(model.GetCountAllEtt(), 1);
  EXPECT_EQ(model.GetLoadReport(), "1 repair(s) made while reading\nface 1: damaged mesh dropped, boundary kept");
  // A good load after it reports nothing.
  ASSERT_EQ(LoadDocument(model, MakeDocument({})), 0u);
  EXPECT_EQ(model.GetLoadReport(), "");
}

// Every bar added while loading takes the model's rebar draw type; the
// bar's own is not stored.
TEST(QzManageFileTest, RebarsTakeTheModelsDrawType) {
  CQzManage source(0, 0, 0);
  source.m_nSettings12[14] = 3;
  auto* bar = new CQzEttRebar(&source);
  source.AddEtt(bar, 0, 0);
  bar->m_nRebarType = 1;
  CQzManage model(0, 0, 0);
  model.m_nSettings12[14] = 2;
  ASSERT_EQ(LoadDocument(model, SaveDocument(source)), 0u);
  CQzEntityObj* loaded = model.GetEtt(bar->m_nHandle);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(static_cast<CQzEttRebar*>(loaded)->m_nRebarType, 2);
}

TEST(QzManageFileTest, MarkMapLoadsOverTheDefaults) {
  CQzManage source(0, 0, 0);
  source.m_mapMarkForBM.RemoveAll();
  source.m_mapMarkForBM.SetAt(1, "MINE");
  source.m_mapMarkForBM.SetAt(99, "EXTRA");
  CQzManage model(0, 0, 0);
  const INT_PTR defaults = model.m_mapMarkForBM.GetCount();
  ASSERT_EQ(LoadDocument(model, SaveDocument(source)), 0u);
  CString text;
  ASSERT_TRUE(model.m_mapMarkForBM.Lookup(1, text));
  EXPECT_EQ(text, "MINE");
  ASSERT_TRUE(model.m_mapMarkForBM.Lookup(0, text));
  EXPECT_EQ(text, "ENT_COMPCONNECT_BASEPLATE");
  EXPECT_EQ(model.m_mapMarkForBM.GetCount(), defaults + 1);
}

// The symbol map is made again from the table read: a texture of the
// model held before leaves no symbol behind.
TEST(QzManageFileTest, TextureSymbolsAreRebuilt) {
  CQzManage source(0, 0, 0);
  auto* steel = new CQzTexture;
  steel->SetSymbol("STEEL");
  source.m_arrTexture.Add(steel);
  CQzManage model(0, 0, 0);
  for (const char* symbol : {"OLD-A", "OLD-B"}) {
    auto* t = new CQzTexture;
    t->SetSymbol(symbol);
    model.m_mapTexture.SetAt(symbol, reinterpret_cast<void*>(model.m_arrTexture.Add(t)));
  }
  ASSERT_EQ(LoadDocument(model, SaveDocument(source)), 0u);
  ASSERT_EQ(model.m_arrTexture.GetSize(), 1);
  EXPECT_EQ(model.m_mapTexture.GetCount(), 1);
  void* index = nullptr;
  ASSERT_TRUE(model.m_mapTexture.Lookup("STEEL", index));
  EXPECT_EQ(index, nullptr);
  EXPECT_FALSE(model.m_mapTexture.Lookup("OLD-A", index));
}

TEST(QzManageFileTest, TransparentEntitiesAreCounted) {
  CQzManage source(0, 0, 0);
  auto* a = new CQzEttJoint(1, CVector(0, 0, 0));
  source.AddEtt(a, 0, 0);
  a->m_dTrans = 0.5;
  source.AddEtt(new CQzEttJoint(2, CVector(1, 0, 0)), 0, 0);
  CQzManage model(0, 0, 0);
  ASSERT_EQ(LoadDocument(model, SaveDocument(source)), 0u);
  EXPECT_EQ(model.m_nTransCount, 1);
}

TEST(QzManageFileTest, FiltersChooseTheEntitiesWritten) {
  CQzManage model(0, 0, 0);
  ASSERT_EQ(LoadDocument(model, MakeDocument({})), 0u);
  CQzManage written(0, 0, 0);
  // Nothing selected: no record, every other item still there.
  ASSERT_EQ(LoadDocument(written, SaveDocument(model, 1)), 0u);
  EXPECT_EQ(written.GetCountAllEtt(), 0);
  EXPECT_EQ(written.m_nSettingK, 42);
  // Filter 3: members (plates outside components too).
  ASSERT_EQ(LoadDocument(written, SaveDocument(model, 3)), 0u);
  EXPECT_EQ(written.GetCountAllEtt(), 1);
  EXPECT_EQ(model.GetCountPure(3), 1);
  EXPECT_EQ(model.GetCountPure(7), 0);
  // An entity of a referenced file is never written.
  model.GetEtt(0x11110003u)->m_nFileIndex = 2;
  for (LONG filter : {0L, 2L, 3L, 4L}) EXPECT_FALSE(model.IsSaveEntityObj(filter, model.GetEtt(0x11110003u)));
  EXPECT_EQ(model.GetCountPure(0), 2);
}

// The records of views in use come first, each pass in record order.
TEST(QzManageFileTest, ViewsInUseAreWrittenFirst) {
  CQzManage model(0, 0, 0);
  for (int i = 0; i < 4; ++i) model.m_View[i].m_sName.Format("V%d", i + 1);
  int window = 0;
  model.m_View[2].m_pRenderWnd = &window;
  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(LoadDocument(loaded, SaveDocument(model)), 0u);
  model.m_View[2].m_pRenderWnd = nullptr;
  const char* expected[] = {"V3", "V1", "V2", "V4"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.m_View[i].m_sName, expected[i]);
}

// Damage of the document's own structure: no prefix of a document loads,
// and none leaves an entity or a section behind.
TEST(QzManageFileTest, EveryPrefixIsRefused) {
  const Bytes whole = MakeDocument({});
  CQzManage model(0, 0, 0);
  for (size_t length = 0; length < whole.size(); ++length) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    ASSERT_NE(LoadFails(model, prefix), nullptr) << length;
    ASSERT_EQ(model.GetCountAllEtt(), 0) << length;
    ASSERT_EQ(model.m_arrSection.GetSize(), 0) << length;
    ASSERT_TRUE(model.m_list3DS.IsEmpty()) << length;
  }
}

TEST(QzManageFileTest, HugeCountsThrowBeforeAnyAllocation) {
  for (int item : {9, 11, 13, 16, 20, 22, 31, 33}) {
    DocumentFixture f;
    f.countItem = item;
    CQzManage model(0, 0, 0);
    EXPECT_NE(LoadFails(model, MakeDocument(f)), nullptr) << item;
    EXPECT_EQ(model.GetCountAllEtt(), 0) << item;
  }
}

// A negative table count reads no record and leaves its table as it was.
TEST(QzManageFileTest, NegativeCountsReadNothing) {
  for (int item : {9, 11, 13, 16, 20, 22, 31, 33}) {
    DocumentFixture f;
    f.countItem = item;
    f.countValue = -1;
    CQzManage model(0, 0, 0);
    model.m_vecViewInfo.resize(2);
    model.m_bPickKind[5] = FALSE;
    ASSERT_EQ(LoadDocument(model, MakeDocument(f)), 0u) << item;
    EXPECT_EQ(model.m_arrSection.GetSize(), item == 9 ? 0 : 1) << item;
    EXPECT_EQ(model.GetCountAllEtt(), item == 16 ? 0 : 3) << item;
    EXPECT_EQ(model.m_vecViewInfo.size(), item == 31 ? 2u : 1u) << item;
    EXPECT_EQ(model.m_bPickKind[5], item == 33 ? FALSE : TRUE) << item;
  }
}

// Values past the per-kind table's 86 are read and dropped.
TEST(QzManageFileTest, PerKindTableSurplusIsDropped) {
  DocumentFixture f;
  f.extraPerKind = 5;
  CQzManage model(0, 0, 0);
  ASSERT_EQ(LoadDocument(model, MakeDocument(f)), 0u);
  EXPECT_EQ(model.m_sSectionDBPath, "user.secqdb");
  EXPECT_EQ(qztest::FirstDifference(SaveDocument(model), MakeDocument({})), "");
}

// A section database path that leads out of its folder is named in the
// load report and kept as read; any other path is no news.
TEST(QzManageFileTest, ASectionDatabasePathOutOfItsFolderIsReported) {
  const struct {
    const char* path;
    const char* report;
  } cases[] = {
      {"..\\x.qdb", "the section database path \"..\\x.qdb\" is refused: it leads out of its folder"},
      {"db/../../x.qdb", "the section database path \"db/../../x.qdb\" is refused: it leads out of its folder"},
      {"\\home\\user\\x.qdb", ""},
      {"user..secqdb", ""},
  };
  for (const auto& c : cases) {
    CQzManage source(0, 0, 0);
    source.m_sSectionDBPath = c.path;
    const Bytes bytes = SaveDocument(source);
    CQzManage model(0, 0, 0);
    ASSERT_EQ(LoadDocument(model, bytes), 0u) << c.path;
    EXPECT_EQ(model.GetLoadReport(), c.report) << c.path;
    EXPECT_EQ(qztest::FirstDifference(SaveDocument(model), bytes), "") << c.path;
  }
}

// A record of a class the factory does not make stops the load: the
// reason is reported and nothing of the model stays.
TEST(QzManageFileTest, UnknownClassIsReported) {
  const qztest::FixtureRecords& p = qztest::Records();
  DocumentFixture f;
  f.entities = {p.joint1, p.joint2, {"CQzEttFoo", ENT_JOINT, p.joint1.record}};
  CQzManage model(0, 0, 0);
  auto e = LoadFails(model, MakeDocument(f));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CArchiveException::badClass);
  EXPECT_EQ(model.GetLoadReport(), "record 3 of 3: unknown entity class \"CQzEttFoo\"");
  EXPECT_EQ(model.GetCountAllEtt(), 0);
  EXPECT_EQ(model.m_arrSection.GetSize(), 0);

  f.layout = 5;
  f.values = 5;
  f.entities = {p.joint1, {"", 6, p.joint1.record}};
  EXPECT_NE(LoadFails(model, MakeDocument(f)), nullptr);
  EXPECT_EQ(model.GetLoadReport(), "record 2 of 2: unknown kind code 6");
  EXPECT_EQ(model.GetCountAllEtt(), 0);
}

}  // namespace
