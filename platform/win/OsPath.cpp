/*
 * Translates file names between the code page 949 form with '\' used inside the system and the
 * UTF-8 form with '/' the OS takes, and keeps the host's path settings. ToOsPath maps a drive
 * letter through the root from SetDriveRoot, which has to be set before such a path can name a
 * file. The settings share one mutex and are handed out as copies.
 */
#include "platform/win/OsPath.h"

#include <unistd.h>

#include <mutex>
#include <vector>

#include "platform/win/CodePage.h"

namespace {

struct PathSettings {
  std::mutex lock;
  std::string driveRoot;
  std::string modulePath;
  std::string fontsFolder;
};

PathSettings& Settings() {
  static PathSettings settings;
  return settings;
}

bool HasDriveLetter(const std::string& p) {
  return p.size() >= 2 && p[1] == ':' &&
         ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

}  // namespace

namespace qz {

std::string ToOsPath(LPCTSTR path) {
  if (path == nullptr) return std::string();
  std::string p(path);
  if (HasDriveLetter(p)) {
    std::string root;
    {
      PathSettings& s = Settings();
      std::lock_guard<std::mutex> guard(s.lock);
      root = s.driveRoot;
    }
    if (root.empty()) return std::string();
    // With the root "/data", "C:\x" becomes "/data/x"; "C:x" gets the slash added and ends up the
    // same, since no current folder per drive is kept.
    std::string rest = p.substr(2);
    if (!rest.empty() && rest[0] != '\\' && rest[0] != '/') rest.insert(0, "/");
    p = Utf8ToCp949(root) + rest;  // converted back below with the rest
  }
  // Swap separators byte by byte outside double-byte characters: 0x5C can be a trail byte.
  for (size_t i = 0; i < p.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (IsCp949LeadByte(c) && i + 1 < p.size()) {
      ++i;
      continue;
    }
    if (c == '\\') p[i] = '/';
  }
  return Cp949ToUtf8(p);
}

std::string FromOsPath(const std::string& osPath) {
  std::string p = Utf8ToCp949(osPath);
  // '/' is 0x2F, below the trail bytes of code page 949, so a plain byte swap cannot split a
  // character here.
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  return p;
}

void SetDriveRoot(const std::string& osFolder) {
  PathSettings& s = Settings();
  std::lock_guard<std::mutex> guard(s.lock);
  s.driveRoot = osFolder;
  while (s.driveRoot.size() > 1 && s.driveRoot.back() == '/') s.driveRoot.pop_back();
}

std::string ModulePath() {
  PathSettings& s = Settings();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    // An empty override means none, so setting it to empty brings back the executable's own path.
    if (!s.modulePath.empty()) return s.modulePath;
  }
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  // readlink writes no terminator; its count n gives the length.
  return FromOsPath(std::string(buf.data(), static_cast<size_t>(n)));
}

void SetModulePath(const std::string& systemPath) {
  PathSettings& s = Settings();
  std::lock_guard<std::mutex> guard(s.lock);
  s.modulePath = systemPath;
}

std::string FontsFolder() {
  PathSettings& s = Settings();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.fontsFolder;
}

void SetFontsFolder(const std::string& systemPath) {
  PathSettings& s = Settings();
  std::lock_guard<std::mutex> guard(s.lock);
  s.fontsFolder = systemPath;
}

}  // namespace qz
