// Steps the beam and column connections share: their stored flags, the
// length and the 2D positions of their bolt row lists, their schedule
// values and their take-off texts. A bolt row list holds (count, spacing)
// entries whose running sums are the bolt offsets; the first spacing is the
// edge distance.
#pragma once

#include "geometry/DPointArray.h"
#include "platform/win/WinTypes.h"

class CArchive;
class CString;
class CQzEttCompConnect;
class CQzEttElement;
class CQzEttManage;
class CQzEttPlate;
class CQzPieceObject;

namespace qz {

// A stored flag: any non-zero value reads as TRUE.
BOOL ReadFlag(CArchive& ar);

// The section dimensions the connection rules read: depth, flange width,
// flange and web thickness (the first four catalogue dimensions) and the
// section type; zeros and SECTION_NONE (-1) without a member or section.
struct SectionDims {
  double h = 0;
  double b = 0;
  double tf = 0;
  double tw = 0;
  int type = -1;
};
SectionDims GetSectionDims(const CQzEttElement* member);

// The joint code of the detailing program for the beam-to-column web,
// flange and concrete connections.
constexpr const char* kMomentJointCode = "qzMoment31";

// The beam's bolts stand in one row along it: an H section (type 0) at most
// 0.15 deep or an angle (type 4) at most 0.125; never for other types or
// without a member or section.
BOOL IsBoltArrangeHorz(const CQzEttElement* beam);

// The sum of count x spacing over the entries, plus the first entry's
// spacing once more (the edge distance at the far end); 0 for an empty list.
double GetLengthBoltArrange(const CDPointArray& rows);

// Appends every pair (u, v) of the cumulative offsets of the two lists, the
// offsets of rowsU in the outer loop. A list with an entry of count 0 or
// less stands for no offset, so nothing is appended. outerRing: the pairs
// inside the grid's border (neither offset the first or the last of its
// list) are skipped.
void GetBoltsPosition2D(const CDPointArray& rowsU, const CDPointArray& rowsV, CDPointArray& positions,
                        bool outerRing = false);

// The column of the code's table at the member's row as metres; fallback
// when the text is empty (no member, section, file or row, or an empty
// cell). A text that is no number reads as 0.
double ScheduleMetres(const char* column, CQzEttElement* member, LONG code, double fallback);

// A fresh cutback of the length at the member's end, its old cutback
// recorded in the model's open history group; the member's solid and
// display lists are rebuilt.
void CutBack(CQzEttManage* model, CQzEttElement& member, BOOL atStart, double length);

// The bolt count, diameter and length of the connection from a schedule
// "nws" text (millimetres); an empty text gives one bolt M20 of 50.
void SetScheduleBolt(CQzEttCompConnect& connection, const CString& text);

// A new plate of the placed piece's outline (mask 3) between the two faces
// half the thickness either side of it.
CQzEttPlate* NewFacePlate(CQzPieceObject& piece, double thickness);

// The category and mark texts of the take-off: the model's category text
// of the code (an empty entry is made when the code has none; empty without
// a model) and format filled with the connection's per-kind index.
void SetTakeOffMark(CQzEttCompConnect& connection, LONG category, const char* format);
// The catalogue section names of the two members into the last two texts;
// with either member missing both texts are left as they are.
void SetTakeOffSections(CQzEttCompConnect& connection, const CQzEttElement* main, const CQzEttElement* connected);

}  // namespace qz
