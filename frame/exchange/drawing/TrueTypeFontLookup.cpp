#include "frame/exchange/drawing/TrueTypeFontLookup.h"

#include <cstdio>
#include <vector>

#include "platform/win/CRuntime.h"
#include "platform/win/FindFile.h"
#include "platform/win/OsPath.h"
#include "platform/win/PathFunctions.h"
#include "platform/win/Registry.h"
#include "platform/win/WinConst.h"

namespace {

// The font tables' key: "Windows%ls" names the NT family of the system.
std::string FontTableKey(const char* table) {
  char key[128];
  std::snprintf(key, sizeof key, "Software\\Microsoft\\Windows%s\\CurrentVersion\\%s", " NT", table);
  return key;
}

// The text of a REG_SZ value up to its terminator; empty when it is missing or of another type.
std::string TextOf(DWORD type, const std::vector<BYTE>& data, DWORD size) {
  if (type != REG_SZ) return std::string();
  std::string text(reinterpret_cast<const char*>(data.data()), size);
  return text.substr(0, text.find('\0'));
}

std::string QueryText(HKEY key, const std::string& name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::string();
  std::vector<BYTE> data(size + 1);
  if (RegQueryValueEx(key, name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return std::string();
  return TextOf(type, data, size);
}

struct Installed {
  std::vector<std::string> faces;
  bool bold = false;
  bool italic = false;
};

// Takes every occurrence of a style word out of text; true when there was one.
bool TakeWord(std::string* text, const std::string& word) {
  bool found = false;
  for (size_t at = text->find(word); at != std::string::npos; at = text->find(word, at)) {
    text->replace(at, word.size(), " ");
    found = true;
  }
  return found;
}

// The faces and style of a "Fonts\" value name; false when it is no TrueType entry.
bool ParseInstalled(const std::string& valueName, Installed* out) {
  static const std::string kMarker = " (TrueType)";
  if (valueName.size() <= kMarker.size() ||
      _mbsicmp(valueName.c_str() + valueName.size() - kMarker.size(), kMarker.c_str()) != 0) {
    return false;
  }
  // A blank after the last word, so that the style words match at the end too.
  std::string name = valueName.substr(0, valueName.size() - kMarker.size()) + " ";
  bool extraBold = TakeWord(&name, " Extra Bold ");
  bool xbd = TakeWord(&name, " XBd ");
  out->bold = TakeWord(&name, " Bold ") || extraBold || xbd;
  out->italic = TakeWord(&name, " Italic ");
  for (size_t start = 0;;) {
    size_t end = name.find(" & ", start);
    std::string face = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t b = face.find_first_not_of(' ');
    size_t e = face.find_last_not_of(' ');
    if (b != std::string::npos) out->faces.push_back(face.substr(b, e - b + 1));
    if (end == std::string::npos) break;
    start = end + 3;
  }
  return !out->faces.empty();
}

// The file of the best "Fonts\" entry for the face and style; empty when none has the face.
std::string FindInstalled(HKEY fonts, const std::string& face, bool bold, bool italic) {
  std::string best;
  int bestScore = 0;
  std::vector<char> name(256);
  std::vector<BYTE> data(512);
  for (DWORD i = 0;;) {
    DWORD nameSize = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size() - 1), type = 0;
    LONG rc = RegEnumValue(fonts, i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize);
    if (rc == ERROR_MORE_DATA) {
      if (nameSize >= name.size()) name.resize(nameSize + 1);
      if (dataSize >= data.size()) data.resize(dataSize + 1);
      continue;
    }
    if (rc != ERROR_SUCCESS) break;
    ++i;
    Installed entry;
    if (!ParseInstalled(std::string(name.data(), nameSize), &entry)) continue;
    bool sameFace = false;
    for (const std::string& f : entry.faces) sameFace = sameFace || _mbsicmp(f.c_str(), face.c_str()) == 0;
    if (!sameFace) continue;
    int score = (entry.bold == bold && entry.italic == italic) ? 3 : (!entry.bold && !entry.italic) ? 2 : 1;
    std::string file = TextOf(type, data, dataSize);
    if (score > bestScore && !file.empty()) {
      best = file;
      bestScore = score;
    }
  }
  return best;
}

// A bare file name goes into the fonts folder; one with a folder stays as it is.
std::string PlaceInFontsFolder(const std::string& file) {
  char drive[MAX_PATH] = {}, dir[MAX_PATH] = {};
  _splitpath(file.c_str(), drive, sizeof drive, dir, sizeof dir, nullptr, 0, nullptr, 0);
  if (drive[0] != '\0' || dir[0] != '\0') return file;
  const std::string folder = qz::FontsFolder();
  if (folder.empty() || folder.size() >= MAX_PATH) return std::string();
  char path[MAX_PATH] = {};
  folder.copy(path, folder.size());
  return PathAppend(path, file.c_str()) ? std::string(path) : std::string();
}

}  // namespace

namespace qz {

std::string FindTrueTypeFontFile(const std::string& faceName, bool bold, bool italic, int charset) {
  std::string face = faceName;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, FontTableKey("FontSubstitutes\\").c_str(), 0, KEY_READ, &key) ==
      ERROR_SUCCESS) {
    std::string substitute = QueryText(key, faceName + "," + std::to_string(charset));
    if (!substitute.empty()) face = substitute.substr(0, substitute.find(','));
    RegCloseKey(key);
  }
  std::string file;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, FontTableKey("Fonts\\").c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    file = FindInstalled(key, face, bold, italic);
    RegCloseKey(key);
  }
  return file.empty() ? std::string() : PlaceInFontsFolder(file);
}

}  // namespace qz
