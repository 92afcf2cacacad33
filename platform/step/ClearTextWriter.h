// Writes a design as an ISO 10303-21 exchange structure: the header, one
// DATA section with one instance a line, numbered from #1 in the design's
// order, entity names in upper case, complex instances in the external
// mapping (partial records in alphabetical order, each with the attributes
// its type declares). Instances of a type without a ISO 10303-21 form are left
// out: a reference to one is written $, and it is left out of an aggregate.
#pragma once

#include <map>
#include <string>
#include <vector>

class RoseDesign;

namespace step {

class Instance;
class Value;

class ClearTextWriter {
 public:
  explicit ClearTextWriter(RoseDesign& design) : m_design(design) {}

  // The text, with fileName and timeStamp in FILE_NAME. Gives each instance
  // written its number, and counts those not written by type.
  std::string Write(const std::string& fileName, const std::string& timeStamp,
                    std::map<std::string, int>& unwritten);

 private:
  // False for a reference to an instance that is not written.
  bool WriteValue(const Value& value, std::string& out) const;
  void WriteTop(const Value& value, std::string& out) const;
  void WriteRecord(const Instance& instance, std::string& out) const;
  void WriteParameters(const std::vector<Value>& values, std::string& out) const;

  RoseDesign& m_design;
  std::vector<unsigned> m_numbers;  // by ordinal; 0: not written
};

}  // namespace step
