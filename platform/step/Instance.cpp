/*
 * Fills in an instance as one of two kinds: typed, with a layout and one value per slot, or
 * generic, with no layout and its parts kept in the extra record.
 */
#include "platform/step/Instance.h"

#include "platform/step/Layout.h"
#include "platform/step/Object.h"

namespace step {

void MakeTyped(Instance& instance, const Layout& layout) {
  instance.layout = &layout;
  instance.values.resize(layout.GetSlotCount());
  for (int s = 0; s < layout.GetSlotCount(); ++s) {
    // Derived slots are marked once here; Object::Edit refuses them from then on.
    if (layout.GetSlot(s).derived) instance.values[s] = Value::Derived();
  }
  if (layout.IsComplex()) {
    instance.primary = std::make_unique<Object>(&instance, nullptr);
  } else {
    instance.primary.reset(layout.GetLeaves().front()->MakeView(&instance));
  }
}

void MakeGeneric(Instance& instance, std::vector<RawPart> parts, bool complex) {
  instance.layout = nullptr;
  Instance::Extra& extra = instance.EditExtra();
  extra.parts = std::move(parts);
  extra.complex = complex;
  instance.primary = std::make_unique<Object>(&instance, nullptr);
}

}  // namespace step
