// TIN files, opened as the ground commands open them, made into the scene
// mesh of a model as the render command makes it, and the survey then
// carried on by one more point in the middle of the working box.
#include "frame/manager/QzEttManage.h"
#include "ground/QzMesh3d.h"
#include "ground/QzSimCom.h"
#include "platform/karto/DRect.h"
#include "tests/fuzz/FuzzTarget.h"

QZ_FUZZ_ENTRY(data, size) {
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".tin");
  CQzSimCom tin;
  if (tin.Open(path)) {
    CQzEttManage model(0, 0);
    auto* mesh = new CQzMesh3d;
    model.m_MeshScene.AddObject(mesh);
    mesh->SetValueRange(tin.AddVertextAndFace(mesh));
    model.PrepareMeshScene();
    tin.AddPoint((tin.GetMinX() + tin.GetMaxX()) / 2, (tin.GetMinY() + tin.GetMaxY()) / 2, 1.0);
  }
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  const std::string path = qzfuzz::WriteScratchFile(nullptr, 0, ".tin");
  CQzSimCom tin;
  tin.SetBoundryRect(CDRect(0, 0, 40, 30), 0, 0.1);
  tin.New();
  out.Add("corners", (tin.Save(path), qzfuzz::ReadWholeFile(path)));
  const double points[][3] = {{5, 5, 1}, {35, 4, 2}, {20, 15, 6}, {8, 26, 3}, {33, 27, 1.5}};
  for (const auto& p : points) tin.AddPoint(p[0], p[1], p[2]);
  tin.Save(path);
  out.Add("survey", qzfuzz::ReadWholeFile(path));
  // The relation section some files carry after the triangles.
  qzfuzz::Bytes related = qzfuzz::ReadWholeFile(path);
  const std::string relations = "@\r\n1 2 0 3\r\n2 1 0 0\r\n@\r\n";
  related.insert(related.end(), relations.begin(), relations.end());
  out.Add("survey-relations", related);
  // A survey at national-grid coordinates, whose circle values need more
  // than six significant digits and take the shortest exact form.
  CQzSimCom grid;
  grid.SetBoundryRect(CDRect(300000, 4100000, 300040, 4100030), 0, 0.1);
  grid.New();
  for (const auto& p : points) grid.AddPoint(300000.25 + p[0], 4100000.5 + p[1], p[2]);
  grid.Save(path);
  out.Add("survey-grid-coordinates", qzfuzz::ReadWholeFile(path));
}
