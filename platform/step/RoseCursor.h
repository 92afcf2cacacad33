// RoseCursor: walks the instances of a design, all those of schema types or
// those of one entity type (its subtypes included), in the design's order:
// file order for a design read from a file, creation order for a new one.
// Generic instances are never returned. After the layer is released a
// cursor returns nothing.
#pragma once

#include <cstddef>

class RoseDesign;

namespace step {
class EntityType;
class Object;
}  // namespace step

class RoseCursor {
 public:
  RoseCursor() = default;

  // Walks the design from its first instance (null: nothing).
  void Traverse(RoseDesign* design);
  // Restricts the walk to the type and its subtypes (null: every instance of
  // a schema type) and starts it again.
  void Domain(const step::EntityType* type);
  template <class T>
  void Domain() {
    Domain(&T::Type());
  }
  void Rewind() { m_nNext = 0; }
  // The next instance; null after the last.
  step::Object* Next();
  // The number of instances the walk returns in all.
  size_t GetSize();

 private:
  bool IsLive() const;

  RoseDesign* m_pDesign = nullptr;
  unsigned m_nSerial = 0;
  const step::EntityType* m_pType = nullptr;
  size_t m_nNext = 0;
};
