// The DWG kit's entity: a drawing object with a layer (by name, "0" for a
// new entity) and a colour (by layer for a new entity).
#pragma once

#include "platform/dwg/OdCmColor.h"
#include "platform/dwg/OdDbObject.h"

class OdDbEntity : public OdDbObject {
 public:
  OdString layer() const { return m_layer; }
  void setLayer(const OdString& layer) { m_layer = layer; }

  const OdCmColor& color() const { return m_color; }
  int colorIndex() const { return m_color.colorIndex(); }
  // With doSubents the entity's sub-entities (the vertices of a polyline)
  // take the colour too.
  void setColor(const OdCmColor& color, bool doSubents = true);

 protected:
  OdDbEntity() : m_layer(u"0") {}
  // Gives the sub-entities the colour; entities without any do nothing.
  virtual void setSubentColor(const OdCmColor&) {}

 private:
  OdString m_layer;
  OdCmColor m_color;
};
