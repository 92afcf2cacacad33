// The analysis node: supports and their words, direction words, assignment
// and copies, the moves that keep the model's index of node positions
// current, the record against hand-written fixtures, and the drawing,
// window test and node snap in a view whose centre is not the origin.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/CentredView.h"
#include "support/EntityRecordBytes.h"
#include "support/LineFeedback.h"
#include "support/TokenFeedback.h"

namespace {

using qztest::CentredView;
using Record = qztest::RecordBytes;

// Packs the six flags into one string in array order, so a single comparison checks them all and a
// failure prints the whole pattern. A 1 is a restrained direction: releasing FX and MZ gives
// "011110".
std::string Flags(const CQzEttJoint& j) {
  std::string s;
  for (LONG f : j.m_nBC) s += static_cast<char>('0' + f);
  return s;
}

// Applies two codes in turn to one node and checks the type, the flags and the words after the
// second. Codes 0 to 3, 10 and 11 set the flags themselves, while 5, 9 and 12 leave what the first
// code set. For {2, 5, "FX"}, code 2 gives 111000, code 5 keeps it, and the words are empty.
TEST(JointSupport, CodesSetTheFlagsAndTheWords) {
  struct Case {
    short before;  // a code applied first, so that kept flags show
    short code;
    const char* release;
    const char* flags;  // FX FY FZ MX MY MZ
    const char* words;
  } cases[] = {
      {0, 3, "FX MZ", "011110", "FIXED BUT FX MZ"},
      {0, 3, "fx", "111111", "FIXED BUT"},  // exact case: frees nothing
      {0, 3, "FX * MY", "011111", "FIXED BUT FX"},  // the rest is a comment
      {0, 3, "  MX   MY  ", "111001", "FIXED BUT MX MY"},  // empty fields skipped
      {0, 3, "FXX MYMZ Z", "111111", "FIXED BUT"},  // whole words only
      {0, 11, "", "111111", "ENFORCED BUT"},
      {0, 11, "FZ", "110111", "ENFORCED BUT FZ"},
      {0, 2, "FX MX", "111000", "PINNED"},  // the text is ignored
      {2, 5, "FX", "111000", ""},  // an inclined support keeps the flags
      {1, 9, "", "111111", ""},
      {1, 0, "FX", "000000", ""},
      {0, 1, "FX", "111111", "FIXED"},
      {0, 10, "", "111111", "ENFORCED"},
      {1, 12, "", "111111", ""},  // a code without a name
  };
  // A new node for each case keeps flags from leaking from one row to the next; only the row's own
  // first code can leave some behind.
  for (const Case& c : cases) {
    CQzEttJoint j;
    j.SetSupportType(c.before, "");
    // The type is stored even for code 12, which has no name, so the words and not the type show
    // that a code is unknown.
    j.SetSupportType(c.code, c.release);
    EXPECT_EQ(j.GetSupportType(), c.code) << c.code << " " << c.release;
    EXPECT_EQ(Flags(j), c.flags) << c.code << " '" << c.release << "'";
    EXPECT_EQ(std::string(j.GetStringSupportType().GetString()), c.words) << c.code << " '" << c.release << "'";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(j.GetBC(i), j.m_nBC[i]);
  }
  CQzEttJoint j;
  // Indexes just outside the six flags answer 0, so a caller may ask for them without a range
  // check of its own.
  EXPECT_EQ(j.GetBC(6), 0);
  EXPECT_EQ(j.GetBC(-1), 0);
}

// Pins the name of each code and the two yes/no questions a node answers about its support.
TEST(JointSupport, NamesRestraintAndFix) {
  const char* names[] = {"NoSupport",     "Fixed",   "Pinned",     "FixedBut",    "InclinedFixed", "InclinedPinned",
                         "InclinedFixedBut", "Footing", "ElasticMat", "MultiLinear", "EnForce",       "EnForceBut"};
  // The code is the index into the table, so the order of the names is part of what is tested. The
  // first codes on either side of the range, -1 and 12, give an empty string.
  for (LONG code = 0; code < 12; ++code) EXPECT_EQ(CQzEttJoint::GetSupportTypeString(code), names[code]) << code;
  EXPECT_EQ(CQzEttJoint::GetSupportTypeString(-1), "");
  EXPECT_EQ(CQzEttJoint::GetSupportTypeString(12), "");

  struct Case {
    short code;
    const char* release;
    BOOL restrained;
    BOOL fix;
  } cases[] = {
      {0, "", FALSE, FALSE},
      {1, "", TRUE, FALSE},  // a fixed support, all six restrained, is not "fix"
      {2, "", TRUE, TRUE},   // a pinned one is
      {3, "MX MY MZ", TRUE, TRUE},
      {3, "FX FY FZ MX MY MZ", FALSE, FALSE},
  };
  // One restrained direction is enough for IsRestraintJoint, so code 3 with all six released
  // answers FALSE. Code 3 with MX MY MZ released leaves 111000, the same flags as a pinned
  // support, and both count as fix.
  for (const Case& c : cases) {
    CQzEttJoint j;
    j.SetSupportType(c.code, c.release);
    EXPECT_EQ(j.IsRestraintJoint(), c.restrained) << c.code << " " << c.release;
    EXPECT_EQ(j.IsFix(), c.fix) << c.code << " " << c.release;
  }
}

// A direction word gives a unit vector with Y and Z exchanged: "FY" becomes (0, 0, 1) and "FZ"
// becomes (0, 1, 0). The match is exact, so lower case, a trailing blank or a moment word gives
// the zero vector.
TEST(JointSupport, DirectionWordsWithTheModelsZUp) {
  struct Case {
    const char* word;
    CVector d;
  } cases[] = {
      {"FX", CVector(1, 0, 0)}, {"X", CVector(1, 0, 0)},  {"GX", CVector(1, 0, 0)}, {"FY", CVector(0, 0, 1)},
      {"Y", CVector(0, 0, 1)},  {"GY", CVector(0, 0, 1)}, {"FZ", CVector(0, 1, 0)}, {"Z", CVector(0, 1, 0)},
      {"GZ", CVector(0, 1, 0)}, {"gy", CVector()},        {"GY ", CVector()},       {"", CVector()},
      {"MX", CVector()},
  };
  const CQzEttJoint j;
  for (const Case& c : cases) EXPECT_TRUE(j.GetAngleByString(c.word) == c.d) << "'" << c.word << "'";
}

TEST(JointMembers, SettersAssignmentCopyAndObjectList) {
  CQzEttJoint j(4, 1, 2, 3);
  // Cleared by hand, so that TRUE after the next line can only come from the setter.
  j.m_bModify = FALSE;
  j.SetPointX(7);
  EXPECT_EQ(j.m_bModify, TRUE) << "the coordinate setters mark the node";
  j.SetPointY(8);
  j.SetPointZ(9);
  EXPECT_TRUE(j.GetPoint() == CVector(7, 8, 9));
  EXPECT_EQ(j.GetPointX() + j.GetPointY() + j.GetPointZ(), 24);

  j.SetSupportType(3, "FY");
  // The fields that assignment leaves out get values unlike the defaults, so a copied one would
  // show up in the target below.
  j.m_vecDrawPoint = CVector(1, 1, 1);
  j.m_vecTextPoint = CVector(2, 2, 2);
  j.m_dPointSize = 4;
  j.m_nHandle = 0x11110010;
  // This node lives on the stack, so DeleteAllObjectList may only drop the entries of the list and
  // must not delete the objects they point to.
  CQzEttJoint dummy;
  j.AddObjectList(&dummy);
  // The target starts with index 9 and handle 0 against 4 and 0x11110010 in the source, which lets
  // the identity checks tell the two apart.
  CQzEttJoint other(9, 0, 0, 0);
  other = j;
  EXPECT_TRUE(other.GetPoint() == CVector(7, 8, 9));
  EXPECT_EQ(Flags(other), "101111");
  EXPECT_EQ(other.m_nSupportType, 3);
  // Equality holds although index, handle, draw points, point size and object list differ, so the
  // comparison does not look at any of these.
  EXPECT_TRUE(other == j);
  EXPECT_TRUE(other.m_vecDrawPoint == CVector()) << "draw points are not copied";
  EXPECT_TRUE(other.m_vecTextPoint == CVector());
  EXPECT_EQ(other.m_dPointSize, 10.0) << "nor the point size";
  EXPECT_TRUE(other.m_listObject.IsEmpty()) << "nor the object list";
  EXPECT_EQ(other.m_nIndex, 9) << "nor the identity";
  EXPECT_EQ(other.m_nHandle, 0u);
  EXPECT_EQ(j.GetObjectList().GetCount(), 1);
  j.DeleteAllObjectList();
  EXPECT_TRUE(j.m_listObject.IsEmpty());

  // A copy is added to the model (with its record) before it is assigned,
  // so that the model finds it at its place.
  CQzEttManage m(0, 0);
  auto* source = new CQzEttJoint(1, CVector(5, 5, 5));
  m.AddEtt(source, 0, 0);
  source->SetSupportType(2, "");
  // Counted after the source is added and given its support, so that the difference measures Copy
  // alone.
  const int records = m.m_arrHistory.GetSize();
  auto* copy = static_cast<CQzEttJoint*>(source->Copy(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_pManage, &m);
  EXPECT_EQ(m.GetEtt(copy->m_nHandle), copy);
  EXPECT_NE(copy->m_nIndex, source->m_nIndex);
  EXPECT_TRUE(*copy == *source);
  EXPECT_EQ(m.m_arrHistory.GetSize(), records + 1);
  // Both nodes stand at (5, 5, 5), so a lookup there proves nothing about the copy while the
  // source remains. With the source deleted, only an index entry for the copy itself can answer.
  m.DeleteEtt(source, 1, 0, 1);
  EXPECT_EQ(m.GetJoint(CVector(5, 5, 5)), copy);
  // A copy made with flag 0 stays outside the model and belongs to the caller, hence the
  // unique_ptr.
  std::unique_ptr<CQzEntityObj> loose(copy->Copy(0));
  EXPECT_EQ(m.GetEtt(loose->m_nHandle), nullptr) << "not added without the flag";
}

// Every change of the position reaches the model's index.
TEST(JointMembers, MovesKeepTheModelsIndexCurrent) {
  CQzEttManage m(0, 0);
  auto* j = new CQzEttJoint(1, CVector(1, 0, 0));
  // The node must be in the model before the steps run, because the index being tested is the
  // model's.
  m.AddEtt(j, 0, 0);
  struct Step {
    const char* what;
    std::function<void()> change;
    CVector at;
  } steps[] = {
      {"Move", [&] { j->Move(CVector(1, 2, 3)); }, CVector(2, 2, 3)},
      {"Translate", [&] { j->Translate(2); }, CVector(4, 4, 6)},
      {"Rotate", [&] { j->Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 1)); }, CVector(-4, 4, 6)},
      {"SetPointZ", [&] { j->SetPointZ(1); }, CVector(-4, 4, 1)},
      {"assignment", [&] { *j = CQzEttJoint(0, 3, 3, 3); }, CVector(3, 3, 3)},
      {"record",
       [&] {
         // The source serves only to produce record bytes. A record also carries index and handle,
         // so this step replaces those of the node along with its position.
         CQzEttJoint source(0, 6, 6, 6);
         qztest::LoadBytes(*j, qztest::StoreBytes(source));
       },
       CVector(6, 6, 6)},
  };
  // The steps run on one node, each from where the last one left it: (1, 0, 0) moved by (1, 2, 3)
  // is (2, 2, 3), doubled (4, 4, 6), and a quarter turn about z makes that (-4, 4, 6).
  CVector before = j->GetPoint();
  for (const Step& s : steps) {
    s.change();
    EXPECT_TRUE(j->GetPoint() == s.at) << s.what;
    EXPECT_EQ(m.GetJoint(s.at), j) << s.what;
    // The old position must be empty as well. Adding the new entry without removing the old one
    // would pass the check above and fail here.
    EXPECT_EQ(m.GetJoint(before), nullptr) << s.what;
    before = s.at;
  }
}

TEST(JointMembers, MovesScaleAndRotation) {
  CQzEttJoint j(1, 1, 0, 0);
  j.m_vecDrawPoint = CVector(1, 0, 0);
  j.m_vecTextPoint = CVector(1, 0, 0);
  // Translate takes a factor, not an offset: (1, 0, 0) times 1000 is (1000, 0, 0). The position
  // and the draw point are scaled.
  j.Translate(1000);
  EXPECT_TRUE(j.GetPoint() == CVector(1000, 0, 0));
  EXPECT_TRUE(j.m_vecDrawPoint == CVector(1000, 0, 0));
  EXPECT_TRUE(j.m_vecTextPoint == CVector(1, 0, 0)) << "the text point stays";
  // Unlike the scaling, a move shifts all three points by the same vector.
  j.Move(CVector(0, 1, 0));
  EXPECT_TRUE(j.m_vecTextPoint == CVector(1, 1, 0));
  EXPECT_TRUE(j.m_vecDrawPoint == CVector(1000, 1, 0));
  // The last argument holds the cosine and sine of the angle, so (-1, 0) is a half turn. It takes
  // the position (1000, 1, 0) to (-1000, -1, 0) and the text point (1, 1, 0) to (-1, -1, 0).
  j.Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(-1, 0));
  EXPECT_NEAR(j.GetPoint().x, -1000, 1e-9);
  EXPECT_NEAR(j.m_vecTextPoint.y, -1, 1e-9);
  CVectorArray points;
  // A node offers a single grip, its own position.
  j.GetSnapMoveAllPointArray(points);
  ASSERT_EQ(points.GetSize(), 1);
  EXPECT_TRUE(points.GetAt(0) == j.GetPoint());
}

// The record's items, laid out by hand.
Record JointRecord(int schema) {
  Record r;
  // The base part holds kind 1, index 17 and the handle, which the test reads back.
  qztest::EntityBase(r, 1, 17, 0x11110021u);
  // The schema comes first and decides the layout that follows; then come the position and support
  // type 3.
  r.Put(schema).Point(1.5, -2.5, 3.25).Put(3);
  // The flags lie in the order FX to MZ, one integer each. These values free FX and MZ.
  for (int f : {0, 1, 1, 1, 1, 0}) r.Put(f);
  // Schema 0 has three numbers and two texts between the flags and the point size. The loader has
  // to read past them to reach 12.5, and then drops them.
  if (schema == 0) r.Put(7).Put(8).Put(9).Text("old").Text("texts");
  return r.Put(12.5);
}

TEST(JointRecord, SchemasZeroAndOne) {
  for (int schema : {1, 0}) {
    CQzEttJoint j;
    EXPECT_EQ(qztest::LoadBytes(j, JointRecord(schema).b), 0u) << schema;
    EXPECT_EQ(j.m_nIndex, 17);
    EXPECT_EQ(j.m_nHandle, 0x11110021u);
    EXPECT_TRUE(j.GetPoint() == CVector(1.5, -2.5, 3.25));
    EXPECT_EQ(j.m_nSupportType, 3);
    EXPECT_EQ(Flags(j), "011110");
    EXPECT_EQ(j.m_dPointSize, 12.5);
    // The words are not in the record; they follow from type 3 and the two zero flags.
    EXPECT_EQ(j.GetStringSupportType(), "FIXED BUT FX MZ");
    EXPECT_EQ(qztest::StoreBytes(j), JointRecord(1).b) << "written as schema 1 from schema " << schema;
  }
  // A record cut short, or a dropped text longer than the data, throws.
  Record cut = JointRecord(1);
  // The point size is the last item, so three bytes less leave it incomplete.
  cut.b.resize(cut.b.size() - 3);
  CQzEttJoint j;
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(j, cut.b); }));
  Record longText;
  qztest::EntityBase(longText, 1, 1, 1u);
  // After the point come the support type, six flags and three numbers, ten zeros in all, which
  // brings the reader to the first of the dropped texts.
  longText.Put(0).Point(0, 0, 0).Put(0).Put(0).Put(0).Put(0).Put(0).Put(0).Put(0).Put(0).Put(0).Put(0);
  // The archive writes a long string's length in steps: byte 0xFF says that a WORD follows, and
  // 0xFFFF there says that a DWORD follows.
  longText.Put(BYTE{0xFF}).Put(WORD{0xFFFF}).Put(DWORD{1000000000});  // a text of 10^9 bytes
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(j, longText.b); }));
}

class JointViewTest : public testing::Test, public CentredView {};

TEST_F(JointViewTest, DrawsItsPointAndNumberAboutTheViewCentre) {
  CQzEttJoint j(&m);
  j.m_nIndex = 27;
  // M turns display coordinates into model ones, so the draw point below must come back to exactly
  // the values given here.
  j.SetPoint(M(20.5, 30.5));
  EXPECT_EQ(j.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_TRUE(j.m_vecDrawPoint == CVector(20.5, 30.5, 0));
  EXPECT_TRUE(j.m_vecTextPoint == CVector(20.5, 30.5, 0));
  EXPECT_EQ(j.m_nCallList[0][0], -1) << "no list";

  // Glyph lists that report themselves: a one-pixel bitmap at the raster
  // position (moving it on by 5 pixels), then a point at x = the digit, y = 1.
  static const GLubyte kDot[4] = {0x80, 0, 0, 0};
  // 256 ids leave room to use the character code itself as the offset from the base.
  const GLuint base = glGenLists(256);
  for (int c = '0'; c <= '9'; ++c) {
    glNewList(base + static_cast<GLuint>(c), GL_COMPILE);
    glBitmap(1, 1, 0, 0, 5, 0, kDot);
    glBegin(GL_POINTS);
    glVertex3d(c - '0', 1, 0);
    glEnd();
    glEndList();
  }
  // The node looks up a glyph at the font base minus 32 plus the character code, so this offset
  // makes the digit '2' call list base + '2'.
  m.m_nFontBase = static_cast<LONG>(base) + 32;

  glDisable(GL_LIGHTING);
  glColor4f(1, 0, 0, 1);
  std::vector<qztest::FedToken> fed = qztest::TokenFeedback([&] { j.Render(); });
  ASSERT_EQ(fed.size(), 1u) << "option 1 clear: the point alone";
  EXPECT_EQ(fed[0].token, GL_POINT_TOKEN);
  EXPECT_NEAR(fed[0].v[0].p.x, 20.5, 1e-4);
  EXPECT_NEAR(fed[0].v[0].p.y, 30.5, 1e-4);
  EXPECT_EQ(fed[0].v[0].rgba[0], 1.0f) << "in the current colour";
  EXPECT_EQ(fed[0].v[0].rgba[1], 0.0f);
  GLfloat size = 0;
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_EQ(size, 15.0f);
  j.m_bHighlight = TRUE;
  j.Render();
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_EQ(size, 22.5f);
  j.m_bHighlight = FALSE;

  // The value comes first and the option number second. Option 1 adds the number to the drawing.
  m.SetOption(1, 1);
  // Under this lighting a lit vertex comes out black and an unlit one white, so the colours below
  // tell which parts were drawn lit.
  qztest::DarkLighting();
  fed = qztest::TokenFeedback([&] { j.Render(); });
  ASSERT_EQ(fed.size(), 5u);
  EXPECT_EQ(fed[0].token, GL_POINT_TOKEN);
  EXPECT_EQ(fed[0].v[0].rgba[0], 0.0f) << "the node's point is lit";
  // Number 27 as the glyph lists report it: a bitmap at the node, the point (2, 1) for the digit
  // 2, a bitmap 5 pixels to the right, and (7, 1) for the digit 7. Together with the node's own
  // point that makes five tokens.
  const double expected[][2] = {{20.5, 30.5}, {2, 1}, {25.5, 30.5}, {7, 1}};
  for (int i = 0; i < 4; ++i) {
    const qztest::FedToken& t = fed[static_cast<size_t>(i) + 1];
    EXPECT_EQ(t.token, i % 2 == 0 ? GL_BITMAP_TOKEN : GL_POINT_TOKEN) << i;
    EXPECT_NEAR(t.v[0].p.x, expected[i][0], 1e-4) << i;
    EXPECT_NEAR(t.v[0].p.y, expected[i][1], 1e-4) << i;
  }
  EXPECT_EQ(fed[2].v[0].rgba[0], 1.0f) << "the number in opaque white, unlit";
  EXPECT_EQ(fed[2].v[0].rgba[3], 1.0f);
  // DarkLighting had switched lighting on, so it is the drawing of the number that leaves it off.
  // Code that draws after a node must set lighting itself.
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "lighting stays off";
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  glDeleteLists(base, 256);

  // A sphere of 15 slices and 5 stacks in filled triangles.
  const std::vector<qztest::FedToken> sphere =
      qztest::TokenFeedback([&] { j.DrawSphere(CVector(40, 30, 0), 5, 0); });
  EXPECT_GT(sphere.size(), 40u);
  EXPECT_EQ(sphere[0].token, GL_POLYGON_TOKEN);
  m.SetOption(0, 1);
}

// Visibility needs both option 0 of the model and the node's own flag.
TEST_F(JointViewTest, VisibilityWindowTestAndSnap) {
  auto* j = new CQzEttJoint(&m);
  m.AddEtt(j, 0, 0);
  j->SetPoint(M(20.5, 30.5));
  m.SetOption(1, 0);
  EXPECT_EQ(j->IsVisible(), TRUE);
  m.SetOption(0, 0);
  EXPECT_EQ(j->IsVisible(), FALSE) << "option 0 clear";
  // Set again so that the next FALSE comes from the node's flag alone.
  m.SetOption(1, 0);
  j->m_bVisible = FALSE;
  EXPECT_EQ(j->IsVisible(), FALSE);
  j->m_bVisible = TRUE;

  // Window pixel (20, 30): y counts down from the top.
  EXPECT_EQ(j->IsInRect(CRect(15, 25, 25, 35)), TRUE);
  // Each miss is one pixel wide: here the left edge 21 lies past x = 20, and below the top edge 31
  // lies past y = 30.
  EXPECT_EQ(j->IsInRect(CRect(21, 25, 25, 35)), FALSE);
  EXPECT_EQ(j->IsInRect(CRect(15, 31, 25, 35)), FALSE);
}

// The node snap of the three point kinds: the first candidate is taken,
// a later one only when nearer to the pick on screen.
TEST_F(JointViewTest, NodeSnapFollowsTheFirstFlagContract) {
  auto* near = new CQzEttJoint(&m);
  auto* far = new CQzEttJoint(&m);
  m.AddEtt(near, 0, 0);
  m.AddEtt(far, 0, 0);
  near->SetPoint(M(10.5, 10.5, -4));
  far->SetPoint(M(40.5, 40.5, 3));
  const CVector pick = Pick(12, 12);
  CVector out;
  // The caller sets the flag to 1 before the first candidate and passes the same flag and result
  // point to each one after it.
  int first = 1;
  EXPECT_EQ(far->GetOsnapNodePoint(pick, out, first), TRUE) << "the first candidate, however far";
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(out == CVector(40.5, 40.5, 3));
  EXPECT_EQ(near->GetOsnapNodePoint(pick, out, first), TRUE) << "nearer on screen";
  EXPECT_TRUE(out == CVector(10.5, 10.5, -4)) << "a display point, depth kept";
  // The far node is asked again with the flag at 0; it loses to the near one and must leave the
  // result untouched.
  EXPECT_EQ(far->GetOsnapNodePoint(pick, out, first), FALSE) << "farther: kept";
  EXPECT_TRUE(out == CVector(10.5, 10.5, -4));
  CQzEttJoint loose;
  first = 1;
  EXPECT_EQ(loose.GetOsnapNodePoint(pick, out, first), FALSE) << "no model, no view";
  // The flag stays 1 after a refusal, so the next candidate still counts as the first.
  EXPECT_EQ(first, 1);
}

}  // namespace
