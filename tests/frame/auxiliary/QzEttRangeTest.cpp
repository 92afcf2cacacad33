// The box range: corners, the box and handles from the selection, the
// entity maps, the name count, containment, assignment and moves, the
// record against a hand-written fixture (a damaged handle count included),
// the view's depth band, and the wire box through the display lists in a
// view whose centre is not the origin.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttRange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/CentredView.h"
#include "support/CountedEntity.h"
#include "support/EntityRecordBytes.h"
#include "support/LineFeedback.h"

namespace {

using qztest::CentredView;
using qztest::CountedEntity;

// Gives a plain bool, so that two corner checks can be joined in one expectation.
bool Same(const CVector& a, const CVector& b) { return a == b; }

// An entity whose polygons are given.
class Outlined : public CountedEntity {
 public:
  explicit Outlined(std::vector<CVector> points) : CountedEntity(ENT_PLATE) {
    // Without points no polygon is stored, which is not the same as storing an empty one:
    // GetPolygonArray then answers FALSE and adds nothing.
    if (points.empty()) return;
    CVectorArray polygon;
    for (const CVector& p : points) polygon.Add(p);
    m_polygons.push_back(polygon);
  }
  BOOL GetPolygonArray(QzPolygonArray& polygons, int flag) override {
    // Keeps the flag of the last call, so a test can see what the containment test asked for. It
    // stays -1 until the first call.
    m_nFlag = flag;
    polygons.insert(polygons.end(), m_polygons.begin(), m_polygons.end());
    return m_polygons.empty() ? FALSE : TRUE;
  }
  QzPolygonArray m_polygons;
  int m_nFlag = -1;
};

// The range with its containment test reachable.
class Probe : public CQzEttRange {
 public:
  using CQzEttRange::CQzEttRange;
  using CQzEttRange::IsPtInCube;
};

TEST(BoxRange, DefaultsCornersAndCopies) {
  const CQzEttRange free;
  EXPECT_STREQ(free.GetRuntimeClass()->m_lpszClassName, "CQzEttRange");
  EXPECT_EQ(free.m_nEttType, ENT_RANGE);
  EXPECT_EQ(free.m_nData, 0);
  EXPECT_TRUE(free.GetDrawColor() == CVector(0.1, 0.8, 0.1));
  EXPECT_EQ(free.m_pManage, nullptr);
  EXPECT_TRUE(Same(free.GetMin(), CVector()) && Same(free.GetMax(), CVector()));

  CQzEttManage m(0, 0);
  CQzEttRange r(&m);
  EXPECT_EQ(r.m_range.m_pManage, &m) << "the box is bound to the model";
  // The corners are sorted axis by axis, so neither argument has to be the smaller one: x takes
  // its maximum from the first point, y and z from the second.
  r.SetRange(CVector(5, 0, 0), CVector(0, 5, 5));
  EXPECT_TRUE(Same(r.GetMin(), CVector(0, 0, 0)));
  EXPECT_TRUE(Same(r.GetMax(), CVector(5, 5, 5)));

  r.m_strName = "Zone";
  r.m_strData = "data";
  r.m_nData = 7;
  r.m_arrUniqId.Add(0x11110005u);
  // The mark belongs to the entity base. It is set here to show that the copy below takes the
  // range's own data and leaves this behind.
  r.m_sEntityMark = "mark";
  const CQzEttRange copied(&r);
  EXPECT_EQ(copied.m_pManage, &m);
  EXPECT_TRUE(Same(copied.GetMax(), CVector(5, 5, 5)));
  EXPECT_EQ(copied.m_strName, "Zone");
  EXPECT_EQ(copied.m_strData, "data");
  EXPECT_EQ(copied.m_nData, 7);
  ASSERT_EQ(copied.m_arrUniqId.GetSize(), 1);
  EXPECT_EQ(copied.m_arrUniqId[0], 0x11110005u);
  EXPECT_EQ(copied.m_sEntityMark, "") << "the entity base part is not copied";
  // The cast picks the copying constructor, since a bare nullptr would fit the one that takes a
  // model too. A null source gives an empty range.
  const CQzEttRange none(static_cast<const CQzEttRange*>(nullptr));
  EXPECT_EQ(none.m_pManage, nullptr);
  EXPECT_EQ(none.m_strName, "");

  // Rotating a selection leaves the box; moving it moves both corners.
  r.Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));
  EXPECT_TRUE(Same(r.GetMin(), CVector(0, 0, 0)) && Same(r.GetMax(), CVector(5, 5, 5)));
  r.Move(CVector(1, 2, 3));
  EXPECT_TRUE(Same(r.GetMin(), CVector(1, 2, 3)) && Same(r.GetMax(), CVector(6, 7, 8)));
  CCubeRange box;
  r.GetRange(box);
  EXPECT_TRUE(Same(box.m_vMin, CVector(1, 2, 3)) && Same(box.m_vMax, CVector(6, 7, 8)));
  // A range cannot be copied through the entity interface; callers of Copy must expect null from
  // it.
  EXPECT_EQ(r.Copy(1), nullptr);
}

class RangeModelTest : public testing::Test {
 protected:
  void TearDown() override {
    // The model is destroyed first because it owns the entities added to it; only then does the
    // live count show whether one was left over.
    model.reset();
    EXPECT_EQ(CountedEntity::Live(), 0);
  }
  // The point in m_vAttr is the extent this entity adds to a box. The model takes ownership, so
  // the returned pointer is only borrowed and ends with the model.
  CountedEntity* Add(TYPE_ENTITY_OBJ kind, CVector at) {
    auto* e = new CountedEntity(kind);
    e->m_vAttr = at;
    model->AddEtt(e, 0, 0);
    return e;
  }
  CQzEttRange* AddRange(const char* name) {
    auto* r = new CQzEttRange(model.get());
    r->m_strName = name;
    model->AddEtt(r, 0, 0);
    return r;
  }

  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
};

TEST_F(RangeModelTest, SelectionGivesTheBoxAndTheHandles) {
  CQzEttRange* range = AddRange("R");
  // The range starts with a box and a handle of its own, so that the checks below can see both
  // being cleared.
  range->SetRange(CVector(-1, -1, -1), CVector(1, 1, 1));
  range->m_arrUniqId.Add(42);
  CountedEntity* grid = Add(ENT_GRIDINFO, CVector(50, 50, 50));
  CQzEttRange* other = AddRange("S");
  // A second range and a grid entity, both selected. Neither may widen the box or enter the handle
  // list, or the box would reach out to -9 or 50.
  other->SetRange(CVector(-9, -9, -9), CVector(9, 9, 9));
  grid->SetSelection(1);
  other->SetSelection(1);
  range->SetRangeBySelectedObj();
  EXPECT_TRUE(Same(range->GetMin(), CVector()) && Same(range->GetMax(), CVector())) << "cleared, nothing applied";
  range->SetUniqidByRange();
  EXPECT_EQ(range->m_arrUniqId.GetSize(), 0);

  CountedEntity* a = Add(ENT_ELEMENT, CVector(1, 2, 3));
  CountedEntity* b = Add(ENT_PLATE, CVector(-4, 5, 0));
  a->SetSelection(1);
  b->SetSelection(1);
  // The smallest and largest values are taken per axis: (1, 2, 3) and (-4, 5, 0) give (-4, 2, 0)
  // and (1, 5, 3), corners that belong to neither entity.
  range->SetRangeBySelectedObj();
  EXPECT_TRUE(Same(range->GetMin(), CVector(-4, 2, 0)));
  EXPECT_TRUE(Same(range->GetMax(), CVector(1, 5, 3)));
  range->SetUniqidByRange();
  std::vector<DWORD> expected;
  // The order in which the map yields its entries is not fixed by the test, so the expected
  // handles are read from the same map. The grid and the other range are still selected and have
  // to be skipped.
  for (auto [key, value] : qz::Entries(model->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    if (e == a || e == b) expected.push_back(e->m_nHandle);
  }
  ASSERT_EQ(range->m_arrUniqId.GetSize(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(range->m_arrUniqId[i], expected[static_cast<size_t>(i)]) << "selection order";
}

TEST_F(RangeModelTest, EntityMapsAndNameCount) {
  CQzEttRange* range = AddRange("Zone");
  CountedEntity* a = Add(ENT_ELEMENT, CVector());
  CountedEntity* b = Add(ENT_PLATE, CVector());
  CountedEntity* gone = Add(ENT_PLATE, CVector());
  // The casts give the list a single element type, which the range-for needs to deduce it. The
  // handles are taken while all three entities are still in the model.
  for (const CQzEntityObj* e : {static_cast<const CQzEntityObj*>(a), static_cast<const CQzEntityObj*>(b),
                                static_cast<const CQzEntityObj*>(gone)})
    range->m_arrUniqId.Add(e->m_nHandle);
  range->m_arrUniqId.Add(0x7FFF0000u);  // never in the model
  // The range keeps the handle of the deleted entity. Of its four handles only two still lead to
  // an entity, and GetRangeMap has to pass over the others.
  model->DeleteEtt(gone, 0, 0, 1);

  CMapPtrToPtr all;
  // One map per entity kind, indexed by the kind itself, so the array must be as long as the
  // number of kinds.
  std::vector<CMapPtrToPtr> perKind(QZ_ENTITY_KIND_COUNT);
  all.SetAt(reinterpret_cast<void*>(1), nullptr);  // emptied first
  // A leftover entry in a kind the range does not hold shows that every map is emptied, not just
  // those about to be filled.
  perKind[ENT_TIN].SetAt(reinterpret_cast<void*>(1), nullptr);
  range->GetRangeMap(all, perKind.data());
  EXPECT_EQ(all.GetCount(), 2);
  EXPECT_EQ(perKind[ENT_TIN].GetCount(), 0);
  void* found = nullptr;
  // The key is the handle widened to a pointer, not the entity's address; the address is the
  // value.
  EXPECT_TRUE(all.Lookup(reinterpret_cast<void*>(static_cast<uintptr_t>(a->m_nHandle)), found));
  EXPECT_EQ(found, a);
  EXPECT_EQ(perKind[ENT_ELEMENT].GetCount(), 1);
  ASSERT_EQ(perKind[ENT_PLATE].GetCount(), 1);
  EXPECT_TRUE(perKind[ENT_PLATE].Lookup(reinterpret_cast<void*>(static_cast<uintptr_t>(b->m_nHandle)), found));
  EXPECT_EQ(found, b);

  AddRange("Zone");
  AddRange("ZONE");
  AddRange("Zone ");
  // Two ranges bear exactly this name, the first one and the one just added. Case and a trailing
  // blank make a different name, and without a model the count is 0.
  EXPECT_EQ(CQzEttRange::GetCountEttRange(model.get(), "Zone"), 2);
  EXPECT_EQ(CQzEttRange::GetCountEttRange(model.get(), "ZONE"), 1);
  EXPECT_EQ(CQzEttRange::GetCountEttRange(model.get(), "zone"), 0);
  EXPECT_EQ(CQzEttRange::GetCountEttRange(nullptr, "Zone"), 0);
}

// Every point of the outline must lie within the box, its limits included: x = 2 on a box up to 2
// is inside, z = 2.001 is not. An entity without polygons counts as inside.
TEST(BoxRange, ContainmentIncludesTheFaces) {
  Probe r;
  r.SetRange(CVector(0, 0, 0), CVector(2, 2, 2));
  struct Case {
    const char* name;
    std::vector<CVector> points;
    BOOL inside;
  } cases[] = {
      {"inside", {CVector(1, 1, 1), CVector(1.5, 1, 1), CVector(1, 1.5, 1)}, TRUE},
      {"on a face", {CVector(2, 1, 1), CVector(1, 0, 1), CVector(1, 1, 2)}, TRUE},
      {"one point outside", {CVector(1, 1, 1), CVector(1, 1, 2.001), CVector(1, 1.5, 1)}, FALSE},
      {"no polygon", {}, TRUE},
  };
  for (const Case& c : cases) {
    Outlined e(c.points);
    EXPECT_EQ(r.IsPtInCube(&e), c.inside) << c.name;
    EXPECT_EQ(e.m_nFlag, 1) << c.name;
  }
  // A box read back with its corners the wrong way round tests as normalised.
  r.m_range.m_vMin = CVector(2, 2, 2);
  r.m_range.m_vMax = CVector(0, 0, 0);
  Outlined inside({CVector(1, 1, 1)});
  EXPECT_EQ(r.IsPtInCube(&inside), TRUE);
  EXPECT_TRUE(Same(r.GetMin(), CVector(2, 2, 2))) << "the box itself stays";
}

// For a count of 2 the record is complete. Any other count is only claimed: the number is written
// and no handle follows.
qztest::RecordBytes RangeRecord(int handleCount) {
  qztest::RecordBytes r;
  qztest::EntityBase(r, 76, 4, 0x11110051u);
  r.Put(0).Put(9).Text("Zone").Text("note");
  r.Put(0).Put(1).Put(1).Put(1).Point(-1, -2, -3).Point(4, 5, 6);  // the CCubeRange form
  // A short array writes its count as a WORD. The value 0xFFFF in its place, as in the line below,
  // announces a DWORD with the real count.
  if (handleCount == 2) return r.Put(WORD{2}).Put(0x11110001u).Put(0x11110002u);
  return r.Put(WORD{0xFFFF}).Put(DWORD(handleCount));
}

TEST(BoxRange, RecordAndAHugeHandleCount) {
  CQzEttManage m(0, 0);
  CQzEttRange r(&m);
  EXPECT_EQ(qztest::LoadBytes(r, RangeRecord(2).b), 0u);
  EXPECT_EQ(r.m_nData, 9);
  EXPECT_EQ(r.m_strName, "Zone");
  EXPECT_EQ(r.m_strData, "note");
  EXPECT_TRUE(Same(r.GetMin(), CVector(-1, -2, -3)) && Same(r.GetMax(), CVector(4, 5, 6)));
  ASSERT_EQ(r.m_arrUniqId.GetSize(), 2);
  EXPECT_EQ(r.m_arrUniqId[1], 0x11110002u);
  // The record holds no model, so loading must leave the binding of the box as it was.
  EXPECT_EQ(r.m_range.m_pManage, &m);
  EXPECT_EQ(qztest::StoreBytes(r), RangeRecord(2).b);

  CQzEttRange huge;
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(huge, RangeRecord(1000000000).b); }))
      << "10^9 handles in a few bytes";
  // The claimed count must not size the array before the data proves to be there.
  EXPECT_EQ(huge.m_arrUniqId.GetSize(), 0);
}

// Depth bands set by hand on the view record; the box lies at x 5 to 6,
// y -0.5 to 0.5, z 5 to 6.
class RangeViewTest : public testing::Test, public CentredView {
 protected:
  RangeViewTest() {
    // This box is given in display coordinates for the drawing test, the next one in plain model
    // coordinates because the depth limits are compared with model axes.
    box.SetRange(M(10.5, 20.5, -0.5), M(30.5, 40.5, 0.5));
    banded.SetRange(CVector(5, -0.5, 5), CVector(6, 0.5, 6));
  }
  // Option 20 is put back here and not at the end of a test, so it is also cleared when an ASSERT
  // leaves the test early.
  ~RangeViewTest() override { m.SetOption(0, 20); }

  // Counts the list ids in use below 4096. Comparing the count before and after a drawing shows
  // whether it took one.
  static int CountLists() {
    int n = 0;
    for (GLuint id = 1; id < 4096; ++id) n += glIsList(id) ? 1 : 0;
    return n;
  }

  CQzEttRange box{&m};
  CQzEttRange banded{&m};
};

TEST_F(RangeViewTest, DepthBandOfTheViewRecord) {
  QZ_3DVIEW_OPTION& record = m.m_View[0];
  // This puts the band near 0, where only the box's y range from -0.5 to 0.5 meets it; x and z run
  // from 5 to 6 and miss.
  record.m_dDepth1 = 0.0;
  record.m_dDepth2 = 1.0;
  record.m_dDepth3 = 1.0;
  record.m_nDepthValue = 0;
  record.m_nDepthParam1 = 0;  // as an axis it would name y, where the box is in the band
  record.m_nDepthState = 1;   // an elevation
  record.m_nDepthMode = 1;    // banded along x
  EXPECT_EQ(banded.ExcuteCallList(CALL_LIST_LINE, 0, 0), FALSE);
  // A box outside the band is refused before a list id is taken.
  EXPECT_EQ(banded.m_nCallList[0][1], -1);
  record.m_nDepthMode = 0;  // along y
  EXPECT_EQ(banded.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  // A list is built once and then reused, so it is dropped to make the next call start afresh.
  banded.DeleteCallList(0);

  record.m_nDepthState = 0;  // a plan: along z
  EXPECT_EQ(banded.ExcuteCallList(CALL_LIST_LINE, 0, 0), FALSE);
  // With the band at 5.5 the box's z range from 5 to 6 falls into it.
  record.m_dDepth1 = 5.5;
  EXPECT_EQ(banded.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  banded.DeleteCallList(0);

  // No axis of the box comes near 100, so only the 3D state can let it pass.
  record.m_dDepth1 = 100;
  record.m_nDepthState = 2;  // 3D: everything passes
  EXPECT_EQ(banded.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
}

TEST_F(RangeViewTest, WireBoxListsPerType) {
  // Both values are set opposite to what building a list leaves, so that the change can be seen.
  box.SetTrans(0.5);
  box.m_bModify = FALSE;
  qztest::DarkLighting();  // lighting on, colour white: a lit line comes out black
  EXPECT_EQ(box.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  EXPECT_EQ(box.GetTrans(), 1.0) << "building the list makes the box opaque";
  EXPECT_EQ(box.m_bModify, TRUE);
  EXPECT_EQ(box.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  // The second index is the list type: 0 for faces, 1 for lines. Each type keeps an id of its own.
  const LONG lines = box.m_nCallList[0][1];
  const LONG faces = box.m_nCallList[0][0];
  ASSERT_NE(lines, -1);
  ASSERT_NE(faces, -1);
  EXPECT_EQ(box.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  EXPECT_EQ(box.m_nCallList[0][1], lines) << "built once";
  EXPECT_EQ(box.ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0), TRUE) << "other types draw nothing";

  // Starts from another width, so that the 3 read back must come from the list.
  glLineWidth(1);
  std::vector<qztest::FedLine> fed = qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(lines)); });
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 3.0f) << "the width stays in force";
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the enable state comes back";
  // Display corners: x 10.5 / 30.5, y 20.5 / 40.5, z -0.5 / 0.5.
  const double lo[] = {10.5, 20.5, -0.5};
  const double hi[] = {30.5, 40.5, 0.5};
  // Each argument picks the low (0) or high (1) side of its axis.
  auto corner = [&](int x, int y, int z) { return CVector(x ? hi[0] : lo[0], y ? hi[1] : lo[1], z ? hi[2] : lo[2]); };
  // The order is fixed too: four edges around the low z face, four around the high one starting
  // from the opposite corner, then the four uprights.
  const std::pair<CVector, CVector> expected[] = {
      {corner(0, 0, 0), corner(1, 0, 0)}, {corner(1, 0, 0), corner(1, 1, 0)}, {corner(1, 1, 0), corner(0, 1, 0)},
      {corner(0, 1, 0), corner(0, 0, 0)}, {corner(1, 1, 1), corner(0, 1, 1)}, {corner(0, 1, 1), corner(0, 0, 1)},
      {corner(0, 0, 1), corner(1, 0, 1)}, {corner(1, 0, 1), corner(1, 1, 1)}, {corner(0, 0, 0), corner(0, 0, 1)},
      {corner(1, 0, 0), corner(1, 0, 1)}, {corner(1, 1, 0), corner(1, 1, 1)}, {corner(0, 1, 0), corner(0, 1, 1)},
  };
  ASSERT_EQ(fed.size(), 12u);
  for (size_t i = 0; i < 12; ++i) {
    const CVector a(fed[i].a.x, fed[i].a.y, DisplayZ(fed[i].a.z));
    const CVector b(fed[i].b.x, fed[i].b.y, DisplayZ(fed[i].b.z));
    EXPECT_LT((a - expected[i].first).GetLength(), 1e-4) << i;
    EXPECT_LT((b - expected[i].second).GetLength(), 1e-4) << i;
    // Lighting is on with a white current colour, so a lit line would be black; white means that
    // the list switches lighting off for itself.
    EXPECT_EQ(fed[i].rgba[0], 1.0f) << "the line list is unlit: " << i;
  }

  // Now the other way round: lighting is off outside, so a black line means that the face list
  // switches it on, and afterwards it must be off again.
  glDisable(GL_LIGHTING);
  fed = qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(faces)); });
  ASSERT_EQ(fed.size(), 12u);
  EXPECT_EQ(fed[0].rgba[0], 0.0f) << "the face list lights its lines";
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

  // Drawing directly takes no list id.
  m.SetOption(1, 20);
  CQzEttRange direct(&m);
  direct.SetRange(M(10.5, 20.5, -0.5), M(30.5, 40.5, 0.5));
  const int before = CountLists();
  EXPECT_EQ(qztest::LineFeedback([&] { direct.ExcuteCallList(CALL_LIST_LINE, 0, 0); }).size(), 12u);
  EXPECT_EQ(qztest::LineFeedback([&] { direct.ExcuteCallList(CALL_LIST_FACE, 0, 0); }).size(), 12u);
  EXPECT_EQ(direct.m_nCallList[0][0], -1);
  EXPECT_EQ(direct.m_nCallList[0][1], -1);
  // Unchanged ids alone would not show a list made and forgotten; the count would.
  EXPECT_EQ(CountLists(), before);
}

}  // namespace
