// The beam-to-beam connection composed in the frame: cutbacks, working
// point and axes, the shear plate, bolts and stiffeners checked with Open
// CASCADE and by their model points, the other subtypes and cases, undo and
// redo, and the clash with a connection on the other side of the girder.
#include <gtest/gtest.h>

#include <TopExp_Explorer.hxx>

#include <cmath>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzEttBolts.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"
#include "support/BeamToBeamFixture.h"
#include "support/HistoryReplay.h"
#include "support/ModelFingerprint.h"

namespace {

using qztest::Area;
using qztest::BeamToBeamTest;
using qztest::ExpectBox;
using qztest::Volume;

bool Near(const CVector& a, const CVector& b, double tol = 1e-9) { return (a - b).GetLength() < tol; }

// The area of the plate's working top outline (its corner treatments
// worked out, as drawing does).
double WorkingArea(CQzEttPlate& plate) {
  plate.RegenVertex();
  return Area(plate.GetVertex(1));
}

// The area of a plate's solid outline: the polygon less a quarter circle
// of the scallop radius 0.025 at each scalloped outer corner and three
// quarters of a circle of the corner radius 0.005 at each scalloped inner
// corner, as the plate's edge loop cuts them.
double ScallopedArea(double polygon, int outer, int inner) {
  const double pi = std::acos(-1.0);
  return polygon - outer * pi * 0.025 * 0.025 / 4.0 - inner * 0.75 * pi * 0.005 * 0.005;
}

// The single plate's polygon: W1 x (U + H1 + H2) and W2 x H1.
const double kPlatePolygon = 0.096 * 0.374 + 0.085 * 0.28;

std::vector<std::string> Marks(const CQzEttManage& model, const CQzEttComponent& c) {
  std::vector<std::string> marks;
  for (CQzEntityObj* e : qztest::Children<CQzEntityObj>(model, c, nullptr)) marks.push_back(e->GetEntityMark().GetString());
  return marks;
}

// The prints of the component and its children.
qztest::ModelFingerprint PrintsOf(const CQzEttManage& model, const CQzEntityObj& c) {
  qztest::ModelFingerprint out;
  for (const qztest::EntityFingerprint& f : qztest::Fingerprint(model)) {
    if (f.handle == c.m_nHandle || f.parent == c.m_nHandle) out.push_back(f);
  }
  return out;
}

TEST_F(BeamToBeamTest, ASingleShearPlateInTheFrame) {
  const double beamVolume = Volume(*beam);
  const INT_PTR records = model->m_arrHistory.GetSize();
  CQzEttCompBtoB* c = Placed(girder, beam);
  EXPECT_EQ(Marks(*model, *c), (std::vector<std::string>{"BTB_PLATE_MAIN", "BTB_BOLT", "BTB_BACK_VSTIFF"}));
  EXPECT_NEAR(c->GetWidth1(), 0.096, 1e-12);
  EXPECT_NEAR(c->GetWidth2(), 0.085, 1e-12);
  EXPECT_NEAR(c->GetHeight1upper(), 0.007, 1e-12);
  EXPECT_NEAR(c->GetHeight1(), 0.28, 1e-12);
  EXPECT_NEAR(c->GetHeight2(), 0.087, 1e-12);
  EXPECT_TRUE(Near(c->GetWorkingPoint(), CVector(3.00775, 0.004, 4.187)));
  EXPECT_TRUE(Near(c->GetVertexAtFrame(), CVector(3, 0, 4)));
  EXPECT_TRUE(Near(c->m_vDirMember, CVector(0, 1, 0)));
  EXPECT_TRUE(Near(c->m_vDirPlate, CVector(0, 0, 1)));
  EXPECT_TRUE(Near(c->GetNormalVector(), CVector(1, 0, 0)));

  // The beam's start is cut back inside the group, with its old values.
  EXPECT_NEAR(beam->GetLengthCutback(TRUE), 0.105, 1e-15);
  std::vector<LONG> codes;
  for (INT_PTR i = records; i < model->m_arrHistory.GetSize(); ++i) {
    const CQzHistory* r = qztest::HistoryRecord(*model, static_cast<LONG>(i));
    if (r->m_nHandle == beam->m_nHandle) codes.push_back(r->m_nAction);
  }
  EXPECT_EQ(codes, (std::vector<LONG>{CQzHistory::ACTION_CHANGECUTBACKLENGTH, CQzHistory::ACTION_CHANGECUTBACK}));
  EXPECT_NEAR(Volume(*beam), beamVolume - Area(beam->GetSectionVertexArr(TRUE)) * 0.105, 1e-12);
  EXPECT_EQ(girder->GetLengthCutback(TRUE), 0.0) << "a girder is not cut";
  EXPECT_EQ(girder->GetLengthCutback(FALSE), 0.0);

  CQzEttPlate* plate = Child<CQzEttPlate>(*c, "BTB_PLATE_MAIN");
  ASSERT_NE(plate, nullptr);
  EXPECT_NEAR(Volume(*plate), 0.009 * ScallopedArea(kPlatePolygon, 2, 2), 1e-12);
  ExpectBox(*plate, CVector(3.00325, 0.004, 3.813), CVector(3.01225, 0.185, 4.187));
  EXPECT_EQ(plate->m_arrPlateHole.GetSize(), 0) << "the bolt-hole option is off";
  plate->RegenVertex();
  EXPECT_GT(plate->GetVertex(1).GetSize(), 8) << "the scallops are in the working outline";

  CQzEttBolts* bolts = Child<CQzEttBolts>(*c, "BTB_BOLT");
  ASSERT_NE(bolts, nullptr);
  ASSERT_EQ(bolts->m_arrPosBolt.GetSize(), 4);
  const double heights[] = {4.14, 4.08, 4.02, 3.96};
  for (int i = 0; i < 4; ++i) {
    const CVector p = bolts->m_arrPosBolt.GetAt(i);
    EXPECT_TRUE(Near(p, CVector(3.01225, 0.145, heights[i]))) << i;
    EXPECT_NEAR((p - bolts->m_vecNormal * bolts->m_dLengthNut).x, 2.99675, 1e-12) << i << " on the web's far face";
  }
  EXPECT_TRUE(bolts->m_vecNormal == CVector(1, 0, 0));
  EXPECT_NEAR(bolts->m_dLengthNut, 0.0155, 1e-15);
  EXPECT_NEAR(bolts->GetDiaBolt(), 0.02, 1e-15);
  EXPECT_NEAR(bolts->m_dLengthBolt, 0.05, 1e-15);
  EXPECT_EQ(bolts->m_strGrade, "HSB");
  EXPECT_EQ(bolts->m_bAnchor, 0);
  EXPECT_EQ(bolts->m_nCode, 0);

  CQzEttPlate* back = Child<CQzEttPlate>(*c, "BTB_BACK_VSTIFF");
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(Volume(*back), 0.009 * WorkingArea(*back), 1e-12);
  ExpectBox(*back, CVector(3.00325, -0.1, 3.813), CVector(3.01225, -0.004, 4.187));
}

TEST_F(BeamToBeamTest, TheBoltHoleOptionGivesThePlateHoleRecords) {
  model->m_nPlateSetting = 1;
  CQzEttCompBtoB* c = Placed(girder, beam);
  CQzEttPlate* plate = Child<CQzEttPlate>(*c, "BTB_PLATE_MAIN");
  CQzEttBolts* bolts = Child<CQzEttBolts>(*c, "BTB_BOLT");
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(bolts, nullptr);
  ASSERT_EQ(plate->m_arrPlateHole.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    const CQzHole hole = plate->m_arrPlateHole.GetAt(i);
    EXPECT_EQ(hole.m_nType, CQzHole::HOLE_CIRCLE);
    EXPECT_NEAR(hole.m_dRadius, 0.01, 1e-15);
    EXPECT_TRUE(Near(hole.m_vCenter, bolts->m_arrPosBolt.GetAt(i) - CVector(0.0045, 0, 0))) << i;
  }
  EXPECT_NEAR(Volume(*plate), 0.009 * ScallopedArea(kPlatePolygon, 2, 2), 1e-12) << "its own holes are not cut";
}

TEST_F(BeamToBeamTest, ADoubleSpliceClampsTheBeamWebBetweenTwoPlates) {
  CQzEttCompBtoB* c = Placed(girder, beam, 1);
  EXPECT_EQ(Marks(*model, *c), (std::vector<std::string>{"BTB_PLATE_MAIN", "BTB_PLATE_DOUBLE", "BTB_BOLT",
                                                          "BTB_FRONT_VSTIFF", "BTB_BACK_VSTIFF"}));
  CQzEttPlate* first = Child<CQzEttPlate>(*c, "BTB_PLATE_MAIN");
  CQzEttPlate* second = Child<CQzEttPlate>(*c, "BTB_PLATE_DOUBLE");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(first->m_arrBase.GetAt(0).x - second->m_arrBase.GetAt(0).x, 0.0155, 1e-12) << "across the web";
  EXPECT_NEAR(first->m_arrBase.GetAt(0).x - 3.0, 0.00775, 1e-12);
  EXPECT_EQ(c->GetWidth2(), 0.0);
  EXPECT_EQ(c->GetHeight1(), 0.0);
  EXPECT_EQ(c->GetHeight2(), 0.0);
  for (const char* mark : {"BTB_FRONT_VSTIFF", "BTB_BACK_VSTIFF"}) {
    CQzEttPlate* s = Child<CQzEttPlate>(*c, mark);
    ASSERT_NE(s, nullptr) << mark;
    const qztest::Bounds b = qztest::BoxOf(*s);
    EXPECT_NEAR(b.high.z - b.low.z, 0.374, 1e-9) << mark;
    EXPECT_NEAR((b.high.x + b.low.x) / 2.0, 3.0, 1e-12) << mark << " in the beam web's plane";
  }
}

TEST_F(BeamToBeamTest, SubtypesOfFillerPlateAndLowerStiffener) {
  CQzEttCompBtoB* filler = Placed(girder, beam, 2);
  CQzEttPlate* added = Child<CQzEttPlate>(*filler, "ADDED_PLATE");
  ASSERT_NE(added, nullptr);
  EXPECT_NEAR(added->m_dThickness, 0.013, 1e-15);
  EXPECT_NEAR(Volume(*added), 0.15 * 0.05 * 0.013, 1e-12);
  ExpectBox(*added, CVector(2.925, 0.1, 4.187), CVector(3.075, 0.15, 4.2));
  // The outline's closing point repeats its first: a box of six faces, no sliver.
  int faces = 0;
  for (TopExp_Explorer f(added->GetSolidSection(), TopAbs_FACE); f.More(); f.Next()) ++faces;
  EXPECT_EQ(faces, 6);
  EXPECT_NEAR(beam->GetLengthCutback(TRUE), 0.155, 1e-15);

  model->DeleteEtt(filler, 0, 0, 1);
  CQzEttElement* other = Beam(CVector(3, 5, 4.05));
  CQzEttCompBtoB* lower = Placed(girder, other, 3);
  CQzEttPlate* h = Child<CQzEttPlate>(*lower, "BTB_FRONT_LOWER_HSTIFF");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(lower->IsHorzPlate(h), 1);
  EXPECT_NEAR(h->m_dThickness, 0.009, 1e-15) << "the beam's flange thickness";
  EXPECT_NEAR(Volume(*h), 0.15 * 0.096 * 0.009, 1e-12);
  EXPECT_NE(Child<CQzEttPlate>(*lower, "BTB_FRONT_VSTIFF"), nullptr);
}

TEST_F(BeamToBeamTest, AHunchedPlateWithoutFillerRunsDiagonally) {
  CQzEttCompBtoB* c = Defaulted(girder, beam);
  c->m_bHunched = TRUE;
  c->ComposeComponent();
  CQzEttPlate* plate = Child<CQzEttPlate>(*c, "BTB_PLATE_MAIN");
  ASSERT_NE(plate, nullptr);
  ASSERT_EQ(plate->m_arrBase.GetSize(), 8);
  EXPECT_TRUE(Near(plate->m_arrBase.GetAt(5), plate->m_arrBase.GetAt(6))) << "vertices 6 and 7";
  // The lower edge runs from (W1 + W2, y5) straight to (W1, y7).
  EXPECT_NEAR(Volume(*plate), 0.009 * ScallopedArea(kPlatePolygon + 0.085 * 0.087 / 2.0, 2, 1), 1e-12);
}

TEST_F(BeamToBeamTest, ASkewBeamIsCutAlongItsAxisAndTheStiffenersStaySquareToTheGirder) {
  CQzEttElement* skew = BeamAt(30);
  CQzEttCompBtoB* c = Placed(girder, skew);
  EXPECT_NEAR(skew->GetLengthCutback(TRUE), 0.21, 1e-12);
  CQzEttPlate* back = Child<CQzEttPlate>(*c, "BTB_BACK_VSTIFF");
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(std::fabs(back->GetNormal().x), 1.0, 1e-12) << "its plane square to the girder";
  EXPECT_NEAR(Volume(*back), c->m_dThickVStiff * WorkingArea(*back), 1e-12);
}

TEST_F(BeamToBeamTest, ACantileverReachesPastTheBeamAtItsFreeEnd) {
  for (bool restrainedStart : {true, false}) {
    SCOPED_TRACE(restrainedStart);
    CQzEttElement* g = Girder();
    g->m_nShapeType = qztest::kCantilever;
    CQzEttJoint* node = nullptr;
    if (restrainedStart) {
      node = new CQzEttJoint(-1, CVector(0, 0, 0));
      node->m_nBC[0] = 1;
      model->AddEtt(node, 0, 0);
    }
    CQzEttCompBtoB* c = Placed(g, Beam(CVector(3, 5, 4.05)));
    EXPECT_NEAR(g->GetLengthCutback(restrainedStart ? FALSE : TRUE), -0.075, 1e-15);
    EXPECT_EQ(g->GetLengthCutback(restrainedStart ? TRUE : FALSE), 0.0);
    EXPECT_EQ(c->GetEntityCount(), 3);
    if (node != nullptr) model->DeleteEtt(node, 0, 0, 1);
  }
}

TEST_F(BeamToBeamTest, WithoutBothMembersNothingIsBuiltOrRecorded) {
  auto* c = new CQzEttCompBtoB(model.get());
  model->AddEtt(c, 0, 0);
  c->SetEntityOfReference(girder, 0);
  const INT_PTR records = model->m_arrHistory.GetSize();
  const LONG nest = model->m_nHistoryNest;
  c->ComposeComponent();
  EXPECT_EQ(c->GetEntityCount(), 0);
  EXPECT_EQ(model->m_arrHistory.GetSize(), records);
  EXPECT_EQ(model->m_nHistoryNest, nest);
}

// A tube cannot give the plates a section point: it is cut back, and no
// part is built at the model origin.
TEST_F(BeamToBeamTest, ATubeBeamIsCutButGetsNoPart) {
  CQzEttElement* tube = Beam(CVector(3, 5, 4.05), "P-165.2X5", SECTION_PP, 0.1652, 0.1652, 0.005, 0.0);
  CQzEttCompBtoB* c = Placed(girder, tube);
  EXPECT_NEAR(tube->GetLengthCutback(TRUE), 0.105, 1e-15);
  EXPECT_EQ(c->GetEntityCount(), 0);
  EXPECT_EQ(model->m_nHistoryNest, 0) << "the group is closed";
}

// One bolt of the schedule is one bolt (the pitch entry would have made
// none).
TEST_F(BeamToBeamTest, AOneBoltRowGetsItsBolt) {
  CQzEttElement* shallow = Beam(CVector(3, 5, 4.05), "H-150X75X5X7", SECTION_HB, 0.15, 0.075, 0.007, 0.005);
  CQzEttCompBtoB* c = Placed(girder, shallow);
  EXPECT_EQ(c->m_nCountBoltRow, 1);
  EXPECT_EQ(c->m_arrBoltArrangeX.GetSize(), 1);
  EXPECT_EQ(c->m_arrBoltArrangeY.GetSize(), 1);
  CQzEttBolts* bolts = Child<CQzEttBolts>(*c, "BTB_BOLT");
  ASSERT_NE(bolts, nullptr);
  EXPECT_EQ(bolts->m_arrPosBolt.GetSize(), 1);
}

// Undoing a placement gives both members back as they were, the cantilever
// girder and the beam's own earlier cutback and end offset included;
// redoing it gives the placed model again.
TEST_F(BeamToBeamTest, UndoAndRedoOfAPlacementOnACantilever) {
  girder->m_nShapeType = qztest::kCantilever;
  auto* node = new CQzEttJoint(-1, CVector(0, 0, 0));
  node->m_nBC[0] = 1;
  model->AddEtt(node, 0, 0);
  beam->SetLengthCutback(TRUE, 0.02, 0);
  beam->SetOvCutback(TRUE, CVector(0, 1, 0.1), 0);
  beam->SetOffset(TRUE, CVector(0, 0.01, 0));
  beam->CreateSection3D();
  const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
  model->SetHistoryStart();
  Placed(girder, beam);
  model->SetHistoryEnd();
  ASSERT_NEAR(girder->GetLengthCutback(FALSE), -0.075, 1e-15);
  const qztest::ModelFingerprint after = qztest::Fingerprint(*model);

  qztest::UndoReplay replay(*model);
  replay.Undo();
  EXPECT_EQ(girder->GetLengthCutback(FALSE), 0.0);
  EXPECT_EQ(beam->GetLengthCutback(TRUE), 0.02);
  EXPECT_TRUE(beam->GetOffset(TRUE) == CVector(0, 0.01, 0));
  EXPECT_EQ(qztest::Fingerprint(*model), before);
  replay.Redo();
  qztest::LinkReAdded(*model);
  EXPECT_EQ(qztest::Fingerprint(*model), after);
  EXPECT_NEAR(girder->GetLengthCutback(FALSE), -0.075, 1e-15);
  EXPECT_NEAR(beam->GetLengthCutback(TRUE), 0.105, 1e-15);
}

// A connection on a second beam at the same frame vertex, on the other side
// of the girder: its lower horizontal stiffener (subtype 3) crosses this
// connection's back stiffener, which goes; its front vertical stiffener
// (subtype 1) crosses it too, but vertical plates are not tested.
TEST_F(BeamToBeamTest, TheBackStiffenerGivesWayToAnotherConnectionsHorizontalPlate) {
  for (LONG otherSubtype : {3, 1, 0}) {
    SCOPED_TRACE(otherSubtype);
    model = std::make_unique<CQzEttManage>(0, 0);
    girder = Girder();
    beam = Beam(CVector(3, 5, 4.05));
    CQzEttElement* opposite = Beam(CVector(3, -5, 4.05));
    CQzEttCompBtoB* c = Placed(girder, beam);
    CQzEttCompBtoB* other = Defaulted(girder, opposite, otherSubtype);
    other->m_bHeight2ToBottomFlange = FALSE;
    other->ComposeComponent();
    ASSERT_TRUE(Near(other->GetVertexAtFrame(), c->GetVertexAtFrame()));
    if (otherSubtype == 1) {
      CQzEttCompConnect::CConnectArray both;
      c->GetArrConnectAtPos(&both, c->GetVertexAtFrame());
      double overlap = 0;
      auto* back = dynamic_cast<CQzEttPlate*>(c->GetEntityObj("BTB_BACK_VSTIFF"));
      EXPECT_EQ(c->CheckCollision(&both, back, 0.05, overlap, 0, 1, nullptr), 1) << "the vertical plates cross";
    }
    const qztest::ModelFingerprint neighbour = PrintsOf(*model, *other);
    const INT_PTR records = model->m_arrHistory.GetSize();
    const int parts = c->GetEntityCount();
    c->ModifyConnection();
    EXPECT_EQ(model->m_arrHistory.GetSize(), records) << "no history record";
    if (otherSubtype == 3) {
      EXPECT_EQ(c->GetEntityCount(), parts - 1);
      EXPECT_EQ(c->GetEntityObj("BTB_BACK_VSTIFF"), nullptr);
    } else {
      EXPECT_EQ(c->GetEntityCount(), parts) << "nothing horizontal there";
    }
    EXPECT_EQ(PrintsOf(*model, *other), neighbour) << "the other connection is unchanged";
    other->ModifyConnection();
    EXPECT_NE(other->GetEntityObj("BTB_BACK_VSTIFF"), nullptr) << "this connection has no horizontal plate";
  }
}

TEST_F(BeamToBeamTest, DetachAllStiffnerDeletesTheStiffenersThereAre) {
  CQzEttCompBtoB* c = Placed(girder, beam, 3);
  EXPECT_EQ(c->GetEntityCount(), 5);
  const INT_PTR records = model->m_arrHistory.GetSize();
  c->DetachAllStiffner();
  EXPECT_EQ(Marks(*model, *c), (std::vector<std::string>{"BTB_PLATE_MAIN", "BTB_BOLT"}));
  EXPECT_EQ(model->m_arrHistory.GetSize(), records);
  c->DetachAllStiffner();
  EXPECT_EQ(c->GetEntityCount(), 2);
}

}  // namespace
