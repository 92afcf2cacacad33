// The manager's straight DGN pipe: a solid of two circles, on its own or
// appended to a solid the caller owns, read back by our reader.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/entity/Quaternion.h"
#include "frame/manager/QzEttManage.h"
#include "platform/dgn/DgnFile.h"
#include "platform/dgn/DgnTestSupport.h"
#include "support/TempFolderFixture.h"

namespace {

using dgn::IDgnFile;
using dgn::IElement;

// Each test draws with the manager into a file, then saves it to the temporary folder and checks
// the reopened copy, so the assertions see what was written and not the objects in memory.
class ManageDgnTest : public qztest::TempFolderFixture {
 protected:
  ManageDgnTest() : TempFolderFixture("qzmanagedgn") {}

  // The graphic elements of the file saved and opened again.
  std::vector<IElement*> Saved(const IDgnFile& file) {
    CString error;
    EXPECT_TRUE(file.Save(Path("pipe.dgn"), &error)) << error.GetString();
    // The opened file stays in the fixture because the returned pointers come from it; a second
    // call to Saved replaces it, and pointers from the first must not be used after that.
    m_read = IDgnFile::Open(Path("pipe.dgn"), &error);
    EXPECT_TRUE(m_read) << error.GetString();
    std::vector<IElement*> all;
    if (m_read) all = qztest::AllRecords(*m_read);
    if (!all.empty()) all.erase(all.begin());  // the control block
    return all;
  }

  // Equal radii make the ellipse a circle. The level is fixed at 7, so a test using this helper
  // has to draw on level 7.
  static void ExpectCircle(const IElement& e, const IElement* parent, const CVector& centre, double radius,
                           const QUATERNION& q) {
    EXPECT_EQ(e.GetElementType(), dgn::kElementEllipse);
    EXPECT_EQ(e.GetParent(), parent);
    EXPECT_EQ(e.GetLevel(), 7u);
    dgn::GELA3 c;
    e.GetEllipseData(c);
    EXPECT_DOUBLE_EQ(c.primaryRadius, radius);
    EXPECT_DOUBLE_EQ(c.secondaryRadius, radius);
    // The file's quaternion is compared with w first. The signs count too: the negated quaternion
    // is the same rotation but would fail here.
    const double want[4] = {q.w, q.x, q.y, q.z};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(c.quat[i], want[i], 1e-9) << i;
    EXPECT_DOUBLE_EQ(c.origin[0], centre.x);
    EXPECT_DOUBLE_EQ(c.origin[1], centre.y);
    EXPECT_DOUBLE_EQ(c.origin[2], centre.z);
  }

  CQzEttManage model{0, 0};
  std::unique_ptr<IDgnFile> m_read;
};

TEST_F(ManageDgnTest, AStraightPipeIsASolidOfTwoCircles) {
  IDgnFile file;
  file.SetUnits("m", "mm", 1000, 1);  // a factor of 1000
  // With the factor of 1000 the radius 0.1 is stored as 100 and the end at z 2 as 2000.
  dgn::ISolid* solid = model.InsertDGN_Extrude_Pipe(&file, 3, 7, CVector(0, 0, 0), CVector(0, 0, 2), 0.1, nullptr);
  ASSERT_NE(solid, nullptr);
  const std::vector<IElement*> e = Saved(file);
  ASSERT_EQ(e.size(), 3u);
  ASSERT_NE(e[0]->AsSolid(), nullptr);
  EXPECT_EQ(e[0]->GetLevel(), 7u);
  EXPECT_EQ(e[0]->AsSolid()->GetSolidType(), 0);
  EXPECT_EQ(e[0]->AsSolid()->GetElementAttribute(), 0);
  QUATERNION up;
  up.GenerateRotationFromDirectionVector(CVector(0, 0, 1));
  ExpectCircle(*e[1], e[0], CVector(0, 0, 0), 100.0, up);
  ExpectCircle(*e[2], e[0], CVector(0, 0, 2000), 100.0, up);
}

TEST_F(ManageDgnTest, APipeGoesIntoTheSolidItIsGiven) {
  IDgnFile file;  // a factor of 10000
  dgn::ISolid* owner = file.CreateElement(dgn::kElementSolid, 0)->AsSolid();
  owner->SetLevel(7);
  const CVector top(1, 2, -0.8), toe(1, 2, -1.3);
  EXPECT_EQ(model.InsertDGN_Extrude_Pipe(&file, 0, 7, top, toe, 0.15, owner), owner);
  EXPECT_FALSE(owner->IsCompleted()) << "the owner finishes its solid";
  owner->Complete();
  // Without a file there is no solid to return, and the owner's records stay as they were, which
  // the count of three below confirms.
  EXPECT_EQ(model.InsertDGN_Extrude_Pipe(nullptr, 0, 7, top, toe, 0.15, nullptr), nullptr);
  const std::vector<IElement*> e = Saved(file);
  ASSERT_EQ(e.size(), 3u) << "no second header";
  QUATERNION down;
  down.GenerateRotationFromDirectionVector(CVector(0, 0, -1));
  // The factor of 10000 turns radius 0.15 into 1500 and top into (10000, 20000, -8000). The toe
  // lies below the top, so both circles face down.
  ExpectCircle(*e[1], e[0], top * 10000.0, 1500.0, down);
  ExpectCircle(*e[2], e[0], toe * 10000.0, 1500.0, down);
}

}  // namespace
