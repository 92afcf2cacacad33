/*
 * Keeps dialog layouts in a table by id and turns a layout into child windows. Registering stores
 * a copy under the lock, finding hands out a pointer into the table, and CreateDialogControls
 * converts each item's dialog units with MapDialogRect before making the control.
 */
#include "platform/win/DialogTemplate.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/win/Controls.h"
#include "platform/win/WinConst.h"
#include "platform/win/Window.h"

namespace {

struct Templates {
  std::mutex lock;
  std::map<UINT, std::unique_ptr<qz::DialogTemplate>> byId;
};

Templates& Table() {
  // Made on first use, so entries registered during static initialisation find it whatever their
  // order, and never freed.
  static Templates* table = new Templates;
  return *table;
}

}  // namespace

namespace qz {

BOOL RegisterDialogTemplate(UINT id, const DialogTemplate& dialog) {
  Templates& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  if (t.byId.count(id) != 0) return FALSE;
  t.byId[id] = std::make_unique<DialogTemplate>(dialog);
  return TRUE;
}

BOOL UnregisterDialogTemplate(UINT id) {
  Templates& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.byId.erase(id) != 0 ? TRUE : FALSE;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
  Templates& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byId.find(id);
  // The pointer outlives the lock, so nobody may unregister the template while a caller still uses
  // it.
  return it == t.byId.end() ? nullptr : it->second.get();
}

BOOL CreateDialogControls(HWND dialog, const DialogTemplate& dialog_template) {
  for (const DialogItemTemplate& item : dialog_template.items) {
    RECT rect{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(dialog, &rect);
    DWORD style = item.style | (item.hidden ? 0u : static_cast<DWORD>(WS_VISIBLE));
    HWND control = CreateControlWindow(item.className.c_str(), item.text.c_str(), style, rect, dialog, item.id);
    // Controls made before the failure stay as children of the dialog.
    if (control == nullptr) return FALSE;
    for (const std::string& entry : item.items) SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  return TRUE;
}

}  // namespace qz

BOOL MapDialogRect(HWND, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  const int baseX = 8, baseY = 16;
  // Multiplying first loses nothing: 7 units give 7 * 8 / 4 = 14 pixels, while 7 / 4 * 8 would
  // give 8.
  rect->left = rect->left * baseX / 4;
  rect->right = rect->right * baseX / 4;
  rect->top = rect->top * baseY / 8;
  rect->bottom = rect->bottom * baseY / 8;
  return TRUE;
}
