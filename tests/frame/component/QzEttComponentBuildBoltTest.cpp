// The component's bolt and plate builders, the hole layouts and the XML
// parameter functions.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include <memory>
#include <vector>

#include "frame/component/QzEttBolts.h"
#include "frame/component/QzEttComponent.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/XmlDocument.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace {

// Compares by position, so the order in which a builder returns its holes is checked as well as
// their places. The size check has to be fatal because the loop reads got at indices taken from
// want. A fatal failure leaves only this helper, and the calling test goes on to its next layout.
void ExpectPoints(const CVectorArray& got, const std::vector<CVector>& want) {
  ASSERT_EQ(got.GetSize(), static_cast<INT_PTR>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const CVector p = got.GetAt(static_cast<INT_PTR>(i));
    EXPECT_NEAR(p.x, want[i].x, 1e-12);
    EXPECT_NEAR(p.y, want[i].y, 1e-12);
    EXPECT_NEAR(p.z, want[i].z, 1e-12);
  }
}

struct Layout {
  LONG layout;
  std::vector<CVector> holes;
};

TEST(ComponentHoles, OneRecord) {
  CQzEttComponent c;
  // Hole distances are whole millimetres while the points are in metres: 40 becomes 0.04 from the
  // start point, and 75 is the step between holes, so x runs 1 + 0.04 = 1.04, then 1.115, then
  // 1.19.
  const _bolt_holes holes{40, 75, 999};  // the third field is not used
  const Layout cases[] = {
      {0, {{1.04, 1, 0}}},
      {1, {{1.04, 1, 0}, {1.115, 1, 0}}},
      {2, {{1.04, 1, 0}, {1.115, 1, 0}, {1.19, 1, 0}}},
      {3, {}},
      {-1, {}},
  };
  for (const Layout& l : cases) {
    SCOPED_TRACE(l.layout);
    // The caller owns the returned array, so each pass hands it to a unique_ptr. A layout number
    // outside 0 to 2 still returns an array, an empty one, which is why it can be dereferenced
    // without a null check.
    std::unique_ptr<CVectorArray> got(c.CalcVrkBoltPos(l.layout, holes, CVector(1, 0, 0), CVector(1, 1, 0)));
    ExpectPoints(*got, l.holes);
  }
}

TEST(ComponentHoles, TwoRecordsAboutACentre) {
  CQzEttComponent c;
  // The three fields differ in use by layout. Layout 5 takes the first of each record, (30, 40),
  // as offsets from C. Layout 4 goes 75 back and 50 forward along A by record a, and 75 back and
  // 60 forward along B by record b. Layouts 0, 1 and 3 place holes 37.5 to either side of C.
  const _bolt_holes a{30, 75, 50}, b{40, 75, 60};
  const CVector A(1, 0, 0), B(0, 1, 0), C(10, 0, 0);
  const Layout cases[] = {
      {0, {{9.9625, 0, 0}, {10.0375, 0, 0}}},
      {1, {{10.03, -0.0375, 0}, {10.03, 0.0375, 0}}},
      // Half of 75 in whole millimetres.
      {2, {{10, 0.037, 0}, {9.925, -0.037, 0}, {10.05, -0.037, 0}}},
      {3, {{9.9625, 0.0375, 0}, {10.0375, 0.0375, 0}, {9.9625, -0.0375, 0}, {10.0375, -0.0375, 0}}},
      {4, {{10, 0.06, 0}, {9.925, 0, 0}, {10.05, 0, 0}, {10, -0.075, 0}}},
      {5, {{10.03, 0.04, 0}}},
      {6, {}},
  };
  for (const Layout& l : cases) {
    SCOPED_TRACE(l.layout);
    std::unique_ptr<CVectorArray> got(c.CalcVrkBoltPos(l.layout, a, b, A, B, C));
    ExpectPoints(*got, l.holes);
  }
}

TEST(ComponentHoles, ExplicitDistances) {
  CQzEttComponent c;
  // Here the distances are metres and add up from hole to hole. The first components lead from O
  // to q: 0.1 along D and 1 along E give (0.1, 5, 1). The second hole along D is 0.2 further, the
  // third 0.2 + 0.3 = 0.5 from q; along E the same sums are 2 and 2 + 3 = 5. Layout 7 leaves out q
  // itself.
  const CVector a(0.1, 0.2, 0.3), b(1, 2, 3), D(1, 0, 0), E(0, 0, 1), O(0, 5, 0);
  const CVector q(0.1, 5, 1);
  const Layout cases[] = {
      {0, {q}},
      {1, {q, q + D * 0.2}},
      {2, {q, q + E * 2}},
      {3, {q, q + D * 0.2 + E * 2, q + D * 0.5}},
      {4, {q, q + D * 0.2, q + D * 0.5}},
      {5, {q, q + E * 2, q + E * 5}},
      {6, {q, q + D * 0.2, q + E * 2, q + E * 2 + D * 0.2}},
      {7, {q + D * 0.2, q + E * 2, q + D * 0.2 + E * 5, q + E * 2 + D * 0.5}},
      {8, {}},
  };
  for (const Layout& l : cases) {
    SCOPED_TRACE(l.layout);
    std::unique_ptr<CVectorArray> got(c.CalcVrkBoltPos_Uni(l.layout, a, b, D, E, O));
    ExpectPoints(*got, l.holes);
  }
}

class BuildBolt : public ::testing::Test {
 protected:
  // The component must be filed in the model before a builder runs, since the tests read its
  // children back through the model. The origin has three different non-zero coordinates, so a
  // shift that is left out, doubled or put on the wrong axis shows up in the expected points.
  BuildBolt() {
    component = new CQzEttComponent(&model);
    model.AddEtt(component, 0, 0);
    component->m_vLocalOrigin = CVector(10, 20, 30);
  }
  // Takes the history size noted before a call and returns the action codes added since, oldest
  // first. Passing 0 works in these tests because filing the component in the fixture leaves no
  // record.
  std::vector<LONG> ActionsSince(INT_PTR from) const {
    std::vector<LONG> out;
    for (INT_PTR i = from; i < model.m_arrHistory.GetSize(); ++i)
      out.push_back(static_cast<CQzHistory*>(model.m_arrHistory.GetAt(i))->m_nAction);
    return out;
  }
  // The entity list holds handles rather than pointers, so the child is looked up in the model.
  // The cast is unchecked: use this only where child i is known to be a bolt. An index past the
  // end gives null.
  CQzEttBolts* Child(int i) const {
    POSITION pos = component->GetEntityList().FindIndex(i);
    return pos == nullptr ? nullptr
                          : static_cast<CQzEttBolts*>(model.GetEtt(qz::KeyHandle(component->GetEntityList().GetAt(pos))));
  }

  CQzEttManage model{0, 0};
  CQzEttComponent* component;
};

TEST_F(BuildBolt, BoltsAtLocalPoints) {
  const LONG entities = model.GetCountAllEtt();
  // An empty point list must leave no trace, neither an entity nor an undo record.
  component->CreateVrk_Bolts(CVectorArray(), CVector(0, 0, 1), 0.02, 0.1, 0.05, "M20");
  EXPECT_EQ(model.GetCountAllEtt(), entities);
  EXPECT_EQ(model.m_arrHistory.GetSize(), 0);

  CVectorArray points;
  for (const CVector& p : {CVector(1, 0, 0), CVector(2, 0, 0), CVector(3, 0, 0)}) points.Add(p);
  component->CreateVrk_Bolts(points, CVector(0, 0, 1), 0.02, 0.1, 0.05, "M20");
  EXPECT_EQ(ActionsSince(0), std::vector<LONG>(3, CQzHistory::ACTION_CREATE));
  ASSERT_EQ(component->GetEntityCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CQzEttBolts* b = Child(i);
    ASSERT_NE(b, nullptr);
    // Three points make three bolt entities with one position each, not one entity with three
    // positions.
    ASSERT_EQ(b->m_arrPosBolt.GetSize(), 1);
    // Local (1 + i, 0, 0) plus the origin (10, 20, 30) gives (11 + i, 20, 30).
    EXPECT_TRUE(b->m_arrPosBolt.GetAt(0) == CVector(11 + i, 20, 30));
    EXPECT_TRUE(b->GetNormal() == CVector(0, 0, 1));
    EXPECT_EQ(b->m_strGrade, "HSB");
    EXPECT_EQ(b->GetDiaBolt(), 0.02);
    // The head size is not passed in; it comes out as 0.8 times the diameter, 0.8 * 0.02 = 0.016.
    // The grade above is likewise set by the builder.
    EXPECT_DOUBLE_EQ(b->m_dSizeHead, 0.016);
    EXPECT_EQ(b->m_dLengthBolt, 0.1);
    EXPECT_EQ(b->m_dLengthNut, 0.05);
    EXPECT_EQ(b->m_nCode, 0);
    EXPECT_EQ(b->IsAnchor(), 0);
    EXPECT_EQ(b->GetEntityMark(), "M20");
    EXPECT_EQ(b->m_nParent, component->m_nHandle);
  }
  // A single bolt and an anchor take model points.
  EXPECT_TRUE(component->CreateVrk_ABolt(CVector(1, 0, 0), CVector(1, 2, 3), 0.016, 0.05, 0.03, "B")
                  ->m_arrPosBolt.GetAt(0) == CVector(1, 2, 3));
  CQzEttBolts* anchor = component->CreateVrk_AAnchor(CVector(0, 0, 1), CVector(5, 5, 0), 0.024, 0.6, 0.1, "A");
  EXPECT_EQ(anchor->IsAnchor(), 1);
  EXPECT_TRUE(anchor->m_arrPosBolt.GetAt(0) == CVector(5, 5, 0));
}

TEST_F(BuildBolt, RectangularPlates) {
  const LONG entities = model.GetCountAllEtt();
  // A width of 0 is refused before anything is filed, so the entity count stays as it was.
  EXPECT_EQ(component->CreateVrk_Plate(CVector(1, 0, 0), CVector(0, 1, 0), CVector(), 2, 0, 0.02, "P", 0), nullptr);
  EXPECT_EQ(model.GetCountAllEtt(), entities);

  CQzEttPlate* p = component->CreateVrk_Plate(CVector(1, 0, 0), CVector(0, 1, 0), CVector(1, 1, 1), 2, 1, 0.02,
                                              "PL", -0.5);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ActionsSince(0), std::vector<LONG>{CQzHistory::ACTION_CREATE});
  EXPECT_EQ(p->m_nParent, component->m_nHandle);
  EXPECT_EQ(p->GetEntityMark(), "PL");
  EXPECT_EQ(p->m_nMaterial, CQzEttPlate::MATERIAL_STEEL);
  // The rectangle shifted against the length direction by 0.5, and by the
  // component's origin once; the top face is the one along the normal.
  const CVector o(10, 20, 30);
  // The given point is the middle of the rectangle. Length 2 about x = 1 spans 0 to 2, and the
  // shift of -0.5 makes it -0.5 to 1.5; width 1 about y = 1 spans 0.5 to 1.5. The corners go along
  // the width first, and the top outline keeps the same order.
  ExpectPoints(p->m_arrBottom, {o + CVector(-0.5, 0.5, 1), o + CVector(-0.5, 1.5, 1), o + CVector(1.5, 1.5, 1),
                                o + CVector(1.5, 0.5, 1)});
  ExpectPoints(p->m_arrTop, {o + CVector(-0.5, 0.5, 1.02), o + CVector(-0.5, 1.5, 1.02), o + CVector(1.5, 1.5, 1.02),
                             o + CVector(1.5, 0.5, 1.02)});

  const TopoDS_Shape solid = p->GetSolidSection();
  ASSERT_FALSE(solid.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(solid).IsValid());
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  // The sign of the computed volume depends on how the solid's faces are oriented, so only its
  // size, 0.04, is compared.
  EXPECT_NEAR(std::fabs(props.Mass()), 2 * 1 * 0.02, 1e-9);

  // The directions are used as given: a length direction of 2 doubles the length.
  CQzEttPlate* q = component->CreateVrk_Plate(CVector(2, 0, 0), CVector(0, 1, 0), CVector(), 1, 1, 0.01, "Q", 0);
  ASSERT_NE(q, nullptr);
  // Corners 1 and 2 bound a length edge, given the corner order checked above.
  EXPECT_NEAR((q->m_arrBottom.GetAt(2) - q->m_arrBottom.GetAt(1)).GetLength(), 2.0, 1e-12);
}

// The XML functions are for the component classes.
struct XmlComponent : CQzEttComponent {
  using CQzEttComponent::GetValueData;
  using CQzEttComponent::GetValueDataString;
  using CQzEttComponent::InsertXmlData;
  using CQzEttComponent::IsKeyValue;
  using CQzEttComponent::ToString;
};

// The component has no model here; the XML functions work on the document and element handed to
// them.
class ComponentXml : public qztest::TempFolderFixture {
 protected:
  ComponentXml() : TempFolderFixture("qzcompxml") {}
  XmlComponent c;
};

TEST_F(ComponentXml, DataSetsWriteReadAndAreWellFormed) {
  CXmlDocument doc;
  doc.m_RootElement.m_strName = "DataSets";
  c.InsertXmlData(&doc, "Width", c.ToString(0.25, "%.3f"), "W", "double");
  // The characters < and & must be escaped in the saved file, or xmllint rejects it; reading the
  // note back further down shows that they are also restored.
  c.InsertXmlData(&doc, "Note", "a < b & c", "NOTE", "text");
  c.InsertXmlData(&doc, "Kind", 2, "Plain|Grating|Checker", "K", "combo");
  ASSERT_TRUE(doc.Save(Path("params.xml")));
  // Starting at -1 makes a run that leaves the status untouched fail the check below.
  int status = -1;
  const std::string out = qztest::RunCommand("xmllint --noout '" + OsPath("params.xml") + "'", &status);
  EXPECT_EQ(status, 0) << out;

  CXmlDocument back;
  ASSERT_TRUE(back.Load(Path("params.xml")));
  std::vector<CXmlElement*> sets;
  // The second call gets only the parent, so the place in the walk is kept outside this loop. The
  // elements are therefore collected first and examined once the walk is over.
  for (CXmlElement* e = back.GetFirstChild(&back.m_RootElement); e != nullptr; e = back.GetNextChild(&back.m_RootElement))
    sets.push_back(e);
  ASSERT_EQ(sets.size(), 3u);
  const std::vector<std::vector<const char*>> names = {{"Title", "Text", "Key", "Type"},
                                                       {"Title", "Text", "Key", "Type"},
                                                       {"Title", "ComboString", "Text", "Key", "Type"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(sets[i]->m_strName, "DataSet");
    std::vector<CString> children;
    for (POSITION pos = sets[i]->m_listChild.GetHeadPosition(); pos != nullptr;)
      children.push_back(static_cast<CXmlElement*>(sets[i]->m_listChild.GetNext(pos))->m_strName);
    // Fatal, because the next loop indexes the expected names by the number of children found.
    ASSERT_EQ(children.size(), names[i].size());
    for (size_t k = 0; k < children.size(); ++k) EXPECT_EQ(children[k], names[i][k]);
  }
  EXPECT_EQ(c.GetValueDataString(&back, sets[0]), "0.250");
  EXPECT_DOUBLE_EQ(c.GetValueData(&back, sets[0]), 0.25);
  EXPECT_EQ(c.GetValueDataString(&back, sets[1]), "a < b & c");
  // Text that is no number reads as 0, so a caller cannot tell it from a stored zero by this
  // function alone.
  EXPECT_EQ(c.GetValueData(&back, sets[1]), 0.0) << "not a number";
  // A combo set stores the chosen index as its text, not the option's name.
  EXPECT_EQ(c.GetValueDataString(&back, sets[2]), "2");
  EXPECT_EQ(c.IsKeyValue(&back, sets[2], "K"), 1);
}

TEST_F(ComponentXml, KeysAreFoundByNameInAnyCaseAndComparedExactly) {
  CXmlDocument doc;
  CXmlElement* upper = doc.AddElement(&doc.m_RootElement, "DataSet");
  doc.AddElement(upper, "KEY", "width");
  CXmlElement* plain = doc.AddElement(&doc.m_RootElement, "DataSet");
  doc.AddElement(plain, "Key", "Width");
  CXmlElement* none = doc.AddElement(&doc.m_RootElement, "DataSet");
  // The two spellings are treated differently: the element name KEY is accepted for Key, but the
  // stored text Width does not equal width. A set with no key element counts as no match, and its
  // missing text reads as an empty string and 0.
  EXPECT_EQ(c.IsKeyValue(&doc, upper, "width"), 1);
  EXPECT_EQ(c.IsKeyValue(&doc, plain, "width"), 0);
  EXPECT_EQ(c.IsKeyValue(&doc, none, "width"), 0);
  EXPECT_EQ(c.GetValueDataString(&doc, none), "");
  EXPECT_EQ(c.GetValueData(&doc, none), 0.0);
  EXPECT_EQ(c.ToString(-12L), "-12");
}

}  // namespace
