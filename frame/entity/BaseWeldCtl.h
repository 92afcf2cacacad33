// CBaseWeldCtl: the weld catalogue of a model, an owning list of weld
// definitions stored with the model document, and the translation between
// the Korean names of the weld, groove and installation types and their
// codes for the weld dialogs.
#pragma once

#include "frame/entity/BaseWeld.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/TypedPtrArray.h"

using CBaseWeldArray = CTypedPtrArray<CObArray, CBaseWeld*>;

class CBaseWeldCtl {
 public:
  CBaseWeldCtl() = default;
  CBaseWeldCtl(const CBaseWeldCtl&) = delete;
  CBaseWeldCtl& operator=(const CBaseWeldCtl&) = delete;
  virtual ~CBaseWeldCtl();

  // Deletes every definition.
  void Clear();
  // int32 version (0), int32 count, the definitions; loading replaces the list.
  void Serialize(CArchive& ar);

  // Empties pArr, then appends the definitions of that component kind in
  // catalogue order; they stay owned by the catalogue.
  void GetArrBaseWeldByComponent(CBaseWeldArray* pArr, CString component);

  // The code of a weld, groove or installation type name; -1 for others.
  static int GetItemValue(CString text);
  // The names of the codes; the empty text for codes outside the lists.
  static CString GetWeldTypeByIndex(LONG index);
  static CString GetImproveTypeByIndex(LONG index);
  static CString GetInstallTypeByIndex(LONG index);

  CBaseWeldArray m_arrBaseWeld;
};
