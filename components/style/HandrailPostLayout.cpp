/*
 * Turns a picked line into piece lengths, post distances and piece end points. Each layout first
 * builds a Run, so that lengths and points come from the same rounded line, and then spaces the
 * posts with the counting loop of SpaceEqually. LayOutPieces works in two passes: it cuts the
 * pieces and finds their spacings, and only then writes posts and end points. The caller must hand
 * in post and length lists that are already empty if it wants one layout in them, since results
 * are appended.
 */
#include "components/style/HandrailPostLayout.h"

#include <vector>

#include "geometry/Rounding.h"
#include "platform/afx/WinApp.h"

namespace {

constexpr int kMaxLoopSteps = qz::kLayoutStepLimit;
constexpr double kShortestRest = 100.0;

// The rounded run: its start, its direction and its length in millimetres.
struct Run {
  // The ends are rounded before they are subtracted, so direction and length belong to the stored
  // points. Model metres times 1000 give the length in millimetres.
  Run(CVector s, CVector e) : start(RoundVector(s, 4)), end(RoundVector(e, 4)) {
    direction = (end - start).Unit();
    length = (end - start).GetLength() * 1000.0;
  }
  // d is in millimetres along the run, so At(1500) lies 1.5 m from the start.
  CVector At(double d) const { return RoundVector(start + direction * (d * 0.001), 4); }

  CVector start;
  CVector end;
  CVector direction;
  double length;
};

bool SpacePiece(double length, double maxSpacing, int& steps, qz::EqualSpacing& out) {
  return qz::SpaceEqually(length, maxSpacing, kMaxLoopSteps, steps, out);
}

}  // namespace

bool qz::SpaceEqually(double length, double maxSpacing, int maxSteps, int& steps, EqualSpacing& out) {
  // One bay is tried first and n rises until the bay fits. A length of 2500 with a maximum of 1000
  // gives 2500, 1250, then 833.3, so n ends at 3 and steps has risen by 2.
  out = {length, 1};
  while (out.s > maxSpacing) {
    if (++steps > maxSteps) return false;
    ++out.n;
    out.s = length / out.n;
  }
  return true;
}

bool qz::AddEqualStations(CPtrArray& list, double length, double maxSpacing, int maxSteps) {
  // n = 0 marks a length that needs no division; the length itself is then the only station after
  // 0. A length of 2500 with a maximum of 1000 gives 0, 833.3, 1666.7 and 2500.
  EqualSpacing spacing{length, 0};
  int steps = 0;
  // The spacing is settled before the first append, which is what keeps the list untouched on
  // failure.
  if (length > maxSpacing && !SpaceEqually(length, maxSpacing, maxSteps, steps, spacing)) return false;
  AddHeapDouble(list, 0.0);
  if (spacing.n == 0) AddHeapDouble(list, length);
  for (int i = 1; i <= spacing.n; ++i) AddHeapDouble(list, i * spacing.s);
  return true;
}

INT_PTR qz::AddHeapDouble(CPtrArray& list, double value) { return list.Add(new double(value)); }

void qz::ClearHeapDoubles(CPtrArray& list) {
  // The array holds untyped pointers, so the elements must be deleted as the type they were
  // created with; a list of points has to go to ClearHeapVectors.
  for (INT_PTR i = 0; i < list.GetSize(); ++i) delete static_cast<double*>(list.GetAt(i));
  list.RemoveAll();
}

void qz::ClearHeapVectors(CPtrArray& list) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i) delete static_cast<CVector*>(list.GetAt(i));
  list.RemoveAll();
}

int qz::LayOutPieces(CVector start, CVector end, const MultiPieceRule& rule, const HandrailLayoutTexts& texts,
                     HandrailLayoutLists lists) {
  const Run run(start, end);
  const double a = rule.startAllowance;
  double rest = run.length - a - rule.endAllowance;
  std::vector<double> pieces;
  int steps = 0;
  while (rest > rule.maxPieceLength) {
    if (++steps > kMaxLoopSteps) {
      AfxMessageBox(texts.pieceLoop);
      return 0;
    }
    pieces.push_back(rule.maxPieceLength);
    AddHeapDouble(lists.pieceLength, rule.maxPieceLength);
    rest -= rule.maxPieceLength;
    // The gap comes off as soon as a piece is cut. With a rest of 13000, pieces of 6000 and a gap
    // of 20, the rest goes to 6980 and then 960, which becomes the third piece.
    if (rule.pieceGapOn != 0) rest -= rule.pieceGap;
  }
  // A rest exactly as long as maxPieceLength does not enter the loop above and becomes the last
  // piece here.
  if (rest > kShortestRest) {
    pieces.push_back(rest);
    AddHeapDouble(lists.pieceLength, rest);
  }

  // Spacings are found for the whole run before any post is written, so the failure return below
  // leaves posts and piece ends as they were.
  std::vector<qz::EqualSpacing> spacings(pieces.size());
  steps = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (rule.spacingStepsPerPiece) steps = 0;
    if (!SpacePiece(pieces[i], rule.maxPostSpacing, steps, spacings[i])) {
      AfxMessageBox(texts.spacingLoop);
      return 0;
    }
  }

  AddHeapDouble(lists.postPos, -1.0);
  AddHeapDouble(lists.postPos, a);
  ClearHeapVectors(lists.pieceEnd);
  lists.pieceEnd.Add(new CVector(run.At(a)));
  double base = a;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // n posts intervals, counted rather than derived from L / s: that
    // quotient can fall just below n and lose the last post.
    const qz::EqualSpacing& sp = spacings[i];
    double last = base;
    for (int j = 1; j <= sp.n; ++j) {
      last = base + j * sp.s;
      AddHeapDouble(lists.postPos, last);
    }
    lists.pieceEnd.Add(new CVector(run.At(last)));
    AddHeapDouble(lists.postPos, -1.0);
    base += sp.n * sp.s;
    // Between pieces the next one opens with its own post. With an allowance of 100, two pieces of
    // 1000, one bay each and a gap of 20, the list reads -1, 100, 1100, -1, 1120, 2120, -1.
    // Without a gap the same station stands on both sides of the separator.
    if (i + 1 < pieces.size()) {
      const double gap = rule.pieceGapOn != 0 ? rule.pieceGap : 0.0;
      const double next = last + gap;
      AddHeapDouble(lists.postPos, next);
      base += gap;
      lists.pieceEnd.Add(new CVector(run.At(next)));
    }
  }
  return 1;
}

int qz::LayOutOnePieceBetween(CVector start, CVector end, double startDistance, double endDistance,
                              HandrailLayoutLists lists) {
  const Run run(start, end);
  const double length = run.length - startDistance - endDistance;
  AddHeapDouble(lists.pieceLength, length);
  AddHeapDouble(lists.postPos, -1.0);
  AddHeapDouble(lists.postPos, startDistance);
  AddHeapDouble(lists.postPos, startDistance + length);
  AddHeapDouble(lists.postPos, -1.0);
  ClearHeapVectors(lists.pieceEnd);
  lists.pieceEnd.Add(new CVector(run.start));
  lists.pieceEnd.Add(new CVector(run.end));
  return 1;
}

int qz::LayOutWholeRun(CVector start, CVector end, double maxPostSpacing, const HandrailLayoutTexts& texts,
                       HandrailLayoutLists lists) {
  const Run run(start, end);
  AddHeapDouble(lists.pieceLength, run.length);
  // Written as a negation so that a spacing that is not a number is refused too. The piece length
  // is already in its list at this point.
  if (!(maxPostSpacing > 0.0)) {
    AfxMessageBox(texts.pieceLoop);
    return 0;
  }
  qz::EqualSpacing sp;
  int steps = 0;
  if (!SpacePiece(run.length, maxPostSpacing, steps, sp)) {
    AfxMessageBox(texts.spacingLoop);
    return 0;
  }
  AddHeapDouble(lists.postPos, -1.0);
  AddHeapDouble(lists.postPos, 0.0);
  ClearHeapVectors(lists.pieceEnd);
  lists.pieceEnd.Add(new CVector(run.At(0.0)));
  double last = 0.0;
  for (int j = 1; j <= sp.n; ++j) {
    last = j * sp.s;
    AddHeapDouble(lists.postPos, last);
  }
  lists.pieceEnd.Add(new CVector(run.At(last)));
  AddHeapDouble(lists.postPos, -1.0);
  return 1;
}
