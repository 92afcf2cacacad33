// The view's analysis and model overlays and the member dimensions, read
// back through OpenGL feedback: load arrows from hand-made analysis data,
// support symbols, grids (lines, labels, width, names) and 3D Studio meshes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "components/base/QzEttCompFoundation.h"
#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "frame/manager/3DViewOption.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "support/MemberSections.h"
#include "support/ShxFontWriter.h"
#include "support/StudioChunks.h"
#include "tests/render/support/OverlayView.h"

namespace {

using qztest::FedToken;

// Glyphs that draw one vertical stroke of id tenths of the text height and
// advance by the height: the label's text can be read back from its strokes.
const char kGlyphs[] = "0123456789.AB";

// Ids 1 to 13 belong to the characters of kGlyphs. The one big-font glyph has id 20, a stroke
// length that Text does not accept as a character.
qztest::Bytes Glyph(int id) { return qztest::Bytes{1, 8, 0, static_cast<BYTE>(id), 2, 8, 10, static_cast<BYTE>(-id), 0}; }

class Overlay : public qztest::OverlayView {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/qz-overlay-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    m_sDir = dir;
    qztest::GlyphDefs glyphs;
    // Ids start at 1 because a stroke of id 0 would have no length and could not be read back.
    for (int i = 0; kGlyphs[i] != 0; ++i) glyphs.push_back({static_cast<WORD>(kGlyphs[i]), Glyph(i + 1)});
    glyphs.push_back({' ', qztest::Bytes{2, 8, 10, 0, 0}});
    Write("normal.shx", qztest::UnicodeFontBytes(glyphs));
    Write("big.shx", qztest::BigFontBytes({{0xB0A1, Glyph(20)}}, {{0xB0, 0xC8}}));
    ASSERT_EQ(model->LoadFontDirect((m_sDir + "/normal.shx").c_str(), (m_sDir + "/big.shx").c_str()), 1);
    // State 0 is a plan record, which hides nodes outside its depth band. The supports test
    // switches to it on purpose.
    Record().m_nDepthState = 2;
  }
  void TearDown() override {
    std::remove((m_sDir + "/normal.shx").c_str());
    std::remove((m_sDir + "/big.shx").c_str());
    // rmdir succeeds only on an empty directory, so a test that writes another file there has to
    // remove it itself.
    rmdir(m_sDir.c_str());
  }
  void Write(const char* name, const qztest::Bytes& bytes) {
    std::ofstream(m_sDir + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
  }
  // Returns a reference into the model, so a change made through it is what the view reads on its
  // next draw.
  QZ_3DVIEW_OPTION& Record() { return model->m_View[view->m_nViewIndex]; }
  // The view draws relative to this point, so expected model points have it subtracted, or drawn
  // ones have it added back. Read it after the model's contents are in place, since loading
  // geometry can move it.
  CVector Centre() const { return model->GetcbCenterVector(view->m_nViewIndex); }
  CQzEttElement* Member(LONG index, const CVector& a, const CVector& b) {
    auto* e = new CQzEttElement(index, a, b);
    model->AddEtt(e, 0, 0);
    return e;
  }
  CQzEttJoint* Joint(LONG index, const CVector& p) {
    auto* j = new CQzEttJoint(index, p);
    model->AddEtt(j, 0, 0);
    return j;
  }
  // The text written by the strokes of one colour within 1 of a point,
  // read along x.
  static std::string Text(const std::vector<FedToken>& t, const CVector& at, const CVector& x, double height,
                          double r, double g, double b) {
    std::vector<std::pair<double, char>> glyphs;
    for (const FedToken& l : Only(t, GL_LINE_TOKEN)) {
      if (!Colour(l.v[0], r, g, b)) continue;
      const CVector a = At(l.v[0]), c = At(l.v[1]);
      // Keeps out strokes of other labels in the same colour. The distance is measured to the
      // start of the stroke, so a label has to begin its glyphs within 1 of the given point.
      if ((a - at).GetLength() > 1.0) continue;
      // Undoes the coding of the glyphs: at height 0.15 a stroke 0.06 long gives 0.06 / 0.15 * 10
      // = 4, and kGlyphs[3] is '3'. Lines whose id falls outside the table are not text and are
      // skipped.
      const int id = static_cast<int>(std::lround((c - a).GetLength() / height * 10));
      if (id >= 1 && id <= static_cast<int>(sizeof kGlyphs) - 1) glyphs.push_back({(a - at).Dot(x), kGlyphs[id - 1]});
    }
    // Sorted by position along the reading direction, so the result does not depend on the order
    // in which the strokes were drawn.
    std::sort(glyphs.begin(), glyphs.end());
    std::string s;
    for (const auto& gl : glyphs) s += gl.second;
    return s;
  }
  std::string m_sDir;
};

// Member dimensions.

TEST_F(Overlay, TheSelectedMemberShowsItsThreeDimensionsWithTheirValues) {
  CQzSection section;
  qztest::SetSection(section, SECTION_HB, 3.0, 1.2, 0.2, 0.1);
  CQzEttElement* e = Member(1, CVector(0, 0, 0), CVector(0, 6, 0));
  qztest::Place(*e, CVector(0, 0, 0), CVector(0, 6, 0), &section);
  // A second member that is never selected alone: adding it to the selection shows that the
  // dimensions need exactly one selected entity.
  CQzEttElement* other = Member(2, CVector(10, 0, 0), CVector(10, 6, 0));
  qztest::Place(*other, CVector(10, 0, 0), CVector(10, 6, 0), &section);
  model->m_mapSelection.SetAt(e, e);
  model->SetOption(0, qz::OPTION_MEMBER_DIMENSION);
  EXPECT_TRUE(Fed([&] { view->DrawDim3DElement(); }).empty()) << "option 5 off";
  model->SetOption(1, qz::OPTION_MEMBER_DIMENSION);
  model->m_mapSelection.SetAt(other, other);
  EXPECT_TRUE(Fed([&] { view->DrawDim3DElement(); }).empty()) << "two entities selected";
  model->m_mapSelection.RemoveKey(other);

  // A lit model, whose texts are drawn unlit (the marks leave lighting on).
  model->SetOption(1, qz::OPTION_LIGHTING);
  const auto t = Fed([&] { view->DrawDim3DElement(); });
  const CVector c = Centre();
  // The three dimensions share this section point at one end of the member. They run from it to
  // points 2 and 5 of the same end and to point 0 of the other end.
  const CVector p0 = e->GetPointAtvArrSecRange(TRUE, 0);
  struct Dim {
    CVector p2, d;
  };
  const CVector dir = e->GetDirection(FALSE);
  // The member's direction turned clockwise by a right angle in the plan. For a member along y it
  // is (1, 0, 0), the direction in which the labels read.
  const CVector x(dir.y, -dir.x, 0);
  for (const Dim& dim : {Dim{e->GetPointAtvArrSecRange(TRUE, 2), -e->GetDirectionWeb()},
                         Dim{e->GetPointAtvArrSecRange(TRUE, 5), -e->GetDirectionFlange()},
                         Dim{e->GetPointAtvArrSecRange(FALSE, 0), -e->GetDirectionWeb()}}) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.1f", (dim.p2 - p0).GetLength());
    SCOPED_TRACE(expected);
    // The label sits at the middle of the measured stretch, 0.9 out along d, while the mark lies
    // 0.4 out. The text is therefore looked for beyond the mark.
    const CVector label = (p0 + dim.p2) * 0.5 + dim.d * 0.9 - c;
    EXPECT_EQ(Text(t, label, x, 0.15, 1, 1, 0), expected);
    // The mark: red lines at both points' offsets.
    const auto lines = Only(t, GL_LINE_TOKEN);
    const bool mark = std::any_of(lines.begin(), lines.end(), [&](const FedToken& l) {
      return Colour(l.v[0], 1, 0, 0) && Near(At(l.v[0]), dim.p2 + dim.d * 0.4 - c, 1e-3);
    });
    EXPECT_TRUE(mark);
  }
  // A literal for the length of the member, since the loop above computes its expected texts from
  // the same section points that the view uses.
  EXPECT_EQ(Text(t, (p0 + e->GetPointAtvArrSecRange(FALSE, 0)) * 0.5 - e->GetDirectionWeb() * 0.9 - c, x, 0.15, 1,
                 1, 0),
            "6.0");
}

// The frame translates by the move centre around the members and this pass
// alike: the marks stay on the member, moved once.
TEST_F(Overlay, WithAMoveCentreTheDimensionsStayOnTheMember) {
  CQzSection section;
  qztest::SetSection(section, SECTION_HB, 3.0, 1.2, 0.2, 0.1);
  CQzEttElement* e = Member(1, CVector(0, 0, 0), CVector(0, 6, 0));
  qztest::Place(*e, CVector(0, 0, 0), CVector(0, 6, 0), &section);
  model->m_mapSelection.SetAt(e, e);
  model->SetOption(1, qz::OPTION_MEMBER_DIMENSION);
  const CVector moveCentre(5, 7, 0);
  view->SetMoveCenter(moveCentre);
  // The member's section point as the frame draws it, and the mark from it.
  const CVector p2 = e->GetPointAtvArrSecRange(TRUE, 2) - Centre() + moveCentre;
  // Stands 0.4 off the section point, against the web direction, as in the test above; the move
  // centre is already contained once in p2.
  const CVector mark = p2 - e->GetDirectionWeb() * 0.4;
  const auto t = Fed([&] {
    glPushMatrix();
    glTranslated(moveCentre.x, moveCentre.y, moveCentre.z);  // as the frame does around the pass
    view->DrawDim3DElement();
    glPopMatrix();
  });
  const auto lines = Only(t, GL_LINE_TOKEN);
  ASSERT_FALSE(lines.empty());
  auto markAt = [&](const CVector& p) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const FedToken& l) { return Colour(l.v[0], 1, 0, 0) && Near(At(l.v[0]), p, 1e-3); });
  };
  EXPECT_TRUE(markAt(mark)) << "the mark starts beside the member";
  // This is where the mark would land if the pass added the move centre on top of the caller's
  // translation: shifted by (10, 14, 0) in all instead of (5, 7, 0).
  EXPECT_FALSE(markAt(mark + moveCentre)) << "not moved twice";
}

// The footing dimensions of a selected foundation: width along its bottom
// edge, height down its first corner, depth along its right edge.
TEST_F(Overlay, TheSelectedFoundationShowsItsFootingDimensions) {
  auto* f = new CQzEttCompFoundation(model);
  model->AddEtt(f, 0, 0);
  f->SetDataDefault();  // the rectangle of parts 3 + 0 + 0 by 3 + 0 + 0
  model->m_mapSelection.SetAt(f, f);
  model->SetOption(0, qz::OPTION_MEMBER_DIMENSION);
  EXPECT_TRUE(Fed([&] { view->DrawDim3DFooting(); }).empty()) << "option 5 off";
  model->SetOption(1, qz::OPTION_MEMBER_DIMENSION);
  model->SetOption(1, qz::OPTION_LIGHTING);  // texts drawn unlit, in their own colour
  const CVector c = Centre();
  struct Dim {
    CVector p1, p2, d, x;
    const char* text;
  };
  // In each entry p1 and p2 are the measured ends, d points away from the footing and x is the
  // reading direction. The label is looked for 0.9 out from the middle, the red mark 0.4 out from
  // both ends.
  auto expect = [&](const std::vector<Dim>& dims) {
    const auto t = Fed([&] { view->DrawDim3DFooting(); });
    const auto lines = Only(t, GL_LINE_TOKEN);
    for (const Dim& dim : dims) {
      SCOPED_TRACE(dim.text);
      EXPECT_EQ(Text(t, (dim.p1 + dim.p2) * 0.5 + dim.d * 0.9 - c, dim.x, 0.15, 1, 1, 0), dim.text);
      for (const CVector& end : {dim.p1, dim.p2}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const FedToken& l) {
          return Colour(l.v[0], 1, 0, 0) && Near(At(l.v[0]), end + dim.d * 0.4 - c, 1e-3);
        })) << "the mark at both ends";
      }
    }
  };
  const CVector x(1, 0, 0), y(0, 1, 0);
  // The plan runs from -1.5 to 1.5 both ways, giving 3.0 twice, and the footing from -0.8 down to
  // -1.6, giving 0.8. The depth label reads along -y because it stands on the right edge.
  expect({{CVector(-1.5, -1.5, -0.8), CVector(1.5, -1.5, -0.8), -y, x, "3.0"},
          {CVector(-1.5, -1.5, -0.8), CVector(-1.5, -1.5, -1.6), -x, x, "0.8"},
          {CVector(1.5, -1.5, -0.8), CVector(1.5, 1.5, -0.8), x, -y, "3.0"}});
  // The octagon's points are moved onto the corners of its plan extent.
  f->m_nTypeFooting = CQzEttCompFoundation::FOOTING_OCTAGON;
  // The parts 1 + 2 + 1 make an extent of 4, and the base distance of 2 centres it, so the plan
  // runs from -2 to 2.
  f->m_dLenFootingX1 = f->m_dLenFootingX3 = f->m_dLenFootingY1 = f->m_dLenFootingY3 = 1;
  f->m_dLenFootingX2 = f->m_dLenFootingY2 = 2;
  f->m_dDisBaseX = f->m_dDisBaseY = 2;
  // Width and depth run between the corners of the extent, where the octagon has no points. The
  // height is still taken at a true outline point, (-2, -1), where a cut corner ends.
  expect({{CVector(-2, -2, -0.8), CVector(2, -2, -0.8), -y, x, "4.0"},
          {CVector(-2, -1, -0.8), CVector(-2, -1, -1.6), -x, x, "0.8"},
          {CVector(2, -2, -0.8), CVector(2, 2, -0.8), x, -y, "4.0"}});
  // A free outline of no points: nothing to measure.
  f->m_nTypeFooting = CQzEttCompFoundation::FOOTING_FREE;
  f->m_arrFreeFooting.RemoveAll();
  EXPECT_TRUE(Fed([&] { view->DrawDim3DFooting(); }).empty());
}

// Load cases.

struct Arrow {
  // The foot of the arrow and half of its line. As arrows are 2 long, d is a unit vector, or zero
  // when the load gives no direction.
  CVector at, d;
};

class Loads : public Overlay {
 protected:
  void SetUp() override {
    Overlay::SetUp();
    model->SetOption(1, qz::OPTION_LOAD_CASE);
    // Both members are 5 long, one along x and one along y, so local and global load directions
    // can be told apart. The joint below shares id 1 with a member, which makes an item that
    // looked in the wrong list show up.
    Member(1, CVector(0, 0, 0), CVector(5, 0, 0));
    Member(2, CVector(0, 10, 0), CVector(0, 15, 0));
    Joint(1, CVector(3, 3, 3));
    _STD_GROUP group;
    group.m_nKind = 1;
    group.m_sName = "G1";
    group.m_arrID.Add(new int32_t(1));
    group.m_arrID.Add(new int32_t(2));
    model->m_pStaddData->m_vecGroup.push_back(group);
  }
  static _STD_LOADCASE Item(int type, std::initializer_list<int> ids, const char* t1, const char* t2, const char* t3,
                            double position = 0) {
    _STD_LOADCASE item;
    item.m_nType = type;
    for (int id : ids) item.m_arrID.Add(new int32_t(id));
    item.m_sText1 = t1;
    item.m_sText2 = t2;
    item.m_sText3 = t3;
    // The same load value in each item. The arrows are still 2 long, so they show a direction and
    // not a magnitude.
    item.m_dValue1[0] = 7;
    // Where along the member a concentrated load stands, measured from its start; the uniform
    // items leave it at 0.
    item.m_dValue2[0] = position;
    return item;
  }
  void Case(std::vector<_STD_LOADCASE> items) {
    // Leaves exactly one case in the list. Both indexes are reset as well, since a test may have
    // moved them: case 0, and -1 for all of its items.
    model->m_pStaddData->m_vecLoading.clear();
    _STD_LOADING loading;
    loading.m_sTitle = "LOAD 1";
    loading.m_vecLoadCase = std::move(items);
    model->m_pStaddData->m_vecLoading.push_back(loading);
    model->m_nCurLoadCase = 0;
    model->m_nCurLoadCase2 = -1;
  }
  // The arrows drawn: magenta lines 2 long, each with its head polygons at
  // its foot; the uniform loads' top lines are left out.
  std::vector<Arrow> Arrows() {
    std::vector<Arrow> out;
    const CVector c = Centre();
    for (const FedToken& l : Only(Fed([&] { view->RenderLoadCase(); }), GL_LINE_TOKEN)) {
      EXPECT_TRUE(Colour(l.v[0], 1, 0, 1));
      // Back to model coordinates, so that rows can name positions on the members directly.
      const CVector a = At(l.v[0]) + c, b = At(l.v[1]) + c;
      const double length = (b - a).GetLength();
      // Accepts the arrows' length of 2, or no length at all, which is what a load without a
      // direction draws. A line from (2.5, 0, 0) to (2.5, 0, 2) becomes the foot (2.5, 0, 0) with
      // d = (0, 0, 1).
      if (std::fabs(length - 2.0) < 1e-3 || length < 1e-3) out.push_back({a, (b - a) * 0.5});
    }
    return out;
  }
};

TEST_F(Loads, ArrowsFollowTheItemsOfTheCurrentCase) {
  const CVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1), O;
  struct Row {
    const char* what;
    _STD_LOADCASE item;
    std::vector<Arrow> arrows;
  };
  // The axis words do not map straight onto the model: "Y" points along +Z, "GZ" along +Y, and "X"
  // along -X on a member but +X on a joint. Uniform loads put an arrow at each unit of length, so
  // 5 units take 6 arrows and the group of two members takes 12, its empty distribution text
  // counting as uniform. A lower case word still draws its arrow, with no direction.
  const std::vector<Row> rows = {
      {"uniform on a member of length 5", Item(2, {1}, "", "Y", "UNI"),
       {{O, Z}, {X, Z}, {X * 2, Z}, {X * 3, Z}, {X * 4, Z}, {X * 5, Z}}},
      {"concentrated at 2.5", Item(2, {1}, "", "Y", "CON", 2.5), {{X * 2.5, Z}}},
      {"another distribution", Item(2, {1}, "", "Y", "LIN", 2.5), {}},
      {"a word in lower case", Item(2, {1}, "", "gx", "CON", 1.0), {{X, O}}},
      {"member X", Item(2, {2}, "", "X", "CON", 1.0), {{CVector(0, 11, 0), -X}}},
      {"member FX: its local x", Item(2, {2}, "", "FX", "CON", 1.0), {{CVector(0, 11, 0), Y}}},
      {"joint X", Item(1, {1}, "", "X", ""), {{CVector(3, 3, 3), X}}},
      {"a null member and joint", Item(2, {9}, "", "X", "CON", 1.0), {}},
      {"group", Item(3, {}, "G1", "GZ", ""),
       {{O, Y}, {X, Y}, {X * 2, Y}, {X * 3, Y}, {X * 4, Y}, {X * 5, Y}, {CVector(0, 10, 0), Y},
        {CVector(0, 11, 0), Y}, {CVector(0, 12, 0), Y}, {CVector(0, 13, 0), Y}, {CVector(0, 14, 0), Y},
        {CVector(0, 15, 0), Y}}},
      {"a group not found", Item(3, {}, "G9", "GZ", ""), {}},
      {"self weight", Item(0, {1}, "", "Y", "UNI"), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Case({row.item});
    const std::vector<Arrow> seen = Arrows();
    // Equal counts are required first, which also keeps the loop inside row.arrows. As the
    // expected arrows of a row differ from each other, finding each of them then means that
    // nothing else was drawn, in whatever order.
    ASSERT_EQ(seen.size(), row.arrows.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      const bool found = std::any_of(seen.begin(), seen.end(), [&](const Arrow& a) {
        return Near(a.at, row.arrows[i].at, 1e-3) && Near(a.d, row.arrows[i].d, 1e-3);
      });
      EXPECT_TRUE(found) << "arrow " << i;
    }
  }
}

TEST_F(Loads, TheItemIndexPicksItemsAndIndexesOutsideTheListsDrawNothing) {
  Case({Item(2, {1}, "", "Y", "CON", 1.0), Item(2, {1}, "", "Y", "CON", 2.0), Item(1, {1}, "", "X", "")});
  EXPECT_EQ(Arrows().size(), 3u) << "-1: every item";
  // Picks the second item alone, the load at 2.0. The list has three items, so the 3 tried next is
  // the first index past its end.
  model->m_nCurLoadCase2 = 1;
  const std::vector<Arrow> one = Arrows();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(Near(one[0].at, CVector(2, 0, 0)));
  model->m_nCurLoadCase2 = 3;
  EXPECT_TRUE(Arrows().empty());
  model->m_nCurLoadCase2 = -1;
  model->m_nCurLoadCase = 1;
  EXPECT_TRUE(Arrows().empty());
  // -1 means different things in the two indexes: for the item it selects the whole case, for the
  // case it selects none.
  model->m_nCurLoadCase = -1;
  EXPECT_TRUE(Arrows().empty());

  // The data emptied under the manager's index: the frame is still shown.
  model->m_pStaddData->m_vecLoading.clear();
  model->m_nCurLoadCase = 0;
  // The serial number rises by one when a frame is shown, so it proves that Render went through to
  // the end with no case behind the index.
  const DWORD before = qztest::FrameSerial(window.m_hWnd);
  view->Render();
  EXPECT_EQ(qztest::FrameSerial(window.m_hWnd), before + 1);
}

TEST_F(Loads, ForceDirectionsByKind) {
  CQzEttElement* e = model->GetElement(2);
  ASSERT_NE(e, nullptr);
  CVector x, y, z;
  e->GetLocalAxis(x, y, z);
  // Kinds 0 to 2 are the member's own axes and 3 to 5 the global ones, with x reversed, as seen in
  // the member "X" row above. Kind 6 lies outside the range and gives the zero vector, as does a
  // null member for a kind that is otherwise valid.
  const CVector expected[7] = {x, y, z, CVector(-1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1), CVector()};
  for (long kind = 0; kind < 7; ++kind) EXPECT_TRUE(Near(view->GetForceDir(e, kind), expected[kind])) << kind;
  EXPECT_TRUE(view->GetForceDir(nullptr, 0).IsZero());
}

// Supports.

TEST_F(Overlay, SupportSymbolsByRestraint) {
  const CVector Z(0, 0, 1);
  CQzEttJoint* fixed = Joint(1, CVector(0, 0, 0));
  // A force and a moment restrained together give the plain line symbol instead of a solid one.
  fixed->m_nBC[0] = fixed->m_nBC[4] = 1;  // FX, MY
  model->SetOption(1, qz::OPTION_JOINT_VISIBLE);
  model->SetOption(0, qz::OPTION_SUPPORT);
  EXPECT_TRUE(Fed([&] { view->DrawRestraint(); }).empty()) << "option 24 off";
  model->SetOption(1, qz::OPTION_SUPPORT);
  const CVector c = Centre();
  auto t = Fed([&] { view->DrawRestraint(); });
  const auto lines = Only(t, GL_LINE_TOKEN);
  ASSERT_EQ(lines.size(), 2u);
  // The symbol hangs below the joint: a stem from the joint down to -0.7, then a foot 0.7 wide
  // centred under it.
  EXPECT_TRUE(Near(At(lines[0].v[0]) + c, CVector()) && Near(At(lines[0].v[1]) + c, -Z * 0.7));
  EXPECT_TRUE(Near(At(lines[1].v[0]) + c, CVector(-0.35, 0, -0.7)) && Near(At(lines[1].v[1]) + c, CVector(0.35, 0, -0.7)));
  EXPECT_TRUE(Colour(lines[0].v[0], 1, 0, 0));
  EXPECT_TRUE(Only(t, GL_POLYGON_TOKEN).empty());

  // FX alone: a red triangle 0.05 thick in the x plane; only FZ: green
  // discs in both planes.
  fixed->m_nBC[4] = 0;
  struct Row {
    int bc;  // the one restrained flag
    double r, g;
    bool xPlane, yPlane;
  };
  // Each pass sets a single flag: 0 must show in the x plane alone, 1 in the y plane alone and 2
  // in both.
  for (const Row& row : {Row{0, 1, 0, true, false}, Row{1, 1, 0, false, true}, Row{2, 0, 1, true, true}}) {
    SCOPED_TRACE(row.bc);
    for (int k = 0; k < 6; ++k) fixed->m_nBC[k] = k == row.bc ? 1 : 0;
    t = Fed([&] { view->DrawRestraint(); });
    EXPECT_TRUE(Only(t, GL_LINE_TOKEN).empty());
    bool inX = false, inY = false;
    for (const FedToken& p : Only(t, GL_POLYGON_TOKEN)) {
      // A polygon counts for a plane when none of its vertices is further than 0.05 from it. One
      // such polygon is enough to set inX or inY, so the false entries of a row demand that not a
      // single one lies there.
      bool x = true, y = true;
      for (const auto& v : p.v) {
        const CVector q = At(v) + c;
        EXPECT_TRUE(Colour(v, row.r, row.g, 0));
        EXPECT_LE(q.z, 1e-3);
        EXPECT_GE(q.z, -0.7 - 1e-3);
        x = x && std::fabs(q.y) <= 0.05 + 1e-3;
        y = y && std::fabs(q.x) <= 0.05 + 1e-3;
        if (row.bc == 2) {
          // The discs have radius 0.35 about a centre 0.35 below the joint, so they touch it at
          // the top and end at -0.7. The extra 0.05 is their thickness.
          EXPECT_LE((q + Z * 0.35).GetLength(), 0.35 + 0.05 + 1e-3);
        }
      }
      inX = inX || x;
      inY = inY || y;
    }
    EXPECT_EQ(inX, row.xPlane);
    EXPECT_EQ(inY, row.yPlane);
  }

  // A plan record skips the nodes outside its depth band.
  Joint(2, CVector(0, 0, 10))->m_nBC[2] = 1;
  // Limits of 0 and 1 keep joint 1 at height 0 and leave out joint 2 at height 10, though both
  // have restraints.
  Record().m_nDepthState = 0;
  Record().m_dDepth1 = 0;
  Record().m_dDepth2 = 1;
  Record().m_dDepth3 = 1;
  for (const FedToken& p : Only(Fed([&] { view->DrawRestraint(); }), GL_POLYGON_TOKEN))
    for (const auto& v : p.v) EXPECT_LT(At(v).z + c.z, 1.0);
}

// Grids.

TEST_F(Overlay, GridLinesWithExtensionsLabelsWidthAndNames) {
  auto* g = new CQzEttGridInfo(model);
  g->m_ptOrigin = CDPoint(20, 15);
  g->m_ptXDirPos = CDPoint(23, 19);  // X along (0.6, 0.8)
  // Two entries in each direction give two lines each way, hence the four white lines expected
  // below.
  g->m_strSpacingX = "0 10000";
  g->m_strSpacingY = "0 8000";
  g->m_strLevel = "0 2000";
  g->m_strLabelX = "A,B";
  g->m_strLabelY = "1,2";
  // Fills the start and end arrays from the spacing texts, so it has to run before the grid is
  // drawn or the expected lines are taken from those arrays.
  g->GenerateGridPoint();
  model->AddEtt(g, 0, 0);
  const CVector c = Centre();
  const CVector dx = g->GetDirectionX(), dy = g->GetDirectionY();
  const double e = g->m_dExtension;
  const auto t = Fed([&] { view->DrawGrid(); });
  std::vector<std::pair<CVector, CVector>> expected;
  // A line is lengthened at both ends along its own direction: X lines along dy, Y lines along dx.
  // They are listed in drawing order, X lines first, because the comparison goes by index.
  for (INT_PTR i = 0; i < g->m_arrXLineStart.GetSize(); ++i)
    expected.push_back({g->m_arrXLineStart.GetAt(i) - dy * e - c, g->m_arrXLineEnd.GetAt(i) + dy * e - c});
  for (INT_PTR i = 0; i < g->m_arrYLineStart.GetSize(); ++i)
    expected.push_back({g->m_arrYLineStart.GetAt(i) - dx * e - c, g->m_arrYLineEnd.GetAt(i) + dx * e - c});
  ASSERT_EQ(expected.size(), 4u);
  std::vector<FedToken> white;
  for (const FedToken& l : Only(t, GL_LINE_TOKEN))
    if (Colour(l.v[0], 1, 1, 1)) white.push_back(l);
  ASSERT_EQ(white.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(At(white[i].v[0]), expected[i].first, 1e-2) && Near(At(white[i].v[1]), expected[i].second, 1e-2))
        << "line " << i;
  }
  // Labels along DX in the view's grid colour, at both ends of every line.
  const CVector grey = view->GetColorGrid();
  for (INT_PTR i = 0; i < 2; ++i) {
    const std::string x(1, "AB"[i]), y(1, "12"[i]);
    // At its start a line's label begins one text height beyond the extension, so that it fills
    // the gap back to the line. At the end it begins right where the extension stops.
    EXPECT_EQ(Text(t, g->m_arrXLineStart.GetAt(i) - dy * (e + 1) - c, dx, 1.0, grey.x, grey.y, grey.z), x);
    EXPECT_EQ(Text(t, g->m_arrXLineEnd.GetAt(i) + dy * e - c, dx, 1.0, grey.x, grey.y, grey.z), x);
    EXPECT_EQ(Text(t, g->m_arrYLineStart.GetAt(i) - dx * (e + 1) - c, dx, 1.0, grey.x, grey.y, grey.z), y);
    EXPECT_EQ(Text(t, g->m_arrYLineEnd.GetAt(i) + dx * e - c, dx, 1.0, grey.x, grey.y, grey.z), y);
  }

  // A selected grid is drawn three pixels wide.
  auto whitePixels = [&] {
    std::vector<BYTE> rgb;
    InBracket([&] {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glDisable(GL_DEPTH_TEST);
      view->DrawGrid();
      glDisable(GL_LINE_SMOOTH);
      glDisable(GL_BLEND);
      rgb = Pixels();
    });
    int n = 0;
    // Red and blue are both tested, with a limit below full white so that slightly dimmed line
    // pixels still count.
    for (size_t i = 0; i < rgb.size(); i += 3) n += rgb[i] > 200 && rgb[i + 2] > 200 ? 1 : 0;
    return n;
  };
  const int thin = whitePixels();
  g->SetSelection(1);
  ASSERT_TRUE(g->IsSelection());
  const int thick = whitePixels();
  EXPECT_GT(thin, 30);
  // Three times the width gives somewhat less than three times the pixels, since crossings count
  // once; 2.5 leaves room for that. The check on thin keeps the ratio from resting on a handful of
  // pixels.
  EXPECT_GT(thick, 2.5 * thin);

  // Picking: the grid's records carry its handle.
  std::vector<GLuint> hits(64);
  GLint count = 0;
  InBracket([&] {
    glSelectBuffer(static_cast<GLsizei>(hits.size()), hits.data());
    glRenderMode(GL_SELECT);
    // Starting the name stack with one entry gives the grid a name to replace; loading a name onto
    // an empty stack is an error in OpenGL.
    glInitNames();
    glPushName(0);
    view->DrawGrid();
    count = glRenderMode(GL_RENDER);
  });
  // Returning to GL_RENDER yields the number of hit records, or a negative number if the buffer
  // overflowed, and this check stops the test in both cases before the buffer is read.
  ASSERT_GE(count, 1);
  EXPECT_EQ(hits[0], 1u);
  // A record holds its name count, two depths and then the names, so with one name the handle is
  // the fourth value.
  EXPECT_EQ(hits[3], g->m_nHandle);
}

// 3D Studio meshes.

class Studio : public Overlay {
 protected:
  // A root with two materials (red, green) and a mesh of two triangles of a
  // square at z = 0, faces by material 1 and 2, placed at (20, 0, 0).
  CQzEtt3DSObject* Square(std::vector<int32_t> index, LONG kind = 41, LONG style = 50) {
    auto* root = new CQzEtt3DSObject;
    // Given from the view's centre, so that the centre cancels out in the drawing and the mesh
    // appears at x from 20 to 30.
    root->m_vInsertPoint = Centre() + CVector(20, 0, 0);
    // The head of the list carries no colour of its own here; the materials hang behind it.
    // Material index 1 is therefore the first one added, red, and 2 is green.
    mat** tail = &root->m_matHead.next;
    for (const float* rgb : {kRed, kGreen}) {
      *tail = new mat;
      std::copy(rgb, rgb + 4, (*tail)->diffuse);
      std::fill((*tail)->ambient, (*tail)->ambient + 3, 0.0f);
      tail = &(*tail)->next;
    }
    auto* mesh = new CQzEtt3DSObject;
    root->m_pNext = mesh;
    mesh->m_nFaceSetType = kind;
    mesh->m_nDrawStyle = style;
    mesh->m_nVerticesNum = 4;
    mesh->m_pVertices = new double[12]{0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0};
    mesh->m_nCoordIndexNum = static_cast<LONG>(index.size());
    mesh->m_pCoordIndex = new int32_t[index.size()];
    std::copy(index.begin(), index.end(), mesh->m_pCoordIndex);
    // Stays at two faces whatever index list was passed in. The test of damaged lists relies on
    // this, as its lists can hold fewer faces than the count claims.
    mesh->m_nFaceNum = 2;
    mesh->m_nMaterialIndexNum = 2;
    mesh->m_pMaterialIndex = new int32_t[2]{1, 2};
    model->m_list3DS.AddTail(root);
    return root;
  }
  // The model owns the objects of its list.
  void Clear() {
    while (!model->m_list3DS.IsEmpty()) delete static_cast<CQzEtt3DSObject*>(model->m_list3DS.RemoveHead());
  }
  // Lit by a white light along +z: a face's colour is its material's
  // diffuse colour when its normal faces +z.
  std::vector<FedToken> Draw(GLint token) {
    return Only(Fed([&] {
                  glEnable(GL_LIGHTING);
                  glEnable(GL_LIGHT0);
                  glDisable(GL_LIGHT1);
                  const GLfloat up[4] = {0, 0, 1, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
                  glLightfv(GL_LIGHT0, GL_POSITION, up);
                  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
                  glLightfv(GL_LIGHT0, GL_AMBIENT, black);
                  glLightfv(GL_LIGHT0, GL_SPECULAR, black);
                  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
                  // With one-sided lighting a normal pointing to -z turns its face black, so the
                  // colour checks also test the direction of the computed normals.
                  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
                  view->Draw3DSObject();
                  glDisable(GL_LIGHTING);
                }),
                token);
  }
  static constexpr float kRed[4] = {1, 0, 0, 1};
  static constexpr float kGreen[4] = {0, 1, 0, 1};
};

TEST_F(Studio, PolygonAndStripMeshesAtTheirPlaceWithFaceMaterialsAndComputedNormals) {
  // Each -1 ends a face, making the triangles 0-1-2 and 0-2-3 of the square.
  Square({0, 1, 2, -1, 0, 2, 3, -1});
  const auto faces = Draw(GL_POLYGON_TOKEN);
  ASSERT_EQ(faces.size(), 2u);
  double area = 0;
  for (size_t f = 0; f < 2; ++f) {
    area += SignedAreaXY(faces[f]);
    for (const auto& v : faces[f].v) {
      EXPECT_TRUE(At(v).x >= 20 - 1e-3 && At(v).x <= 30 + 1e-3) << "moved to the insertion point";
      EXPECT_TRUE(f == 0 ? Colour(v, 1, 0, 0) : Colour(v, 0, 1, 0)) << "face " << f;
    }
  }
  // The areas are signed: two triangles of 50 wound the same way add up to 100, while one wound
  // backwards would cancel the other.
  EXPECT_NEAR(area, 100, 1e-2);

  // Outlines only: lines instead of faces.
  Clear();
  Square({0, 1, 2, -1, 0, 2, 3, -1}, 41, 51);
  EXPECT_TRUE(Draw(GL_POLYGON_TOKEN).empty());
  // Two triangles with three edges each; the shared diagonal is drawn twice.
  EXPECT_EQ(Draw(GL_LINE_TOKEN).size(), 6u);

  // A strip: two triangles from one list, in the root's first material.
  Clear();
  // Four indices before the -1 form one strip of 4 - 2 = 2 triangles, so the face count below
  // becomes 1. The normal is supplied this time instead of being computed.
  CQzEtt3DSObject* strip = Square({1, 2, 0, 3, -1}, 42);
  strip->m_pNext->m_nFaceNum = 1;
  strip->m_pNext->m_nNormalVectorNum = 1;
  strip->m_pNext->m_pNormals = new double[3]{0, 0, 1};
  const auto triangles = Draw(GL_POLYGON_TOKEN);
  ASSERT_EQ(triangles.size(), 2u);
  for (const FedToken& p : triangles)
    for (const auto& v : p.v) EXPECT_TRUE(Colour(v, 1, 0, 0));
  Clear();
}

// A file read by the model: its faces in their material's diffuse colour at
// the insertion point, and a face naming a missing vertex dropped so that
// the faces after it are drawn.
TEST_F(Studio, AFileReadByTheModelIsDrawnInItsMaterials) {
  const std::string path = m_sDir + "/square.3ds";
  // The temporary stream is destroyed at the end of this statement, so the file is closed and
  // complete before it is loaded. The second face names vertex 9 of a mesh with four, and the
  // green group counts faces as the file does, so its face 2 is the second one drawn.
  std::ofstream(path, std::ios::binary) << qztest::StudioFile(
      {qztest::Material("Red", 1, 0, 0), qztest::Material("Green", 0, 1, 0),
       qztest::MeshObject("Square", qztest::Vertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                          qztest::Faces({{0, 1, 2}, {0, 1, 9}, {0, 2, 3}})
                              .Add(qztest::MaterialGroup("Red", {0}))
                              .Add(qztest::MaterialGroup("Green", {2})))});
  // The insertion point is built from the centre as it was before loading. The centre moves when
  // the mesh is added, and the difference has to be put back into the expected x range.
  const CVector before = Centre();
  model->Load3DSFile(path.c_str(), before + CVector(20, 0, 0));
  // The model's range grows by the mesh, and the view is centred on it.
  const double shift = before.x - Centre().x;
  // Removed before any check can leave the test early, so that TearDown finds the directory free
  // of it.
  std::remove(path.c_str());
  ASSERT_EQ(model->m_list3DS.GetCount(), 1);
  const auto faces = Draw(GL_POLYGON_TOKEN);
  ASSERT_EQ(faces.size(), 2u);
  for (size_t f = 0; f < 2; ++f) {
    for (const auto& v : faces[f].v) {
      EXPECT_TRUE(At(v).x >= 20 + shift - 1e-3 && At(v).x <= 30 + shift + 1e-3) << "at the insertion point";
      EXPECT_TRUE(f == 0 ? Colour(v, 1, 0, 0) : Colour(v, 0, 1, 0)) << "face " << f;
    }
  }
  Clear();
}

TEST_F(Studio, DamagedIndexListsDrawUpToTheFaultAndAnEmptyListSetsNoMaterial) {
  struct Row {
    std::vector<int32_t> index;
    size_t polygons;
  };
  // The first list breaks off at vertex 9 and keeps the face before it. The second lacks its
  // closing -1 but still yields both faces. The third ends after one face although the mesh claims
  // two.
  for (const Row& row : {Row{{0, 1, 2, -1, 0, 9, 3, -1}, 1}, Row{{0, 1, 2, -1, 0, 2, 3}, 2}, Row{{0, 1, 2}, 1}}) {
    SCOPED_TRACE(row.index.size());
    Square(row.index);
    EXPECT_EQ(Draw(GL_POLYGON_TOKEN).size(), row.polygons);
    Clear();
  }

  // The specular colour and shininess (which the colour material leaves alone).
  GLfloat specular[4] = {0, 0, 0, 0}, shininess = 0;
  const GLfloat mine[4] = {0.1f, 0.2f, 0.3f, 1.0f};
  InBracket([&] {
    // Values that the drawing code would not set itself, so that finding them again afterwards
    // proves the empty list left the material alone.
    glMaterialfv(GL_FRONT, GL_SPECULAR, mine);
    glMaterialf(GL_FRONT, GL_SHININESS, 5.0f);
    view->Draw3DSObject();
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  });
  EXPECT_FLOAT_EQ(specular[2], 0.3f) << "no object, no material";
  EXPECT_FLOAT_EQ(shininess, 5.0f);
  Square({0, 1, 2, -1, 0, 2, 3, -1});
  GLboolean colourMaterial = GL_FALSE;
  InBracket([&] {
    glMaterialfv(GL_FRONT, GL_SPECULAR, mine);
    view->Draw3DSObject();
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
  });
  // With an object in the list the same starting colour is replaced: specular goes from 0.3 to 1
  // and shininess from 5 to 128, the highest value OpenGL accepts. Colour material mode is still
  // switched on when the call returns.
  EXPECT_FLOAT_EQ(specular[2], 1.0f);
  EXPECT_FLOAT_EQ(shininess, 128.0f);
  EXPECT_EQ(colourMaterial, GL_TRUE);
}

}  // namespace
