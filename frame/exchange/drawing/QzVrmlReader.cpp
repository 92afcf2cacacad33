/*
 * Returns 0 for every path and leaves the scene untouched.
 */
#include "frame/exchange/drawing/QzVrmlReader.h"

int CQzVrmlReader::LoadFile(const char*, CQzMeshScene*) { return 0; }
