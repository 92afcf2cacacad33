// The EPS text of hand-made feedback buffers, each file checked by
// ghostscript; the shading procedures checked on ghostscript's raster.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/MessageBox.h"
#include "render/view/QzPsRenderer.h"
#include "tests/render/support/EpsFiles.h"
#include "tests/support/GlWindow.h"
#include "tests/support/TempFolderFixture.h"

namespace {

using qztest::FedLine;
using qztest::FedOne;
using qztest::FedPolygon;
using qztest::FedVertex;
using qztest::Joined;

// Feeds hand-made float arrays, laid out as OpenGL feedback records, to CQzPsRenderer::Run and
// compares the EPS file it writes with expected lines. Most tests go through the fixture's Write,
// which runs the renderer, passes the file to ghostscript and returns its lines, so the text and
// its readability are checked together. The window size and white clear colour from SetUp reappear
// in the expected bounding box and background. The sorted flag chooses between buffer order and
// farthest-first order, and the damaged-buffer tests go through both. The last two tests leave the
// text aside and look at ghostscript's raster and at a failed open.
constexpr int kWidth = 200;
constexpr int kHeight = 150;

// The base class makes the temporary folder first and removes it last, so the GL window lives
// entirely within the folder's lifetime. A failed ASSERT in SetUp makes gtest skip the test body.
class PsRendererTest : public qztest::TempFolderFixture {
 protected:
  PsRendererTest() : TempFolderFixture("qzeps") {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    m_window = std::make_unique<qztest::GlWindow>(kWidth, kHeight);
    ASSERT_TRUE(m_window->MakeCurrent());
    qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
    // White is what the header test expects back as "1 1 1 setrgbcolor" ahead of the rectfill.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  }
  void TearDown() override {
    // The context is let go before the window that carries it is destroyed.
    wglMakeCurrent(nullptr, nullptr);
    m_window.reset();
    TempFolderFixture::TearDown();
  }

  // Writes the buffer, has ghostscript read the file, and returns its lines.
  std::vector<std::string> Write(std::vector<float> buffer, int sorted = 1, const char* name = "picture") {
    const std::string file = std::string(name) + ".eps";
    CQzPsRenderer renderer;
    // EXPECT is used because a gtest ASSERT returns without a value and so cannot stand in a
    // function that returns one. An empty vector arrives here as a count of 0, possibly with a
    // null data pointer.
    EXPECT_TRUE(renderer.Run(Path(file.c_str()), buffer.data(), static_cast<int>(buffer.size()), sorted));
    qztest::Ghostscript(OsPath(file.c_str()), OsPath((std::string(name) + ".png").c_str()));
    return qztest::EpsLines(OsPath(file.c_str()));
  }

  std::unique_ptr<qztest::GlWindow> m_window;
};

TEST_F(PsRendererTest, HeaderPrologueAndBackgroundInOrder) {
  // With no primitives the file is just header, prologue, background and footer, so the tail can
  // be compared exactly.
  const std::vector<std::string> lines = Write({});
  const std::vector<std::string> head{"%!PS-Adobe-2.0 EPSF-2.0", "%%BoundingBox: 0 0 200 150", "%%EndComments", "",
                                      "gsave", "", "/threshold 0.05 def", "", "% RGB color command - r g b C",
                                      "/C { setrgbcolor } bind def"};
  ASSERT_GE(lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  // If the line is missing, the search ends at lines.size(), and the ASSERT_LT that follows fails
  // before any of the offsets up to 28 is used as an index.
  size_t comment = 0;
  while (comment < lines.size() && lines[comment] != "% The gouraudtriangle PostScript fragement below is free") {
    ++comment;
  }
  ASSERT_LT(comment + 28, lines.size());
  EXPECT_EQ(lines[comment - 1], "/T { C newpath moveto lineto lineto closepath fill } bind def");
  // Our own comment line, then the 25 lines of the procedures, then the line width.
  EXPECT_EQ(lines[comment + 1].rfind("% ", 0), 0u);
  EXPECT_EQ(lines[comment + 2], "/bd { bind def } bind def");
  // The 25 procedure lines take offsets 2 to 26, which puts the blank line at 27 and the line
  // width at 28.
  EXPECT_EQ(lines[comment + 27], "");
  EXPECT_EQ(lines[comment + 28], "0.1 setlinewidth");
  const std::vector<std::string> tail{"1 1 1 setrgbcolor", "0 0 200 150 rectfill", "", "", "grestore", "showpage"};
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
  // Written as a Windows text file.
  const std::vector<unsigned char> bytes = qztest::ReadBytes(OsPath("picture.eps"));
  const std::string text(bytes.begin(), bytes.end());
  // The first line has 23 characters, so \r is expected at index 23 and the first \n at 24. If the
  // file held bare \n ends, the left side would be npos and the comparison would fail.
  EXPECT_EQ(text.find("\r\n"), text.find('\n') - 1);
  // The expected text contains blank lines, which would show up as two adjacent \n if they lacked
  // their \r.
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
}

// One row of the table below. The name serves both as the output file's base name and as the label
// of a failure.
struct PrimitiveCase {
  const char* name;
  std::vector<float> buffer;
  std::vector<std::string> expected;
};

TEST_F(PsRendererTest, EachPrimitiveKindWritesItsText) {
  // A vertex is x, y, z, then red, green, blue. These three share one colour, which selects the
  // flat T form; corners of different colours give gouraudtriangle instead.
  const FedVertex red0{10, 10, 0.5f, 1, 0, 0};
  const FedVertex red1{20, 10, 0.5f, 1, 0, 0};
  const FedVertex red2{30, 40, 0.5f, 1, 0, 0};
  // T lists the corners last to first because PostScript pops its operands from the end: the
  // colour goes first, then moveto takes 10 10, and the linetos take 20 10 and 30 40. A
  // gouraudtriangle takes the three x values, then the three y values, then the colours. The
  // shaded quadrilateral becomes a fan from its first corner, with corners 0 1 2 and then 0 2 3. A
  // point gives x, y, radius 0.5 and the angles 0 and 360 in the operand order of PostScript's
  // arc.
  const std::vector<PrimitiveCase> cases{
      {"flat_triangle", FedPolygon({red0, red1, red2}), {"30 40 20 10 10 10 1 0 0 T"}},
      {"shaded_triangle",
       FedPolygon({red0, {20, 10, 0.5f, 0, 1, 0}, {30, 40, 0.5f, 0, 0, 1}}),
       {"[10 20 30 10 10 40] [1 0 0] [0 1 0] [0 0 1] gouraudtriangle"}},
      {"flat_quadrilateral",
       FedPolygon({{10, 10, 0, 0, 0, 1}, {50, 10, 0, 0, 0, 1}, {50, 50, 0, 0, 0, 1}, {10, 50, 0, 0, 0, 1}}),
       {"newpath", "0 0 1 setrgbcolor", "10 10 moveto", "50 10 lineto", "50 50 lineto", "10 50 lineto",
        "closepath fill"}},
      {"shaded_quadrilateral_fan",
       FedPolygon({{10, 10, 0, 1, 0, 0}, {50, 10, 0, 0, 1, 0}, {50, 50, 0, 0, 0, 1}, {10, 50, 0, 1, 1, 1}}),
       {"[10 50 50 10 10 50] [1 0 0] [0 1 0] [0 0 1] gouraudtriangle",
        "[10 50 10 10 50 50] [1 0 0] [0 0 1] [1 1 1] gouraudtriangle"}},
      {"point", FedOne(GL_POINT_TOKEN, {5, 6, 0, 0, 1, 0}), {"5 6 0.5 0 360 0 1 0 P"}},
      {"one_colour_line", FedLine({10, 20, 0, 0, 0, 0}, {40, 30, 0, 0, 0, 0}), {"40 30 10 20 0 0 0 S"}},
      {"line_reset", Joined({{static_cast<float>(GL_LINE_RESET_TOKEN)}, {1, 2, 0, 0.5f, 0, 0, 1, 3, 4, 0, 0.5f, 0, 0, 1}}),
       {"3 4 1 2 0.5 0 0 S"}},
      {"bitmap_text_and_pass_through",
       Joined({FedOne(GL_BITMAP_TOKEN, {5, 6, 0, 0, 0, 0}), {static_cast<float>(GL_PASS_THROUGH_TOKEN), 7.0f}}),
       {}},
  };
  for (const PrimitiveCase& c : cases) {
    EXPECT_EQ(qztest::EpsPrimitives(Write(c.buffer, 1, c.name)), c.expected) << c.name;
  }
}

TEST_F(PsRendererTest, ColouredLinesStepByLengthAndColourDifference) {
  // One horizontal line from x = 10, red to blue, so the largest colour difference is 1 and the
  // length alone decides the steps: 100 x 0.06 = 6, while 5 x 0.06 = 0.3 is raised to 1.
  struct LineCase {
    const char* name;
    float length;
    int steps;
    const char* firstStep;
  };
  // Steps: length x largest colour difference x 0.06, at least 1.
  const std::vector<LineCase> cases{{"long", 100, 6, "18.3333 20 lineto stroke"},
                                    {"short", 5, 1, "12.5 20 lineto stroke"}};
  for (const LineCase& c : cases) {
    // The first stroke covers half a step: 100 / 6 / 2 = 8.3333 ends at 18.3333, and 5 / 1 / 2 =
    // 2.5 ends at 12.5. The other half is left for the end of the line, which is why there is one
    // stroke more than there are steps.
    const std::vector<std::string> p =
        qztest::EpsPrimitives(Write(FedLine({10, 20, 0, 1, 0, 0}, {10 + c.length, 20, 0, 0, 0, 1}), 1, c.name));
    ASSERT_GE(p.size(), 3u) << c.name;
    EXPECT_EQ(p[0], "1 0 0 setrgbcolor") << c.name;
    EXPECT_EQ(p[1], "10 20 moveto") << c.name;
    EXPECT_EQ(p[2], c.firstStep) << c.name;
    EXPECT_EQ(qztest::CountEnding(p, "lineto stroke"), c.steps + 1) << c.name;
    EXPECT_EQ(p.back(), std::to_string(10 + static_cast<int>(c.length)) + " 20 lineto stroke") << c.name;
  }
}

TEST_F(PsRendererTest, SortedOutputWritesTheFarthestFirst) {
  // Both triangles cover the same area, so the colour tells them apart. All depths of the blue one
  // (0.6 to 1.0) exceed the red one's 0.2, so it is the farther. PostScript paints opaquely, so
  // the nearer triangle has to come later in the file.
  const std::vector<float> buffer =
      Joined({FedPolygon({{10, 10, 0.2f, 1, 0, 0}, {20, 10, 0.2f, 1, 0, 0}, {15, 20, 0.2f, 1, 0, 0}}),
              FedPolygon({{10, 10, 0.8f, 0, 0, 1}, {20, 10, 0.6f, 0, 0, 1}, {15, 20, 1.0f, 0, 0, 1}})});
  const std::vector<std::string> sorted = qztest::EpsPrimitives(Write(buffer, 1, "sorted"));
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0], "15 20 20 10 10 10 0 0 1 T");
  // Without sorting the buffer order stands and red comes first.
  const std::vector<std::string> unsorted = qztest::EpsPrimitives(Write(buffer, 0, "unsorted"));
  ASSERT_EQ(unsorted.size(), 2u);
  EXPECT_EQ(unsorted[0], "15 20 20 10 10 10 1 0 0 T");
}

TEST_F(PsRendererTest, UnknownTokensAreReportedAndSkippedOneFloatAtATime) {
  for (int sorted : {1, 0}) {
    const std::vector<float> buffer =
        Joined({{1234.0f}, FedPolygon({{10, 10, 0, 1, 0, 0}, {20, 10, 0, 1, 0, 0}, {30, 40, 0, 1, 0, 0}})});
    // The exact comparison below also proves that the token is reported once per run, in the
    // sorted path as well.
    testing::internal::CaptureStdout();
    const std::vector<std::string> p = qztest::EpsPrimitives(Write(buffer, sorted, sorted ? "sorted" : "unsorted"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Incomplete implementation.  Unexpected token (1234).\n");
    EXPECT_EQ(p, std::vector<std::string>{"30 40 20 10 10 10 1 0 0 T"});
  }
}

TEST_F(PsRendererTest, ATokenCutShortEndsTheWalkWithoutReadingPastTheCount) {
  const std::vector<float> flat = FedPolygon({{10, 10, 0, 1, 0, 0}, {20, 10, 0, 1, 0, 0}, {30, 40, 0, 1, 0, 0}});
  // Each buffer starts with a whole triangle that must survive the damage behind it. The first
  // tail claims 1e9 vertices, whose float count at 7 a vertex would not fit a 32-bit int. The
  // second has a negative count, which taken as a length would lead backwards. The third has 3 of
  // the 14 floats a line needs.
  const std::vector<std::vector<float>> damaged{
      Joined({flat, {static_cast<float>(GL_POLYGON_TOKEN), 1.0e9f, 1, 2, 3}}),
      Joined({flat, {static_cast<float>(GL_POLYGON_TOKEN), -3.0f}}),
      Joined({flat, {static_cast<float>(GL_LINE_TOKEN), 1, 2, 3}}),
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    for (int sorted : {1, 0}) {
      // Exactly the floats given, so that a read past them is caught.
      std::vector<float> exact(damaged[i]);
      exact.shrink_to_fit();
      const std::vector<std::string> lines = Write(exact, sorted, "damaged");
      EXPECT_EQ(qztest::EpsPrimitives(lines), std::vector<std::string>{"30 40 20 10 10 10 1 0 0 T"}) << i;
      // The footer still closes the file after the walk has ended early.
      EXPECT_EQ(lines.back(), "showpage");
    }
  }
}

TEST_F(PsRendererTest, ShadedTriangleShowsItsCornerColoursAndTheirMixInTheMiddle) {
  const std::vector<float> buffer =
      FedPolygon({{10, 10, 0, 1, 0, 0}, {190, 10, 0, 0, 1, 0}, {100, 140, 0, 0, 0, 1}});
  Write(buffer, 1, "shaded");
  const qztest::Rgb picture = qztest::ReadPicture(OsPath("shaded.png"), OsPath("shaded.ppm"));
  // One pixel per PostScript point is what lets the samples below use point coordinates as pixel
  // positions.
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);
  auto channel = [](std::uint32_t v, int shift) { return static_cast<int>(v >> shift & 0xFF); };
  struct Sample {
    int x, y;  // PostScript points, y up
    int r, g, b;
  };
  // The first three samples lie just inside the corners; at (16, 13) red is still about 95
  // percent. (100, 53) is next to the centroid (100, 53.3), where each corner gives a third: 255 /
  // 3 = 85. The last lies outside the triangle and shows the background.
  const std::vector<Sample> samples{{16, 13, 255, 0, 0}, {184, 13, 0, 255, 0}, {100, 134, 0, 0, 255},
                                    {100, 53, 85, 85, 85}, {5, 140, 255, 255, 255}};
  for (const Sample& s : samples) {
    // Picture rows count down from the top, so y = 53 is read from row 150 - 1 - 53 = 96.
    const std::uint32_t v = picture.At(s.x, kHeight - 1 - s.y);
    EXPECT_NEAR(channel(v, 16), s.r, 40) << s.x << "," << s.y;
    EXPECT_NEAR(channel(v, 8), s.g, 40) << s.x << "," << s.y;
    EXPECT_NEAR(channel(v, 0), s.b, 40) << s.x << "," << s.y;
  }
}

TEST_F(PsRendererTest, AFileThatCannotBeOpenedShowsTheMessageAndWritesNothing) {
  qz::MessageBoxScript boxes;
  std::vector<float> buffer = FedOne(GL_POINT_TOKEN, {5, 6, 0, 0, 1, 0});
  CQzPsRenderer renderer;
  // The folder "missing" was never made, so the open fails; the last check shows that the renderer
  // does not create it either.
  EXPECT_FALSE(renderer.Run(Path("missing\\picture.eps"), buffer.data(), static_cast<int>(buffer.size()), 1));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "Unable to open file for writing");
  // The low four bits of the type hold the button set; icon bits are left out of the comparison.
  EXPECT_EQ(boxes.Shown()[0].type & 0xF, static_cast<UINT>(MB_OK));
  EXPECT_FALSE(std::filesystem::exists(OsPath("missing")));
}

}  // namespace
