/*
 * Hands out cursor handles that are the addresses of records in one process-wide table. Registered
 * pictures and system cursors sit in separate maps, the latter filled on first request, beside the
 * current cursor; one lock guards all of it. Records are not changed or removed once complete, so
 * handles and picture pointers stay valid after the lock is released.
 */
#include "platform/win/Cursor.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Cursor {
  UINT id = 0;
  bool system = false;
  // Filled by RegisterCursorResource; empty for a system cursor.
  std::vector<unsigned char> bmp;
  POINT hotSpot{0, 0};
};

struct Cursors {
  std::mutex lock;
  std::map<UINT, std::unique_ptr<Cursor>> library;
  std::map<UINT, std::unique_ptr<Cursor>> system;
  HCURSOR current = nullptr;
};

Cursors& Table() {
  static Cursors* table = new Cursors;
  return *table;
}

HCURSOR HandleOf(Cursor* cursor) { return reinterpret_cast<HCURSOR>(cursor); }

bool IsSystemCursorId(UINT id) {
  switch (id) {
    case 32512: case 32513: case 32514: case 32515: case 32646: case 32648: case 32649: return true;
    default: return false;
  }
}

// A handle is valid when it is one of the table's cursors; found under the lock.
Cursor* FindLocked(Cursors& t, HCURSOR handle) {
  // The handle is compared with known addresses and not dereferenced, so a foreign one simply
  // gives null.
  if (handle == nullptr) return nullptr;
  for (auto* table : {&t.library, &t.system}) {
    for (auto& entry : *table) {
      if (HandleOf(entry.second.get()) == handle) return entry.second.get();
    }
  }
  return nullptr;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) {
  if (name == nullptr || !IS_INTRESOURCE(name)) return nullptr;
  UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  Cursors& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  // The library comes first: a picture registered under a system id such as 32512 is returned in
  // place of the system cursor.
  auto it = t.library.find(id);
  if (it != t.library.end()) return HandleOf(it->second.get());
  if (module != nullptr || !IsSystemCursorId(id)) return nullptr;
  // The slot is filled once, so later calls return the same handle.
  std::unique_ptr<Cursor>& slot = t.system[id];
  if (!slot) {
    slot = std::make_unique<Cursor>();
    slot->id = id;
    slot->system = true;
  }
  return HandleOf(slot.get());
}

HCURSOR SetCursor(HCURSOR cursor) {
  Cursors& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  HCURSOR previous = t.current;
  // Stored unchecked; CursorId later answers 0 for a handle that is not in the table.
  t.current = cursor;
  return previous;
}

HCURSOR GetCursor() {
  Cursors& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.current;
}

namespace qz {

BOOL RegisterCursorResource(UINT id, const void* bmp, size_t size, int hotX, int hotY) {
  const unsigned char* bytes = static_cast<const unsigned char*>(bmp);
  // The size is tested before the bytes, so the mark is read only from a long enough buffer.
  if (bytes == nullptr || size < 54 || bytes[0] != 'B' || bytes[1] != 'M') return FALSE;
  Cursors& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  // The first registration wins, which keeps handles and pointers already given out valid.
  if (t.library.count(id) != 0) return FALSE;
  auto cursor = std::make_unique<Cursor>();
  cursor->id = id;
  cursor->bmp.assign(bytes, bytes + size);
  cursor->hotSpot = POINT{hotX, hotY};
  t.library[id] = std::move(cursor);
  return TRUE;
}

UINT CursorId(HCURSOR cursor) {
  Cursors& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  Cursor* c = FindLocked(t, cursor);
  return c != nullptr ? c->id : 0;
}

BOOL GetCursorPicture(HCURSOR cursor, POINT* hotSpot, const void** bmp, size_t* size) {
  Cursors& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  Cursor* c = FindLocked(t, cursor);
  if (c == nullptr || c->system) return FALSE;
  if (hotSpot != nullptr) *hotSpot = c->hotSpot;
  // Points into the table's own copy; the caller must not free it.
  if (bmp != nullptr) *bmp = c->bmp.data();
  if (size != nullptr) *size = c->bmp.size();
  return TRUE;
}

}  // namespace qz
