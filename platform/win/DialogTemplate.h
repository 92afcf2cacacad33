// Dialog templates: the layout of a dialog resource as data, registered by id
// as the libraries register their bitmaps, and the controls made from one.
//
// Positions and sizes are in dialog units. The layer has no fonts, so it uses
// one fixed pair of base units for every template: 8 pixels across and 16
// down, which makes a dialog unit 2 pixels in both directions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

namespace qz {

struct DialogItemTemplate {
  std::string className;  // "Edit", "Button", "ComboBox" or "Static"
  int id = 0;
  std::string text;
  DWORD style = 0;        // WS_VISIBLE is added unless hidden is set
  int x = 0, y = 0, cx = 0, cy = 0;
  bool hidden = false;
  std::vector<std::string> items;  // a combo box's initial list
};

// A visible control of the class at (x, y) of size (cx, cy) in dialog units.
inline DialogItemTemplate MakeDialogItem(const char* className, int id, const char* text, DWORD style, int x, int y,
                                         int cx, int cy, std::vector<std::string> entries = {}) {
  return {className, id, text, style, x, y, cx, cy, false, std::move(entries)};
}

struct DialogTemplate {
  std::string caption;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string font;
  int pointSize = 0;
  std::vector<DialogItemTemplate> items;
};

// Registers a copy under id; FALSE when the id is taken.
BOOL RegisterDialogTemplate(UINT id, const DialogTemplate& dialog);
BOOL UnregisterDialogTemplate(UINT id);
// The registered template, or null; stays valid until it is unregistered.
const DialogTemplate* FindDialogTemplate(UINT id);

// Registers at static initialisation, for the resource tables of libraries.
struct DialogTemplateEntry {
  DialogTemplateEntry(UINT id, const DialogTemplate& dialog) { RegisterDialogTemplate(id, dialog); }
};

// Makes the template's controls as children of the dialog window, in template
// order; FALSE when one cannot be made.
BOOL CreateDialogControls(HWND dialog, const DialogTemplate& dialog_template);

}  // namespace qz

// Dialog units to pixels with the layer's base units (the window is not used).
BOOL MapDialogRect(HWND dialog, LPRECT rect);
