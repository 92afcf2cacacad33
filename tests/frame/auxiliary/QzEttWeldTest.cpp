// The weld: copies, the record against a hand-written fixture (a weld line
// longer than the data included), the weld line through both display lists
// and drawn directly in a view whose centre is not the origin; and the
// entity base's weld links: creating and registering welds (a partner that
// names nothing included) and the weld-connected assembly.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttWeld.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/CentredView.h"
#include "support/CountedEntity.h"
#include "support/EntityRecordBytes.h"
#include "support/LineFeedback.h"

namespace {

using qztest::CentredView;
using qztest::CountedEntity;

// Copies the array into a vector in its own order, so that whole handle lists can be compared in
// one expectation.
std::vector<DWORD> Handles(const CDWordArray& a) {
  std::vector<DWORD> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
  return out;
}

TEST(Weld, DefaultsCopiesAndNoExtentOrMoves) {
  CQzEttManage m(0, 0);
  CQzEttWeld w(&m);
  EXPECT_STREQ(w.GetRuntimeClass()->m_lpszClassName, "CQzEttWeld");
  EXPECT_EQ(w.m_nEttType, ENT_WELD);
  EXPECT_EQ(w.m_nIndex, -1);
  EXPECT_EQ(w.m_hPart1 + w.m_hPart2, 0u);
  EXPECT_EQ(w.m_nType1 + w.m_nType2 + w.m_nType3, 0);
  w.m_hPart1 = 11;
  w.m_hPart2 = 12;
  w.m_nType1 = 1;
  w.m_nType2 = 2;
  w.m_nType3 = 3;
  w.m_arrWeldLine.Add(CVector(1, 2, 3));
  w.m_arrWeldLine.Add(CVector(4, 5, 6));
  w.m_vecRef1 = CVector(7, 7, 7);
  w.m_vecRef2 = CVector(8, 8, 8);
  w.m_sEntityMark = "W";
  const CQzEttWeld copy(w);
  // The source was made with a model, but its copy belongs to none.
  EXPECT_EQ(copy.m_pManage, nullptr);
  EXPECT_EQ(copy.m_hPart1, 11u);
  EXPECT_EQ(copy.m_hPart2, 12u);
  EXPECT_EQ(copy.m_nType3, 3);
  ASSERT_EQ(copy.m_arrWeldLine.GetSize(), 2);
  EXPECT_TRUE(copy.m_vecRef2 == CVector(8, 8, 8));
  EXPECT_EQ(copy.m_sEntityMark, "") << "the entity base part is not copied";
  // Changing the source after the copy was made shows whether the two share their points; the copy
  // must still hold (1, 2, 3).
  w.m_arrWeldLine.SetAt(0, CVector(0, 0, 0));
  EXPECT_TRUE(copy.m_arrWeldLine.GetAt(0) == CVector(1, 2, 3)) << "a deep copy";

  CCubeRange range;
  w.GetRange(range);
  EXPECT_EQ(range.m_bSetX + range.m_bSetY + range.m_bSetZ, 0) << "a weld adds nothing to a box";
  w.Move(CVector(1, 1, 1));
  w.Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));
  // The second point is the one to check: the first was just set to zero, and a turn about the
  // origin would not show there.
  EXPECT_TRUE(w.m_arrWeldLine.GetAt(1) == CVector(4, 5, 6)) << "nor does it move";
  EXPECT_EQ(w.Copy(1), nullptr);
}

// Only the count field follows the argument; three points are written whatever it says, then the
// two reference vectors. WeldRecord(3) is therefore consistent, while a larger count promises more
// points than the bytes hold.
qztest::RecordBytes WeldRecord(int points) {
  qztest::RecordBytes r;
  qztest::EntityBase(r, 70, 5, 0x11110071u);
  r.Put(0).Put(0x11110001u).Put(0x11110002u).Put(4).Put(5).Put(6).Put(points);
  // Gives (0, 0, 0), (1, 2, -1) and (2, 4, -2), so a swapped coordinate or a wrong sign would be
  // noticed.
  for (int i = 0; i < 3; ++i) r.Point(i, i * 2.0, -i);
  return r.Point(1, 0, 0).Point(0, 1, 0);
}

TEST(Weld, RecordAndALineLongerThanTheData) {
  CQzEttWeld w;
  EXPECT_EQ(qztest::LoadBytes(w, WeldRecord(3).b), 0u);
  EXPECT_EQ(w.m_hPart1, 0x11110001u);
  EXPECT_EQ(w.m_hPart2, 0x11110002u);
  EXPECT_EQ(w.m_nType1, 4);
  EXPECT_EQ(w.m_nType2, 5);
  EXPECT_EQ(w.m_nType3, 6);
  ASSERT_EQ(w.m_arrWeldLine.GetSize(), 3);
  EXPECT_TRUE(w.m_arrWeldLine.GetAt(2) == CVector(2, 4, -2));
  EXPECT_TRUE(w.m_vecRef1 == CVector(1, 0, 0));
  EXPECT_TRUE(w.m_vecRef2 == CVector(0, 1, 0));
  EXPECT_EQ(qztest::StoreBytes(w), WeldRecord(3).b);

  CQzEttWeld damaged;
  // The count claims a million points where three and the two reference vectors follow. Loading
  // must end in the archive's exception, and the weld line must stay empty instead of keeping the
  // points already read.
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(damaged, WeldRecord(1000000).b); }));
  EXPECT_EQ(damaged.m_arrWeldLine.GetSize(), 0);
}

class WeldViewTest : public testing::Test, public CentredView {
 protected:
  // Clears option 20, which the direct drawing test sets. The destructor runs even when a failed
  // ASSERT leaves the test early.
  ~WeldViewTest() override { m.SetOption(0, 20); }

  // Takes the points in display coordinates and stores them in the model's, so a test can state
  // where the lines appear in the view.
  void Line(CQzEttWeld& w, std::initializer_list<CVector> display) {
    for (const CVector& p : display) w.m_arrWeldLine.Add(M(p.x, p.y, p.z));
  }
  // Counts the ids from 1 to 4095 that name a display list. Reserved but empty lists count too, so
  // only the difference between two calls means anything.
  static int CountLists() {
    int n = 0;
    for (GLuint id = 1; id < 4096; ++id) n += glIsList(id) ? 1 : 0;
    return n;
  }
};

TEST_F(WeldViewTest, WeldLineThroughBothLists) {
  const CVector a(10.5, 10.5, 0), b(30.5, 10.5, 0), c(20.5, 40.5, 0);
  // Each point is joined to the next and the last back to the first, which is why two points give
  // two segments. A single point would only close onto itself and gives none.
  struct Case {
    std::vector<CVector> points;
    std::vector<std::pair<CVector, CVector>> lines;
  } cases[] = {
      {{a, b, c}, {{a, b}, {b, c}, {c, a}}},  // a closed triangle
      {{a, b}, {{a, b}, {b, a}}},             // there and back
      {{a}, {}},  // one point draws nothing either
      {{}, {}},
  };
  qztest::DarkLighting();  // lighting on: a lit line comes out black
  for (const Case& k : cases) {
    // A new weld for each case starts with no lists, so both calls below really have to build one.
    CQzEttWeld w(&m);
    for (const CVector& p : k.points) w.m_arrWeldLine.Add(M(p.x, p.y, p.z));
    EXPECT_EQ(w.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
    EXPECT_EQ(w.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
    const LONG faces = w.m_nCallList[0][0];
    const LONG lines = w.m_nCallList[0][1];
    // This holds for the cases with one point or none as well: a list is built even if it draws
    // nothing, since -1 stands for a list not built.
    ASSERT_NE(faces, -1);
    ASSERT_NE(lines, -1);
    EXPECT_EQ(w.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
    EXPECT_EQ(w.m_nCallList[0][1], lines) << "built once";
    const std::vector<qztest::FedLine> lit = qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(faces)); });
    const std::vector<qztest::FedLine> unlit = qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(lines)); });
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting on again after the edge list";
    ASSERT_EQ(lit.size(), k.lines.size());
    ASSERT_EQ(unlit.size(), k.lines.size());
    for (size_t i = 0; i < k.lines.size(); ++i) {
      // Only x and y are compared, with the line's own z put in for the expected one. Feedback
      // returns z as a depth value, which has to go through DisplayZ first, as done below.
      EXPECT_LT((lit[i].a - CVector(k.lines[i].first.x, k.lines[i].first.y, lit[i].a.z)).GetLength(), 1e-4) << i;
      EXPECT_LT((lit[i].b - CVector(k.lines[i].second.x, k.lines[i].second.y, lit[i].b.z)).GetLength(), 1e-4) << i;
      EXPECT_NEAR(DisplayZ(lit[i].a.z), 0, 1e-4);
      EXPECT_EQ(lit[i].rgba[0], 0.0f) << "the face list is drawn as the view's lighting has it";
      EXPECT_EQ(unlit[i].rgba[0], 1.0f) << "the edge list is unlit";
      EXPECT_LT((unlit[i].a - lit[i].a).GetLength(), 1e-6);
    }
  }
  // A list type that is neither the face (0) nor the edge list (1) is still answered with TRUE.
  EXPECT_EQ(CQzEttWeld(&m).ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0), TRUE);

  // The view's depth band tests the weld's (empty) box at the origin.
  CQzEttWeld banded(&m);
  // These settings belong to the model's view and not to the weld. With the band placed at 5 the
  // origin falls outside it, so the call returns FALSE and the list slot stays at -1. Afterwards
  // the state goes back to 2, which draws without the band.
  QZ_3DVIEW_OPTION& record = m.m_View[0];
  record.m_nDepthState = 0;
  record.m_dDepth1 = 5;
  EXPECT_EQ(banded.ExcuteCallList(CALL_LIST_LINE, 0, 0), FALSE);
  EXPECT_EQ(banded.m_nCallList[0][1], -1);
  record.m_nDepthState = 2;
}

TEST_F(WeldViewTest, DrawingDirectlyKeepsOnlyTheEdgeList) {
  m.SetOption(1, 20);
  CQzEttWeld w(&m);
  Line(w, {{10.5, 10.5, 0}, {30.5, 10.5, 0}, {20.5, 40.5, 0}});
  // Taken before any drawing, so that the later counts show just what this weld adds.
  const int before = CountLists();
  // The lines arrive without any glCallList: with option 20 set, the face call sends them straight
  // to OpenGL, three for the closed triangle.
  EXPECT_EQ(qztest::LineFeedback([&] { w.ExcuteCallList(CALL_LIST_FACE, 0, 0); }).size(), 3u) << "drawn at once";
  EXPECT_EQ(w.m_nCallList[0][0], -1);
  EXPECT_EQ(CountLists(), before) << "no list id taken";
  // Option 20 does not affect the edge list. It is still compiled and kept, and compiling sends
  // nothing to the feedback buffer.
  EXPECT_TRUE(qztest::LineFeedback([&] { w.ExcuteCallList(CALL_LIST_LINE, 0, 0); }).empty()) << "compiled, not drawn";
  ASSERT_NE(w.m_nCallList[0][1], -1);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(w.m_nCallList[0][1])));
  EXPECT_EQ(CountLists(), before + 1);
}

// Weld links between entities of a model.
class WeldLinkTest : public testing::Test {
 protected:
  // The model deletes its entities when it goes, so it must be released before the count. Left to
  // the fixture's destructor it would still hold them here, and the count would not be zero.
  void TearDown() override {
    model.reset();
    EXPECT_EQ(CountedEntity::Live(), 0);
  }
  // The model owns the returned entity; the pointer is good only until the entity is deleted from
  // the model or the model is released.
  CountedEntity* Add() {
    auto* e = new CountedEntity(ENT_PLATE);
    model->AddEtt(e, 0, 0);
    return e;
  }
  std::vector<DWORD> Sorted(std::vector<DWORD> handles) {
    std::sort(handles.begin(), handles.end());
    return handles;
  }

  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
};

TEST_F(WeldLinkTest, CreateAttachWeldRegistersOnBothParts) {
  CountedEntity* creator = Add();
  CountedEntity* partner = Add();
  // The number of records before the call is also the index of the record the call adds.
  const int records = model->m_arrHistory.GetSize();
  CQzEttWeld* weld = creator->CreateAttachWeld(partner->m_nHandle);
  ASSERT_NE(weld, nullptr);
  EXPECT_EQ(model->GetEtt(weld->m_nHandle), weld);
  EXPECT_EQ(weld->m_pManage, model.get());
  // Each registration writes its own entity as part 1 and the other as part 2. The creator
  // registers first and the partner second, so the partner's order is the one that remains.
  EXPECT_EQ(weld->m_hPart1, partner->m_nHandle) << "the partner registered last";
  EXPECT_EQ(weld->m_hPart2, creator->m_nHandle);
  EXPECT_EQ(Handles(creator->m_arrWeld), std::vector<DWORD>{weld->m_nHandle});
  EXPECT_EQ(Handles(partner->m_arrWeld), std::vector<DWORD>{weld->m_nHandle});
  ASSERT_EQ(model->m_arrHistory.GetSize(), records + 1);
  auto* record = static_cast<CQzHistory*>(model->m_arrHistory[records]);
  EXPECT_EQ(record->m_nAction, CQzHistory::ACTION_CREATE);
  EXPECT_EQ(record->m_nHandle, weld->m_nHandle);

  // AttachWeld alone: this entity first, other second.
  CQzEttWeld loose;
  loose.m_nHandle = 0x7000;
  // The handle is stored as given, and the weld need not belong to the model: only its handle,
  // 0x7000, goes into the list.
  partner->AttachWeld(0x1234, &loose);
  EXPECT_EQ(loose.m_hPart1, partner->m_nHandle);
  EXPECT_EQ(loose.m_hPart2, 0x1234u);
  EXPECT_EQ(partner->m_arrWeld.GetSize(), 2);
  EXPECT_EQ(partner->m_arrWeld[1], 0x7000u);
  // A null weld is ignored, and the list keeps its two entries.
  partner->AttachWeld(1, nullptr);
  EXPECT_EQ(partner->m_arrWeld.GetSize(), 2);
}

TEST_F(WeldLinkTest, APartnerThatNamesNothingStillGetsAWeld) {
  CountedEntity* creator = Add();
  const int records = model->m_arrHistory.GetSize();
  const DWORD nobody = 0x7FFF0001u;
  CQzEttWeld* weld = creator->CreateAttachWeld(nobody);
  ASSERT_NE(weld, nullptr);
  EXPECT_EQ(model->GetEtt(weld->m_nHandle), weld);
  EXPECT_EQ(model->m_arrHistory.GetSize(), records + 1);
  EXPECT_EQ(Handles(creator->m_arrWeld), std::vector<DWORD>{weld->m_nHandle});
  // Here only the creator's registration takes place, so the parts stand the other way round than
  // with a real partner: the creator is part 1, and the unresolved handle is kept as part 2.
  EXPECT_EQ(weld->m_hPart1, creator->m_nHandle);
  EXPECT_EQ(weld->m_hPart2, nobody);

  // This entity lives on the stack and is gone before TearDown counts the live ones.
  CountedEntity free;
  EXPECT_EQ(free.CreateAttachWeld(creator->m_nHandle), nullptr) << "no model: nothing made";
  EXPECT_EQ(free.m_arrWeld.GetSize(), 0);
}

TEST_F(WeldLinkTest, AssemblyFollowsWeldsFromEitherSide) {
  CountedEntity* a = Add();
  CountedEntity* b = Add();
  CountedEntity* c = Add();
  CountedEntity* alone = Add();
  CDWordArray handles;
  // A leftover value shows that the call empties the array first. Without welds even the entity's
  // own handle is not listed.
  handles.Add(99);
  a->GetObjectsAssem(handles);
  EXPECT_EQ(handles.GetSize(), 0) << "no welds: empty";

  a->CreateAttachWeld(b->m_nHandle);
  // The expected handles are sorted because the result must be the same whichever entity the walk
  // starts from.
  const std::vector<DWORD> ab = Sorted({a->m_nHandle, b->m_nHandle});
  a->GetObjectsAssem(handles);
  EXPECT_EQ(Handles(handles), ab);
  b->GetObjectsAssem(handles);
  EXPECT_EQ(Handles(handles), ab);

  b->CreateAttachWeld(c->m_nHandle);
  // The welds now run a-b, b-c and c-a, so a walk comes back to its start and must stop at handles
  // it has already listed.
  c->CreateAttachWeld(a->m_nHandle);  // a ring: every handle still once
  const std::vector<DWORD> abc = Sorted({a->m_nHandle, b->m_nHandle, c->m_nHandle});
  for (CountedEntity* e : {a, b, c}) {
    e->GetObjectsAssem(handles);
    EXPECT_EQ(Handles(handles), abc);
  }
  alone->GetObjectsAssem(handles);
  EXPECT_EQ(handles.GetSize(), 0);

  // A weld handle that no longer resolves is passed over.
  c->m_arrWeld.Add(0x7FFF0002u);
  // The welds of b stay behind and still name it. From a, the walk reaches c over the weld c-a,
  // and the handle of b is taken from the welds' part fields. The expected list was built before
  // the deletion, so b itself is not read again.
  model->DeleteEtt(b, 0, 0, 1);
  a->GetObjectsAssem(handles);
  EXPECT_EQ(Handles(handles), abc) << "the welds still name b, which is not walked";
}

}  // namespace
