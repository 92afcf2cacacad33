#include "host/BaseplateFrame.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace qzhost {

namespace {

bool Number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end != nullptr && *end == '\0' && std::isfinite(value);
}

bool Integer(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0' || v < -1000000 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

bool ReadFrame(const std::string& path, Frame& frame, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::set<std::string> names;
  std::string text;
  int line = 0;
  auto fail = [&](const std::string& reason) {
    error = path + ":" + std::to_string(line) + ": " + reason;
    return false;
  };
  while (std::getline(in, text)) {
    ++line;
    const size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::vector<std::string> f;
    for (std::string w; words >> w;) f.push_back(w);
    if (f.empty()) continue;
    const std::string& record = f[0];
    if (record == "holes") {
      if (f.size() != 2 || (f[1] != "on" && f[1] != "off")) return fail("holes takes on or off");
      frame.holes = f[1] == "on";
    } else if (record == "member") {
      FrameMember m;
      m.line = line;
      if (f.size() != 10 && f.size() != 12) return fail("member takes NAME CLASS SECTION x1 y1 z1 x2 y2 z2 [beta DEG]");
      m.name = f[1];
      m.kind = f[2];
      m.section = f[3];
      if (m.kind != "COLUMN" && m.kind != "BEAM" && m.kind != "POST") return fail("unknown member class " + m.kind);
      for (int i = 0; i < 3; ++i) {
        if (!Number(f[4 + i], m.a[i]) || !Number(f[7 + i], m.b[i])) return fail("a coordinate is no number");
      }
      if (f.size() == 12 && (f[10] != "beta" || !Number(f[11], m.beta))) return fail("expected beta DEG");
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
        const size_t eq = f[i].find('=');
        if (eq == std::string::npos || eq == 0) return fail("expected field=value, not " + f[i]);
        s.fields.emplace_back(f[i].substr(0, eq), f[i].substr(eq + 1));
      }
      frame.stiffeners.push_back(s);
    } else {
      return fail("unknown record " + record);
    }
  }
  return true;
}

}  // namespace qzhost
