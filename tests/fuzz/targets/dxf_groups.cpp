// The DXF group-code reader: the bytes read group by group, then as a
// drawing file the DWG kit reads (a DWG file refused, a damaged one named
// by its line). Seeded with the drawings the writers write: the drawing
// export's release-2000 files and the 2D drawing layer's release-12 file.
#include <cstdint>
#include <string>

#include "frame/auxiliary/QzEttRebar.h"
#include "frame/exchange/drawing/QzDwgServices.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/VectorArray.h"
#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdError.h"
#include "platform/dxf/GroupReader.h"
#include "platform/karto/DxfWriter.h"
#include "platform/karto/Karto.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

CVectorArray Square(double size, double z) {
  CVectorArray a;
  for (const CVector& p : {CVector(0, 0, z), CVector(size, 0, z), CVector(size, size, z), CVector(0, size, z)}) a.Add(p);
  return a;
}

// The export's file of a model holding a plate, a box-shaped solid and a
// bar of a line and an arc, or of nothing.
qzfuzz::Bytes ExportedDrawing(bool empty) {
  CQzEttManage model(0, 0);
  if (!empty) {
    auto* plate = new CQzEttPlate(&model);
    plate->SetArray(Square(1, 0.1), Square(1, 0));
    auto* solid = new CQzEttSolid(&model);
    solid->AddFace(Square(2, 0));
    solid->AddFace(Square(2, 2));
    auto* bar = new CQzEttRebar(static_cast<LONG>(0));
    bar->m_arrCurve.Add(CQzGeoCurve(CVector(0, 0, 0), CVector(1, 0, 0)));
    bar->m_arrCurve.Add(CQzGeoCurve(CVector(1, 0, 0), CVector(2, 1, 0), CVector(1, 1, 0), CVector(0, -1, 0)));
    for (CQzEntityObj* e : {static_cast<CQzEntityObj*>(plate), static_cast<CQzEntityObj*>(solid),
                            static_cast<CQzEntityObj*>(bar)}) {
      model.AddEtt(e, 0, 0);
      model.m_mapSelection.SetAt(e, e);
    }
  }
  const std::string path = qzfuzz::WriteScratchFile(nullptr, 0, ".dxf");
  model.SaveAsDWG(path.c_str());
  return qzfuzz::ReadWholeFile(path);
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  double sum = 0;
  qz::dxf::GroupReader reader(reinterpret_cast<const char*>(data), size);
  try {
    for (qz::dxf::Group g; reader.Next(g);) {
      sum += g.code + g.real + static_cast<double>(g.integer) + static_cast<double>(g.handle) + g.text.size();
    }
  } catch (const qz::dxf::FormatError& e) {
    sum += e.Line();
  }
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".dxf");
  CQzDwgServices services;
  services.DisableMeterOutput(true);
  qz::DwgKitSession kit(services);
  try {
    sum += services.readFile(path.c_str())->handseed().value();
  } catch (const OdError& e) {
    sum += e.line();
  }
  return sum >= 0 ? 0 : 0;
}

QZ_FUZZ_SEEDS(out) {
  out.Add("export", ExportedDrawing(false));
  out.Add("export-empty", ExportedDrawing(true));
  CKarto drawing;
  drawing.MoveTo(0, 0);
  drawing.LineTo(10, 0, 3);
  drawing.Arc(2, 0, 0, 2, -2, 0);
  drawing.Circle(5, 5, 1, 0, 0.0);
  drawing.TextOut(CDPoint(1, 1), "A1");
  out.Add("sketch", qzfuzz::TextBytes(qz::DxfText(drawing)));
}
