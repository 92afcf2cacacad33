// CQzDrawingOption: the 35 display and behaviour switches of a model, with a
// stack on which a caller saves them for a while and restores them.
//
// qz::DrawingOption names every switch; code reads and sets them only by
// those names. Archive form: int32 version 0 (not checked on reading), int32
// count (35), then count int32 values, switch 0 first. The stack is not
// stored.
#pragma once

#include "platform/afx/Archive.h"
#include "platform/afx/PtrList.h"
#include "platform/win/WinTypes.h"

namespace qz {

// The switches by index, with what reads them. OPTION_SPARE_n switches have
// no reader: they are kept, copied and stored for the host. The values of a
// new model are set by the model container.
enum DrawingOption : LONG {
  OPTION_JOINT_VISIBLE = 0,       // analysis nodes are visible only when set
  OPTION_JOINT_NUMBER = 1,        // nodes draw their per-kind number as a label
  OPTION_ANALYTIC_LINE = 2,       // members draw their analytic line
  OPTION_MEMBER_NUMBER = 3,       // members with an analytic line draw their number
  OPTION_MEMBER_BODY = 4,         // members draw their bodies
  OPTION_MEMBER_DIMENSION = 5,    // the view draws member dimensions in 3D
  OPTION_SPARE_6 = 6,
  OPTION_SPARE_7 = 7,
  OPTION_WATER = 8,               // the view draws the water surface
  OPTION_SURVEY_POINT = 9,        // ground survey points are visible only when set
  OPTION_SKY = 10,                // the background picture shows the "SKY" texture
  OPTION_SPARE_11 = 11,
  OPTION_BACKGROUND_PICTURE = 12, // the view clears to a background picture
  OPTION_LIGHTING = 13,           // the lighting flag of the model: shaded drawing is lit
  OPTION_SPARE_14 = 14,
  OPTION_SPARE_15 = 15,
  OPTION_BOUNDING_CUBE = 16,      // the view draws the bounding cube
  OPTION_SPARE_17 = 17,
  OPTION_SPARE_18 = 18,
  OPTION_SPARE_19 = 19,
  OPTION_IMMEDIATE_DRAWING = 20,  // entities draw without compiling display lists
  OPTION_LOAD_CASE = 21,          // the view draws load cases
  OPTION_SPARE_22 = 22,
  OPTION_SPARE_23 = 23,
  OPTION_SUPPORT = 24,            // the view draws node supports
  OPTION_RELEASE = 25,            // the view draws member end releases
  OPTION_SPARE_26 = 26,
  OPTION_CENTRE_SYMBOL = 27,      // the view draws the centre symbol
  OPTION_SPARE_28 = 28,
  OPTION_SPARE_29 = 29,           // 1 in a new option set
  OPTION_SPARE_30 = 30,
  OPTION_NO_HISTORY = 31,         // the model makes no undo records
  OPTION_SNAP = 32,               // snap points are active for the mouse actions
  OPTION_PICKING = 33,            // read by the view's picking
  OPTION_SPARE_34 = 34,
};

}  // namespace qz

class CQzDrawingOption {
 public:
  static constexpr int OPTION_COUNT = 35;

  // Every switch 0 except OPTION_SPARE_29, which is 1; an empty stack.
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

static_assert(qz::OPTION_SPARE_34 + 1 == CQzDrawingOption::OPTION_COUNT, "every switch has a name");
