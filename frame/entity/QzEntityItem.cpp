/*
 * Supplies the run-time class and do-nothing CObject overrides of an abstract base.
 */
#include "frame/entity/QzEntityItem.h"

IMPLEMENT_DYNAMIC(CQzEntityItem, CObject)

void CQzEntityItem::Serialize(CArchive&) {}

void CQzEntityItem::AssertValid() const {}

void CQzEntityItem::Dump(CDumpContext&) const {}
