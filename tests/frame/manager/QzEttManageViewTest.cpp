/*
 * Checks the per-view records a model keeps: their stored form in each document version, how they
 * are taken and freed, and the ranges and user systems held in them. The file test compares stored
 * bytes with a hand-built fixture, then loads shortened fixtures of older versions. The other
 * tests drive a model through its own calls and read the records directly. They mark a record as
 * used by setting its window pointer, since no real window is created. The last test covers two
 * counters of the model itself, the render lock and the number of transparent entities.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/MemFile.h"
#include "support/ArchiveBytes.h"
#include "support/CountedEntity.h"
#include "support/RecordBytes.h"

namespace {

using qztest::CountedEntity;
using qztest::Bytes;
using Record = qztest::RecordBytes;

// A view record as a document of the given version holds it, written from
// the file layout field by field: name "Plan" (from 2), view kind 0, view
// type 1, reals 0.5 1.5 2.5, integers 11 12, integer 13 (from 9), integers
// 14 15 (from 5), ranges (1,2,3)-(4,5,6) and (7,8,9)-(10,11,12), then the
// user system (from 3): on, origin (1,0,0), X (0,1,0), Y (-1,0,0).
Bytes ViewFixture(int version) {
  Record r;
  if (version > 1) r.Text("Plan");
  r.Put(0).Put(1).Put(0.5).Put(1.5).Put(2.5).Put(11).Put(12);
  // Each threshold drops fields from the middle of the record, so the version decides where all
  // later fields lie. Version 4, for example, goes from 12 straight to the ranges, without 13, 14
  // and 15.
  if (version > 8) r.Put(13);
  if (version > 4) r.Put(14).Put(15);
  r.Point(1, 2, 3).Point(4, 5, 6).Point(7, 8, 9).Point(10, 11, 12);
  if (version > 2) r.Put(1).Point(1, 0, 0).Point(0, 1, 0).Point(-1, 0, 0);
  return r.b;
}

TEST(ViewRecordFile, FieldsInTheDocumentOrderByVersion) {
  CQzEttManage m(0, 0);
  QZ_3DVIEW_OPTION& r = m.m_View[0];
  r.m_sName = "Plan";
  r.m_nDepthState = 0;
  r.m_nDepthMode = 1;
  r.m_dDepth1 = 0.5;
  r.m_dDepth2 = 1.5;
  r.m_dDepth3 = 2.5;
  r.m_nDepthValue = 11;
  r.m_nViewSetting1 = 12;
  r.m_nViewSetting2 = 13;
  r.m_nDepthParam1 = 14;
  r.m_nDepthParam2 = 15;
  r.m_rangeModel.m_vMin = CVector(1, 2, 3);
  r.m_rangeModel.m_vMax = CVector(4, 5, 6);
  r.m_rangeZoom.m_vMin = CVector(7, 8, 9);
  r.m_rangeZoom.m_vMax = CVector(10, 11, 12);
  r.SetUCS(CVector(1, 0, 0), CVector(0, 1, 0), CVector(-1, 0, 0));
  r.m_pRenderWnd = &m;  // never stored
  // Not in the fixture either, so the byte comparison below fails if this count is ever written.
  r.m_nGLCount = 4;
  Bytes stored = qztest::StoreWith([&](CArchive& ar) { r.Serialize(ar, 9); });
  EXPECT_EQ(stored, ViewFixture(9));

  struct Case {
    int version;
    const char* name;
    int setting2, param1;
    BOOL ucs;
  };
  // Fields an older version lacks keep the values of a new record.
  const Case cases[] = {{9, "Plan", 13, 14, TRUE}, {8, "Plan", 0, 14, TRUE}, {4, "Plan", 0, -1, TRUE},
                        {2, "Plan", 0, -1, FALSE}, {1, "", 0, -1, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    QZ_3DVIEW_OPTION back(&m);
    Bytes bytes = ViewFixture(c.version);
    // A byte after the record shows that loading stops exactly at its end. Reading one field too
    // many or too few would leave the archive elsewhere and spoil whatever follows in a document.
    bytes.push_back(0x5A);
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    back.Serialize(ar, c.version);
    BYTE marker = 0;
    ar >> marker;
    EXPECT_EQ(marker, 0x5A);
    EXPECT_EQ(back.m_sName, c.name);
    EXPECT_EQ(back.m_nDepthState, 0);
    EXPECT_EQ(back.m_nDepthMode, 1);
    EXPECT_EQ(back.m_dDepth3, 2.5);
    EXPECT_EQ(back.m_nDepthValue, 11);
    EXPECT_EQ(back.m_nViewSetting1, 12);
    EXPECT_EQ(back.m_nViewSetting2, c.setting2);
    EXPECT_EQ(back.m_nDepthParam1, c.param1);
    EXPECT_TRUE(back.m_rangeModel.m_vMax == CVector(4, 5, 6));
    EXPECT_TRUE(back.m_rangeZoom.m_vMin == CVector(7, 8, 9));
    EXPECT_EQ(back.m_bUCS, c.ucs);
    // The link to the model comes from the constructor, not from the file, and must survive
    // loading.
    EXPECT_EQ(back.m_rangeModel.m_pManage, &m);
  }
}

class ViewTest : public testing::Test {
 protected:
  CountedEntity* Add(CVector at) {
    CountedEntity* e = new CountedEntity;
    e->m_vAttr = at;
    // The model owns the entity from here on; tests keep the pointer only to change it.
    model.AddEtt(e, 0, 0);
    return e;
  }
  CQzEttManage model{0, 0};
  int views = 0;  // stands in for the render windows
};

TEST_F(ViewTest, RecordsAreTakenInOrderAndFreedForTheNextView) {
  // There are four records, so the fifth request gives -1.
  for (LONG expected : {0, 1, 2, 3}) {
    ASSERT_EQ(model.GetSafeViewIndex(), expected);
    model.m_View[expected].m_pRenderWnd = &views;
    // Counted by hand here, while DeleteView lowers the count itself, from 4 to 3.
    ++model.m_nViewCount;
  }
  EXPECT_EQ(model.GetSafeViewIndex(), -1);
  EXPECT_EQ(model.GetRenderWnd(2), &views);
  EXPECT_EQ(model.GetRenderWnd(4), nullptr);

  model.m_View[1].m_sName = "Side";
  model.SetUCS(CVector(0, 0, 5), CVector(1, 0, 0), CVector(0, 1, 0), 1);
  model.ApplycbMaxMin(3, 3, 3, 1);
  model.m_View[1].m_nDepthState = 1;
  model.DeleteView(1);
  EXPECT_EQ(model.m_nViewCount, 3);
  EXPECT_EQ(model.GetSafeViewIndex(), 1);
  // Only the depth state goes back to its starting value 2. Name, user system and range stay in
  // the freed record, so the next view to take index 1 finds them there.
  EXPECT_EQ(model.m_View[1].m_nDepthState, 2);
  EXPECT_EQ(model.m_View[1].m_sName, "Side");
  EXPECT_TRUE(model.m_View[1].m_bUCS);
  EXPECT_TRUE(model.m_View[1].m_rangeModel.m_vMax == CVector(3, 3, 3));
}

TEST_F(ViewTest, BoundRangesOfTheViewsInUse) {
  model.m_View[0].m_pRenderWnd = &views;
  model.m_View[2].m_pRenderWnd = &views;
  CountedEntity* a = Add(CVector(1, 2, 3));
  Add(CVector(-4, 0, 10));
  // View -1 means every view in use here; the second argument 0 takes all entities, 1 only
  // selected ones. Per axis, x spans -4 to 1, y 0 to 2 and z 3 to 10, which gives the centre
  // (-1.5, 1, 6.5) and a diagonal with sides 5, 2 and 7.
  model.ResetBoundRange(-1, 0, 0);
  for (LONG v : {0, 2}) {
    EXPECT_TRUE(model.m_View[v].m_rangeModel.m_vMin == CVector(-4, 0, 3));
    EXPECT_TRUE(model.m_View[v].m_rangeModel.m_vMax == CVector(1, 2, 10));
  }
  EXPECT_EQ(model.m_View[1].m_rangeModel.m_bSetX, 0);  // not in use: skipped
  EXPECT_TRUE(model.GetcbCenterVector(0) == CVector(-1.5, 1, 6.5));
  EXPECT_DOUBLE_EQ(model.GetcbDist(0), std::sqrt(25.0 + 4.0 + 49.0));
  model.m_nCurView = 2;
  // For this call -1 means the current view, not all of them.
  EXPECT_TRUE(model.GetcbCenterVector(-1) == CVector(-1.5, 1, 6.5));

  // Selected only, with nothing selected: every used view's range is empty.
  model.ResetBoundRange(-1, 1, 0);
  EXPECT_EQ(model.m_View[0].m_rangeModel.m_bSetX, 0);
  EXPECT_EQ(model.m_View[2].m_rangeModel.m_bSetX, 0);
  a->SetSelection(1);
  model.ResetBoundRange(2, 1, 0);
  EXPECT_TRUE(model.m_View[2].m_rangeModel.m_vMin == CVector(1, 2, 3));
  EXPECT_TRUE(model.m_View[2].m_rangeModel.m_vMax == CVector(1, 2, 3));
  EXPECT_EQ(model.m_View[0].m_rangeModel.m_bSetX, 0);

  // Widening reaches every view in use, or one.
  model.ApplycbMaxMin(5, 5, 5, -1);
  EXPECT_TRUE(model.m_View[0].m_rangeModel.m_vMax == CVector(5, 5, 5));
  EXPECT_TRUE(model.m_View[2].m_rangeModel.m_vMax == CVector(5, 5, 5));
  EXPECT_EQ(model.m_View[3].m_rangeModel.m_bSetX, 0);
}

TEST_F(ViewTest, UserSystemOfAView) {
  const CVector p(10, 6, 2);
  model.SetUCS(CVector(10, 5, 0), CVector(0, 1, 0), CVector(-1, 0, 0), 1);
  EXPECT_TRUE(model.ChangeUCSApplyPosition(p, 0, 1, 0) == p);  // view 0 has none
  // Direction 0 goes into the user system and 1 comes back. Relative to the origin p is (0, 1, 2);
  // along X (0,1,0) that is 1, along Y (-1,0,0) it is 0, and Z, their cross product (0,0,1), gives
  // 2.
  const CVector user = model.ChangeUCSApplyPosition(p, 0, 1, 1);
  EXPECT_NEAR(user.x, 1.0, 1e-12);
  EXPECT_NEAR(user.y, 0.0, 1e-12);
  EXPECT_NEAR(user.z, 2.0, 1e-12);
  model.m_nCurView = 1;
  const CVector back = model.ChangeUCSApplyPosition(user, 1, 1, -1);
  EXPECT_NEAR((back - p).GetLength(), 0.0, 1e-12);
  // An index beyond the records returns the point unchanged, like a view with no user system.
  EXPECT_TRUE(model.ChangeUCSApplyPosition(p, 0, 1, 7) == p);

  model.m_View[1].m_nDepthState = 0;
  model.ResetUCS(1);
  EXPECT_FALSE(model.m_View[1].m_bUCS);
  EXPECT_EQ(model.m_View[1].m_nDepthState, 2);
}

TEST_F(ViewTest, RenderLockAndTransparentCount) {
  model.LockRender();
  EXPECT_TRUE(model.IsLockRender());
  model.UnLockRender();
  EXPECT_FALSE(model.IsLockRender());

  model.RemoveTransCount();
  EXPECT_EQ(model.GetTransCount(), 0);  // never below 0
  CountedEntity* clear = Add(CVector());
  CountedEntity* opaque = Add(CVector());
  // Any value below 1 counts as transparent, and the setter updates the model's count at once.
  clear->SetTrans(0.999);
  EXPECT_EQ(model.GetTransCount(), 1);
  opaque->m_dTrans = 1.0;
  // A deliberately wrong count shows that the next call recounts from the entities instead of
  // adjusting the old number.
  model.m_nTransCount = 5;
  model.SetTransObjectCount();
  EXPECT_EQ(model.GetTransCount(), 1);
}

}  // namespace
