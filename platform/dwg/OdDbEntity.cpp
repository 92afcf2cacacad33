/*
 * Sets the entity's own colour, then optionally passes it to its sub-entities.
 */
#include "platform/dwg/OdDbEntity.h"

void OdDbEntity::setColor(const OdCmColor& color, bool doSubents) {
  m_color = color;
  if (doSubents) setSubentColor(color);
}
