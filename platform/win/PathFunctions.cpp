/*
 * Takes paths apart at their separators and joins, shortens or tests them. Separators finds the
 * split points without mistaking the second byte of a double-byte character for one, and
 * RootLength tells how much of the front must stay. The two functions that change a buffer work on
 * copies and write at the end, so a failure leaves it untouched. PathFileExistsA alone asks the
 * file system, by way of ToOsPath.
 */
#include "platform/win/PathFunctions.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(const std::string& p) {
  return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// Positions of the separators, skipping the trail bytes of double-byte characters.
std::vector<size_t> Separators(const std::string& p) {
  std::vector<size_t> at;
  for (size_t i = 0; i < p.size(); ++i) {
    // A lead byte with nothing after it is no pair and is checked as a single byte, which keeps i
    // within the string.
    if (qz::IsCp949LeadByte(static_cast<unsigned char>(p[i])) && i + 1 < p.size()) {
      ++i;
    } else if (IsSeparator(p[i])) {
      at.push_back(i);
    }
  }
  return at;
}

// The root part that ".." never climbs above: "C:\", "C:", "\\" or "\".
size_t RootLength(const std::string& p) {
  if (HasDrive(p)) return (p.size() > 2 && IsSeparator(p[2])) ? 3 : 2;
  if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) return 2;
  if (!p.empty() && IsSeparator(p[0])) return 1;
  return 0;
}

// Resolves "." and ".." elements; a path without them is returned as it is.
std::string Canonical(const std::string& p) {
  size_t root = RootLength(p);
  std::vector<std::string> parts;
  std::vector<size_t> seps = Separators(p);
  size_t start = root;
  bool dots = false;
  auto take = [&](size_t end) {
    // Empty elements are dropped, so doubled separators collapse, but just in a path that gets
    // rebuilt; without dots p comes back unchanged.
    if (end > start) {
      std::string part = p.substr(start, end - start);
      if (part == "." || part == "..") dots = true;
      parts.push_back(part);
    }
  };
  for (size_t s : seps) {
    if (s < root) continue;
    take(s);
    start = s + 1;
  }
  take(p.size());
  if (!dots) return p;
  std::vector<std::string> kept;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      // "C:\a\..\..\b" has root 3: the first ".." removes "a", the second is dropped, and "C:\b"
      // is left. The relative "a\..\..\b" gives "..\b"; a ".." once kept is not removed by a later
      // one.
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (root == 0) {
        kept.push_back(part);  // a relative path keeps what it cannot resolve
      }
      continue;
    }
    kept.push_back(part);
  }
  std::string out = p.substr(0, root);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += '\\';
    out += kept[i];
  }
  bool trailing = !p.empty() && IsSeparator(p.back()) && !seps.empty() && seps.back() == p.size() - 1;
  if (trailing && !kept.empty()) out += '\\';
  return out;
}

}  // namespace

BOOL PathRemoveFileSpecA(LPSTR path) {
  if (path == nullptr) return FALSE;
  std::string p(path);
  if (p.empty() || p.size() >= MAX_PATH) return FALSE;
  std::vector<size_t> seps = Separators(p);
  size_t root = RootLength(p);
  size_t cut;
  if (seps.empty() || seps.back() < root) {
    if (p.size() <= root) return FALSE;  // "\", "C:\", "C:"
    cut = root;                          // "a" -> "", "C:a" -> "C:", "\a" -> "\"
  } else {
    // "C:\a\b" has root 3 and its last separator at 4, so it is cut to "C:\a".
    cut = seps.back();
  }
  if (cut < root) cut = root;
  if (cut >= p.size()) return FALSE;
  path[cut] = '\0';
  return TRUE;
}

BOOL PathAppendA(LPSTR path, LPCSTR more) {
  if (path == nullptr || more == nullptr) return FALSE;
  std::string base(path);
  std::string add(more);
  if (base.size() >= MAX_PATH) return FALSE;
  std::string joined;
  if (HasDrive(add)) {
    joined = add;
  } else {
    size_t skip = 0;
    while (skip < add.size() && IsSeparator(add[skip])) ++skip;
    add.erase(0, skip);
    joined = base;
    bool endsWithSeparator = !base.empty() && IsSeparator(base.back()) && !Separators(base).empty() &&
                             Separators(base).back() == base.size() - 1;
    if (!add.empty()) {
      if (!joined.empty() && !endsWithSeparator) joined += '\\';
      joined += add;
    }
  }
  // "C:\a" with "\..\b" is joined to "C:\a\..\b" and resolved to "C:\b". This runs for an empty
  // more too, so dots already in path are resolved as well.
  std::string result = Canonical(joined);
  if (result.size() >= MAX_PATH) return FALSE;
  std::memcpy(path, result.c_str(), result.size() + 1);
  return TRUE;
}

BOOL PathIsRelativeA(LPCSTR path) {
  if (path == nullptr) return TRUE;
  const std::string p(path);
  return HasDrive(p) || (!p.empty() && IsSeparator(p[0])) ? FALSE : TRUE;
}

BOOL PathFileExistsA(LPCSTR path) {
  if (path == nullptr || *path == '\0' || std::strlen(path) >= MAX_PATH) return FALSE;
  // Empty for a drive-letter path while no drive root is set; the answer is then FALSE.
  std::string os = qz::ToOsPath(path);
  struct stat st;
  return !os.empty() && stat(os.c_str(), &st) == 0 ? TRUE : FALSE;
}

namespace qz {

bool PathHasParentElement(LPCSTR path) {
  if (path == nullptr) return false;
  const std::string p(path);
  size_t start = 0;
  std::vector<size_t> ends = Separators(p);
  // The end of the string closes the last element. After a trailing separator start equals the
  // size, which compare still accepts as an empty element.
  ends.push_back(p.size());
  for (size_t end : ends) {
    if (p.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace qz
