// The polygon bar: its regular prisms, the bolts it builds into its lists
// (read back through OpenGL feedback in a view that shows model
// coordinates less the view's centre), copies and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttPolygonBar.h"
#include "support/ArchiveBytes.h"
#include "support/EntityRecordBytes.h"
#include "support/LineFeedback.h"
#include "support/ModelViews.h"

namespace {

using qztest::RecordBytes;

// One hundred pixels cover the 100 units that glOrtho spans in the fixture, so one unit is one
// pixel and Feedback needs only a shift of 50 in x and y.
const int kSize = 100;
const CVector kCentre(100, 200, 0);

TEST(QzEttPolygonBar, PrismOfSixSides) {
  CQzEttPolygonBar bar;
  EXPECT_EQ(bar.m_nEttType, ENT_FACE) << "the face's kind";
  EXPECT_EQ(bar.GetBar().type, 0);
  bar.SetPolygonBar(CVector(1, 2, 3), CVector(0, 0, 2), 6, 0.5, 4.0);
  // For n sides the counts are 6n + 2 vertices, 4n triangles and 6n boundary entries: 38, 24 and
  // 36 for six sides. Each vertex has its own normal.
  EXPECT_EQ(bar.m_arrVector.GetSize(), 38);
  EXPECT_EQ(bar.m_arrTriangle.GetSize(), 24);
  EXPECT_EQ(bar.GetBoundaryArray().GetSize(), 36);
  EXPECT_EQ(bar.m_arrVectorNormal.GetSize(), 38);
  for (INT_PTR i = 0; i < bar.m_arrVector.GetSize(); ++i) {
    const CVector p = bar.m_arrVector.GetAt(i) - CVector(1, 2, 3);
    const double r = std::hypot(p.x, p.y);
    EXPECT_TRUE(std::fabs(r) < 1e-12 || std::fabs(r - 0.5) < 1e-12) << i;
    // The direction passed in has length 2, yet the far end lies at 4.0 and not at 8.0: the height
    // alone sets the length.
    EXPECT_TRUE(std::fabs(p.z) < 1e-12 || std::fabs(p.z - 4.0) < 1e-12) << i;
  }
  // A second prism appends its edges; the mesh is the new prism's.
  bar.SetPolygonBar(CVector(), CVector(1, 0, 0), 4, 1.0, 1.0);
  EXPECT_EQ(bar.GetBoundaryArray().GetSize(), 36 + 24);
  EXPECT_EQ(bar.m_arrTriangle.GetSize(), 16);
}

// Feedback of drawing in the fixture's view: each vertex back in model
// coordinates (window x and y are drawing x and y plus 50, window depth
// (1 - z / 50) / 2).
struct Fed {
  int triangles = 0;
  int lines = 0;
  // Vertices of triangles and lines go into this one array in drawing order, so a test that checks
  // positions draws a single list at a time.
  std::vector<CVector> points;
};

template <class F>
Fed Feedback(F&& draw) {
  std::vector<GLfloat> buffer(1 << 18);
  // The buffer has to be set before the switch to GL_FEEDBACK. GL_3D stores three floats a vertex,
  // without colour or texture.
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  Fed fed;
  auto vertex = [&](const GLfloat* v) {
    // Undoes the projection: a drawing z of 5 has window depth 0.45, and 50 * (1 - 0.9) gives 5
    // again. Adding kCentre returns to model coordinates.
    fed.points.push_back(CVector(v[0] - 50.0, v[1] - 50.0, 50.0 * (1.0 - 2.0 * v[2])) + kCentre);
  };
  for (GLint i = 0; i < n;) {
    const GLint token = static_cast<GLint>(buffer[i]);
    if (token == GL_POLYGON_TOKEN) {
      const GLint count = static_cast<GLint>(buffer[i + 1]);
      for (GLint k = 0; k < count; ++k) vertex(&buffer[i + 2 + 3 * k]);
      ++fed.triangles;
      // A polygon takes its token, its vertex count and three floats a vertex, so a triangle
      // advances 11 places. A line has no count: its token and two vertices take 7.
      i += 2 + 3 * count;
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      vertex(&buffer[i + 1]);
      vertex(&buffer[i + 4]);
      ++fed.lines;
      i += 7;
    } else {
      // The length of any other record is not known here, so the walk cannot find the next token
      // and has to stop.
      ADD_FAILURE() << "token " << token;
      break;
    }
  }
  return fed;
}

class PolygonBarViewTest : public ::testing::Test {
 protected:
  PolygonBarViewTest() : views(1, kSize, kSize), m(views.model) {
    m.m_nCurView = 0;
    // The two points lie evenly about kCentre, which makes it the view's centre, the offset that
    // Feedback adds back.
    m.m_View[0].m_rangeModel.Apply(kCentre - CVector(1, 1, 1));
    m.m_View[0].m_rangeModel.Apply(kCentre + CVector(1, 1, 1));
    m.OpenGLRenderStart(0, 0);
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The volume must hold the whole bar: clipping at its planes would change the vertices and
    // perhaps the counts. The largest bar here reaches 30 along its axis and 27 across it.
    glOrtho(-50, 50, -50, 50, -50, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Culled triangles leave nothing in the feedback buffer, so with culling on, the counts would
    // depend on which way each face turns.
    glDisable(GL_CULL_FACE);
  }
  ~PolygonBarViewTest() override { m.OpenGLRenderEnd(0, 0); }

  // Calls the stored list of view 0 directly instead of going through ExcuteCallList, so what
  // comes back is what the last build recorded. An id of -1 means that no list was built.
  Fed List(const CQzEttPolygonBar& bar, CALL_LIST_TYPE type) {
    const LONG id = bar.m_nCallList[0][type];
    EXPECT_NE(id, -1);
    return Feedback([&] { glCallList(static_cast<GLuint>(id)); });
  }

  // Must stay declared before m: members are initialised in declaration order, and m refers to the
  // model inside views.
  qztest::ModelViews views;
  CQzEttManage& m;
};

TEST_F(PolygonBarViewTest, BoltOfHeadAndShankMeetingAtItsBase) {
  CQzEttPolygonBar bar(&m);
  const CVector pos = kCentre + CVector(3, -2, 1);
  const CVector dir(0, 0, 2);  // made a unit direction for the prisms
  bar.SetBolt(pos, dir, 6, 2.0, 5.0, 8, 1.0, 12.0);
  EXPECT_EQ(bar.GetBar().type, 1);
  // The lines list first: the boundaries of both prisms.
  EXPECT_EQ(bar.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  // Neither size can be negative, so a sum of 0 means both arrays are empty. The shaded list built
  // next still has to come out complete, from the bolt's record.
  EXPECT_EQ(bar.m_arrVector.GetSize() + bar.GetBoundaryArray().GetSize(), 0) << "cleared after the build";
  EXPECT_EQ(bar.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  const Fed lines = List(bar, CALL_LIST_LINE);
  EXPECT_EQ(lines.lines, 6 * 6 + 6 * 8);
  const Fed shaded = List(bar, CALL_LIST_FACE);
  // Four triangles a side: 24 for the head and 32 for the shank, 56 in all.
  EXPECT_EQ(shaded.triangles, 4 * 6 + 4 * 8);
  for (const CVector& p : shaded.points) {
    const CVector q = p - pos;
    const double r = std::hypot(q.x, q.y);
    // The head runs from 0 to 5 along the direction and the shank from 0 to -12 against it, so a
    // point at 0 counts for both. The tolerance allows for the single precision of the feedback
    // values.
    const bool head = std::fabs(q.z) < 1e-3 || std::fabs(q.z - 5.0) < 1e-3;
    const bool shank = std::fabs(q.z) < 1e-3 || std::fabs(q.z + 12.0) < 1e-3;
    ASSERT_TRUE(head || shank) << q.z;
    const bool centre = r < 1e-3;
    // Ties each radius to its own part: a point at radius 2 and z = -12 belongs to the shank's end
    // only, matches no ring and fails.
    const bool headRing = std::fabs(r - 2.0) < 1e-3 && head;
    const bool shankRing = std::fabs(r - 1.0) < 1e-3 && shank;
    ASSERT_TRUE(centre || headRing || shankRing) << r << " at " << q.z;
  }

  // Built after the shaded list, the lines list is empty.
  CQzEttPolygonBar late(&m);
  late.SetBolt(pos, dir, 6, 2.0, 5.0, 8, 1.0, 12.0);
  late.CreateCallList(0);  // shaded first, then lines
  EXPECT_EQ(List(late, CALL_LIST_FACE).triangles, 56);
  EXPECT_EQ(List(late, CALL_LIST_LINE).lines, 0);
}

TEST_F(PolygonBarViewTest, DefaultBoltShowsHeadShankAndNutOnEveryBuild) {
  CQzEttPolygonBar bar(&m);
  const CVector pos = kCentre;
  bar.SetBoltDefault(pos, CVector(1, 0, 0), 0.8, 10.0, 30.0);
  EXPECT_EQ(bar.GetBar().type, 2);
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build);
    // Drops the lists of the pass before, so the second CreateCallList has to build all three
    // prisms again from the record.
    bar.DeleteCallList(-1);
    bar.CreateCallList(0);
    EXPECT_EQ(bar.GetBar().type, 2) << "the record stays a default bolt";
    const Fed shaded = List(bar, CALL_LIST_FACE);
    EXPECT_EQ(shaded.triangles, 4 * (6 + 12 + 6));
    int nut = 0;
    for (const CVector& p : shaded.points) {
      const CVector q = p - pos;
      // The bolt lies along x, so the distance from its axis is taken in y and z.
      const double r = std::hypot(q.y, q.z);
      // Head 0 to 20, shank 0 to -30, nut -10 to -25 along x.
      if (std::fabs(r - 25.0) < 1e-3) {
        // Of the four radii accepted below, only the nut has 25. The count makes sure that the
        // position check was reached at all.
        ++nut;
        EXPECT_TRUE(std::fabs(q.x + 10.0) < 1e-3 || std::fabs(q.x + 25.0) < 1e-3) << q.x;
      }
      EXPECT_TRUE(r < 1e-3 || std::fabs(r - 27.0) < 1e-3 || std::fabs(r - 0.8) < 1e-3 || std::fabs(r - 25.0) < 1e-3)
          << r;
    }
    EXPECT_GT(nut, 0);
  }
}

TEST_F(PolygonBarViewTest, NothingToDrawWhenDrawingDirectlyOrWithoutData) {
  CQzEttPolygonBar bar(&m);
  bar.SetBolt(kCentre, CVector(0, 0, 1), 6, 2.0, 5.0, 8, 1.0, 12.0);
  // With this option on, the two calls neither draw nor leave a list id behind, even though the
  // bar holds a complete bolt.
  m.SetOption(1, 20);
  const Fed direct = Feedback([&] {
    bar.ExcuteCallList(CALL_LIST_FACE, 0, 0);
    bar.ExcuteCallList(CALL_LIST_LINE, 0, 0);
  });
  EXPECT_EQ(direct.triangles + direct.lines, 0);
  EXPECT_EQ(bar.m_nCallList[0][0], -1);
  // Has to be off again before the cases below, which read their results from built lists.
  m.SetOption(0, 20);

  // A type 0 bar without face data: empty lists.
  CQzEttPolygonBar empty(&m);
  empty.CreateCallList(0);
  // Both lists exist, since List expects an id other than -1, but they record nothing.
  EXPECT_EQ(List(empty, CALL_LIST_FACE).triangles, 0);
  EXPECT_EQ(List(empty, CALL_LIST_LINE).lines, 0);

  // A type 0 bar with face data (a loaded one) draws it once, then clears it.
  CQzEttPolygonBar loaded(&m);
  loaded.SetPolygonBar(kCentre, CVector(0, 0, 1), 4, 1.0, 1.0);
  loaded.CreateCallList(0);
  EXPECT_EQ(List(loaded, CALL_LIST_FACE).triangles, 16);
  EXPECT_EQ(loaded.m_arrTriangle.GetSize(), 0);
}

TEST(QzEttPolygonBar, AssignmentCopiesNoFaceDataAndCopiesOwnTheirRecord) {
  CQzEttPolygonBar source;
  source.SetPolygonBar(CVector(), CVector(0, 0, 1), 6, 1.0, 2.0);
  // The source now holds a prism's face data as well as a bolt record, so the checks can tell
  // which of the two each kind of copy takes over.
  source.SetBolt(CVector(1, 2, 3), CVector(0, 0, 1), 6, 2.0, 5.0, 8, 1.0, 12.0);
  source.SetDrawColor(0.1, 0.2, 0.3);
  CQzEttPolygonBar target;
  target = source;
  EXPECT_TRUE(target.GetDrawColor() == source.GetDrawColor()) << "the entity base part";
  EXPECT_EQ(target.m_arrVector.GetSize(), 0) << "no face data";
  EXPECT_EQ(target.GetBar().type, 0) << "the record stays";

  // On the heap so that it can be freed while the copy lives on. A record shared between the two
  // would be gone by the time the copy is read.
  auto* original = new CQzEttPolygonBar(source);
  std::unique_ptr<CQzEttPolygonBar> copy(new CQzEttPolygonBar(*original));
  EXPECT_EQ(copy->m_arrVector.GetSize(), 38) << "the face part";
  delete original;
  EXPECT_EQ(copy->GetBar().type, 1) << "its own record, alive after the source is freed";
  EXPECT_TRUE(copy->GetBar().pos == CVector(1, 2, 3));
  EXPECT_EQ(copy->GetBar().shank_sides, 8);
}

// The record: the face record, then int32 0.
TEST(QzEttPolygonBar, RecordAgainstFixture) {
  RecordBytes fixture;
  qztest::EntityBase(fixture, ENT_FACE, 5, 0x11110009u);
  fixture.Put(0).Put(5);
  fixture.Put(1);
  qztest::EntityBase(fixture, ENT_EDGE, -1, 0);
  qztest::CurveRecord(fixture, 0, CVector(0, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1));
  fixture.Put(0).Put(-1);
  // Three points, three normals and one triangle on points 0, 1 and 2, each group led by its
  // count.
  fixture.Put(3).Point(0, 0, 0).Point(1, 0, 0).Point(0, 1, 0);
  fixture.Put(3).Point(0, 0, 1).Point(0, 0, 1).Point(0, 0, 1);
  fixture.Put(1).Put(0).Put(0).Put(1).Put(2);
  fixture.Put(1);  // m_bDgnShape
  fixture.Put(0);  // the bar's schema

  CQzEttPolygonBar loaded;
  // Gives the bar type 1 before loading, so the type 0 found afterwards shows that loading resets
  // the record and does not merely leave a fresh one alone.
  loaded.SetBolt(CVector(), CVector(0, 0, 1), 6, 2.0, 5.0, 8, 1.0, 12.0);
  ASSERT_EQ(qztest::LoadBytes(loaded, fixture.b), 0u);
  EXPECT_EQ(loaded.m_nIndex, 5);
  EXPECT_EQ(loaded.m_arrTriangle.GetSize(), 1);
  EXPECT_EQ(loaded.GetBar().type, 0) << "the record is not stored";
  // Storing must give back the same bytes in the same order, so a field added to the record or
  // moved within it fails here.
  EXPECT_EQ(qztest::StoreBytes(loaded), fixture.b);
}

}  // namespace
