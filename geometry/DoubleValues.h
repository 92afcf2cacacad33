// Plain blocks of doubles: in-place sorting and the raw archive transfer.
#pragma once

class CArchive;

// Ascending insertion sort; equal values keep their order.
void SortDouble(double* values, int count);

// Moves the 8 bytes at raw through the archive as two 32-bit words, the
// first four bytes first: the bytes are kept as they are, whatever double
// (or NaN pattern) they hold.
CArchive& SerializeRawDouble(CArchive& ar, void* raw);
