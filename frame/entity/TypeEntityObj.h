// TYPE_ENTITY_OBJ: the kind code of every entity, stored as a 32-bit value.
// The names follow the class that carries each code (CQzEttElement ->
// ENT_ELEMENT); codes without a class are not listed.
#pragma once

#include "platform/win/WinTypes.h"

enum TYPE_ENTITY_OBJ {
  ENT_NONE = 0,
  ENT_JOINT = 1,
  ENT_ELEMENT = 2,
  ENT_SHELL = 3,
  ENT_PLATE = 4,
  ENT_GRIDINFO = 5,
  ENT_3DSOBJECT = 7,
  ENT_OBPOLYEXTRUDERENDER = 8,
  ENT_FACE = 9,
  ENT_EDGE = 10,
  ENT_BOLTS = 11,
  ENT_REBAR = 12,
  ENT_REBARBUNDLE = 13,
  ENT_WIRE = 14,
  ENT_SOLID = 15,
  ENT_TEXT = 16,
  ENT_COMPONENT = 17,
  ENT_COMPHANDRAIL = 18,
  ENT_COMPSTAIR = 19,
  ENT_COMPLADDER = 20,
  ENT_TIN = 21,
  ENT_COMPANY = 22,
  ENT_COMPBASEPLATE = 23,
  ENT_COMPBTOB = 24,
  ENT_COMPBTOCWEB = 25,
  ENT_COMPBTOCFLANGE = 26,
  ENT_COMPBEAMSPLICE = 27,
  ENT_COMPPOSTTOBEAM = 28,
  ENT_COMPBRACING = 29,
  ENT_COMPSTRUT = 30,
  ENT_COMPBTOCCONCREATE = 31,
  ENT_OSNAPNODE = 32,
  ENT_CUTBACK = 33,  // a name without a class
  ENT_BSPLINESURFACE = 34,
  ENT_COMPPLATFORM = 35,
  ENT_COMPMANHOLE = 36,
  ENT_COMPPIPE = 37,
  ENT_COMPFOUNDATION = 38,
  ENT_ELEMENTARC = 39,
  ENT_DIMENSION = 40,
  ENT_LINKNODE = 41,
  ENT_COMPELBOW = 42,
  ENT_COMPSIMPLEBASE = 43,
  ENT_COMPBENTPLATE = 44,
  ENT_COMPHR001 = 45,
  ENT_COMPHR002 = 46,
  ENT_COMPHR003 = 47,
  ENT_COMPHR004 = 48,
  ENT_COMPHR005 = 49,
  ENT_COMPHR006 = 50,
  ENT_COMPST001 = 55,
  ENT_COMPST002 = 56,
  ENT_COMPCL001 = 60,
  ENT_COMPCL002 = 61,
  ENT_COMPCL003 = 62,
  ENT_COMPCL004 = 63,
  ENT_WELD = 70,
  ENT_EXTRUDESOLID = 71,
  ENT_REFLINE = 72,
  ENT_ELEMENTMULTI = 73,
  ENT_COMPTUBULARBASEPLATE = 74,
  ENT_ELEMENTPOLY = 75,
  ENT_RANGE = 76,
  ENT_COMPCLIPBASE = 78,
};

// The model keeps one per-kind index map for each code below this.
constexpr int QZ_ENTITY_KIND_COUNT = 86;

static_assert(sizeof(TYPE_ENTITY_OBJ) == 4, "kind codes are stored as 32-bit values");

namespace qz {

// An entity handle carried in a pointer-sized slot (the key of a handle
// map, the item of a component's child list) and back.
inline void* HandleKey(DWORD handle) { return reinterpret_cast<void*>(static_cast<DWORD_PTR>(handle)); }
inline DWORD KeyHandle(const void* key) { return static_cast<DWORD>(reinterpret_cast<DWORD_PTR>(key)); }
// A per-kind index as the key of a kind map.
inline void* IndexKey(LONG index) { return reinterpret_cast<void*>(static_cast<INT_PTR>(index)); }

}  // namespace qz
