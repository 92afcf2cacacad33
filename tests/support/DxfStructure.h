// The structure of a DXF file the drawing writer wrote, read with the
// group-code reader: every handle (5, or 105 for a dimension style) unique
// and below $HANDSEED, every owner (330) an object of the file (0 names none:
// the tables and the root dictionary), every POLYLINE's vertices ended by
// SEQEND, every face-record corner (71 to 74) a vertex of its mesh or 0.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/dxf/GroupReader.h"

namespace qztest {

struct DxfStructure {
  std::vector<std::string> faults;  // empty for a sound file
  int polylines = 0;
  int faceRecords = 0;
  std::set<std::uint64_t> handles;
};

inline DxfStructure CheckDxfStructure(const std::string& bytes) {
  DxfStructure s;
  std::uint64_t seed = 0;
  std::vector<std::uint64_t> owners;
  std::string entity;           // the type of the object being read
  bool inHeader = false;
  bool seedNext = false;
  bool inPolyline = false;      // between a POLYLINE and its SEQEND
  int meshVertices = 0;         // of the current polyline
  bool faceRecord = false;      // the current VERTEX has flag 128
  std::vector<long long> corners;

  auto endVertex = [&] {
    if (faceRecord) {
      ++s.faceRecords;
      for (long long c : corners) {
        if (std::llabs(c) > meshVertices) s.faults.push_back("a face-record corner names no vertex: " + std::to_string(c));
      }
    }
    faceRecord = false;
    corners.clear();
  };

  try {
    qz::dxf::GroupReader reader(bytes.data(), bytes.size());
    for (qz::dxf::Group g; reader.Next(g);) {
      if (g.code == 2 && g.text == "HEADER") inHeader = true;
      if (g.code == 0) {
        if (entity == "VERTEX") endVertex();
        inHeader = inHeader && g.text != "ENDSEC";
        if (inPolyline && g.text != "VERTEX" && g.text != "SEQEND") {
          s.faults.push_back("a POLYLINE without SEQEND at line " + std::to_string(g.line));
          inPolyline = false;
        }
        if (g.text == "POLYLINE") {
          ++s.polylines;
          inPolyline = true;
          meshVertices = 0;
        } else if (g.text == "SEQEND") {
          if (!inPolyline) s.faults.push_back("a SEQEND without POLYLINE at line " + std::to_string(g.line));
          inPolyline = false;
        }
        entity = g.text;
        continue;
      }
      if (inHeader) {
        if (g.code == 9) seedNext = g.text == "$HANDSEED";
        if (g.code == 5 && seedNext) seed = g.handle;
        continue;
      }
      if ((g.code == 5 && entity != "DIMSTYLE") || (g.code == 105 && entity == "DIMSTYLE")) {
        if (!s.handles.insert(g.handle).second) s.faults.push_back("a handle twice: " + std::string(g.text));
      }
      if (g.code == 330 && g.handle != 0) owners.push_back(g.handle);
      if (entity == "VERTEX" && g.code == 70) {
        if (g.integer == 192) ++meshVertices;
        faceRecord = g.integer == 128;
      }
      if (entity == "VERTEX" && g.code >= 71 && g.code <= 74) corners.push_back(g.integer);
    }
  } catch (const qz::dxf::FormatError& e) {
    s.faults.push_back(std::string(e.what()) + " at line " + std::to_string(e.Line()));
  }
  if (seed == 0) s.faults.push_back("no $HANDSEED");
  for (std::uint64_t h : s.handles) {
    if (h >= seed) s.faults.push_back("a handle not below $HANDSEED: " + std::to_string(h));
  }
  for (std::uint64_t o : owners) {
    if (s.handles.count(o) == 0) s.faults.push_back("an owner that is no object: " + std::to_string(o));
  }
  if (inPolyline) s.faults.push_back("a POLYLINE without SEQEND at the end");
  return s;
}

}  // namespace qztest
