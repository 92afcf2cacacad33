// CKarto: the drawing object callers create. Made from another drawing, it
// starts with that drawing's settings (scale, text settings, layer table
// and current layer) and none of its objects, so that marks can be drawn
// apart and appended with <<.
#pragma once

#include "platform/karto/KartoBase.h"

class CKarto : public CKartoBase {
 public:
  CKarto() = default;
  // A null drawing gives the default settings.
  explicit CKarto(const CKartoBase* pSettings);
  ~CKarto() override = default;
};
