// A checker of the STAAD files the writer produces, of the tests' own: it
// reads the bytes without the exchange class, reports every breach of the
// layout (line ends, widths, block order) and returns what the blocks hold
// as plain structures, number lists expanded.
#pragma once

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qztest {

// ParseStaddExport reads an exported file in three layers. StaddPhysicalLines cuts the bytes at CR
// LF, StaddLogicalLines checks the widths and joins the continuations, and the main loop then
// follows the blocks and sorts each logical line into these structures. The block a line belongs
// to is remembered from the last header, so lines must be handled in file order. The three layers
// share one errors list and carry on after a breach, so a test should check that errors is empty
// as well as the contents.
struct StaddWritten {
  struct Joint {
    int number;
    double x, y, z;
  };
  struct Member {
    int number, start, end;
  };
  struct Group {
    std::string kind;  // "JOINT", "MEMBER" or "FLOOR"
    std::string name;
    std::vector<int> ids;
  };
  struct Fire {
    std::vector<int> ids;
    std::string type;
    double thickness, density;
  };
  std::vector<std::string> errors;
  std::vector<std::string> logical;  // the logical lines, continuations joined
  std::vector<Joint> joints;
  std::vector<Member> members;
  std::vector<Group> groups;
  std::vector<std::string> propertyHeaders;    // the codes of MEMBER PROPERTY lines
  std::map<int, std::string> properties;       // member -> its form ("TABLE ST W12X26", ...)
  std::map<int, double> beta;                  // member -> angle
  std::vector<std::pair<std::string, std::vector<int>>> materials;  // no ids: ALL
  std::map<int, std::string> supports;         // joint -> words
  std::map<int, std::string> startReleases;    // member -> "FX MZ"
  std::map<int, std::string> endReleases;
  std::vector<Fire> fire;
  std::vector<std::string> userTables;         // "1 W-SHAPES"
};

namespace staadgrammar {

inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Digits only: a sign or a decimal point makes it false, and Numbers stops its list at such a
// word.
inline bool IsNumber(const std::string& w) {
  if (w.empty()) return false;
  for (char c : w)
    if (c < '0' || c > '9') return false;
  return true;
}

// The numbers at the front of the words ("a TO b" ranges, plain numbers);
// at is left on the first word after them.
inline std::vector<int> Numbers(const std::vector<std::string>& w, size_t& at) {
  std::vector<int> out;
  while (at < w.size() && IsNumber(w[at])) {
    const int first = std::atoi(w[at].c_str());
    // "1 TO 3 7 FIXED" gives 1, 2, 3, 7 and leaves at on FIXED. A "TO" with no number after it is
    // not a range: the first number is taken alone and at stays on "TO". A range that runs
    // downwards adds nothing.
    if (at + 2 < w.size() && w[at + 1] == "TO" && IsNumber(w[at + 2])) {
      const int last = std::atoi(w[at + 2].c_str());
      for (int n = first; n <= last; ++n) out.push_back(n);
      at += 3;
    } else {
      out.push_back(first);
      at += 1;
    }
  }
  return out;
}

// Words are joined with one blank whatever the spacing in the file, so tests can compare the
// result with a plain text. It is empty when at is past the last word.
inline std::string JoinFrom(const std::vector<std::string>& w, size_t at) {
  std::string out;
  for (size_t i = at; i < w.size(); ++i) out += (i > at ? " " : "") + w[i];
  return out;
}

inline bool Starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The words of each non-empty "; "-separated item of a packed line.
inline std::vector<std::vector<std::string>> PackedItems(const std::string& line) {
  std::vector<std::vector<std::string>> items;
  size_t from = 0;
  while (from < line.size()) {
    const size_t semi = line.find(';', from);
    // "1 0 0 0; 2 5 0 0; " gives two items of four words: the blank after the last semicolon has
    // no words and is dropped. Without any semicolon the whole line is one item.
    std::vector<std::string> f = Words(line.substr(from, semi - from));
    if (!f.empty()) items.push_back(std::move(f));
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  return items;
}

}  // namespace staadgrammar

// Lines of the bytes split at CR LF, with an error for a bare CR or LF or
// a last line without its end.
inline std::vector<std::string> StaddPhysicalLines(const std::string& bytes, std::vector<std::string>& errors) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    // Only the pair ends a line, so a CR or LF standing alone stays inside the line and is found
    // by the test below. "A\r\r\n" gives "A\r", which is reported.
    const size_t end = bytes.find("\r\n", at);
    const std::string line = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.find_first_of("\r\n") != std::string::npos) errors.push_back("bare CR or LF in: " + line);
    if (end == std::string::npos) {
      errors.push_back("last line without CR LF: " + line);
      // The unfinished line is kept as well, so its contents are still parsed.
      lines.push_back(line);
      break;
    }
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

// Line ends and widths of any file in the writer's grammar: wrapped lines
// at most 79 characters; continuations end in " -".
inline std::vector<std::string> StaddLogicalLines(const std::string& bytes, std::vector<std::string>& errors,
                                                  bool packedBlocks = false) {
  using namespace staadgrammar;
  std::vector<std::string> logical;
  std::string current;
  bool continuing = false;
  bool packed = false;
  for (const std::string& line : StaddPhysicalLines(bytes, errors)) {
    // Packed lines run from a joint or member header to the next line that
    // starts with a letter.
    bool header = false;
    // The packed state changes only at the start of a logical line, so a continued line that
    // happens to begin with a letter cannot end it. Comment and empty lines leave it as it is.
    if (!continuing && packedBlocks) {
      if (line == "JOINT COORDINATES" || line == "MEMBER INCIDENCES") {
        packed = true;
        header = true;
      } else if (!line.empty() && line[0] >= 'A' && line[0] <= 'Z') {
        packed = false;
      }
    }
    // A '*' opens a comment only at the start of a logical line. Comments are free of the width
    // limits, and a '-' at their end does not continue them.
    const bool comment = !continuing && !line.empty() && line[0] == '*';
    const bool dataOfPacked = packed && !header && !comment && !line.empty();
    if (dataOfPacked) {
      if (line.size() > 78) errors.push_back("packed line longer than 78: " + line);
      // The blank after the last semicolon is part of the layout, so a line ending in ";" alone is
      // reported.
      if (line.size() < 2 || line.substr(line.size() - 2) != "; ") errors.push_back("packed line without \"; \": " + line);
    } else if (!comment && line.size() > 79) {
      errors.push_back("line longer than 79: " + line);
    }
    if (!comment && !line.empty() && line.back() == '-') {
      if (line.size() < 2 || line[line.size() - 2] != ' ') errors.push_back("continuation without a blank: " + line);
      // Only the '-' is removed. The blank before it stays and parts the words: "1 TO 5 -"
      // followed by "7 FIXED" becomes "1 TO 5 7 FIXED".
      current += line.substr(0, line.size() - 1);
      continuing = true;
      continue;
    }
    current += line;
    logical.push_back(current);
    current.clear();
    continuing = false;
  }
  // The text collected so far is not returned as a logical line in this case, only reported.
  if (continuing) errors.push_back("file ends inside a continuation");
  return logical;
}

// The whole check of an exported file.
inline StaddWritten ParseStaddExport(const std::string& bytes) {
  using namespace staadgrammar;
  StaddWritten out;
  out.logical = StaddLogicalLines(bytes, out.errors, true);

  // Block order: each logical line that opens a block has a rank; ranks
  // never go down, and every block that is always written is there.
  static const char* const kBlocks[] = {
      "STAAD SPACE", "START JOB INFORMATION", "UNIT", "JOINT COORDINATES", "************",
      "MEMBER INCIDENCES", "START GROUP DEFINITION", "DEFINE MATERIAL START", "START USER TABLE",
      "MEMBER PROPERTY", "CONSTANTS", "BETA", "MATERIAL", "SUPPORTS", "MEMBER RELEASE",
      "MEMBER FIREPROOFING", "FINISH"};
  const int kCount = static_cast<int>(sizeof(kBlocks) / sizeof(kBlocks[0]));
  // Gives the index in kBlocks of the first name the line begins with, or -1. Matching the
  // beginning lets headers carry data, as in "BETA 90 MEMB 1 TO 3".
  auto rankOf = [&](const std::string& line) {
    for (int r = 0; r < kCount; ++r)
      if (Starts(line, kBlocks[r])) return r;
    return -1;
  };
  int rank = -1;
  std::vector<bool> seen(static_cast<size_t>(kCount), false);
  std::string block;
  std::string groupKind;
  bool inGroups = false;
  bool inMaterialDefine = false;
  bool inUserTable = false;
  for (const std::string& line : out.logical) {
    // Inside these three definitions header names are not looked for, because their lines may
    // begin with the same words: a group named UNIT1 would otherwise be taken for the UNIT block.
    const int r = inGroups || inMaterialDefine || inUserTable ? -1 : rankOf(line);
    if (r >= 0) {
      // An equal rank is allowed, since BETA, MATERIAL and MEMBER PROPERTY lines may repeat. After
      // an error the rank is set to the misplaced block, so the blocks after it are compared with
      // that one.
      if (r < rank) out.errors.push_back("block out of order: " + line);
      rank = r;
      seen[static_cast<size_t>(r)] = true;
      block = kBlocks[r];
    }
    // This comes after the ranking, so the line of twelve asterisks still counts as a block of its
    // own. Other comments have no rank and leave the current block open.
    if (!line.empty() && line[0] == '*') continue;  // the change log
    const std::vector<std::string> w = Words(line);
    size_t at = 0;
    if (block == "START GROUP DEFINITION") {
      if (line == "START GROUP DEFINITION") { inGroups = true; continue; }
      if (line == "END GROUP DEFINITION") { inGroups = false; continue; }
      // The kind holds for the group lines that follow, until the next kind line.
      if (line == "JOINT" || line == "MEMBER" || line == "FLOOR") { groupKind = line; continue; }
      if (w.empty()) continue;
      // Word 0 is the group's name and its numbers start at word 1. Numbers moves at forward, so
      // anything but the end of the line afterwards means there was a word that is no number.
      at = 1;
      out.groups.push_back({groupKind, w[0], Numbers(w, at)});
      if (at != w.size()) out.errors.push_back("group line with more than numbers: " + line);
    } else if (block == "START JOB INFORMATION" || block == "************") {
      continue;
    } else if (block == "DEFINE MATERIAL START") {
      // The header line itself turns the flag on and the END line turns it off. The material
      // values in between are not checked.
      inMaterialDefine = line != "END DEFINE MATERIAL";
    } else if (block == "START USER TABLE") {
      inUserTable = line != "END";
      if (Starts(line, "TABLE ")) out.userTables.push_back(line.substr(6));
    } else if (r >= 0 && block != "MEMBER PROPERTY" && block != "BETA" && block != "MATERIAL") {
      continue;  // a header line
    } else if (block == "JOINT COORDINATES") {
      for (const std::vector<std::string>& f : PackedItems(line)) {
        if (f.size() == 4) {
          out.joints.push_back({std::atoi(f[0].c_str()), std::atof(f[1].c_str()), std::atof(f[2].c_str()),
                                std::atof(f[3].c_str())});
        } else {
          out.errors.push_back("joint item without four fields: " + line);
        }
      }
    } else if (block == "MEMBER INCIDENCES") {
      for (const std::vector<std::string>& f : PackedItems(line)) {
        if (f.size() == 3) {
          out.members.push_back({std::atoi(f[0].c_str()), std::atoi(f[1].c_str()), std::atoi(f[2].c_str())});
        } else {
          out.errors.push_back("member item without three fields: " + line);
        }
      }
    } else if (block == "MEMBER PROPERTY") {
      if (r >= 0) {
        // "MEMBER PROPERTY " is 16 characters long, so "MEMBER PROPERTY AMERICAN" keeps
        // "AMERICAN". A header without a code is kept as an empty text, so the count of headers
        // stays right.
        out.propertyHeaders.push_back(line.size() > 16 ? line.substr(16) : "");
        continue;
      }
      const std::vector<int> ids = Numbers(w, at);
      for (int id : ids) {
        if (out.properties.count(id) != 0) out.errors.push_back("member with two properties: " + line);
        // The form is whatever follows the numbers: "1 TO 3 TABLE ST W12X26" stores "TABLE ST
        // W12X26" for members 1, 2 and 3.
        out.properties[id] = JoinFrom(w, at);
      }
    } else if (block == "BETA") {
      if (w.size() < 3 || w[2] != "MEMB") out.errors.push_back("beta line without MEMB: " + line);
      // In "BETA 90 MEMB 1 TO 3" word 1 is the angle and the members start at word 3. On a shorter
      // line Numbers finds nothing to read.
      at = 3;
      for (int id : Numbers(w, at)) {
        if (out.beta.count(id) != 0) out.errors.push_back("member with two beta angles: " + line);
        out.beta[id] = std::atof(w[1].c_str());
      }
    } else if (block == "MATERIAL") {
      if (w.size() == 3 && w[2] == "ALL") {
        out.materials.push_back({w[1], {}});
      } else if (w.size() >= 3 && w[2] == "MEMB") {
        at = 3;
        out.materials.push_back({w[1], Numbers(w, at)});
      } else if (!line.empty()) {
        out.errors.push_back("material line: " + line);
      }
    } else if (block == "SUPPORTS") {
      const std::vector<int> ids = Numbers(w, at);
      for (int id : ids) out.supports[id] = JoinFrom(w, at);
    } else if (block == "MEMBER RELEASE") {
      const std::vector<int> ids = Numbers(w, at);
      if (at >= w.size() || (w[at] != "START" && w[at] != "END")) {
        out.errors.push_back("release line: " + line);
        continue;
      }
      // The two ends have separate maps, so a member may be released at both, but only once at
      // each. "3 5 START FX MZ" stores "FX MZ" for members 3 and 5 at the start.
      auto& into = w[at] == "START" ? out.startReleases : out.endReleases;
      for (int id : ids) {
        if (into.count(id) != 0) out.errors.push_back("member released twice: " + line);
        into[id] = JoinFrom(w, at + 1);
      }
    } else if (block == "MEMBER FIREPROOFING") {
      StaddWritten::Fire f{Numbers(w, at), "", 0.0, 0.0};
      // Numbers has already moved at past the members, so the fixed words are found relative to
      // it. The first test keeps w[at + 5], the density, inside the line. A line of another form
      // is reported and not stored.
      if (at + 5 < w.size() && w[at] == "FIRE" && w[at + 2] == "THICK" && w[at + 4] == "DENSITY") {
        f.type = w[at + 1];
        f.thickness = std::atof(w[at + 3].c_str());
        f.density = std::atof(w[at + 5].c_str());
        out.fire.push_back(f);
      } else {
        out.errors.push_back("fire-proofing line: " + line);
      }
    } else if (!line.empty()) {
      out.errors.push_back("line outside any block: " + line);
    }
  }
  // The blocks left out of this list may be absent, such as START USER TABLE or BETA. A name added
  // here must also stand in kBlocks, because rankOf gives -1 for an unknown one and that would
  // index outside seen.
  for (const char* always : {"STAAD SPACE", "START JOB INFORMATION", "UNIT", "JOINT COORDINATES",
                             "MEMBER INCIDENCES", "START GROUP DEFINITION", "DEFINE MATERIAL START", "CONSTANTS",
                             "SUPPORTS", "MEMBER RELEASE", "MEMBER FIREPROOFING", "FINISH"})
    if (!seen[static_cast<size_t>(rankOf(always))]) out.errors.push_back(std::string("block missing: ") + always);
  return out;
}

}  // namespace qztest
