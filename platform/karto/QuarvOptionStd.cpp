/*
 * Turns a layer number into a layer name: 12 makes layer "12" current in the given drawing.
 */
#include "platform/karto/QuarvOptionStd.h"

#include <string>

#include "platform/afx/Exception.h"
#include "platform/karto/KartoBase.h"

void CQuarvOptionStd::SetEnvType(CKartoBase* pKarto, int nLayer, int /*nEnvKind*/, int /*nColor*/) {
  if (pKarto == nullptr) AfxThrowInvalidArgException();
  pKarto->MakeLayerCurrent(std::to_string(nLayer).c_str());
}
