// Point lists imported into a triangulation's working box, as the ground
// commands import a survey.
#include "ground/QzSimCom.h"
#include "tests/fuzz/FuzzTarget.h"

QZ_FUZZ_ENTRY(data, size) {
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".xyz");
  CQzSimCom tin;
  tin.NewForImport(100, 100);
  tin.Import(path);
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  const std::string path = qzfuzz::WriteScratchFile(nullptr, 0, ".xyz");
  CQzSimCom tin;
  tin.NewForImport(100, 100);
  const double points[][3] = {{10, 10, 1},   {90, 12, 2.5}, {50, 50, 7.25}, {12, 88, 3},
                              {85, 85, 1.5}, {50, 5, -2},   {49.5, 50.5, 7}};
  for (const auto& p : points) tin.AddPoint(p[0], p[1], p[2]);
  tin.Export(path);
  out.Add("survey", qzfuzz::ReadWholeFile(path));
}
