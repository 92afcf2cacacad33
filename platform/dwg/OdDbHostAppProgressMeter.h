// The DWG kit's progress meter, which it steps while it reads and writes a
// drawing.
#pragma once

#include "platform/dwg/OdString.h"

class OdDbHostAppProgressMeter {
 public:
  OdDbHostAppProgressMeter() = default;
  OdDbHostAppProgressMeter(const OdDbHostAppProgressMeter&) = delete;
  OdDbHostAppProgressMeter& operator=(const OdDbHostAppProgressMeter&) = delete;
  virtual ~OdDbHostAppProgressMeter();

  virtual void start(const OdString& text) = 0;
  virtual void stop() = 0;
  // One step towards the limit.
  virtual void meterProgress() = 0;
  virtual void setLimit(int limit) = 0;
};
