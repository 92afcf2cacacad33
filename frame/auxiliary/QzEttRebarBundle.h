// CQzEttRebarBundle: a set of reinforcing bars shown as one entity, kind 13:
// one handle, one selection, one pair of display lists per view, and one
// draw type for all its bars, the model's (GetRebarDrawType), not the bars'
// own. The bars live only inside the bundle: they are not entities of the
// model (never in its maps) and are stored inside the bundle's record.
//
// The bundle owns its bars, including those a host puts into m_arrRebar.
// Whenever it draws them it gives each bar its own model first, so that a
// bar read from a file, or added by a host, draws about the view's centre.
//
// Record, after the entity base record: int32 schema 0, int32 per-kind
// index, int32 value 1, int32 value 2, int32 bar count n, then n complete bar
// records (entity base and bar record). A negative n leaves the bars as they
// are, each then reading its own record; otherwise the array is brought to n
// bars first (new bars with unit 0 and no model appended, surplus ones
// deleted from the end).
#pragma once

#include "frame/auxiliary/QzEttRebar.h"
#include "frame/entity/QzEntityObj.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/TypedPtrArray.h"

class CQzEttRebarBundle : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttRebarBundle)
 public:
  CQzEttRebarBundle();
  // The model's bundle (the document's entity factory).
  explicit CQzEttRebarBundle(CQzEttManage* pManage);
  CQzEttRebarBundle(const CQzEttRebarBundle&) = delete;
  CQzEttRebarBundle& operator=(const CQzEttRebarBundle&) = delete;
  ~CQzEttRebarBundle() override;

  // Kind 13, index 0, values 0 and 1, every bar deleted.
  void Init();

  // The start and end of every piece of every bar's first run.
  void GetRange(CCubeRange& range) override;
  // As the bar's (depth band, list types 0 and 1, once per view, none while
  // the model draws directly), every bar in the model's draw type.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  void Serialize(CArchive& ar) override;

  LONG m_nBundleValue1;  // stored and initialised only
  LONG m_nBundleValue2;  // stored and initialised only
  CTypedPtrArray<CPtrArray, CQzEttRebar*> m_arrRebar;  // owned

 private:
  // Deletes the bars from index first on and drops their slots.
  void DeleteBars(int first);
  // Gives every bar the bundle's model.
  void BindBars();
};
