// The record every connection stores before its own part, laid out by
// hand: the entity base, the component part without children, and the
// connection record of schema 2 with the fields given (the defaults are
// those of the base-plate fixtures).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/entity/TypeEntityObj.h"
#include "geometry/Vector.h"
#include "support/EntityRecordBytes.h"
#include "support/RecordBytes.h"

namespace qztest {

struct ConnectionPartFields {
  int kind = ENT_COMPBASEPLATE;
  int index = 4;
  unsigned handle = 0x11110030u;
  int references[5] = {101, -1, -1, -1, -1};
  int subtype = 0;
  int fix = 1;
  CVector working{1, 2, 3};
  CVector vertex{1, 2, 2.975};
  CVector dirPlate{0, 1, 0};
  CVector dirMember{1, 0, 0};
  int code = 0;
  int atStart = 0;
  int valueD = 0;
  double scallop = 0.02, scallopCorner = 0, gapEdge = 0.02, gapMember = 0, offsetSplice = 0;
  int count = 4;
  double pitch = 0, first = 0, length = 0.4, diameter = 0.024;
  int option = 0;
  // Bolt row lists as (count, spacing).
  std::vector<std::pair<double, double>> rowsX{{2.0, 0.1}};
  std::vector<std::pair<double, double>> rowsY{{1.0, 0.05}, {1.0, 0.2}};
  std::string typeName = "USER";
  std::string category = "ENT_COMPCONNECT_BASEPLATE";
  std::string mark = "BPLT_4";
  std::string sectionMain = "H-300X300X10X15";
  std::string sectionConnect;
};

inline RecordBytes ConnectionPart(const ConnectionPartFields& f = ConnectionPartFields()) {
  RecordBytes r;
  ComponentBase(r, f.kind, f.index, f.handle);
  r.Put(2).Put(5);  // schema, reference count
  for (int handle : f.references) r.Put(handle);
  auto point = [&r](const CVector& v) { r.Point(v.x, v.y, v.z); };
  r.Put(f.subtype).Put(f.fix);
  point(f.working);
  point(f.vertex);
  point(f.dirPlate);
  point(f.dirMember);
  r.Put(f.code).Put(f.atStart).Put(f.valueD);
  r.Put(f.scallop).Put(f.scallopCorner).Put(f.gapEdge).Put(f.gapMember).Put(f.offsetSplice);
  r.Put(f.count).Put(f.pitch).Put(f.first).Put(f.length).Put(f.diameter).Put(f.option);
  for (const auto* rows : {&f.rowsX, &f.rowsY}) {
    r.Put(static_cast<int>(rows->size()));
    for (const auto& row : *rows) r.Put(row.first).Put(row.second);
  }
  return r.Text(f.typeName).Text(f.category).Text(f.mark).Text(f.sectionMain).Text(f.sectionConnect);
}

}  // namespace qztest
