// POSITION: the opaque cursor of MFC's lists and maps (a node's address).
#pragma once

struct QzPosition__ {};
typedef QzPosition__* POSITION;

// The start value of a map walk: GetNextAssoc then finds the first entry.
#define BEFORE_START_POSITION ((POSITION)-1L)
