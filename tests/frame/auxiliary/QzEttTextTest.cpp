// The text entity: defaults, assignment, moves, the records of schemas 0 to
// 2 against hand-written fixtures (no entity base part), the bound
// rectangle and extent, the display list (frame, tilt, colour, link line),
// the window tests with and without a link, the behaviour without fonts and
// for an empty text, and the view's depth band of texts and dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/ArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/FontView.h"
#include "support/LineFeedback.h"
#include "support/RecordBytes.h"

namespace {

using qztest::FedDrawing;

bool Near(const CVector& a, const CVector& b, double tolerance = 1e-9) { return (a - b).GetLength() < tolerance; }

TEST(Text, DefaultsOfANewText) {
  CQzEttManage m(0, 0);
  for (const CQzEttText* t : {new CQzEttText(), new CQzEttText(&m)}) {
    EXPECT_STREQ(t->GetRuntimeClass()->m_lpszClassName, "CQzEttText");
    EXPECT_EQ(t->m_nEttType, ENT_TEXT);
    EXPECT_TRUE(t->GetDrawColor() == CVector(1, 1, 0)) << "yellow";
    EXPECT_EQ(t->m_strText, "");
    EXPECT_TRUE(t->m_vPos == CVector(0, 0, 0));
    EXPECT_TRUE(t->m_vDir == CVector(1, 0, 0));
    EXPECT_EQ(t->m_dAngle, 90.0) << "upright";
    EXPECT_EQ(t->m_strGroupKey, "");
    EXPECT_EQ(t->m_nBoundType, 1);
    EXPECT_EQ(t->m_nLinkElement, -1);
    EXPECT_EQ(t->m_nLinkJoint, -1);
    EXPECT_EQ(t->m_dTextHeight, 0.15);
    EXPECT_EQ(t->m_dWidthFactor, 1.0);
    EXPECT_EQ(t->m_dLineHeight, 0.0);
    EXPECT_EQ(t->m_bUseDepth, 1);
    EXPECT_EQ(t->m_bBoundLine, 1);
    EXPECT_EQ(t->m_bLinkLine, 1);
    EXPECT_TRUE(t->m_vSpare == CVector(0, 0, 0));
    delete t;
  }
}

void FillEveryField(CQzEttText& t) {
  t.SetText("LABEL");
  t.SetPos(CVector(1, 2, 3));
  t.SetDir(CVector(0, 2, 0));
  t.SetAngleDegreee(45);
  t.SetGroupKey("G1");
  t.SetBoundType(2);
  t.SetLinkElement(7);
  t.SetLinkJoint(8);
  t.SetTextHeight(0.3);
  t.m_dWidthFactor = 0.8;
  t.SetLineHeight(1.25);
  t.SetUseDepth(0);
  t.SetBoundLine(0);
  t.SetLinkLine(0);
  t.m_vSpare = CVector(4, 5, 6);
}

TEST(Text, AssignmentCopiesTheBasePartAndEveryField) {
  CQzEttManage m(0, 0);
  auto* src = new CQzEttText(&m);
  m.AddEtt(src, 0, 0);
  FillEveryField(*src);
  src->SetDrawColor(0.1, 0.2, 0.3);
  src->m_sEntityMark = "T1";
  CQzEttText t;
  t = *src;
  EXPECT_EQ(t.m_nHandle, 0u) << "not the identity";
  EXPECT_TRUE(t.GetDrawColor() == CVector(0.1, 0.2, 0.3));
  EXPECT_EQ(t.m_sEntityMark, "T1");
  EXPECT_EQ(t.GetText(), "LABEL");
  EXPECT_TRUE(t.m_vPos == CVector(1, 2, 3) && t.m_vDir == CVector(0, 2, 0));
  EXPECT_EQ(t.m_dAngle, 45.0);
  EXPECT_EQ(t.m_strGroupKey, "G1");
  EXPECT_EQ(t.m_nBoundType, 2);
  EXPECT_EQ(t.m_nLinkElement, 7);
  EXPECT_EQ(t.m_nLinkJoint, 8);
  EXPECT_EQ(t.m_dTextHeight, 0.3);
  EXPECT_EQ(t.m_dWidthFactor, 0.8);
  EXPECT_EQ(t.m_dLineHeight, 1.25);
  EXPECT_EQ(t.m_bUseDepth, 0);
  EXPECT_EQ(t.m_bBoundLine, 0);
  EXPECT_EQ(t.m_bLinkLine, 0);
  EXPECT_TRUE(t.m_vSpare == CVector(4, 5, 6));
  t = t;
  EXPECT_EQ(t.GetText(), "LABEL");

  // Move and MoveLinkNode both move the insertion point, and only it.
  for (int link = 0; link < 2; ++link) {
    CQzEttText moved;
    FillEveryField(moved);
    if (link != 0) {
      moved.MoveLinkNode(nullptr, CVector(1, 2, 3));
    } else {
      moved.Move(CVector(1, 2, 3));
    }
    EXPECT_TRUE(moved.m_vPos == CVector(2, 4, 6)) << link;
    EXPECT_TRUE(moved.m_vDir == CVector(0, 2, 0)) << link;
    EXPECT_EQ(moved.m_dLineHeight, 1.25) << link;
  }
}

// The fields after the position and direction, as each schema lays them out.
qztest::RecordBytes TextRecord(int schema) {
  qztest::RecordBytes r;
  r.Put(schema).Text("AB").Point(1, 2, 3).Point(0, 2, 0);
  if (schema > 1) r.Put(45.0).Put(0).Put(0).Put(0);
  r.Put(0).Put(7).Put(8).Put(0.3).Put(0.8);
  if (schema > 0) r.Text("GK").Put(1.25);
  return r;
}

TEST(Text, RecordsOfEverySchemaWithoutAnEntityBasePart) {
  for (int schema = 0; schema <= 2; ++schema) {
    const qztest::RecordBytes r = TextRecord(schema);
    CQzEttText t;
    t.m_strGroupKey = "KEPT";  // fields a record lacks keep their values
    EXPECT_EQ(qztest::LoadBytes(t, r.b), 0u) << schema;
    EXPECT_EQ(t.m_nHandle, 0u) << "no handle from the file";
    EXPECT_TRUE(t.GetDrawColor() == CVector(1, 1, 0)) << "nor a colour";
    EXPECT_EQ(t.m_nEttType, ENT_TEXT);
    EXPECT_EQ(t.m_strText, "AB");
    EXPECT_TRUE(t.m_vPos == CVector(1, 2, 3) && t.m_vDir == CVector(0, 2, 0));
    EXPECT_EQ(t.m_nBoundType, 0);
    EXPECT_EQ(t.m_nLinkElement, 7);
    EXPECT_EQ(t.m_nLinkJoint, 8);
    EXPECT_EQ(t.m_dTextHeight, 0.3);
    EXPECT_EQ(t.m_dWidthFactor, 0.8);
    EXPECT_EQ(t.m_dAngle, schema > 1 ? 45.0 : 90.0) << schema;
    EXPECT_EQ(t.m_bUseDepth, schema > 1 ? 0 : 1) << schema;
    EXPECT_EQ(t.m_bBoundLine, schema > 1 ? 0 : 1) << schema;
    EXPECT_EQ(t.m_bLinkLine, schema > 1 ? 0 : 1) << schema;
    EXPECT_EQ(t.m_strGroupKey, schema > 0 ? "GK" : "KEPT") << schema;
    EXPECT_EQ(t.m_dLineHeight, schema > 0 ? 1.25 : 0.0) << schema;
    if (schema == 2) {
      EXPECT_EQ(qztest::StoreBytes(t), r.b);
    }
  }

  // Cut short anywhere, or a text longer than the data: the archive's error,
  // with nothing large allocated.
  const qztest::RecordBytes full = TextRecord(2);
  for (size_t cut : {size_t{0}, size_t{3}, size_t{6}, size_t{20}, full.b.size() - 1}) {
    qztest::Bytes bytes(full.b.begin(), full.b.begin() + static_cast<long>(cut));
    CQzEttText t;
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(t, bytes); }), nullptr) << cut;
  }
  qztest::RecordBytes huge;
  huge.Put(2).Put(BYTE{0xFF}).Put(WORD{0xFFFF}).Put(DWORD{0x7FFFFFF0}).Raw("AB");
  CQzEttText t;
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(t, huge.b); }), nullptr);
}

class TextView : public qztest::FontView {
 protected:
  // "AB" at the display point (x, y, z), along x.
  CQzEttText* Text(double x, double y, double z, double height = 0.15) {
    auto* t = new CQzEttText(&m);
    m.AddEtt(t, 0, 0);
    t->SetText("AB");
    t->SetPos(M(x, y, z));
    t->SetDir(CVector(2, 0, 0));
    t->SetTextHeight(height);
    return t;
  }
  // A member of the model between two display points.
  CQzEttElement* Member(const CVector& a, const CVector& b) {
    auto* e = new CQzEttElement(0, M(a.x, a.y, a.z), M(b.x, b.y, b.z));
    m.AddEtt(e, 0, 0);
    return e;
  }
  FedDrawing ListOf(CQzEttText* t, CALL_LIST_TYPE type) {
    EXPECT_EQ(t->ExcuteCallList(type, 0, 0), TRUE);
    const LONG list = t->m_nCallList[0][type];
    EXPECT_NE(list, -1);
    return Feedback([&] { glCallList(static_cast<GLuint>(list)); });
  }
};

TEST_F(TextView, BoundRectangleStandsUprightWhateverTheTilt) {
  CQzEttText t(&m);
  t.SetText("AB");
  t.SetDir(CVector(2, 0, 0));
  const double w = 2 * 0.15;  // two advances of the text height
  for (double angle : {90.0, 30.0, 0.0, -45.0}) {
    t.SetAngleDegreee(angle);
    CVector corners[4];
    ASSERT_TRUE(t.GetTextBound(corners, 0));
    EXPECT_TRUE(Near(corners[0], CVector(-w / 2, 0, 0), 1e-12)) << angle;
    EXPECT_TRUE(Near(corners[1], CVector(w / 2, 0, 0), 1e-12)) << angle;
    EXPECT_TRUE(Near(corners[2], CVector(w / 2, 0, 0.165), 1e-12)) << angle;
    EXPECT_TRUE(Near(corners[3], CVector(-w / 2, 0, 0.165), 1e-12)) << angle;
  }
  CCubeRange range;
  t.GetRange(range);
  EXPECT_TRUE(Near(range.m_vMin, CVector(-w / 2, 0, 0), 1e-12));
  EXPECT_TRUE(Near(range.m_vMax, CVector(w / 2, 0, 0.165), 1e-12));

  // Lifted by the line height, and relative to the view's centre.
  t.SetLineHeight(0.5);
  CVector corners[4];
  ASSERT_TRUE(t.GetTextBound(corners, 1));
  EXPECT_TRUE(Near(corners[0], D(CVector(-w / 2, 0, 0.5)), 1e-12));
  EXPECT_TRUE(Near(corners[2], D(CVector(w / 2, 0, 0.665)), 1e-12));
}

TEST_F(TextView, ListsDrawTheFrameForBoundTypeOneOnly) {
  const struct {
    LONG boundType;
    int boundLine;
    bool frame;
  } cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {2, 1, false}};
  for (const auto& c : cases) {
    CQzEttText* t = Text(40, 30, 0, 2.0);
    t->SetBoundType(c.boundType);
    t->SetBoundLine(c.boundLine);
    const FedDrawing face = ListOf(t, CALL_LIST_FACE);
    const FedDrawing edge = ListOf(t, CALL_LIST_LINE);
    ASSERT_EQ(face.lines.size(), c.frame ? 6u : 2u) << c.boundType << " " << c.boundLine;
    ASSERT_EQ(edge.lines.size(), face.lines.size()) << "both lists hold the same";
    for (size_t i = 0; i < face.lines.size(); ++i) {
      EXPECT_TRUE(Near(face.lines[i].a, edge.lines[i].a, 1e-4) && Near(face.lines[i].b, edge.lines[i].b, 1e-4));
    }
    if (c.frame) {
      // Corners 0-1, 1-2, 2-3, 3-0: the width 4 along x, 2.2 up z.
      const CVector k[4] = {CVector(38, 30, 0), CVector(42, 30, 0), CVector(42, 30, 2.2), CVector(38, 30, 2.2)};
      for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(face.lines[i].a, k[i], 1e-4)) << i;
        EXPECT_TRUE(Near(face.lines[i].b, k[(i + 1) % 4], 1e-4)) << i;
      }
    }
  }
}

TEST_F(TextView, TextIsAlwaysTiltedAndUnlitInTheEntityColour) {
  const struct {
    double angle;
    CVector stroke;  // unit direction of a glyph's stroke
  } cases[] = {
      {90, CVector(0, 0, 1)},
      {0, CVector(0, 1, 0)},
      {-30, CVector(0, std::cos(-M_PI / 6), std::sin(-M_PI / 6))},  // a negative tilt turns too
  };
  for (const auto& c : cases) {
    CQzEttText* t = Text(40, 30, 0, 2.0);
    t->SetBoundLine(0);
    t->SetAngleDegreee(c.angle);
    t->SetDrawColor(0.2, 0.6, 1.0);
    t->SetLineHeight(1.5);
    glEnable(GL_LIGHTING);
    EXPECT_EQ(t->ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting back on";
    qztest::DarkLighting();  // a lit line would come out black
    const FedDrawing fed = Feedback([&] { glCallList(static_cast<GLuint>(t->m_nCallList[0][CALL_LIST_FACE])); });
    glDisable(GL_LIGHTING);
    ASSERT_EQ(fed.lines.size(), 2u) << c.angle;
    // 'A' starts at the left end of the lifted baseline, 1.1 heights long.
    EXPECT_TRUE(Near(fed.lines[0].a, CVector(38, 30, 1.5), 1e-4)) << c.angle;
    EXPECT_TRUE(Near(fed.lines[0].b, CVector(38, 30, 1.5) + c.stroke * 2.2, 1e-4)) << c.angle;
    EXPECT_TRUE(Near(fed.lines[0].rgb, CVector(0.2, 0.6, 1.0), 1e-3)) << c.angle;
  }
}

TEST_F(TextView, LinkLineFromTheMembersMidpoint) {
  CQzEttElement* e = Member(CVector(10, 5, 0), CVector(20, 15, 4));
  const struct {
    LONG link;
    int linkLine;
    bool drawn;
  } cases[] = {{e->m_nIndex, 1, true}, {e->m_nIndex, 0, false}, {e->m_nIndex + 5, 1, false}, {-1, 1, false}};
  for (const auto& c : cases) {
    CQzEttText* t = Text(40, 30, 0, 2.0);
    t->SetBoundLine(0);
    t->SetLineHeight(1.5);
    t->SetLinkElement(c.link);
    t->SetLinkLine(c.linkLine);
    const FedDrawing fed = ListOf(t, CALL_LIST_FACE);
    ASSERT_EQ(fed.lines.size(), c.drawn ? 3u : 2u) << c.link << " " << c.linkLine;
    if (c.drawn) {
      EXPECT_TRUE(Near(fed.lines[0].a, CVector(15, 10, 2), 1e-4));
      EXPECT_TRUE(Near(fed.lines[0].b, CVector(40, 30, 1.5), 1e-4)) << "lifted along world z";
    }
  }
}

TEST_F(TextView, WindowTestsWithAndWithoutALink) {
  // A vertical member, whose third local axis is +x: in this front view the
  // window tests' end of the link line goes sideways from the insertion
  // point, while the drawn one is lifted.
  CQzEttElement* e = Member(CVector(10, 0, 30), CVector(10, 0, 40));
  CVector x, y, z;
  e->GetLocalAxis(x, y, z);
  ASSERT_TRUE(Near(z, CVector(1, 0, 0), 1e-12));
  CQzEttText* t = Text(40, 0, 20, 5.0);
  t->SetLineHeight(3);
  glRotated(-90, 1, 0, 0);  // display z up the window, display y into it
  // Client points (y down): the frame spans x 35..45 and y 31.5..37, the
  // member's midpoint is (10, 25), the text's end of the link line (43, 40)
  // and the drawn one (40, 37).
  const struct {
    LONG link;
    CRect rect;
    BOOL inside;
  } rects[] = {
      {-1, CRect(30, 25, 50, 45), TRUE},
      {-1, CRect(36, 25, 50, 45), FALSE},                // cuts off the left side
      {e->m_nIndex, CRect(30, 25, 50, 45), FALSE},       // the member's end is outside
      {e->m_nIndex, CRect(5, 20, 50, 45), TRUE},
      {e->m_nIndex, CRect(5, 20, 50, 39), FALSE},        // the drawn end would be in, this one is not
      {e->m_nIndex + 5, CRect(30, 25, 50, 45), TRUE},    // an index that names nothing
  };
  for (const auto& c : rects) {
    t->SetLinkElement(c.link);
    EXPECT_EQ(t->IsInRect(c.rect), c.inside) << c.link << " " << c.rect.left << " " << c.rect.bottom;
  }
  const struct {
    LONG link;
    CPoint a, b;
    BOOL crosses;
  } fences[] = {
      {-1, CPoint(30, 34), CPoint(38, 34), TRUE},            // over the left side
      {-1, CPoint(40, 20), CPoint(40, 33), TRUE},            // into the top side
      {-1, CPoint(60, 10), CPoint(70, 10), FALSE},
      {-1, CPoint(25, 20), CPoint(25, 59), FALSE},           // where a link line would be
      {e->m_nIndex, CPoint(25, 20), CPoint(25, 59), TRUE},   // across the link line
      {e->m_nIndex + 5, CPoint(25, 20), CPoint(25, 59), FALSE},
  };
  for (const auto& c : fences) {
    t->SetLinkElement(c.link);
    EXPECT_EQ(t->IsFence(c.a, c.b), c.crosses) << c.link << " " << c.a.x << "," << c.a.y;
  }
  glLoadIdentity();
}

TEST_F(TextView, AnEmptyTextLeavesTheDrawingStateAlone) {
  CQzEttText t(&m);
  m.m_DrawOption.SetOption(1, 13);  // the model draws its text with lighting switched off around it
  for (int lit = 0; lit < 2; ++lit) {
    if (lit != 0) {
      glEnable(GL_LIGHTING);
      glEnable(GL_LINE_SMOOTH);
    } else {
      glDisable(GL_LIGHTING);
      glDisable(GL_LINE_SMOOTH);
    }
    glColor3f(0.5f, 0.25f, 0.125f);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    int result = 0;
    const FedDrawing fed = Feedback([&] {
      result = t.OutVectorText(M(1, 2, 3), CVector(1, 0, 0), CVector(0, 0, 1), "", 1, 1, 0.0, 0);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(fed.lines.empty());
    GLint after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), lit != 0 ? GL_TRUE : GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_LINE_SMOOTH), lit != 0 ? GL_TRUE : GL_FALSE);
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.5f) << "the colour is not set either";
  }
  glDisable(GL_LIGHTING);
}

// The view's depth band decides with the band's axis code, never with the
// record's level or grid-line index, for texts and dimensions alike.
TEST_F(TextView, DepthBandAlongTheElevationAxis) {
  auto dimension = [&](const CVector& at) {
    auto* d = new CQzEttDimension(&m);
    m.AddEtt(d, 0, 0);
    d->m_vecStart = at;
    d->m_vecEnd = at + CVector(0.5, 0, 0);
    d->m_vecOffsetDir = CVector(0, 1, 0);
    return static_cast<CQzEntityObj*>(d);
  };
  auto text = [&](const CVector& at) {
    CQzEttText* t = Text(0, 0, 0);
    t->SetPos(at);
    return static_cast<CQzEntityObj*>(t);
  };
  QZ_3DVIEW_OPTION& record = m.m_View[0];
  for (int kind = 0; kind < 2; ++kind) {
    for (int param : {0, -1}) {
      // The band: x within 4 .. 6 (the y band would be the same numbers).
      record.m_nDepthState = 1;
      record.m_nDepthMode = 1;
      record.m_dDepth1 = 5;
      record.m_dDepth2 = 1;
      record.m_dDepth3 = 1;
      record.m_nDepthValue = 0;
      record.m_nDepthParam1 = param;
      CQzEntityObj* outside = kind == 0 ? text(CVector(20, 5, 0)) : dimension(CVector(20, 5, 0));
      CQzEntityObj* inside = kind == 0 ? text(CVector(5, 20, 0)) : dimension(CVector(5, 20, 0));
      EXPECT_EQ(outside->ExcuteCallList(CALL_LIST_FACE, 0, 0), FALSE) << kind << " " << param;
      EXPECT_EQ(outside->m_nCallList[0][CALL_LIST_FACE], -1);
      EXPECT_EQ(inside->ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE) << kind << " " << param;
      EXPECT_NE(inside->m_nCallList[0][CALL_LIST_FACE], -1);
      // A 3D record draws both.
      record.m_nDepthState = 2;
      EXPECT_EQ(outside->ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE) << kind << " " << param;
      EXPECT_NE(outside->m_nCallList[0][CALL_LIST_FACE], -1);
    }
  }
}

class TextViewWithoutFonts : public qztest::FontView {
 protected:
  TextViewWithoutFonts() { withFonts = false; }
};

TEST_F(TextViewWithoutFonts, NothingIsDrawnAndTheCornersStayAsPassed) {
  auto* e = new CQzEttElement(0, M(10, 5, 0), M(20, 15, 0));
  m.AddEtt(e, 0, 0);
  auto* t = new CQzEttText(&m);
  m.AddEtt(t, 0, 0);
  t->SetText("AB");
  t->SetPos(M(40, 30, 0));
  t->SetLinkElement(e->m_nIndex);
  CVector corners[4] = {CVector(1, 1, 1), CVector(2, 2, 2), CVector(3, 3, 3), CVector(4, 4, 4)};
  EXPECT_FALSE(t->GetTextBound(corners, 1));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(corners[i] == CVector(i + 1, i + 1, i + 1));
  CCubeRange range;
  t->GetRange(range);
  EXPECT_TRUE(range.m_vMin == CVector() && range.m_vMax == CVector()) << "the zero corners";
  EXPECT_EQ(t->ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  const FedDrawing fed = Feedback([&] { glCallList(static_cast<GLuint>(t->m_nCallList[0][CALL_LIST_FACE])); });
  EXPECT_TRUE(fed.lines.empty() && fed.polygons.empty()) << "no frame, no link line, no text";
  EXPECT_EQ(t->OutVectorText(M(40, 30, 0), CVector(1, 0, 0), CVector(0, 0, 1), "AB", 1, 1, 0.0, 0), 0);
}

}  // namespace
