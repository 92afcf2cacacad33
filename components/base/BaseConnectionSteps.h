// Steps the base connections share: which end of the member they sit on is
// the lower one, recording and setting a member end's cutback and end
// offset, the holes of their plate, the plates of placed pieces and the bolt
// groups they place and their schedule texts.
#pragma once

#include "geometry/VectorArray.h"
#include "platform/win/WinTypes.h"

class CString;
class CQzCutback;
class CQzEntityObj;
class CQzEttBolts;
class CQzEttComponent;
class CQzEttElement;
class CQzEttManage;
class CQzEttPlate;
class CQzPieceObject;

namespace qz {

// TRUE when the member's start (as drawn, no offsets) lies below its end.
BOOL StartIsLower(const CQzEttElement& member);

// Records the member's old cutback length and direction at the end in the
// manager's open history group (the member's SetCutback records nothing, so
// an undo gives the old end back), then sets the new cutback there.
void RecordAndSetCutback(CQzEttManage* manage, CQzEttElement& member, BOOL atStart, const CQzCutback& cutback);

// Records the member's old end offset at the end (code 20) in the manager's
// open history group, then sets the new offset there. While recording is
// off it only sets the offset.
void RecordAndSetOffset(CQzEttManage* manage, CQzEttElement& member, BOOL atStart, const CVector& offset);

// Adds a circle hole of the radius to the plate at each of the centres
// moved by -toMiddle, through the plate along the outline's normal.
void AddBoltHoles(CQzEttPlate& plate, const CVectorArray& outline, const CVectorArray& centres,
                  const CVector& toMiddle, double radius);

// A new plate of the placed piece's working outline (its corner treatments
// as points) and the thickness, centred on the outline's plane.
CQzEttPlate* NewOutlinePlate(CQzPieceObject& piece, double thickness);

// Marks a new part, makes it a child of the component (added to the model
// with a create record) and builds its display lists.
void AttachPart(CQzEttComponent& owner, CQzEntityObj* part, const char* mark);

// A new bolt group along axis at the positions: grade "HSB", code 0, the
// grip (the nut's distance from the positions) and the anchor flag given.
CQzEttBolts* NewBolts(const CVectorArray& positions, const CVector& axis, double diameter, double length, double grip,
                      int anchor);

// A new anchor bolt group normal to global Z at the positions: grade "HSB",
// code 0, nut as long as the plate is thick.
CQzEttBolts* NewAnchorBolts(const CVectorArray& positions, double diameter, double length, double thickPlate);

// A schedule text in millimetres as metres; atof's 0 for a text that is no
// number.
double Millimetres(const CString& text);

}  // namespace qz
