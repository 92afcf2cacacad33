// The post layout of a straight handrail run, shared by the style data
// centre and the multi-piece layout: the run is cut into pieces, the posts
// of each piece are spaced equally, and the piece ends are recorded. The
// results go to owning pointer arrays of heap values (CDoubleArray and
// CVectorArray are such arrays): piece lengths and post positions in
// millimetres along the run, -1 before the first piece and after every
// piece, and two model points per piece.
//
// Points are rounded to 4 decimals first; the run length is in millimetres.
// The layouts append to the piece-length and post-position arrays and empty
// the piece-end array just before they write its first point.
#pragma once

#include "geometry/Vector.h"
#include "platform/afx/PtrArray.h"

namespace qz {

// Appends a heap copy of value and returns its index.
INT_PTR AddHeapDouble(CPtrArray& list, double value);
// Deletes the heap doubles (or points) of the list and empties it.
void ClearHeapDoubles(CPtrArray& list);
void ClearHeapVectors(CPtrArray& list);
inline double HeapDoubleAt(const CPtrArray& list, INT_PTR i) { return *static_cast<const double*>(list.GetAt(i)); }

// The steps the layouts' loops may take.
constexpr int kLayoutStepLimit = 10000;

// The equal spacing of a length: n bays of s = length / n each.
struct EqualSpacing {
  double s;
  int n;
};
// The fewest bays n (1, 2, 3, ... tried in turn) with length / n not above
// maxSpacing. steps carries the count of n raised (several pieces may share
// it); false once it would exceed maxSteps, as a spacing of 0 or less does.
bool SpaceEqually(double length, double maxSpacing, int maxSteps, int& steps, EqualSpacing& out);
// The post stations of one straight run of length: 0, then length when it
// is not above maxSpacing, else s, 2s, ..., n s of SpaceEqually, appended
// to list as heap doubles; false (nothing appended) past maxSteps.
bool AddEqualStations(CPtrArray& list, double length, double maxSpacing, int maxSteps);

struct HandrailLayoutLists {
  CPtrArray& pieceLength;  // heap doubles
  CPtrArray& postPos;      // heap doubles
  CPtrArray& pieceEnd;     // heap CVectors
};

// The texts of the message boxes of a layout's two loops, shown when a loop
// exceeds 10000 steps (and of the non-positive spacing of the one-piece
// layout).
struct HandrailLayoutTexts {
  const char* pieceLoop;
  const char* spacingLoop;
};

// Several pieces of at most maxPieceLength, with a gap after each when the
// gap is on; a rest of 100 mm or less is dropped. Spacing steps are counted
// over all pieces together or for each piece alone.
struct MultiPieceRule {
  double startAllowance;
  double endAllowance;
  double maxPieceLength;
  double maxPostSpacing;
  int pieceGapOn;
  double pieceGap;
  bool spacingStepsPerPiece;
};

// 1 when laid out; 0 after a message box, with the piece lengths found so
// far and nothing else written.
int LayOutPieces(CVector start, CVector end, const MultiPieceRule& rule, const HandrailLayoutTexts& texts,
                 HandrailLayoutLists lists);
// One piece between the two distances from the run ends, posts at both
// piece ends; the picked points are its ends. Always 1.
int LayOutOnePieceBetween(CVector start, CVector end, double startDistance, double endDistance,
                          HandrailLayoutLists lists);
// The whole run as one piece from the start point with posts at most
// maxPostSpacing apart. texts.pieceLoop is the text for a spacing not above
// 0, texts.spacingLoop the loop's.
int LayOutWholeRun(CVector start, CVector end, double maxPostSpacing, const HandrailLayoutTexts& texts,
                   HandrailLayoutLists lists);

}  // namespace qz
