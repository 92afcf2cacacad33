// The changed-model file: what a model writes after editing, and what
// appending it does to another copy of the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "components/base/QzEttCompBasePlate.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzHistory.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/MessageBox.h"
#include "support/CatchException.h"
#include "support/HistoryReplay.h"
#include "support/ProgressRecorder.h"
#include "support/TempFolderFixture.h"
#include "tests/render/document/ChangedModelFixture.h"

namespace {

using qztest::Bytes;
using qztest::LoadSample;
using qztest::RecordBytes;

// Writes the edits of one model to a changed-model file and appends them to another copy loaded
// from the same sample, so that both copies share their handles. The file holds the sections, then
// the new entities, the modified ones and the deleted handles. StoreChanges and Summarize go
// through the same serializing method in its two directions, while SaveChangedModel and
// AppendChangedModel add the file around it. New entities get handles of the receiving model,
// modified ones are matched by handle, and a damaged file must leave the receiver as it was.
std::vector<CQzEntityObj*> All(const CQzManage& model) {
  std::vector<CQzEntityObj*> all;
  for (auto [handle, value] : qz::Entries(model.m_mapEtt)) all.push_back(static_cast<CQzEntityObj*>(value));
  return all;
}

// Gives the bytes in memory without a file, so tests can compare them or hand them straight to
// Summarize.
Bytes StoreChanges(CQzManage& model) {
  return qztest::StoreWith([&](CArchive& ar) { model.SerializeChangedModel(ar); });
}

// The file's items after the sections: new count, modified count and the
// deleted handles, each list as its class names or handles.
struct Summary {
  std::vector<std::string> added;
  std::vector<std::string> modified;
  std::vector<DWORD> deleted;
};

// Reads the bytes into an empty model, so whatever is in it afterwards came from the file. The
// flag m_bNew tells the new entities from the modified ones, and names appear in the order in
// which All walks the handle map.
Summary Summarize(const Bytes& bytes) {
  CQzManage model(0, 0, 0);
  qztest::LoadWith(bytes, [&](CArchive& ar) { model.SerializeChangedModel(ar); });
  Summary s;
  for (CQzEntityObj* e : All(model)) {
    (e->m_bNew ? s.added : s.modified).push_back(e->GetRuntimeClass()->m_lpszClassName);
  }
  // The array holds pointers to the handles, not the handles themselves, hence the cast and the
  // dereference.
  for (INT_PTR i = 0; i < model.m_arrDeletedHandle.GetSize(); ++i)
    s.deleted.push_back(*static_cast<DWORD*>(model.m_arrDeletedHandle[i]));
  return s;
}

class ChangedModelTest : public qztest::TempFolderFixture {
 protected:
  ChangedModelTest() : TempFolderFixture("changed-model") {}

  // Gives null once the plate has been deleted, which several tests check for.
  CQzEntityObj* Plate(CQzManage& m) { return m.GetEtt(qztest::kSamplePlate); }
  // The cast is unchecked, so the handle must belong to a member. A handle that is gone gives
  // null.
  auto* Member(CQzManage& m, DWORD handle) { return static_cast<CQzEttElement*>(m.GetEtt(handle)); }

  void WriteFixture() const {
    const Bytes fixture = qztest::ChangedModelFixtureBytes();
    WriteAll(OsPath("fixture.bin"), std::string(fixture.begin(), fixture.end()));
  }

  // Records message boxes, so a test can tell a silent refusal from one that was shown.
  qz::MessageBoxScript boxes;
};

TEST_F(ChangedModelTest, UneditedModelWritesItsSectionsAndThreeZeroCounts) {
  std::unique_ptr<CQzManage> model = LoadSample();
  ASSERT_EQ(model->GetCountAllEtt(), 8);
  ASSERT_NE(Plate(*model), nullptr);
  RecordBytes expected;
  // The file starts with a zero, followed by the section count of 2. The two section records come
  // next, and after them the zero counts for new, modified and deleted.
  expected.Put<int>(0).Put<int>(2);
  for (int i = 0; i < 2; ++i) expected.Append({qztest::StoreBytes(*static_cast<CQzSection*>(model->m_arrSection[i]))});
  expected.Put<int>(0).Put<int>(0).Put<int>(0);
  // The comparison is byte for byte, so it fixes the order of the parts as well as their content.
  EXPECT_EQ(StoreChanges(*model), expected.b);
}

TEST_F(ChangedModelTest, FileListsNewModifiedAndEveryDeleteRecord) {
  std::unique_ptr<CQzManage> model = LoadSample();
  // Made and then changed: once, among the new ones.
  CQzEttJoint* node = model->AddJoint(-1, CVector(9, 9, 9), "Joint", 0);
  // The node is now both new and modified. Listed under both it would reach the receiver twice.
  node->m_bModify = TRUE;
  // An entity of a referenced file is listed like any other.
  CQzEntityObj* m2 = model->GetEtt(qztest::kSampleMember2);
  m2->m_bModify = TRUE;
  m2->m_nFileIndex = 2;
  ASSERT_EQ(model->DeleteEtt(model->GetEtt(qztest::kSampleMember1), 0, 1, 0), 1);
  // The plate is deleted last because undo takes back the latest step; the member's deletion
  // before it stays in force.
  ASSERT_EQ(model->DeleteEtt(Plate(*model), 0, 1, 0), 1);
  // Undone: the plate is in the model as it was, neither deleted nor new.
  ASSERT_EQ(qztest::Undo(*model), 1);
  ASSERT_NE(Plate(*model), nullptr);
  Summary s = Summarize(StoreChanges(*model));
  EXPECT_EQ(s.added, std::vector<std::string>{"CQzEttJoint"});
  EXPECT_EQ(s.modified, std::vector<std::string>{"CQzEttElement"});
  // The plate's delete record is still in the history at this point but has been undone, so it
  // must not be listed.
  EXPECT_EQ(s.deleted, std::vector<DWORD>{qztest::kSampleMember1});
  // Changed after it came back, it is written as changed.
  Plate(*model)->m_bModify = TRUE;
  s = Summarize(StoreChanges(*model));
  EXPECT_EQ(s.modified, (std::vector<std::string>{"CQzEttElement", "CQzEttPlate"}));
  EXPECT_EQ(s.deleted, std::vector<DWORD>{qztest::kSampleMember1});
  // A later edit drops the undone record from the history; the file is the same.
  model->AddJoint(-1, CVector(8, 8, 8), "Joint", 0);
  s = Summarize(StoreChanges(*model));
  EXPECT_EQ(s.deleted, std::vector<DWORD>{qztest::kSampleMember1});
  // The nodes at (9, 9, 9) and (8, 8, 8).
  EXPECT_EQ(s.added.size(), 2u);
}

// A node the file lists as deleted: the members on it let it go before it
// is freed, and keep their place.
TEST_F(ChangedModelTest, ANodeListedAsDeletedLeavesNoMemberOnIt) {
  // Both copies come from the same sample, so a handle deleted in one names the same entity in the
  // other.
  std::unique_ptr<CQzManage> a = LoadSample();
  std::unique_ptr<CQzManage> b = LoadSample();
  ASSERT_EQ(a->DeleteEtt(a->GetEtt(qztest::kSampleNodeA), 0, 1, 0), 1);
  const CString path = Path("changes.bin");
  a->SaveChangedModel(path);
  b->AppendChangedModel(path);
  EXPECT_EQ(b->GetEtt(qztest::kSampleNodeA), nullptr);
  CQzEttElement* m1 = Member(*b, qztest::kSampleMember1);
  ASSERT_NE(m1, nullptr);
  // The start node is gone while the end node stays. The member must not keep a pointer to the
  // freed node.
  EXPECT_EQ(m1->GetJointStt(), nullptr);
  EXPECT_NE(m1->GetJointEnd(), nullptr);
  // The position survives without a node to take it from, so the member still runs from 0 to 6
  // along x.
  EXPECT_TRUE(m1->GetPosStt(FALSE, FALSE) == CVector(0, 0, 0));
  EXPECT_TRUE(m1->GetPosEnd(FALSE, FALSE) == CVector(6, 0, 0));
}

// A deletion undone before the file is written: appended to another copy,
// every reference by handle to the entity still finds it.
TEST_F(ChangedModelTest, AnUndoneDeleteKeepsTheReferencesToTheEntity) {
  qztest::Bytes document;
  {
    std::unique_ptr<CQzManage> sample = LoadSample();
    auto* base = new CQzEttCompBasePlate(sample.get());
    sample->AddEtt(base, 0, 0);
    // The base plate now refers to the member, and both copies below are loaded with that
    // reference in place.
    base->SetEntityOfReference(sample->GetEtt(qztest::kSampleMember1), 0);
    document = qztest::SaveDocument(*sample);
  }
  auto a = std::make_unique<CQzManage>(0, 0, 0);
  auto b = std::make_unique<CQzManage>(0, 0, 0);
  qztest::LoadDocument(*a, document);
  qztest::LoadDocument(*b, document);
  ASSERT_EQ(a->DeleteEtt(a->GetEtt(qztest::kSampleMember1), 0, 1, 0), 1);
  // After this the model is as it was loaded, though its history holds a deletion that was undone.
  ASSERT_EQ(qztest::Undo(*a), 1);
  const CString path = Path("changes.bin");
  a->SaveChangedModel(path);

  const LONG before = b->GetCountAllEtt();
  b->AppendChangedModel(path);
  // Had the file listed the member as deleted and again as new, the count would still agree, but
  // the member would come back under another handle. The reference check below is there for that
  // case.
  EXPECT_EQ(b->GetCountAllEtt(), before);
  CQzEttCompConnect* base = nullptr;
  // The base plate is looked up by its kind, since its handle was given out when the sample was
  // prepared and was not kept.
  for (CQzEntityObj* e : All(*b)) {
    if (e->is(ENT_COMPBASEPLATE)) base = dynamic_cast<CQzEttCompConnect*>(e);
  }
  ASSERT_NE(base, nullptr);
  // Checked first, because two null pointers would also satisfy the comparison that follows.
  ASSERT_NE(b->GetEtt(qztest::kSampleMember1), nullptr);
  EXPECT_EQ(base->GetEntityOfReference(0), b->GetEtt(qztest::kSampleMember1));
}

// Two copies of one model: the changes made in A reach B.
TEST_F(ChangedModelTest, AppendBringsOneCopysEditsIntoTheOther) {
  std::unique_ptr<CQzManage> a = LoadSample();
  std::unique_ptr<CQzManage> b = LoadSample();
  // B made something of its own meanwhile, so its next handle is not A's.
  b->AddJoint(-1, CVector(50, 0, 0), "Joint", 0);
  // The highest handle B has given out so far. An entity arriving from A must get one above it,
  // whatever its handle was in A.
  const DWORD bLastHandle = b->m_nHandleCounter;

  CQzEttJoint* s = a->AddJoint(-1, CVector(0, 8, 0), "Joint", 0);
  CQzEttJoint* e = a->AddJoint(-1, CVector(6, 8, 0), "Joint", 0);
  auto* added = new CQzEttElement(-1, s, e);
  // The element is made by hand here, so its document and section are set before it is added.
  added->m_pManage = a.get();
  added->SetSection(static_cast<CQzSection*>(a->m_arrSection[0]), 0);
  a->AddElement(-1, added);
  CQzEttElement* m1 = Member(*a, qztest::kSampleMember1);
  m1->m_vDrawColor = CVector(0.25, 0.5, 0.75);
  m1->m_bModify = TRUE;
  CQzEttElement* m2 = Member(*a, qztest::kSampleMember2);
  // The section is changed in A on purpose, to show further down that this part of a modified
  // member does not travel.
  m2->SetSection(static_cast<CQzSection*>(a->m_arrSection[0]), 0);
  m2->m_bModify = TRUE;
  ASSERT_EQ(a->DeleteEtt(Plate(*a), 0, 1, 0), 1);
  const CString path = Path("changes.bin");
  a->SaveChangedModel(path);
  EXPECT_TRUE(boxes.Texts().empty());

  const LONG before = b->GetCountAllEtt();
  b->AppendChangedModel(path);
  // Two nodes and a member arrive and the plate goes: B holds 8 + 1 = 9 entities before and 9 + 3
  // - 1 = 11 after.
  EXPECT_EQ(b->GetCountAllEtt(), before + 3 - 1);
  EXPECT_EQ(Plate(*b), nullptr);
  // The changed member is updated in place, once.
  CQzEttElement* bm1 = Member(*b, qztest::kSampleMember1);
  ASSERT_NE(bm1, nullptr);
  EXPECT_EQ(bm1->m_vDrawColor, CVector(0.25, 0.5, 0.75));
  // Only base attributes travel: B's member keeps B's section.
  EXPECT_STREQ(Member(*b, qztest::kSampleMember2)->m_pSection->GetName(0), "H-200X200");
  int members = 0;
  CQzEttElement* arrived = nullptr;
  for (CQzEntityObj* x : All(*b)) {
    if (!x->is(ENT_ELEMENT)) continue;
    ++members;
    // The new member's handle in B is not known beforehand, so it is found by ruling out the two
    // members of the sample.
    if (x->m_nHandle != qztest::kSampleMember1 && x->m_nHandle != qztest::kSampleMember2)
      arrived = static_cast<CQzEttElement*>(x);
  }
  // The two members of the sample and the one that arrived. A modified member added again, instead
  // of updated in place, would make it more.
  EXPECT_EQ(members, 3);
  ASSERT_NE(arrived, nullptr);
  EXPECT_GT(arrived->m_nHandle, bLastHandle);
  EXPECT_EQ(arrived->m_pManage, b.get());
  // The handles read from the file must not stay behind as deletions of B's own.
  EXPECT_EQ(b->m_arrDeletedHandle.GetSize(), 0);
}

// A text record has no handle: read back it takes whatever handle the
// temporary model gives it, which may name a text of the receiving model.
TEST_F(ChangedModelTest, ModifiedTextArrivesAsOneNewText) {
  std::unique_ptr<CQzManage> a = LoadSample();
  for (CQzEntityObj* x : All(*a)) {
    if (!x->is(ENT_TEXT)) continue;
    x->m_bModify = TRUE;
    x->m_vDrawColor = CVector(0, 0, 1);
  }
  CQzManage b(0, 0, 0);
  // This text is the first entity of an empty model, as the record is when it is read, so the two
  // can well end up with the same handle.
  auto* old = new CQzEttText(&b);
  old->SetText("OLD");
  old->m_vDrawColor = CVector(1, 0, 0);
  b.AddEtt(old, 0, 0);
  b.AddJoint(-1, CVector(1, 1, 1), "Joint", 0);
  std::map<DWORD, std::pair<Bytes, CVector>> others;
  // Stored bytes and colour are noted for each entity of B, so that an overwritten text or joint
  // would be noticed even if the count came out right.
  for (CQzEntityObj* x : All(b)) others[x->m_nHandle] = {qztest::StoreBytes(*x), x->m_vDrawColor};
  const CString path = Path("text.bin");
  a->SaveChangedModel(path);
  b.AppendChangedModel(path);
  ASSERT_EQ(b.GetCountAllEtt(), static_cast<LONG>(others.size()) + 1);
  for (CQzEntityObj* x : All(b)) {
    const auto kept = others.find(x->m_nHandle);
    // A handle missing from the snapshot belongs to the arrival, and the count above allows one of
    // those. The rest must match their snapshot, so OLD keeps its text and its red colour.
    if (kept == others.end()) {
      ASSERT_TRUE(x->is(ENT_TEXT));
      EXPECT_EQ(static_cast<CQzEttText*>(x)->GetText(), "NOTE");
    } else {
      EXPECT_EQ(qztest::StoreBytes(*x), kept->second.first) << std::hex << x->m_nHandle;
      EXPECT_EQ(x->m_vDrawColor, kept->second.second) << std::hex << x->m_nHandle;
    }
  }
}

TEST_F(ChangedModelTest, HandWrittenFileIsReadAndAppended) {
  {
    const Bytes fixture = qztest::ChangedModelFixtureBytes();
    qztest::ProgressRecordingWnd main("close");
    CWinApp app;
    // Progress goes to the application's main window, so the recorder has to be set there before
    // the file is read.
    app.m_pMainWnd = &main;
    CQzManage read(0, 0, 0);
    ASSERT_EQ(qztest::LoadWith(fixture, [&](CArchive& ar) { read.SerializeChangedModel(ar); }),
              0u);
    ASSERT_EQ(read.m_arrSection.GetSize(), 1);
    EXPECT_STREQ(static_cast<CQzSection*>(read.m_arrSection[0])->GetName(0), "H-400X400");
    CQzEntityObj* node = read.GetEtt(0x11110100u);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->m_bNew);
    CQzEntityObj* member = read.GetEtt(qztest::kSampleMember1);
    ASSERT_NE(member, nullptr);
    // Members from the modified list are marked as modified but not as new, which is how appending
    // tells the two apart.
    EXPECT_FALSE(member->m_bNew);
    EXPECT_TRUE(member->m_bModify);
    ASSERT_EQ(read.m_arrDeletedHandle.GetSize(), 2);
    EXPECT_EQ(*static_cast<DWORD*>(read.m_arrDeletedHandle[1]), 0x7777u);
    std::vector<std::string> texts;
    for (const qztest::ProgressReport& r : main.got) texts.push_back(r.text);
    // One run of messages for the new entity and one for the modified member, both with the same
    // wording. The two deleted handles bring no progress.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "1/1 New Reading...", "close", "", "1/1 New Reading...", "close"}));
    // Detaches the window before it and the application go out of scope at the end of this block.
    app.m_pMainWnd = nullptr;
  }
  std::unique_ptr<CQzManage> b = LoadSample();
  WriteFixture();
  b->AppendChangedModel(Path("fixture.bin"));
  // One node arrives and the plate goes, 8 + 1 - 1 = 8. The second deleted handle, 0x7777, names
  // nothing in this model and is passed over.
  EXPECT_EQ(b->GetCountAllEtt(), 8);
  EXPECT_EQ(Plate(*b), nullptr);
  // The sample's two sections and the one from the file.
  EXPECT_EQ(b->m_arrSection.GetSize(), 3);
  EXPECT_EQ(Member(*b, qztest::kSampleMember1)->m_vDrawColor, CVector(0, 1, 0));
  // Found by its position, because the handle it had in the file is not the one it gets here.
  CQzEntityObj* node = b->GetJoint(CVector(1, 2, 3));
  ASSERT_NE(node, nullptr);
  EXPECT_NE(node->m_nHandle, 0x11110100u);
}

TEST_F(ChangedModelTest, DamagedFileLeavesTheReceivingModelAsItWas) {
  std::unique_ptr<CQzManage> b = LoadSample();
  // The saved bytes stand for the whole state of the model and are compared again after each
  // damaged file.
  const Bytes document = qztest::SaveDocument(*b);
  const auto bad = [](const std::string& className) {
    RecordBytes r;
    // No sections and one new record of the given class; the zeros after it leave the class name
    // as what is wrong.
    r.Put<int>(0).Put<int>(0).Put<int>(1).Text(className).Put<int>(0).Put<int>(0).Put<int>(0);
    return std::string(r.b.begin(), r.b.end());
  };
  const Bytes fixture = qztest::ChangedModelFixtureBytes();
  // Counts that cannot fit in the bytes left, and negative ones (the
  // section count's sign only skips the table), are refused before anything
  // is made.
  const auto counts = [](int sections, int added, int modified, int deleted) {
    RecordBytes r;
    r.Put<int>(0).Put<int>(sections).Put<int>(added).Put<int>(modified).Put<int>(deleted);
    return std::string(r.b.begin(), r.b.end());
  };
  // Besides the class names and the counts, the sample file is cut short twice: three bytes before
  // its end, and after nine bytes, just past the two leading numbers.
  const std::string cases[] = {bad("CQzEttNothing"),
                               bad("CQzEttCompStair"),
                               std::string(fixture.begin(), fixture.end() - 3),
                               std::string(fixture.begin(), fixture.begin() + 9),
                               counts(1000000000, 0, 0, 0),
                               counts(-1, 1000000000, 0, 0),
                               counts(0, -1, 0, 0),
                               counts(0, 0, -5, 0),
                               counts(0, 0, 0, 1000000000),
                               counts(0, 0, 0, -1)};
  for (const std::string& bytes : cases) {
    WriteAll(OsPath("bad.bin"), bytes);
    auto thrown = qztest::CatchException<CArchiveException>([&] { b->AppendChangedModel(Path("bad.bin")); });
    EXPECT_NE(thrown, nullptr);
    // The same model receives one file after another, so something left behind by one case would
    // also show up in the cases after it.
    EXPECT_EQ(qztest::SaveDocument(*b), document);
  }
  // A file that does not open changes nothing either, silently.
  b->AppendChangedModel(Path("missing.bin"));
  EXPECT_EQ(qztest::SaveDocument(*b), document);
  EXPECT_TRUE(boxes.Texts().empty());

  // Read directly and not appended, because appending reads into a temporary model whose load
  // report cannot be seen from here.
  CQzManage read(0, 0, 0);
  const std::string unknown = bad("CQzEttNothing");
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] {
              qztest::LoadWith(Bytes(unknown.begin(), unknown.end()), [&](CArchive& ar) { read.SerializeChangedModel(ar); });
            }),
            nullptr);
  EXPECT_EQ(read.GetLoadReport(), "new record 1 of 1: unknown entity class \"CQzEttNothing\"");
  EXPECT_EQ(read.GetCountAllEtt(), 0);
}

TEST_F(ChangedModelTest, SavingWhereNoFileCanBeMadeShowsTheErrorAndWritesNothing) {
  std::unique_ptr<CQzManage> a = LoadSample();
  // The folder does not exist, so the file cannot be created.
  const CString path = Path("no-such-folder\\changes.bin");
  a->SaveChangedModel(path);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, std::string(path) + " 파일을 사용중이거나 저장할 수 없습니다");
  // The type is a set of flags, so the icon is tested by its bit and not by comparing the whole
  // value.
  EXPECT_NE(boxes.Shown()[0].type & MB_ICONERROR, 0u);
  EXPECT_FALSE(std::filesystem::exists(OsPath("no-such-folder")));
}

// The temporary model keeps its own catalogue, analysis data and blocks.
TEST_F(ChangedModelTest, AppendBorrowsNothingFromTheReceivingModel) {
  std::unique_ptr<CQzManage> b = LoadSample();
  b->m_pStaddData->m_sMaterialName = "KEEP";
  // The three pointers are noted before the append, so that a swap with the temporary model's own
  // objects would show.
  CStaddData* stadd = b->m_pStaddData;
  CQzBlockManager* blocks = b->m_pBlockManager;
  CQDB* catalogue = b->m_pSectionDB;
  WriteFixture();
  b->AppendChangedModel(Path("fixture.bin"));
  EXPECT_EQ(b->m_pStaddData, stadd);
  // The pointer alone would stay equal if the contents were overwritten, so the stored name is
  // compared as well.
  EXPECT_EQ(b->m_pStaddData->m_sMaterialName, "KEEP");
  EXPECT_EQ(b->m_pBlockManager, blocks);
  EXPECT_EQ(b->m_pSectionDB, catalogue);
}

}  // namespace
