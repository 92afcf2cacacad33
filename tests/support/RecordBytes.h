// Hand-written archive fixtures: little-endian fields appended in the order
// a record lays them out, texts with the one-byte length prefix.
#pragma once

#include <cstring>
#include <string>

#include "support/ArchiveBytes.h"

namespace qztest {

struct RecordBytes {
  Bytes b;
  template <class T>
  RecordBytes& Put(T v) {
    BYTE raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    b.insert(b.end(), raw, raw + sizeof v);
    return *this;
  }
  RecordBytes& Text(const std::string& s) {
    b.push_back(static_cast<BYTE>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  RecordBytes& Point(double x, double y, double z) { return Put(x).Put(y).Put(z); }
  // Bytes as they stand, with no length prefix.
  RecordBytes& Raw(const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  RecordBytes& Append(const RecordBytes& r) {
    b.insert(b.end(), r.b.begin(), r.b.end());
    return *this;
  }
};

}  // namespace qztest
