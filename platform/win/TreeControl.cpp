/*
 * Keeps the items of tree controls and answers the TVM_ messages sent to them. TreeProc turns each
 * message into a call on the window's TreeState. Items sit in a map by id and are linked to
 * parent, siblings and first and last child by ids, with 0 meaning none. Insert, Delete and
 * DeleteAll are the code that changes these links, so they must leave both ends of each chain
 * right. The window class is registered during static initialization, before any tree window can
 * be made.
 */
#include "platform/win/TreeControl.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/CRuntime.h"
#include "platform/win/ControlStates.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

namespace {

// Items are named by a number that is never given out twice in a control, so
// a handle kept past its item's deletion names nothing.
typedef uintptr_t ItemId;

struct Item {
  std::string text;
  int image = 0;
  int selectedImage = 0;
  int children = I_CHILDRENAUTO;
  UINT state = 0;
  LPARAM data = 0;
  ItemId parent = 0;
  ItemId first = 0;  // children
  ItemId last = 0;
  ItemId prev = 0;  // siblings
  ItemId next = 0;
};

// One control's whole tree. Every nonzero link in an item must name an entry of the map, because
// the walking code follows links without checking them.
struct TreeState {
  std::unordered_map<ItemId, Item> items;
  ItemId first = 0;  // top-level items
  ItemId last = 0;
  ItemId nextId = 1;
  ItemId selected = 0;
  ItemId firstVisible = 0;

  // Handles that come from callers go through here: 0, a deleted id or a TVI_ constant gives null
  // instead of a new entry.
  Item* Find(ItemId id) {
    auto it = id != 0 ? items.find(id) : items.end();
    return it != items.end() ? &it->second : nullptr;
  }
  // Parent 0 selects the top-level chain. Any other parent must already exist, since operator[]
  // would add a blank item for an unknown id.
  ItemId& FirstOf(ItemId parent) { return parent != 0 ? items[parent].first : first; }
  ItemId& LastOf(ItemId parent) { return parent != 0 ? items[parent].last : last; }
};

// Allocated on first use and never destroyed, so windows that go away during static destruction
// still find it.
qz::ControlStates<TreeState>& TheStates() {
  static auto* states = new qz::ControlStates<TreeState>;
  return *states;
}

template <typename F>
LRESULT With(HWND window, F f) {
  return TheStates().With(window, f);
}

ItemId IdOf(HTREEITEM item) { return reinterpret_cast<ItemId>(item); }
LRESULT Answer(ItemId id) { return static_cast<LRESULT>(id); }

// Shared by insert and set: a field whose mask bit is clear keeps its value, which for a new item
// is the default from Item.
void Fill(Item& item, const TVITEMA& from) {
  if (from.mask & TVIF_TEXT) item.text = from.pszText != nullptr ? from.pszText : "";
  if (from.mask & TVIF_IMAGE) item.image = from.iImage;
  if (from.mask & TVIF_SELECTEDIMAGE) item.selectedImage = from.iSelectedImage;
  if (from.mask & TVIF_PARAM) item.data = from.lParam;
  if (from.mask & TVIF_CHILDREN) item.children = from.cChildren;
  // Only the bits in stateMask change: state 0x12 with mask 0x02 and new state 0 becomes 0x10.
  if (from.mask & TVIF_STATE) item.state = (item.state & ~from.stateMask) | (from.state & from.stateMask);
}

// The sibling the new item follows (0: it goes first), or -1 when the
// insert-after handle is no child of the parent.
ItemId Predecessor(TreeState& t, ItemId parent, HTREEITEM after, const std::string& text) {
  if (after == TVI_FIRST) return 0;
  // A null insert-after handle appends, as TVI_LAST does. An empty parent gives 0, which makes the
  // new item first as well.
  if (after == TVI_LAST || after == nullptr) return t.LastOf(parent);
  if (after == TVI_SORT) {
    ItemId before = 0;
    for (ItemId id = t.FirstOf(parent); id != 0; id = t.items[id].next) {
      // Stops at the first sibling that sorts after the new text, ignoring case, so equal texts
      // stay in insertion order. With "Apple" and "Cherry" present, "banana" follows "Apple". The
      // result is sorted only if the siblings already were.
      if (_mbsicmp(t.items[id].text.c_str(), text.c_str()) > 0) break;
      before = id;
    }
    return before;
  }
  const Item* sibling = t.Find(IdOf(after));
  return sibling != nullptr && sibling->parent == parent ? IdOf(after) : static_cast<ItemId>(-1);
}

// Both handles are checked before an id is taken or a link changed, so a failed insert answers 0
// and leaves the tree as it was.
LRESULT Insert(TreeState& t, const TVINSERTSTRUCTA& in) {
  const ItemId parent = in.hParent == TVI_ROOT || in.hParent == nullptr ? 0 : IdOf(in.hParent);
  if (parent != 0 && t.Find(parent) == nullptr) return 0;
  Item item;
  // The text must be filled in before Predecessor runs, because TVI_SORT compares it.
  Fill(item, in.item);
  const ItemId before = Predecessor(t, parent, in.hInsertAfter, item.text);
  if (before == static_cast<ItemId>(-1)) return 0;
  const ItemId id = t.nextId++;
  item.parent = parent;
  item.prev = before;
  ItemId& head = t.FirstOf(parent);
  // Read before the neighbours are relinked. Inserting id 3 after 1 in the chain 1, 2 gives prev 1
  // and next 2; then 2 points back to 3 and 1 points on to 3.
  item.next = before != 0 ? t.items[before].next : head;
  if (item.next != 0) t.items[item.next].prev = id;
  else t.LastOf(parent) = id;
  if (before != 0) t.items[before].next = id;
  else head = id;
  t.items.emplace(id, std::move(item));
  return Answer(id);
}

// The id must exist. The item is first taken out of its sibling chain, with the parent's first or
// last child moved when it stood at an end; then its subtree is erased.
void Delete(TreeState& t, ItemId id) {
  Item& item = t.items[id];
  (item.prev != 0 ? t.items[item.prev].next : t.FirstOf(item.parent)) = item.next;
  (item.next != 0 ? t.items[item.next].prev : t.LastOf(item.parent)) = item.prev;
  // The subtree goes without recursion: a deep tree must not end the stack.
  std::vector<ItemId> pending{id};
  while (!pending.empty()) {
    const ItemId gone = pending.back();
    pending.pop_back();
    auto it = t.items.find(gone);
    // Children are queued before their parent is erased, as its first link is the way to them.
    // Their own next links still work, since an item is erased only once it is popped.
    for (ItemId child = it->second.first; child != 0; child = t.items[child].next) pending.push_back(child);
    t.items.erase(it);
    if (t.selected == gone) t.selected = 0;
    if (t.firstVisible == gone) t.firstVisible = 0;
  }
}

// The id counter is kept, so handles from before the clearing do not come to name new items.
void DeleteAll(TreeState& t) {
  t.items.clear();
  t.first = t.last = 0;
  t.selected = t.firstVisible = 0;
}

LRESULT NextItem(TreeState& t, UINT code, ItemId from) {
  // These three codes ignore the given item, so they are answered before it is looked up.
  if (code == TVGN_ROOT) return Answer(t.first);
  if (code == TVGN_CARET) return Answer(t.selected);
  if (code == TVGN_FIRSTVISIBLE) return Answer(t.firstVisible);
  if (code == TVGN_CHILD && (from == IdOf(TVI_ROOT) || from == 0)) return Answer(t.first);
  const Item* item = t.Find(from);
  if (item == nullptr) return 0;
  switch (code) {
    case TVGN_NEXT: return Answer(item->next);
    case TVGN_PREVIOUS: return Answer(item->prev);
    case TVGN_PARENT: return Answer(item->parent);
    case TVGN_CHILD: return Answer(item->first);
    default: return 0;
  }
}

LRESULT GetItem(TreeState& t, TVITEMA& out) {
  const Item* item = t.Find(IdOf(out.hItem));
  if (item == nullptr) return FALSE;
  if ((out.mask & TVIF_TEXT) && out.pszText != nullptr && out.cchTextMax > 0) {
    // One byte is kept for the terminator: "Folder" with cchTextMax 4 comes back as "Fol".
    const size_t n = std::min(item->text.size(), static_cast<size_t>(out.cchTextMax - 1));
    std::memcpy(out.pszText, item->text.data(), n);
    out.pszText[n] = '\0';
  }
  if (out.mask & TVIF_IMAGE) out.iImage = item->image;
  if (out.mask & TVIF_SELECTEDIMAGE) out.iSelectedImage = item->selectedImage;
  if (out.mask & TVIF_PARAM) out.lParam = item->data;
  if (out.mask & TVIF_STATE) out.state = item->state & out.stateMask;
  // With I_CHILDRENAUTO the answer follows the real child list, 1 or 0; a value set by the caller
  // is returned unchanged.
  if (out.mask & TVIF_CHILDREN) out.cChildren = item->children == I_CHILDRENAUTO ? (item->first != 0 ? 1 : 0) : item->children;
  return TRUE;
}

LRESULT CALLBACK TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return With(window, [](TreeState& t) {
        // Starts with an empty tree and the first id, whatever state the handle had before.
        t = TreeState();
        return LRESULT(0);
      });
    case TVM_INSERTITEMA: {
      const auto* in = reinterpret_cast<const TVINSERTSTRUCTA*>(lParam);
      if (in == nullptr) return 0;
      return With(window, [in](TreeState& t) { return Insert(t, *in); });
    }
    case TVM_DELETEITEM: {
      const HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
      return With(window, [item](TreeState& t) {
        // The root and a null handle both mean the whole tree, and clearing an already empty one
        // still answers TRUE.
        if (item == TVI_ROOT || item == nullptr) {
          DeleteAll(t);
          return LRESULT(TRUE);
        }
        if (t.Find(IdOf(item)) == nullptr) return LRESULT(FALSE);
        Delete(t, IdOf(item));
        return LRESULT(TRUE);
      });
    }
    case TVM_GETCOUNT:
      return With(window, [](TreeState& t) { return static_cast<LRESULT>(t.items.size()); });
    case TVM_GETNEXTITEM:
      return With(window, [wParam, lParam](TreeState& t) {
        return NextItem(t, static_cast<UINT>(wParam), static_cast<ItemId>(lParam));
      });
    case TVM_SELECTITEM:
      return With(window, [wParam, lParam](TreeState& t) {
        const ItemId id = static_cast<ItemId>(lParam);
        // Id 0 is allowed and clears the selection or the first visible item.
        if (id != 0 && t.Find(id) == nullptr) return LRESULT(FALSE);
        if (wParam == TVGN_CARET) t.selected = id;
        else if (wParam == TVGN_FIRSTVISIBLE) t.firstVisible = id;
        else return LRESULT(FALSE);
        return LRESULT(TRUE);
      });
    case TVM_ENSUREVISIBLE:
      return With(window, [lParam](TreeState& t) {
        const ItemId id = static_cast<ItemId>(lParam);
        if (t.Find(id) == nullptr) return LRESULT(FALSE);
        t.firstVisible = id;
        return LRESULT(TRUE);
      });
    case TVM_GETITEMA: {
      auto* out = reinterpret_cast<TVITEMA*>(lParam);
      if (out == nullptr) return FALSE;
      return With(window, [out](TreeState& t) { return GetItem(t, *out); });
    }
    case TVM_SETITEMA: {
      const auto* in = reinterpret_cast<const TVITEMA*>(lParam);
      if (in == nullptr) return FALSE;
      return With(window, [in](TreeState& t) {
        Item* item = t.Find(IdOf(in->hItem));
        if (item == nullptr) return LRESULT(FALSE);
        Fill(*item, *in);
        return LRESULT(TRUE);
      });
    }
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message DestroyWindow sends, after the children are gone, so the
      // tree can be dropped here.
      TheStates().Forget(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The comma expression runs the registration and then yields true; the constant exists for that
// side effect.
const bool g_registered = (qz::RegisterTreeControl(), true);

}  // namespace

namespace qz {

void RegisterTreeControl() {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = &TreeProc;
  wc.lpszClassName = WC_TREEVIEWA;
  WNDCLASSA existing;
  // A class already registered under this name is kept, which makes repeated calls harmless.
  if (!GetClassInfoA(nullptr, WC_TREEVIEWA, &existing)) RegisterClassA(&wc);
}

}  // namespace qz
