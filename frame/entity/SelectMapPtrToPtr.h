// CSelectMapPtrToPtr: the map of a model's selected entities (key and value
// the entity; the entities are not owned). Entering an entity sets its
// selected bit and taking it out clears it, so that the map and the bits
// never disagree.
#pragma once

#include "platform/afx/MapPtrToPtr.h"

class CSelectMapPtrToPtr : public CMapPtrToPtr {
 public:
  CSelectMapPtrToPtr() : CMapPtrToPtr(10) {}

  // key is a CQzEntityObj*.
  void SetAt(void* key, void* newValue);
  // Clears the bit even when the entity is not in the map; FALSE then.
  BOOL RemoveKey(void* key);
  // Deselects every entity through its SetSelection; one that refuses stays,
  // selected.
  void RemoveAll();

  // Would enter an entity without its bit.
  void*& operator[](void* key) = delete;
};
