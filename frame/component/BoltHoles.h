// _bolt_holes: the hole distances that the component base's hole-position
// functions take by value and the style connection records hold, in
// millimetres.
#pragma once

struct _bolt_holes {
  int first;   // from the reference point to the first hole (edge distance)
  int second;  // between neighbouring holes (pitch)
  int third;   // a further spacing some layouts use
};
