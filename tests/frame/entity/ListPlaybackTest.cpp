// Every kind's display lists played back in feedback and selection mode, as
// picking, the pick index and EPS pictures call them, must give back what
// the same drawing gives when it is drawn directly: Mesa plays a vertex run
// that mixes modes back wrongly, or crashes on it (platform/gl/VertexRun.h).
// And what they give back lies within the extent that the pick index takes
// for members, plates and bolt groups from their geometry
// (qz::DrawnExtent). The members of every section shape (one of them a
// curved member of round pieces), with fire proofing, cutbacks, numbers,
// offsets and merged sub-members, plates of each body, bolts and cut solids.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/component/QzEttBolts.h"
#include "frame/manager/DrawnExtent.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/gl/VertexRun.h"
#include "support/DigitGlyphs.h"
#include "support/MemberView.h"
#include "support/TokenFeedback.h"

namespace {

using qztest::FedToken;
using qztest::NewSection;

const GLuint kName = 0x11110001;

GLint Hits(const std::function<void()>& draw) {
  GLuint buffer[64] = {};
  glSelectBuffer(64, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(kName);
  draw();
  return glRenderMode(GL_RENDER);
}

::testing::AssertionResult SameTokens(const std::vector<FedToken>& direct, const std::vector<FedToken>& listed) {
  if (direct.size() != listed.size()) {
    return ::testing::AssertionFailure() << listed.size() << " pieces from the list, " << direct.size() << " drawn";
  }
  for (size_t i = 0; i < direct.size(); ++i) {
    const FedToken& a = direct[i];
    const FedToken& b = listed[i];
    if (a.token != b.token || a.v.size() != b.v.size()) return ::testing::AssertionFailure() << "piece " << i;
    // Colours may differ: a list does not hold the lighting switch that
    // some kinds set before they open it.
    for (size_t k = 0; k < a.v.size(); ++k) {
      if ((a.v[k].p - b.v[k].p).GetLength() > 1e-3) return ::testing::AssertionFailure() << "piece " << i << " vertex " << k;
    }
  }
  return ::testing::AssertionSuccess();
}

void CALLBACK TessVertex(GLdouble* v) { glVertex3dv(v); }

class ListPlaybackTest : public qztest::MemberView, public ::testing::Test {
 protected:
  ListPlaybackTest() {
    glDisable(GL_CULL_FACE);
    // A tessellator as the views make theirs.
    tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&glBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&qz::gl::EndPrimitiveAndRun));
    m.m_View[0].m_pTess = tess;
  }
  ~ListPlaybackTest() override {
    m.m_View[0].m_pTess = nullptr;
    gluDeleteTess(tess);
  }

  // Both lists of e (or the face list alone): built, then called in both
  // modes against the drawing drawn directly.
  void ExpectListsPlayBack(CQzEntityObj* e, const std::string& what, bool faceOnly = false) {
    for (CALL_LIST_TYPE type : {CALL_LIST_FACE, CALL_LIST_LINE}) {
      if (faceOnly && type == CALL_LIST_LINE) continue;
      SCOPED_TRACE(what + (type == CALL_LIST_FACE ? ", face list" : ", edge list"));
      Direct(true);
      const std::vector<FedToken> direct = qztest::TokenFeedback([&] { e->ExcuteCallList(type, 0, 0); });
      const GLint directHits = Hits([&] { e->ExcuteCallList(type, 0, 0); });
      Direct(false);
      e->DeleteCallList(0);
      e->ExcuteCallList(type, 0, 0);
      const LONG id = e->m_nCallList[0][type];
      ASSERT_NE(id, -1);
      EXPECT_FALSE(direct.empty()) << "something is drawn";
      const std::vector<FedToken> listed = qztest::TokenFeedback([&] { glCallList(static_cast<GLuint>(id)); });
      EXPECT_TRUE(SameTokens(direct, listed));
      EXPECT_EQ(Hits([&] { glCallList(static_cast<GLuint>(id)); }), directHits);
      e->DeleteCallList(0);
      ExpectWithinDrawnExtent(*e, listed);
    }
  }
  // Every vertex and raster position fed back, in model coordinates, lies
  // in the entity's drawn extent, when its kind has one.
  static void ExpectWithinDrawnExtent(CQzEntityObj& e, const std::vector<FedToken>& fed) {
    CCube box;
    if (!qz::DrawnExtent(e, box)) return;
    const double slack = 1e-3;  // feedback's single precision
    for (const FedToken& t : fed) {
      for (const auto& v : t.v) {
        const CVector p = CVector(v.p.x, v.p.y, DisplayZ(v.p.z)) + Centre();
        EXPECT_TRUE(p.x >= box.m_vMin.x - slack && p.x <= box.m_vMax.x + slack && p.y >= box.m_vMin.y - slack &&
                    p.y <= box.m_vMax.y + slack && p.z >= box.m_vMin.z - slack && p.z <= box.m_vMax.z + slack)
            << "token " << t.token << " at " << p.x << ", " << p.y << ", " << p.z;
      }
    }
  }

  CQzEttPlate* Plate(std::initializer_list<CVector> corners, double thickness = 2) {
    CVectorArray outline;
    for (const CVector& p : corners) outline.Add(p + Centre());
    auto* p = new CQzEttPlate(&m);
    p->SetArray(outline, thickness, 1);
    m.AddEtt(p, 0, 0);
    return p;
  }

  GLUtesselator* tess = nullptr;
  qztest::DigitGlyphs digits{m};  // for the member numbers
};

TEST_F(ListPlaybackTest, MembersOfEverySectionShape) {
  struct Case {
    const char* what;
    CQzSection* section;
  } cases[] = {
      {"H", NewSection(SECTION_HB, 6, 4, 1, 1)},     {"channel", NewSection(SECTION_C1, 6, 4, 1, 1)},
      {"double channel", NewSection(SECTION_C2, 6, 4, 1, 1)}, {"tee", NewSection(SECTION_CT, 6, 4, 1, 1)},
      {"angle", NewSection(SECTION_L1, 6, 4, 1, 1)}, {"double angle", NewSection(SECTION_L2, 6, 4, 1, 1)},
      {"flat bar", NewSection(SECTION_RT, 6, 4)},    {"round bar", NewSection(SECTION_CC, 6, 6)},
      {"pipe", NewSection(SECTION_PP, 6, 1)},        {"cone", NewSection(SECTION_CONE, 6, 1, 1, 4)},
      {"sheet", NewSection(SECTION_SHEET, 0.05, 0.2, 0.001)}, {"user", NewSection(SECTION_USER, 6, 4)},
  };
  for (const CVector& p :
       {CVector(-2, -3, 0), CVector(2, -3, 0), CVector(2, 3, 0), CVector(-2, 3, 0), CVector(-2, -3, 0)})
    cases[11].section->m_vArrUser1.Add(p);
  for (const Case& c : cases) {
    CQzEttElement* e = Member(c.section, CVector(10, 30, 0), CVector(60, 34, 1));
    ExpectListsPlayBack(e, c.what);
  }
  // Fire proofing shown: a second body and outline in the same lists.
  CQzEttElement* proofed = HMember();
  FireProof(*proofed, 0.5);
  ExpectListsPlayBack(proofed, "H with fire proofing");
  // The analytic line and number, and the cutbacks' loops right after the
  // outline; offsets that put the axis off the outlines; merged sub-members.
  m.SetOption(1, 2);
  m.SetOption(1, 3);
  m.m_nSettings12[0] = 1;  // the cutback display switch
  CQzEttElement* cut = HMember();
  cut->m_CutbackStt.m_dLength = 1;
  cut->m_CutbackEnd.m_dLength = 2;
  ExpectListsPlayBack(cut, "H with cutbacks, its analytic line and number");
  CQzEttElement* offset = HMember(CVector(10, 20, 0), CVector(60, 20, 0));
  offset->SetOffset(TRUE, CVector(0, 8, 0));
  offset->SetOffset(FALSE, CVector(0, 8, 0));
  ExpectListsPlayBack(offset, "H with offsets");
  CQzEttElement* merged = HMember();
  for (int i = 0; i < 3; ++i) {
    auto* sub = new CQzEttElement(i, M(5, 10.5 + 15 * i), M(75, 10.5 + 15 * i));
    sub->m_pManage = &m;
    merged->AddMergedElement(sub, TRUE);
  }
  ExpectListsPlayBack(merged, "H with merged sub-members");
  m.m_nMemberDrawStyle = 1;  // shortened ends
  ExpectListsPlayBack(Member(NewSection(SECTION_C2, 6, 4, 1, 1), CVector(10, 30, 0), CVector(16, 31, 1)),
                      "a short double channel with shortened ends");
}

TEST_F(ListPlaybackTest, ACurvedMemberOfRoundPieces) {
  // Twenty round-bar pieces in one list: fans, quads, fans, quads ...
  auto* arc = new CQzEttElementArc(&m);
  arc->SetSection(m.AddSection(NewSection(SECTION_CC, 2, 2)), 0);
  arc->SetPosStt(M(60, 30));
  arc->SetPosEnd(M(30, 55));
  arc->SetCenter(M(30, 25), CVector(0, 0, 1));
  arc->CreateSection3D();
  m.AddEtt(arc, 0, 0);
  // Its outline is not drawn directly (only into a list).
  ExpectListsPlayBack(arc, "arc", true);
}

TEST_F(ListPlaybackTest, PlatesOfEveryBody) {
  ExpectListsPlayBack(Plate({CVector(10, 10, 0), CVector(50, 10, 0), CVector(50, 40, 0), CVector(10, 40, 0)}),
                      "four corners: polygons and side quads");
  ExpectListsPlayBack(Plate({CVector(10, 10, 0), CVector(40, 8, 0), CVector(60, 20, 0), CVector(55, 45, 0),
                             CVector(30, 50, 0), CVector(8, 30, 0)}),
                      "six corners: tessellated faces and side quads");
  CQzEttPlate* holed = Plate({CVector(10, 10, 0), CVector(50, 10, 0), CVector(50, 40, 0), CVector(10, 40, 0)});
  CQzHole hole;
  hole.SetCircleHole(M(30, 25), CVector(0, 0, 1), 6);
  holed->m_arrPlateHole.Add(hole);
  ExpectListsPlayBack(holed, "a round hole: tessellated faces, side quads, walls and loops");
  CQzEttPlate* grating = Plate({CVector(10, 10, 0), CVector(50, 10, 0), CVector(50, 40, 0), CVector(10, 40, 0)});
  grating->SetGrateType(1);
  ExpectListsPlayBack(grating, "grating: hatch lines");
  CQzEttPlate* sheet = Plate({CVector(10, 10, 0), CVector(50, 10, 0), CVector(50, 40, 0), CVector(10, 40, 0)}, 0.001);
  sheet->SetGrateType(1);
  ExpectListsPlayBack(sheet, "a grating thinner than its hatch's lift");
}

TEST_F(ListPlaybackTest, BoltsAndCutSolids) {
  for (int anchor : {0, 1}) {
    auto* b = new CQzEttBolts(&m);
    b->m_vecNormal = CVector(1, 1, 1).Unit();
    b->SetDiaBolt(6);
    b->m_dLengthBolt = 6;
    b->m_dLengthNut = 3;
    b->m_bAnchor = anchor;
    for (double x : {20.0, 40.0}) b->m_arrPosBolt.Add(M(x, 30));
    m.AddEtt(b, 0, 0);
    ExpectListsPlayBack(b, anchor != 0 ? "anchor bolts: polygons, loops" : "bolts: polygons, loops");
  }
  CQzEttElement* e = HMember();
  BoxHole(*e, CVector(20, 25, -5), CVector(25, 35, 5));
  ExpectListsPlayBack(e, "a cut member: solid faces and edges");
}

}  // namespace
