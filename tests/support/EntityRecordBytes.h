// The entity base record (schema 6) laid out by hand for the fixtures of
// the entity kinds' own records: plain values, empty texts, no holes or
// welds.
#pragma once

#include "support/RecordBytes.h"
#include "geometry/Vector.h"

namespace qztest {

inline RecordBytes& EntityBase(RecordBytes& r, int kind, int index, unsigned handle) {
  r.Put(6).Put(index).Put(-1).Put(kind);                // schema, index, origin index, kind
  r.Put(1.0).Point(0, 0, 0);                            // opacity, attribute point
  r.Put(0).Put(0).Put(-1).Text("").Put(0);              // user data 2 and 1, attr 4, text 7, attr 3
  r.Point(0.25, 0.5, 0.75).Point(0, 0, 0);              // drawing and text colours
  r.Text("").Text("").Text("").Text("{G}");             // tree path, mark, block name, GUID
  for (int i = 0; i < 8; ++i) r.Text("");               // texts 1 to 6, XML, property name
  r.Put(handle).Put(0u);                                // handle, parent
  r.Put(1).Put(1).Put(1).Put(0).Put(1).Put(1).Put(0);   // outline, shade, visible, attr 1, highlight, selectable, 0
  r.Text("").Text("").Put(0).Put(0).Put(0u);            // texts 8 and 9, two zeros, host
  r.Put(0).Put(WORD{0});                                // no holes, no welds
  r.Text("").Text("");                                  // texts 10 and 11
  return r;
}

// The component record (schema 1) of a component without children, its
// seven frame vectors zero, behind its entity base.
inline RecordBytes& ComponentBase(RecordBytes& r, int kind, int index, unsigned handle) {
  EntityBase(r, kind, index, handle);
  r.Put(1).Put(0).Point(0, 0, 0).Point(0, 0, 0).Point(0, 0, 0).Point(0, 0, 0).Text("").Put(0);  // no children
  return r.Point(0, 0, 0).Point(0, 0, 0).Point(0, 0, 0);                                         // axes
}

// The component part of a record: the entity base, schema 1, no children,
// zero frame vectors and an empty name.
inline RecordBytes ComponentPart(int kind = 17, int index = 2, unsigned handle = 0x11110020u) {
  RecordBytes r;
  return ComponentBase(r, kind, index, handle);
}

// A curve record of schema 1 without info text or ellipse values.
inline RecordBytes& CurveRecord(RecordBytes& r, int type, CVector stt, CVector end, CVector cen, CVector normal) {
  r.Put(1).Put(type).Point(stt.x, stt.y, stt.z).Point(end.x, end.y, end.z).Point(cen.x, cen.y, cen.z);
  r.Text("").Put(0).Put(0).Put(0.0).Put(0.0);           // info, direction, polyline, radii
  r.Put(0.0).Put(0.0).Put(0.0).Put(0.0).Put(0.0).Put(0.0);  // orientation, angles
  return r.Point(normal.x, normal.y, normal.z);
}

}  // namespace qztest
