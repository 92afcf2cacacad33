// The archive layout of every style record, written here from the record
// tables and independently of the library's own field lists: each record's
// stored slots (an int or a double) in stream order, with the factory value
// of each slot. The record tests build their fixtures from these lists and
// check loaded records slot by slot, so a swapped or missing slot shows.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "components/style/VrkDataCenter.h"
#include "components/style/VrkDefault.h"
#include "support/ArchiveBytes.h"

namespace qztest {

struct Slot {
  std::variant<int*, double*> at;
  double factory;
  bool fromVersion1;
};

// Which values a fixture or a check uses: the factory values, zeros, or
// sentinels distinct for every slot (seed 1, 2, ...).
struct Values {
  int seed;  // 0: factory, -1: zero
  static Values Factory() { return {0}; }
  static Values Zero() { return {-1}; }
  static Values Sentinel(int seed) { return {seed}; }
  double Of(const Slot& s, size_t index) const {
    if (seed < 0) return 0;
    if (seed == 0) return s.factory;
    return std::holds_alternative<int*>(s.at) ? seed * 1000 + static_cast<double>(index) + 1
                                              : seed * 1000 + static_cast<double>(index) + 0.5;
  }
};

// One record kind as the tests see it.
struct RecordCase {
  const char* name;
  int version;     // the version its writer stores
  size_t size;     // archived bytes, version included
  LONG maskBit;
  // The record's bytes: version, then every slot with the chosen values
  // (without the version-1 slots when version is 0).
  std::function<Bytes(int version, Values values)> fixture;
  // Mismatches of the defaults' and the current set's record against values
  // ("" when they match).
  std::function<std::string(CVrkDefault&, Values)> defaultsMismatch;
  std::function<std::string(CVrkDataCenter&, Values)> currentMismatch;
  // Sets the record of a data centre's current set to values.
  std::function<void(CVrkDataCenter&, Values)> setCurrent;
  // The record's archive through its CVrkDefault operation: a record set to
  // values is stored; bytes are loaded into a record preset to other values
  // (seed 99, the in-memory field 4242), and its mismatches against
  // expected (the version-1 slots against kept when the stream is of
  // version 0), with the bytes left over, are returned.
  std::function<Bytes(Values)> store;
  std::function<std::string(const Bytes&, Values expected, bool versionZero)> load;
};

const std::vector<RecordCase>& AllRecordCases();  // in file order
const RecordCase& RecordCaseNamed(const std::string& name);

// "default.vrkdef" as the factory tables make it.
Bytes FactoryDefaultsFile();

}  // namespace qztest
