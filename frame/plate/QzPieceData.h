// CQzPieceData: the settings record a component hands its pieces. It holds
// no fields; its archive form is one 32-bit 0.
#pragma once

#include "platform/afx/Object.h"
#include "platform/win/WinTypes.h"

class CArchive;

class CQzPieceData : public CObject {
 public:
  CQzPieceData() = default;
  ~CQzPieceData() override = default;

  // The vertex type of a scallop kind: 0 PT_SCALLOP, 1 and 2 PT_CHAMFER,
  // any other kind PT_LINE.
  static __int64 GetPTypeByScallop(LONG kind);

  // Stores a 32-bit 0; loading reads one 32-bit value and ignores it.
  void Serialize(CArchive& ar) override;
};
