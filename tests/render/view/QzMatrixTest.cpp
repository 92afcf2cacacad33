// CQzMatrix: inverses (translation, a random well-conditioned matrix,
// singular ones), the identity shortcuts of the products, equality within a
// tolerance, and the row-vector convention checked against OpenGL's own
// matrix stack and gluProject.
#include "render/view/QzMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/win/MessageBox.h"
#include "tests/support/GlWindow.h"

namespace {

CQzMatrix Translation(double x, double y, double z) {
  CQzMatrix m;
  m.setTranslate(x, y, z);
  return m;
}

CQzMatrix Product(CQzMatrix a, const CQzMatrix& b) { return a.multRight(b); }

// A matrix with entries in -1..1 and a dominant diagonal.
CQzMatrix WellConditioned(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  CQzMatrix m;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m[i][j] = entry(random) + (i == j ? 4.0 : 0.0);
  }
  return m;
}

TEST(QzMatrix, InverseOfATranslationIsTheOppositeTranslation) {
  EXPECT_TRUE(Translation(1, 2, 3).inverse().equals(Translation(-1, -2, -3), 0.0));
  CQzMatrix scale;
  scale.setScale(CVector(2, 4, 0.5));
  CQzMatrix expected;
  expected.setScale(CVector(0.5, 0.25, 2));
  EXPECT_TRUE(scale.inverse().equals(expected, 0.0));
}

TEST(QzMatrix, InverseOfAWellConditionedMatrixGivesTheIdentityBothWays) {
  for (unsigned seed : {1u, 7u, 42u}) {
    const CQzMatrix m = WellConditioned(seed);
    const CQzMatrix copy = m;
    const CQzMatrix inv = m.inverse();
    EXPECT_TRUE(Product(m, inv).equals(CQzMatrix(), 1e-12)) << seed;
    EXPECT_TRUE(Product(inv, m).equals(CQzMatrix(), 1e-12)) << seed;
    EXPECT_TRUE(m.equals(copy, 0.0)) << "the matrix itself is unchanged";
  }
  // A zero in the first column's first place needs the row swap.
  const CQzMatrix swapped(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
  EXPECT_TRUE(Product(swapped, swapped.inverse()).equals(CQzMatrix(), 1e-15));
}

TEST(QzMatrix, ASingularMatrixShowsTheMessageAndGivesTheIdentity) {
  qz::MessageBoxScript boxes;
  const CQzMatrix zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const CQzMatrix flat(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);  // no z: an exactly zero pivot later on
  for (const CQzMatrix& m : {zero, flat}) {
    const CQzMatrix before = m;
    EXPECT_TRUE(m.inverse().equals(CQzMatrix(), 0.0));
    EXPECT_TRUE(m.equals(before, 0.0));
  }
  ASSERT_EQ(2u, boxes.Shown().size());
  for (const qz::MessageBoxRequest& box : boxes.Shown()) {
    EXPECT_EQ("Singular matrix, no inverse", box.text);
    EXPECT_EQ(static_cast<UINT>(MB_OK), box.type);
  }
}

TEST(QzMatrix, EqualsWithinTheTolerance) {
  CQzMatrix a = WellConditioned(3);
  CQzMatrix b = a;
  b[0][0] += 0.25;
  EXPECT_FALSE(a.equals(b, 0.1));
  EXPECT_TRUE(a.equals(b, 0.25));
  EXPECT_TRUE(a.equals(a, 0.0));
  b = a;
  b[2][3] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(a.equals(b, 1e300)) << "NaN is never within the tolerance";
}

TEST(QzMatrix, ProductsSkipTheExactIdentity) {
  const double inf = std::numeric_limits<double>::infinity();
  // A full product with the identity would turn inf x 0 into NaN.
  const CQzMatrix a(inf, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  CQzMatrix right = a;
  right.multRight(CQzMatrix());
  EXPECT_EQ(0, std::memcmp(right.m_dMatrix, a.m_dMatrix, sizeof a.m_dMatrix));
  CQzMatrix left;
  left.multLeft(a);
  EXPECT_EQ(0, std::memcmp(left.m_dMatrix, a.m_dMatrix, sizeof a.m_dMatrix)) << "the identity takes the argument";
  // A near identity is multiplied.
  CQzMatrix near;
  near[1][1] = std::nextafter(1.0, 2.0);
  CQzMatrix full = a;
  full.multRight(near);
  EXPECT_TRUE(std::isnan(full[0][1]));

  const CQzMatrix b = WellConditioned(9), c = WellConditioned(10);
  CQzMatrix bc = b, cb = b;
  bc.multRight(c);
  cb.multLeft(c);
  EXPECT_TRUE(cb.equals(Product(c, b), 0.0));
  EXPECT_FALSE(bc.equals(cb, 1e-6));
}

TEST(QzMatrix, TransposeAndColumnVectors) {
  const CQzMatrix m = WellConditioned(5);
  const CQzMatrix t = m.transpose();
  EXPECT_EQ(m[1][3], t[3][1]);
  CVector row, column;
  m.multVecMatrix(CVector(1, 2, 3), row);
  t.multMatrixVec(CVector(1, 2, 3), column);
  EXPECT_EQ(row.x, column.x);
  EXPECT_EQ(row.y, column.y);
  EXPECT_EQ(row.z, column.z);
}

// The 16 doubles in storage order are what glMultMatrixd takes: OpenGL's
// matrix of b then a transforms as a.multRight(b), and a point projects as
// multVecMatrix says.
TEST(QzMatrix, RowVectorsMatchOpenGL) {
  qztest::GlWindow w(8, 8);
  ASSERT_TRUE(w.MakeCurrent());
  CQzMatrix a = Translation(1, -2, 3);
  CQzMatrix turn(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);  // 90 degrees about z
  CQzMatrix scale;
  scale.setScale(1.5);
  a.multRight(turn).multRight(scale);
  CQzMatrix b = WellConditioned(11);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glMultMatrixd(b);
  glMultMatrixd(a);
  double gl[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, gl);
  CQzMatrix fromGl;
  fromGl.setValue(gl);
  EXPECT_TRUE(fromGl.equals(Product(a, b), 1e-5)) << "Mesa keeps its matrices in floats";

  // gluProject of a point through a (model view) and the identity projection.
  const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const GLint viewport[4] = {0, 0, 200, 100};
  CQzMatrix perspective = a;
  perspective[0][3] = 0.1;  // a w that is not 1
  for (const CVector& p : {CVector(0.3, -0.2, 0.1), CVector(-0.4, 0.25, -0.3)}) {
    double wx, wy, wz;
    ASSERT_EQ(GL_TRUE, gluProject(p.x, p.y, p.z, perspective, identity, viewport, &wx, &wy, &wz));
    CVector q;
    perspective.multVecMatrix(p, q);
    EXPECT_NEAR((q.x + 1) * 100, wx, 1e-9);
    EXPECT_NEAR((q.y + 1) * 50, wy, 1e-9);
    EXPECT_NEAR((q.z + 1) / 2, wz, 1e-12);
    float fx, fy, fz;
    perspective.multVecMatrix(p.x, p.y, p.z, fx, fy, fz);
    EXPECT_EQ(static_cast<float>(q.x), fx);
  }
  wglMakeCurrent(nullptr, nullptr);
}

}  // namespace
