// The layer's record of one entity instance, owned by its design. Schema
// classes and cursors hand out views of it (step::Object); this is what the
// views share: the design, the layout and attribute values of a typed
// instance, the record as read of a generic one, the # number and the place
// in file or creation order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/step/Object.h"
#include "platform/step/Value.h"

class RoseDesign;

namespace step {

class Layout;
class Object;

// One partial record as read: its type name (upper case, as in the file)
// and its parameters.
struct RawPart {
  std::string name;
  std::vector<Value> parameters;
};

class Instance {
 public:
  RoseDesign* design = nullptr;
  const Layout* layout = nullptr;  // null: a generic instance
  unsigned number = 0;             // the # number; 0 until a new instance is written
  unsigned ordinal = 0;            // place in file or creation order
  std::vector<Value> values;       // a typed instance's attributes, one per slot
  std::unique_ptr<Object> primary;

  struct Extra {
    // A generic instance's record (several parts when complex); a typed
    // one's surplus parameters, by the name of the partial they follow.
    std::vector<RawPart> parts;
    bool complex = false;
    // Views of other types than the primary one, made by casts.
    std::vector<std::unique_ptr<Object>> views;
  };
  std::unique_ptr<Extra> extra;

  Object* GetView() const { return primary.get(); }
  Extra& EditExtra() {
    if (!extra) extra = std::make_unique<Extra>();
    return *extra;
  }
  bool IsGeneric() const { return layout == nullptr; }
};

}  // namespace step

namespace step {

// Makes a new instance typed with the layout: its values unset (the derived
// ones derived) and its view of the leaf type (a plain object for a complex
// instance).
void MakeTyped(Instance& instance, const Layout& layout);
// Makes a new instance generic: a record of those parts as read.
void MakeGeneric(Instance& instance, std::vector<RawPart> parts, bool complex);

}  // namespace step
