/*
 * Looks up how to make a component from its connection kind. Lookups, replacements and scoped
 * overrides work on one table, filled on first use. FindPlacementRow hands out a pointer into that
 * table, so it shows later replacements and dangles once the kind is removed.
 */
#include "render/actions/ConnectionPlacementRows.h"

#include <map>

#include "components/base/QzEttCompBasePlate.h"
#include "components/base/QzEttCompSimpleBase.h"
#include "components/base/QzEttCompTubularBasePlate.h"
#include "components/bracing/QzEttCompBeamSplice.h"
#include "components/connection/QzEttCompBtoB.h"
#include "components/connection/QzEttCompBtoCWeb.h"
#include "components/connection/QzEttCompClipBase.h"
#include "components/connection/QzEttCompPostToBeam.h"

namespace qz {
namespace {

// T has to derive from CQzEttCompConnect and take the model in its constructor. The caller
// receives a plain new object.
template <class T>
ConnectionPlacementRow RowOf() {
  ConnectionPlacementRow row;
  row.make = [](CQzEttManage* model) -> CQzEttCompConnect* { return new T(model); };
  return row;
}

// Made without a model: the action's AddEtt binds it.
ConnectionPlacementRow PostToBeamRow() {
  ConnectionPlacementRow row;
  row.make = [](CQzEttManage*) -> CQzEttCompConnect* { return new CQzEttCompPostToBeam(); };
  return row;
}

ConnectionPlacementRow SpliceRow() {
  ConnectionPlacementRow row = RowOf<CQzEttCompBeamSplice>();
  row.setPosTobeCreated = [](CQzEttCompConnect* c, double pos) {
    // The cast is unchecked, so this hook may be given only a component made by this row.
    static_cast<CQzEttCompBeamSplice*>(c)->SetPosTobeCreated(pos);
  };
  return row;
}

// A local static is built on the first call, so the table also works for callers during static
// initialisation.
std::map<int, ConnectionPlacementRow>& Rows() {
  static std::map<int, ConnectionPlacementRow> rows{
      {23, RowOf<CQzEttCompBasePlate>()},
      {24, RowOf<CQzEttCompBtoB>()},
      {25, RowOf<CQzEttCompBtoCWeb>()},
      {27, SpliceRow()},
      {28, PostToBeamRow()},
      {74, RowOf<CQzEttCompTubularBasePlate>()},
      {43, RowOf<CQzEttCompSimpleBase>()},
      {78, RowOf<CQzEttCompClipBase>()},
  };
  return rows;
}

}  // namespace

const ConnectionPlacementRow* FindPlacementRow(int kind) {
  auto it = Rows().find(kind);
  return it != Rows().end() && it->second.make ? &it->second : nullptr;
}

void SetPlacementRow(int kind, const ConnectionPlacementRow& row) {
  if (row.make) {
    Rows()[kind] = row;
  } else {
    Rows().erase(kind);
  }
}

ScopedPlacementRow::ScopedPlacementRow(int kind, const ConnectionPlacementRow& row)
    : m_nKind(kind), m_bHad(FindPlacementRow(kind) != nullptr) {
  // The old row is copied before SetPlacementRow overwrites it in place; nested scopes unwind in
  // reverse order.
  if (m_bHad) m_previous = *FindPlacementRow(kind);
  SetPlacementRow(kind, row);
}

// Without an earlier row the empty one is passed, and its missing make erases the kind.
ScopedPlacementRow::~ScopedPlacementRow() { SetPlacementRow(m_nKind, m_bHad ? m_previous : ConnectionPlacementRow()); }

}  // namespace qz
