#include "platform/win/GdiObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"

namespace {

struct GdiTable {
  std::mutex lock;
  std::unordered_map<std::uintptr_t, LOGFONTA> fonts;
  std::uintptr_t next = 0x0A000010;  // never reused, apart from kernel handles
};

GdiTable& Table() {
  static GdiTable* table = new GdiTable;  // usable from static destructors
  return *table;
}

std::uintptr_t Key(HGDIOBJ object) { return reinterpret_cast<std::uintptr_t>(object); }

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
  if (logFont == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  GdiTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  std::uintptr_t key = t.next;
  t.next += 4;
  LOGFONTA& kept = t.fonts[key];
  kept = *logFont;
  kept.lfFaceName[LF_FACESIZE - 1] = '\0';
  return reinterpret_cast<HFONT>(key);
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.fonts.erase(Key(object)) > 0 ? TRUE : FALSE;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  GdiTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.fonts.find(Key(object));
  if (it == t.fonts.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (buffer == nullptr) return static_cast<int>(sizeof(LOGFONTA));
  int count = std::max(0, std::min(size, static_cast<int>(sizeof(LOGFONTA))));
  std::memcpy(buffer, &it->second, static_cast<size_t>(count));
  return count;
}

DWORD GetObjectType(HGDIOBJ object) {
  GdiTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.fonts.count(Key(object)) > 0 ? OBJ_FONT : 0;
}
