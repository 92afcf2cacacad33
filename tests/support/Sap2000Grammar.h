// A checker of SAP2000 text input files of the tests' own, independent of
// the reader: it checks the line ends (CR LF, never CR CR LF or a lone CR),
// splits the file into blocks at header lines and parses the JOINT,
// RESTRAINT, FRAME SECTION and FRAME lines into plain structures by its own
// KEY=value rules. Every problem is one text in errors.
#pragma once

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qztest::sap {

// Parse cuts the bytes of a whole file into lines, then walks them once, and the last header line
// seen decides how each line is read. The detail helpers break a line into words and KEY=value
// pairs and turn texts into numbers. A failed check adds a text to errors and the walk goes on, so
// one bad line does not hide the next. A record with a bad field is still stored, so the
// structures mean little until errors has been looked at.
struct Joint {
  long long number = 0;
  double x = 0, y = 0, z = 0;
};
struct Restraint {
  long long number = 0;
  std::vector<std::string> dofs;
};
struct FrameSection {
  std::string name, material, shape;
  // A piece of T= that is no number is reported but still takes its place here, so the values
  // after it keep their index.
  std::vector<double> t;
};
// Only the keys found on the line are filled in: a line without NSEG or ANG leaves 0 here and adds
// no error.
struct Frame {
  long long number = 0, start = 0, end = 0;
  std::string section;
  long long segments = 0, angle = 0;
  std::vector<std::string> startReleases, endReleases;
};

struct Parsed {
  std::vector<std::string> errors;
  std::vector<std::string> blockOrder;                  // header lines in file order
  std::map<std::string, std::vector<std::string>> blocks;  // header -> its lines, empty ones included
  std::vector<Joint> joints;
  std::vector<Restraint> restraints;
  std::vector<FrameSection> sections;
  std::vector<Frame> frames;
};

namespace detail {

// Empty pieces are dropped, so a run of separators counts as one: "U1,,U3," split at ',' gives U1
// and U3. Empty text gives an empty list.
inline std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, sep))
    if (!piece.empty()) out.push_back(piece);
  return out;
}

// "KEY=value" words of a line after its first skip words.
inline std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<std::string>& words, size_t skip,
                                                              std::vector<std::string>& errors,
                                                              const std::string& line) {
  std::vector<std::pair<std::string, std::string>> out;
  for (size_t i = skip; i < words.size(); ++i) {
    // The first '=' divides the word, so a later one stays in the value. "T=" passes with an empty
    // value, while "=5" is an error because it has no key. A bad word is skipped and the rest of
    // the line is still read.
    const size_t eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0) {
      errors.push_back("not KEY=value: '" + words[i] + "' in '" + line + "'");
      continue;
    }
    out.emplace_back(words[i].substr(0, eq), words[i].substr(eq + 1));
  }
  return out;
}

// True only when strtoll uses up the whole text: "12" passes, while "12.5" stops at the point and
// fails with 12 left in value. Empty text must be refused first, because its end pointer would
// also stand on the closing 0 byte.
inline bool Integer(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return *end == '\0';
}

// The same whole-text rule as Integer, with strtod, so "1.5E-3" passes as well.
inline bool Real(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0';
}

inline bool IsDirection(const std::string& word) {
  static const char* const kWords[] = {"U1", "U2", "U3", "R1", "R2", "R3"};
  for (const char* w : kWords)
    if (word == w) return true;
  return false;
}

}  // namespace detail

inline Parsed Parse(const std::string& bytes) {
  using namespace detail;
  Parsed out;
  auto& errors = out.errors;
  // Empty input passes without an error. The size test must come first: for a single byte, size()
  // - 2 would wrap round and compare would throw.
  if (!bytes.empty() && (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0))
    errors.push_back("the file does not end with CR LF");
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    // Cutting at LF alone leaves the CR on the line, where it can be checked. "A\r\r\n" gives
    // "A\r\r": one CR is taken off as the line end and the other is reported as stray. A final LF
    // adds no extra empty line.
    const size_t lf = bytes.find('\n', at);
    std::string line = bytes.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
    at = lf == std::string::npos ? bytes.size() : lf + 1;
    if (line.empty() || line.back() != '\r') errors.push_back("a line without CR before LF: '" + line + "'");
    else line.pop_back();
    if (line.find('\r') != std::string::npos) errors.push_back("a stray CR in '" + line + "'");
    lines.push_back(line);
  }

  static const char* const kHeaders[] = {"SYSTEM", "JOINT", "RESTRAINT", "MATERIAL", "FRAME SECTION", "FRAME"};
  std::string block;
  for (const std::string& line : lines) {
    bool header = false;
    // The whole line must match, so "FRAME SECTION" is not taken for "FRAME".
    for (const char* h : kHeaders) header = header || line == h;
    if (header) {
      block = line;
      if (out.blocks.count(block) != 0) errors.push_back("block repeated: " + block);
      out.blockOrder.push_back(block);
      // Creates the entry even if no line follows, so that the closing check at the end also sees
      // a block with nothing in it. A repeated header keeps the earlier lines and adds to them.
      out.blocks[block];
      continue;
    }
    if (block.empty()) {
      errors.push_back("a line before the first header: '" + line + "'");
      continue;
    }
    out.blocks[block].push_back(line);
    if (line.empty()) continue;
    const std::vector<std::string> words = Split(line, ' ');
    if (block == "JOINT") {
      Joint j;
      if (!Integer(words[0], j.number)) errors.push_back("joint number: '" + line + "'");
      std::map<std::string, std::string> keys;
      // A repeated key overwrites the earlier one, so "X=1 X=2 Y=3" leaves two keys and fails the
      // count below. The count is tested before keys["X"] and the others, since those look-ups
      // insert missing keys.
      for (auto& [k, v] : Pairs(words, 1, errors, line)) keys[k] = v;
      if (keys.size() != 3 || !Real(keys["X"], j.x) || !Real(keys["Y"], j.y) || !Real(keys["Z"], j.z))
        errors.push_back("joint coordinates: '" + line + "'");
      out.joints.push_back(j);
    } else if (block == "RESTRAINT") {
      Restraint r;
      const auto pairs = Pairs(words, 0, errors, line);
      // The order is fixed: ADD=5 DOF=U1,U2 passes, DOF first does not. On failure dofs stays
      // empty, so the direction check below adds no second error.
      if (pairs.size() != 2 || pairs[0].first != "ADD" || !Integer(pairs[0].second, r.number) ||
          pairs[1].first != "DOF")
        errors.push_back("restraint: '" + line + "'");
      else r.dofs = Split(pairs[1].second, ',');
      for (const std::string& d : r.dofs)
        if (!IsDirection(d)) errors.push_back("restraint direction: '" + line + "'");
      out.restraints.push_back(r);
    } else if (block == "FRAME SECTION") {
      FrameSection s;
      for (auto& [k, v] : Pairs(words, 0, errors, line)) {
        if (k == "NAME") s.name = v;
        else if (k == "MAT") s.material = v;
        else if (k == "SH") s.shape = v;
        else if (k == "T") {
          for (const std::string& piece : Split(v, ',')) {
            double value = 0;
            if (!Real(piece, value)) errors.push_back("section value: '" + line + "'");
            s.t.push_back(value);
          }
        } else errors.push_back("section key " + k + ": '" + line + "'");
      }
      // A section gives both its shape and its values, or neither.
      if (s.shape.empty() != s.t.empty()) errors.push_back("SH= without T= or back: '" + line + "'");
      out.sections.push_back(s);
    } else if (block == "FRAME") {
      Frame f;
      if (!Integer(words[0], f.number)) errors.push_back("frame number: '" + line + "'");
      for (auto& [k, v] : Pairs(words, 1, errors, line)) {
        if (k == "J") {
          const auto ends = Split(v, ',');
          if (ends.size() != 2 || !Integer(ends[0], f.start) || !Integer(ends[1], f.end))
            errors.push_back("frame joints: '" + line + "'");
        } else if (k == "SEC") {
          f.section = v;
        } else if (k == "NSEG") {
          if (!Integer(v, f.segments)) errors.push_back("frame segments: '" + line + "'");
        } else if (k == "ANG") {
          if (!Integer(v, f.angle)) errors.push_back("frame angle: '" + line + "'");
        } else if (k == "IREL" || k == "JREL") {
          auto& list = k == "IREL" ? f.startReleases : f.endReleases;
          list = Split(v, ',');
          for (const std::string& d : list)
            if (!IsDirection(d)) errors.push_back("release direction: '" + line + "'");
        } else {
          errors.push_back("frame key " + k + ": '" + line + "'");
        }
      }
      out.frames.push_back(f);
    }
  }
  // The last line of each block must be empty, so the file itself has to end in CR LF CR LF: the
  // first pair ends the last data line, the second is the empty line.
  for (const auto& [name, body] : out.blocks)
    if (body.empty() || !body.back().empty()) errors.push_back("block not closed by an empty line: " + name);
  return out;
}

}  // namespace qztest::sap
