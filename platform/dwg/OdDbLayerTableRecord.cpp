/*
 * Gives a new layer its starting colour and line type, the latter only as a name.
 */
#include "platform/dwg/OdDbLayerTableRecord.h"

OdDbLayerTableRecord::OdDbLayerTableRecord() : m_linetype(u"Continuous") { m_color.setColorIndex(7); }
