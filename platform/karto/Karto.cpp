/*
 * Starts from the base class defaults, then overwrites them with the source drawing's settings.
 */
#include "platform/karto/Karto.h"

CKarto::CKarto(const CKartoBase* pSettings) {
  if (pSettings != nullptr) CopySettings(*pSettings);
}
