// First-generation stairs in the model document on a small frame: saved,
// loaded and saved again; and their moves and stringer cuts taken back and
// repeated by the view.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "components/stair/QzEttCompStair.h"
#include "components/style/VrkDataCenter.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/win/MessageBox.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderWnd.h"
#include "tests/render/document/DocumentFixture.h"
#include "tests/render/support/ViewHost.h"
#include "tests/support/AccessFrame.h"
#include "tests/support/ExpectVector.h"

namespace {

using qztest::Bytes;

// Two H-300X150X6.5X9 beams 3.5 m apart with their top faces at z = 0 and
// 2.7, the factory set current with the style sections in the model, and
// the style's section entries in the current list.
void BuildFrame(CQzManage& model, LONG style) {
  CVrkDataCenter& dc = *model.GetVrkDataCenter();
  CQzSection* h = model.AddSection("H-300X150X6.5X9", SECTION_HB, 0.15, 0.3, 0.009, 0.0065);
  for (double x : {0.0, 3.5}) {
    // The beam's axis lies half the 0.3 depth below its top face: -0.15 + 0.15 = 0 for the beam at
    // x = 0, and 2.55 + 0.15 = 2.7 for the one at x = 3.5.
    auto* beam = new CQzEttElement(-1, CVector(x, -1, x == 0 ? -0.15 : 2.55), CVector(x, 1, x == 0 ? -0.15 : 2.55));
    model.AddEtt(beam, 0, 0);
    beam->m_pSection = h;
    beam->CreateSection3D();
  }
  model.m_sSectionDBPath = "STYLE.SECQDB";
  dc.m_cVrkDefault.SetMyDefault();
  dc.m_cVrkDefault.SetMyDefaultCompSection();
  // The copy runs after both default setters, so the current info takes up what they set; the
  // style is chosen last, once its sections are in the list.
  dc.CopyVrkDefaultInfoToVrkCurInfo();
  qztest::AddStyleSections(dc, {"C200X90", "PL200X5", "FT330X350", "L100X100X10"});
  qztest::UseAccessStyle(dc, style);
}

// A stair of the current style built by the data centre, as the stair
// action does it.
CQzEttCompStair* PlaceStair(CQzManage& model, CVector bottom, CVector top) {
  CVrkDataCenter& dc = *model.GetVrkDataCenter();
  auto* stair = new CQzEttCompStair(&model, bottom, top);
  model.AddEtt(stair, 1, 1);
  // BuildCurVrk is not told which stair to build, so the new stair has to be made the working
  // component first.
  dc.SetCurWorkingVrkComponent(stair, 1);
  dc.BuildCurVrk(1);
  return stair;
}

// Gives null when the object at the index is not a stair of this class, which callers have to
// check.
CQzEttCompStair* StairAt(CQzManage& model, LONG index) {
  return dynamic_cast<CQzEttCompStair*>(model.GetObjectByIndex(ENT_COMPSTAIR, index));
}

TEST(StairDocument, SavedLoadedAndSavedAgainTheBytesAreEqual) {
  qz::MessageBoxScript boxes;
  CQzManage source(0, 0, 0);
  BuildFrame(source, 6);
  CQzEttCompStair* a = PlaceStair(source, CVector(0, 0, 0), CVector(3.5, 0, 2.7));
  // Set on the stair's own records after it was built, so the round trip has to carry values that
  // were changed by hand.
  a->m_stStairConn1.end_a_on = 1;  // bConnBottom
  a->m_stStairConn1.conn3_plates[0].size_2 = 75;
  CVrkDataCenter& dc = *source.GetVrkDataCenter();
  // The width goes into the data centre's current record before the second stair is placed. It has
  // to outlast the change of style on the next line, and the 900 asserted on the new stair below
  // shows that it does.
  dc.m_stCurStairType2.stair_width = 900;
  qztest::UseAccessStyle(dc, 7);
  CQzEttCompStair* b = PlaceStair(source, CVector(0, 1, 0), CVector(3.5, 1, 2.7));
  ASSERT_EQ(a->m_sSectionName[2], "FT330X350");
  ASSERT_EQ(b->m_sSectionName[2], "");
  ASSERT_EQ(b->m_stStairType2.stair_width, 900);
  EXPECT_TRUE(boxes.Texts().empty());
  const Bytes saved = qztest::SaveDocument(source);

  CQzManage loaded(0, 0, 0);
  CVrkDataCenter& dc2 = *loaded.GetVrkDataCenter();
  // A starting value put in by hand, so that the check on the last stair's style below looks at
  // what the load wrote.
  dc2.m_nCurWorkingComponentType = 1;
  EXPECT_EQ(qztest::LoadDocument(loaded, saved), 0u);
  EXPECT_EQ(qztest::FirstDifference(qztest::SaveDocument(loaded), saved), "");
  // The style of the stair the file holds last: the one whose handle first
  // comes later in the bytes.
  const auto at = [&](DWORD handle) {
    // The search moves on by one byte, since a handle may start at any offset; the bound keeps the
    // four bytes compared inside the buffer. A handle that is not found gives 0.
    for (size_t i = 0; i + 4 <= saved.size(); ++i)
      if (std::memcmp(&saved[i], &handle, 4) == 0) return i;
    return size_t{0};
  };
  const CQzEttCompStair* last = at(a->m_nHandle) > at(b->m_nHandle) ? a : b;
  EXPECT_EQ(dc2.m_nCurWorkingComponentType, last->GetVrkType()) << "the last stair's style";
  for (CQzEttCompStair* s : {a, b}) {
    // Each stair is looked up under the index it had in the source, so the load has to keep the
    // indices as well.
    CQzEttCompStair* back = StairAt(loaded, s->m_nIndex);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetVrkType(), s->GetVrkType());
    EXPECT_EQ(back->m_bLoadedFromFile, 1);
    EXPECT_EQ(back->m_bSectionNameReady, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back->m_sSectionName[i], s->m_sSectionName[i]);
    // The first two records are compared as whole blocks of bytes, the later ones by single
    // fields.
    EXPECT_EQ(std::memcmp(&back->m_stStairType1, &s->m_stStairType1, sizeof s->m_stStairType1), 0);
    EXPECT_EQ(std::memcmp(&back->m_stStairType2, &s->m_stStairType2, sizeof s->m_stStairType2), 0);
    EXPECT_EQ(back->m_stStairType3.tread_count, s->m_stStairType3.tread_count);
    EXPECT_EQ(back->m_stStairConn1.end_a_on, s->m_stStairConn1.end_a_on);
    EXPECT_EQ(back->m_stStairConn1.conn3_plates[0].size_2, s->m_stStairConn1.conn3_plates[0].size_2);
    qztest::ExpectNear(back->m_vFlightEnd, s->m_vFlightEnd);
  }
}

// A view of a document of the frame with one style-6 stair; the view owns
// the document.
struct StairView {
  StairView() {
    model = new CQzManage(0, 0, 0);
    // The view is opened on the still empty model, and the frame and stair are added afterwards.
    // Members are destroyed in reverse order, so the view goes, and the document with it, while
    // its window still exists; the stair pointer is valid only as long as the view.
    view = qztest::OpenView(model, window);
    BuildFrame(*model, 6);
    stair = PlaceStair(*model, CVector(0, 0, 0), CVector(3.5, 0, 2.7));
  }
  qztest::HostWindow window;
  CQzManage* model;
  std::unique_ptr<CQzRenderWnd> view;
  CQzEttCompStair* stair;
};

TEST(StairView, AMoveUndoneAndRedoneByTheView) {
  StairView v;
  v.stair->InsertOsnapNode(0, CVector(1, 0, 1));
  // These are copies taken before the move, to compare with the stair's own fields after the undo.
  const CVector end = v.stair->m_vEndPoint;
  const CVector flightEnd = v.stair->m_vFlightEnd;
  const CVector offset = v.stair->m_vOffsetStringer;
  // Drops what building the frame and stair may have recorded, leaving the move as the one step to
  // undo.
  v.model->ClearHistory();
  v.stair->Move(CVector(1, 0, 0));
  // The test makes the move and its history entry separately, so both must be given the same
  // offset.
  v.model->AddHistory_ActionMove(v.stair->m_nHandle, CVector(1, 0, 0));
  qztest::ExpectNear(v.stair->m_vEndPoint, end + CVector(1, 0, 0));
  v.view->OnUnDo(0);
  // The stair was placed with its bottom at the origin, so that is where the undo must bring it
  // back.
  qztest::ExpectNear(v.stair->m_vSttPoint, CVector());
  qztest::ExpectNear(v.stair->m_vLocalOrigin, CVector());
  qztest::ExpectNear(v.stair->m_vEndPoint, end);
  qztest::ExpectNear(v.stair->m_vFlightEnd, flightEnd);
  qztest::ExpectNear(v.stair->m_vOffsetStringer, offset);
  v.view->OnReDo(0);
  qztest::ExpectNear(v.stair->m_vSttPoint, CVector(1, 0, 0));
}

TEST(StairView, TheStringerCutUndoneAndRedoneByTheView) {
  StairView v;
  CQzEttCompStair& s = *v.stair;
  s.m_stStairType3.stringer_cutback_on = 1;  // bMainCutback
  s.m_stStairType3.stringer_cutback_kind = 4;
  s.m_bLoadedFromFile = 1;  // the records above survive the refresh
  // Comes before the two beams are set, because their ends are worked out from the stair's
  // position fields.
  s.ResetPosInfo();
  CQzEttElement* left = s.SetBeam(s.m_pSectionStringer, "ST/STRINGER", s.m_vMainStringerStt + s.m_vEdgeStringer_L,
                                  s.m_vMainStringerEnd + s.m_vEdgeStringer_L, 0, 0, 0);
  // The right stringer follows the same line as the left one, shifted by the width vector and with
  // its own edge offset.
  CQzEttElement* right =
      s.SetBeam(s.m_pSectionStringer, "ST/STRINGER", s.m_vMainStringerStt + s.m_vWidth + s.m_vEdgeStringer_R,
                s.m_vMainStringerEnd + s.m_vWidth + s.m_vEdgeStringer_R, 0, 0, 0);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // Reads the stringers afresh at each call: a cutback length and three offset components for both
  // ends of both beams, 2 x 2 x 4 = 16 numbers.
  const auto ends = [&] {
    std::vector<double> out;
    for (CQzEttElement* m : {left, right})
      for (BOOL start : {TRUE, FALSE}) {
        const CVector ov = m->GetOvCutback(start);
        out.insert(out.end(), {m->GetLengthCutback(start), ov.x, ov.y, ov.z});
      }
    return out;
  };
  const std::vector<double> before = ends();
  // The bracket makes the cuts on both stringers one history step, so a single undo has to restore
  // all 16 numbers.
  v.model->SetHistoryStart();
  s.ApplyMainStringerCutback(left, right);
  v.model->SetHistoryEnd();
  const std::vector<double> cut = ends();
  // Without a visible change here, the undo and redo checks below would pass even if neither did
  // anything.
  ASSERT_NE(cut, before);
  v.view->OnUnDo(0);
  // Compared exactly, without a tolerance: the undo has to bring back the very values that were
  // there before the cut.
  EXPECT_EQ(ends(), before);
  v.view->OnReDo(0);
  EXPECT_EQ(ends(), cut);
}

}  // namespace
