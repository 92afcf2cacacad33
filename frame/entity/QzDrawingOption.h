// CQzDrawingOption: the 35 display and behaviour switches of a model, with a
// stack on which a caller saves them for a while and restores them.
//
// Switch 31 set means that the model makes no undo records; the other
// switches choose what the views draw and how (see the model container for
// the values of a new model). Archive form: int32 version 0 (not checked on
// reading), int32 count (35), then count int32 values, switch 0 first. The
// stack is not stored.
#pragma once

#include "platform/afx/Archive.h"
#include "platform/afx/PtrList.h"
#include "platform/win/WinTypes.h"

class CQzDrawingOption {
 public:
  static constexpr int OPTION_COUNT = 35;

  // Every switch 0 except switch 29, which is 1; an empty stack.
  CQzDrawingOption();
  // Copies the switches; the copy starts with an empty stack.
  CQzDrawingOption(const CQzDrawingOption& other);
  // Frees every saved set.
  virtual ~CQzDrawingOption();

  // Copies the switches, not the stack.
  CQzDrawingOption& operator=(const CQzDrawingOption& other);

  // An index outside 0 to 34 reads 0 and writes nothing.
  void SetOption(int value, LONG index);
  int IsOption(LONG index) const;
  // 1 when the switch was 0, else 0.
  void Toggle(LONG index);

  // Saves a copy of all switches on the stack.
  void Push();
  // Restores the last saved set and drops it; nothing when the stack is empty.
  void Pop();
  int GetPushCount() const { return m_listSaved.GetCount(); }

  // Loading reads as many values as the stored count says into the
  // switches; values past the 35th are read and dropped, and a negative
  // count reads none.
  void Seralize(CArchive& ar);

  int m_nOption[OPTION_COUNT];

 private:
  static bool IsIndex(LONG index) { return index >= 0 && index < OPTION_COUNT; }

  CPtrList m_listSaved;  // heap blocks of 35 int, the newest at the tail
};
