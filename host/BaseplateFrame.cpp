/*
 * Turns the text of a frame file into checked records for the base-plate run. ReadFrame takes the
 * file line by line, cuts comments, splits the rest into words and picks a branch by the first
 * word. Number and Integer convert whole words, and ReadStiffenerField checks a single field=value
 * against a table of names and bounds. The first bad line ends the reading with its path, line
 * number and reason. Member names are collected on the way, so a base record can refer only to
 * members above it.
 */
#include "host/BaseplateFrame.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace qzhost {

namespace {

// The whole text must be one finite number. Without the empty check, "" would leave end on the
// terminator and pass as 0; "6.0m" stops at the m and fails. strtod also accepts "inf" and "nan",
// which isfinite turns away.
bool Number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end != nullptr && *end == '\0' && std::isfinite(value);
}

// The range is tested on the long, before the cast, so narrowing to int cannot change the value.
// Text such as "3.5" fails because strtol stops at the point.
bool Integer(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0' || v < -1000000 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

// The stiffener fields a frame line may set, by kind; a thickness must be
// above 0 and the side gap at least 0.
struct FieldRule {
  const char* name;
  StiffenerField::Kind kind;
  // Consulted for kLength only: a flag must be 0 or 1 whatever stands here, and runs have their
  // own limits in ReadStiffenerField.
  enum { any, positive, notNegative } bound;
};

// Names are matched exactly, case included; a name without a row here is refused as unknown.
const FieldRule kStiffenerFields[] = {
    {"m_dGapStiffFlangeSide", StiffenerField::kLength, FieldRule::notNegative},
    {"m_dWidthStiffFlangeTop", StiffenerField::kLength, FieldRule::any},
    {"m_dHeightStiffFlangeEdge", StiffenerField::kLength, FieldRule::any},
    {"m_dHeightStiffFlange", StiffenerField::kLength, FieldRule::any},
    {"m_dThickStiffFlange", StiffenerField::kLength, FieldRule::positive},
    {"m_dWidthStiffFlangeSideTop", StiffenerField::kLength, FieldRule::any},
    {"m_dHeightStiffFlangeSideEdge", StiffenerField::kLength, FieldRule::any},
    {"m_dHeightStiffFlangeSide", StiffenerField::kLength, FieldRule::any},
    {"m_dThickStiffFlangeSide", StiffenerField::kLength, FieldRule::positive},
    {"m_dThickHStiff", StiffenerField::kLength, FieldRule::positive},
    {"m_dLevelHStiff", StiffenerField::kLength, FieldRule::any},
    {"m_bStiffFlange", StiffenerField::kFlag, FieldRule::any},
    {"m_bStiffFlangeSide", StiffenerField::kFlag, FieldRule::any},
    {"m_bHStiff", StiffenerField::kFlag, FieldRule::any},
    {"m_arrOffsetStiffFlange", StiffenerField::kRuns, FieldRule::any},
};

// One field=value of a stiffeners line into field; the reason it cannot be
// read, or empty.
std::string ReadStiffenerField(const std::string& name, const std::string& value, StiffenerField& field) {
  const FieldRule* rule = nullptr;
  for (const FieldRule& r : kStiffenerFields) {
    if (name == r.name) rule = &r;
  }
  if (rule == nullptr) return "unknown stiffener field " + name;
  field.name = name;
  field.kind = rule->kind;
  // A long list of runs is named by its start.
  const std::string cannot =
      "cannot set " + name + " to " + (value.size() <= 40 ? value : value.substr(0, 40) + "...");
  if (rule->kind == StiffenerField::kFlag) {
    if (value != "0" && value != "1") return cannot + ": it takes 0 or 1";
    field.value = value == "1" ? 1 : 0;
    return std::string();
  }
  if (rule->kind == StiffenerField::kLength) {
    if (!Number(value, field.value)) return cannot + ": it takes a number";
    if (rule->bound == FieldRule::positive && !(field.value > 0)) return cannot + ": a thickness must be above 0";
    if (rule->bound == FieldRule::notNegative && field.value < 0) return cannot + ": a gap must be 0 or more";
    return std::string();
  }
  // Runs "count,spacing" separated by ';'.
  double total = 0;
  // Each pass takes the text from here to the next ';'. "2,0.1;3,0.2" gives the runs (2, 0.1) and
  // (3, 0.2), a total of 5. An empty value or a trailing ';' leaves a run without a comma and is
  // refused.
  size_t from = 0;
  for (;;) {
    const size_t semi = value.find(';', from);
    const std::string run = value.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
    const size_t comma = run.find(',');
    double count = 0;
    double spacing = 0;
    if (comma == std::string::npos || !Number(run.substr(0, comma), count) || !Number(run.substr(comma + 1), spacing))
      return cannot + ": it takes runs COUNT,SPACING separated by ';'";
    // Checked per run as well as in total: without the sign test, "90,1;-30,1;40,1" would add up
    // to exactly 100 and pass.
    if (count < 0 || count > kMaxFlangeStiffeners) return cannot + ": a run holds 0 to 100 stiffeners";
    if (spacing < 0) return cannot + ": a spacing must be 0 or more";
    total += count;
    if (total > kMaxFlangeStiffeners) return cannot + ": at most 100 stiffeners in all";
    // Runs are appended, so field must arrive fresh; ReadFrame declares a new one for every word.
    field.runs.emplace_back(count, spacing);
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  return std::string();
}

}  // namespace

// Records go into frame as their lines are accepted, so after a false return it still holds those
// above the bad line.
bool ReadFrame(const std::string& path, Frame& frame, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::set<std::string> names;
  std::string text;
  int line = 0;
  // Captures line by reference, so the message carries the line being read at the time of the
  // call. It returns false so that a branch can report and leave in one statement.
  auto fail = [&](const std::string& reason) {
    error = path + ":" + std::to_string(line) + ": " + reason;
    return false;
  };
  while (std::getline(in, text)) {
    // Counted before blank and comment lines are skipped, so reported numbers match those in an
    // editor.
    ++line;
    const size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::vector<std::string> f;
    // Splitting on white space also drops the carriage return of a file with Windows line ends.
    for (std::string w; words >> w;) f.push_back(w);
    if (f.empty()) continue;
    const std::string& record = f[0];
    if (record == "holes") {
      if (f.size() != 2 || (f[1] != "on" && f[1] != "off")) return fail("holes takes on or off");
      frame.holes = f[1] == "on";
    } else if (record == "member") {
      FrameMember m;
      m.line = line;
      // Ten words are the record name, three texts and six coordinates; "beta DEG" makes twelve.
      if (f.size() != 10 && f.size() != 12) return fail("member takes NAME CLASS SECTION x1 y1 z1 x2 y2 z2 [beta DEG]");
      m.name = f[1];
      m.kind = f[2];
      m.section = f[3];
      if (m.kind != "COLUMN" && m.kind != "BEAM" && m.kind != "POST") return fail("unknown member class " + m.kind);
      for (int i = 0; i < 3; ++i) {
        // Words 4 to 6 are the first end and 7 to 9 the second.
        if (!Number(f[4 + i], m.a[i]) || !Number(f[7 + i], m.b[i])) return fail("a coordinate is no number");
      }
      if (f.size() == 12 && (f[10] != "beta" || !Number(f[11], m.beta))) return fail("expected beta DEG");
      if (m.a[0] == m.b[0] && m.a[1] == m.b[1] && m.a[2] == m.b[2])
        return fail("member " + m.name + " has no length: its two ends are one point");
      // The insert both tests for a duplicate and makes the name known to later base lines.
      if (!names.insert(m.name).second) return fail("member " + m.name + " is named twice");
      frame.members.push_back(m);
    } else if (record == "weld") {
      FrameWeld w;
      w.line = line;
      if (f.size() != 6) return fail("weld takes PART1 PART2 W G I");
      w.part1 = f[1];
      w.part2 = f[2];
      if (!Integer(f[3], w.weld) || !Integer(f[4], w.groove) || !Integer(f[5], w.install))
        return fail("a weld type index is no integer");
      frame.welds.push_back(w);
    } else if (record == "base") {
      FrameBase b;
      b.line = line;
      // The size test comes first because f[1] exists only when it passes; it also ensures at
      // least one member name.
      if (f.size() < 3 || !Integer(f[1], b.kind)) return fail("base takes KIND MEMBER [MEMBER]");
      if (b.kind != 23 && b.kind != 74 && b.kind != 43) return fail("unknown base-plate kind " + f[1]);
      b.members.assign(f.begin() + 2, f.end());
      if (b.members.size() != (b.kind == 43 ? 2u : 1u))
        return fail(b.kind == 43 ? "kind 43 takes a beam and a post" : "this kind takes one column");
      for (const std::string& name : b.members) {
        if (names.count(name) == 0) return fail("no member " + name + " above this line");
      }
      frame.bases.push_back(b);
    } else if (record == "stiffeners") {
      FrameStiffeners s;
      s.line = line;
      if (f.size() < 3) return fail("stiffeners takes MEMBER field=value ...");
      s.member = f[1];
      for (size_t i = 2; i < f.size(); ++i) {
        // Splits at the first '=', so a further one stays in the value and fails there.
        const size_t eq = f[i].find('=');
        if (eq == std::string::npos || eq == 0) return fail("expected field=value, not " + f[i]);
        StiffenerField field;
        const std::string reason = ReadStiffenerField(f[i].substr(0, eq), f[i].substr(eq + 1), field);
        if (!reason.empty()) return fail(reason);
        s.fields.push_back(std::move(field));
      }
      frame.stiffeners.push_back(s);
    } else {
      return fail("unknown record " + record);
    }
  }
  // A folder reads as a file without lines.
  if (frame.members.empty()) {
    error = path + ": the frame holds no members";
    return false;
  }
  return true;
}

}  // namespace qzhost
