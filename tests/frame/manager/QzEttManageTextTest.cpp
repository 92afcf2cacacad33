// The model's shape fonts: loading into the font map under the names the
// model derives, the fallback folder and its warning, the fonts of a new
// model, and the drawing state around vector text and dimension marks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/drawing/QzObShp.h"
#include "frame/manager/QzEttManage.h"
#include "support/TextFonts.h"
#include "platform/win/MessageBox.h"
#include "platform/win/OsPath.h"

namespace {

using qztest::Line;
using qztest::StrokeCapture;

// Returns null for a name that is not in the map. The model keeps ownership of the font.
const CQzObShp* FontNamed(const CQzEttManage& m, const char* name) {
  void* font = nullptr;
  return m.m_mapShxFont.Lookup(name, font) ? static_cast<const CQzObShp*>(font) : nullptr;
}

class ModelFonts : public qztest::VectorTextFixture {
 protected:
  void TearDown() override {
    // Module path and drive root are global settings; left in place, they would send the font
    // search of later tests to this test's folder.
    qz::SetModulePath("");
    qz::SetDriveRoot("");
    VectorTextFixture::TearDown();
  }
  void WriteTestFonts(const char* normal, const char* big) {
    WriteFont(normal, qztest::UnicodeFontBytes(qztest::NormalTestGlyphs()));
    WriteFont(big, qztest::BigFontBytes(qztest::BigTestGlyphs()));
  }
};

TEST_F(ModelFonts, AFontIsReadOnceAndKnownByItsName) {
  WriteTestFonts("Romans.shx", "Ghs.shx");
  CQzEttManage m(0, 0);
  CString name;
  // The name comes back through the second argument: folder and extension are cut off and the rest
  // is put in upper case, so Romans.shx gives ROMANS.
  ASSERT_EQ(m.LoadShxFont(Path("Romans.shx"), name), 1);
  EXPECT_EQ(name, "ROMANS");
  // With the file gone, the second load can succeed only from the font map.
  std::filesystem::remove(OsPath("Romans.shx"));
  CString again;
  EXPECT_EQ(m.LoadShxFont(Path("Romans.shx"), again), 1) << "not read again";
  EXPECT_EQ(again, "ROMANS");
  EXPECT_EQ(m.m_mapShxFont.GetCount(), 1);
  ASSERT_NE(FontNamed(m, "ROMANS"), nullptr);
  EXPECT_EQ(FontNamed(m, "ROMANS")->m_sName, "ROMANS");
  CString gone;
  EXPECT_EQ(m.LoadShxFont(Path("Gone.shx"), gone), 0);
  // The name is derived before the file is opened, so it is filled in even when the load fails.
  EXPECT_EQ(gone, "GONE");
  EXPECT_EQ(m.m_mapShxFont.GetCount(), 1) << "a failed load leaves no font";
}

TEST_F(ModelFonts, ASlashPathIsFoundUnderTheNameTheModelGaveIt) {
  WriteTestFonts("n.shx", "b.shx");
  CQzEttManage m(0, 0);
  ASSERT_EQ(m.LoadFontDirect(OsPath("n.shx").c_str(), OsPath("b.shx").c_str()), 1);
  // A path with forward slashes is not cut at its folder: the whole path without the extension, in
  // upper case, becomes the key.
  CString key(OsPath("n").c_str());
  key.MakeUpper();
  EXPECT_EQ(m.m_sShxFont, key);
  const CQzObShp* font = FontNamed(m, key);
  ASSERT_NE(font, nullptr);
  // For a key such as /D/N the font's own name is D/N, so a lookup must use the key and not
  // m_sName.
  EXPECT_EQ(font->m_sName, key.Mid(1)) << "the font's own name drops the first character";
  int result = 0;
  // The text mixes a Latin letter and a Hangul syllable, so drawing it takes the normal font and
  // the big font together.
  const std::vector<Line> lines = StrokeCapture::Lines([&] {
    result = m.OutVectorText(CVector(), CVector(1, 0, 0), CVector(0, 0, 1), "A가", 1.0, 1.0, 0, 0, 0.0, 1, CVector(), 0,
                             0.0);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(ModelFonts, AddingAFontOfAKnownNameUpdatesTheStoredOne) {
  CQzEttManage m(0, 0);
  CQzObShp* first = new CQzObShp;
  first->m_sName = "ROMANS";
  first->m_nAbove = 21;
  // 0 means the font was new and the model now owns it.
  EXPECT_EQ(m.AddShpArr(first), 0);
  CQzObShp* second = new CQzObShp;
  second->m_sName = "ROMANS";
  second->m_nAbove = 9;
  EXPECT_EQ(m.AddShpArr(second), 1);  // second is freed
  // The stored object stays and takes over the new values, so pointers to it remain good; the
  // caller must not use the second font any more.
  EXPECT_EQ(FontNamed(m, "ROMANS"), first);
  EXPECT_EQ(first->m_nAbove, 9);
  EXPECT_EQ(m.m_mapShxFont.GetCount(), 1);
}

TEST_F(ModelFonts, ANewModelLoadsItsFontsFromTheProgramFolderWhenAsked) {
  WriteTestFonts("Romans.shx", "Ghs.shx");
  // The module path names the program itself; the fonts are looked for in the folder that holds
  // it.
  qz::SetModulePath(std::string(Path("qzhost")));
  {
    CQzEttManage m(0, 1);
    EXPECT_EQ(m.m_sShxFont, "ROMANS");
    EXPECT_EQ(m.m_sShxBigFont, "GHS");
    EXPECT_EQ(m.m_mapShxFont.GetCount(), 2);
    // LoadFont empties the names first; the fonts stay in the map.
    qz::MessageBoxScript boxes;
    // One font is enough for a result of 1, so callers cannot read it as both being ready; the
    // name left empty tells which one failed.
    EXPECT_EQ(m.LoadFont("Romans.shx", "Nothing.shx"), 1) << "one of the two loaded";
    EXPECT_EQ(m.m_sShxFont, "ROMANS");
    EXPECT_EQ(m.m_sShxBigFont, "");
    EXPECT_EQ(m.m_mapShxFont.GetCount(), 2);
  }
  // The program folder is still set here, so it is the second constructor argument alone that
  // keeps the fonts from loading.
  CQzEttManage without(0, 0);
  EXPECT_EQ(without.m_mapShxFont.GetCount(), 0);
  EXPECT_EQ(without.m_sShxFont, "");
}

TEST_F(ModelFonts, AFontThatOpensNowhereIsReportedWithTheLastPathTried) {
  CQzEttManage m(0, 0);
  {
    qz::MessageBoxScript boxes;
    // Each font is tried at the given path and then at the fallback. The warning names the
    // fallback path, not the one the caller passed.
    EXPECT_EQ(m.LoadFontDirect("/no/such/n.shx", "/no/such/b.shx"), 0);
    const std::vector<std::string> texts = boxes.Texts();
    EXPECT_EQ(texts, (std::vector<std::string>{"C:\\Romans.shx Font File Open Error !",
                                               "C:\\Ghs.shx Font File Open Error !"}))
        << "drive C names no file without a root";
    ASSERT_EQ(boxes.Shown().size(), 2u);
    // The type also carries other style bits, so only the icon bits are compared.
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
  }
  // With a root for the drive, the fallback finds a font there.
  WriteFont("Romans.shx", qztest::UnicodeFontBytes(qztest::NormalTestGlyphs()));
  qz::SetDriveRoot(m_dir);
  qz::MessageBoxScript boxes;
  // The first path does not exist; the second argument is the file name to try in the fallback
  // folder.
  EXPECT_EQ(m.LoadFont1("/no/such/x.shx", "Romans.shx"), 1);
  EXPECT_EQ(m.m_sShxFont, "ROMANS");
  // Set by hand to show that LoadFont2 alone keeps the name on failure, unlike LoadFont, which
  // empties both names first.
  m.m_sShxBigFont = "KEPT";
  EXPECT_EQ(m.LoadFont2("/no/such/y.shx", "Ghs.shx"), 0);
  EXPECT_EQ(m.m_sShxBigFont, "KEPT") << "a failure leaves the current name";
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"C:\\Ghs.shx Font File Open Error !"}));
}

TEST_F(ModelFonts, TextWithoutFontsDrawsNothingAndRestoresTheState) {
  CQzEttManage m(0, 0);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_LIGHTING);
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  // Starts at -1 so that the 0 checked below must have come from the call.
  int result = -1;
  const std::vector<Line> lines = StrokeCapture::Lines([&] {
    result = m.OutVectorText(CVector(1, 2, 3), CVector(0, 1, 0), CVector(0, 0, 1), "AB", 1.0, 1.0, 1, 1, 0.0, 0,
                             CVector(1, 0, 0), 1, 90.0);
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(lines.empty());
  GLint after = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
  // The early exit must undo each matrix push, or repeated calls would fill the matrix stack.
  EXPECT_EQ(after, depth);
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  // The normal font alone is not enough.
  WriteFont("n.shx", qztest::UnicodeFontBytes(qztest::NormalTestGlyphs()));
  // Only the normal font is loaded now. The text "A" is still refused, because both fonts are
  // required before the characters are looked at.
  ASSERT_EQ(m.LoadFont1(Path("n.shx"), "Romans.shx"), 1);
  EXPECT_EQ(m.OutVectorText(CVector(), CVector(1, 0, 0), CVector(0, 0, 1), "A", 1.0, 1.0, 0, 0, 0.0, 1, CVector(), 0,
                            0.0),
            0);
}

TEST_F(ModelFonts, LightingIsSwitchedAroundTheTextOnlyWithOption13) {
  const auto draw = [&] {
    Model().OutVectorText(CVector(), CVector(1, 0, 0), CVector(0, 0, 1), "A", 1.0, 1.0, 0, 0, 0.0, 1, CVector(), 0,
                          0.0);
  };
  EXPECT_EQ(Model().IsOption(13), 1) << "on in a new model";
  // Lighting is off beforehand and on afterwards: with option 13 the call switches it on at the
  // end and does not bring back the caller's state.
  glDisable(GL_LIGHTING);
  glDisable(GL_LINE_SMOOTH);
  draw();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "switched on again afterwards";
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  // The value comes first, then the option number. Both starting states are tried below to show
  // that lighting is left as found.
  Model().SetOption(0, 13);
  glDisable(GL_LIGHTING);
  draw();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "not touched";
  glEnable(GL_LIGHTING);
  draw();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(ModelFonts, DimensionMarksAtLevelsZeroAndOne) {
  CQzEttManage& m = Model();
  m.m_View[0].m_rangeModel.m_vMin = CVector(0, 0, 0);
  m.m_View[0].m_rangeModel.m_vMax = CVector(2, 2, 0);  // the centre (1, 1, 0) is taken off every vertex
  m.m_nCurView = 0;
  // The dimension line stops at the base of each arrowhead: 0.1 long with sides 15 degrees off the
  // axis gives 0.1 * cos 15° = about 0.0966 from the end.
  const double inset = 0.1 * std::cos(15.0 * 3.14159265358979323846 / 180.0);
  for (LONG level : {0, 1}) {
    const double g = level + 1.0;
    // Height of the dimension line: 0.8 at level 0 and 0.05 + 0.8 + 0.4 = 1.25 at level 1.
    const double w = 0.05 * level + 0.4 * g + 0.4;
    const auto draw = [&] {
      m.DimCreate(-1, CVector(0, 0, 0), CVector(4, 0, 0), CVector(0, 1, 0), level, CVector(1, 0.5, 0), 1);
    };
    glEnable(GL_LIGHTING);
    glEnable(GL_LINE_SMOOTH);
    const std::vector<Line> lines = StrokeCapture::Lines(draw);
    ASSERT_EQ(lines.size(), 3u);
    // Two extension lines, then the dimension line. The extension lines start 0.4 from the
    // measured points and end 0.05 beyond the dimension line: 0.85 at level 0, 1.3 at level 1.
    const double ends[3][4] = {{0, 0.4, 0, 0.45 * g + 0.4}, {4, 0.4, 4, 0.45 * g + 0.4}, {inset, w, 4 - inset, w}};
    for (int i = 0; i < 3; ++i) {
      // The 1 subtracted here and below is the centre of the view's range, (0 + 2) / 2 in x and y.
      EXPECT_NEAR(lines[i].a.x, ends[i][0] - 1, 1e-4) << level << " " << i;
      EXPECT_NEAR(lines[i].a.y, ends[i][1] - 1, 1e-4) << level << " " << i;
      EXPECT_NEAR(lines[i].b.x, ends[i][2] - 1, 1e-4) << level << " " << i;
      EXPECT_NEAR(lines[i].b.y, ends[i][3] - 1, 1e-4) << level << " " << i;
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_LINE_SMOOTH)) << "switched on at the end";
    EXPECT_TRUE(CQzEntityObj::GetDrawnColor() == CVector(0.5, 0.25, 0)) << "the arrowheads' colour is halved";

    // The mark is drawn a second time, now to capture the filled arrowheads instead of the lines.
    const std::vector<std::vector<CDPoint>> arrows = StrokeCapture::Polygons(draw);
    ASSERT_EQ(arrows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(arrows[i].size(), 3u);
      // The tips sit on the measured ends, x = 0 and x = 4, less the centre's 1.
      const double apex = i == 0 ? -1.0 : 3.0;
      EXPECT_NEAR(arrows[i][0].x, apex, 1e-4);
      EXPECT_NEAR(arrows[i][0].y, w - 1, 1e-4);
      for (int k = 1; k < 3; ++k) {
        // Corner 0 is the tip; the other two lie at the arrowhead's base, the same 0.0966 along
        // the line at which the dimension line begins.
        EXPECT_NEAR(std::fabs(arrows[i][k].x - apex), 0.1 * std::cos(15.0 * 3.14159265358979323846 / 180.0), 1e-4);
        EXPECT_EQ(arrows[i][k].x > apex, i == 0) << "opening towards the other end";
      }
    }
  }
}

}  // namespace
