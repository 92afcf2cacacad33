// The DWG kit's layer: a record of the layer table with the colour and the
// line type (by name) of what is drawn on it by layer. A new layer has
// colour 7 and line type "Continuous".
#pragma once

#include "platform/dwg/OdCmColor.h"
#include "platform/dwg/OdDbSymbolTable.h"

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
 public:
  OdDbLayerTableRecord();

  const OdCmColor& color() const { return m_color; }
  void setColor(const OdCmColor& color) { m_color = color; }
  OdString linetypeName() const { return m_linetype; }
  void setLinetypeName(const OdString& name) { m_linetype = name; }

 private:
  OdCmColor m_color;
  OdString m_linetype;
};
