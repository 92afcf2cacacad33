// The plates and bolts that fasten the posts and join the toe plates:
// base plates, bent plates 1 to 3, socket bolts and toe-plate connection
// plates, sized by the connection record (millimetres). Computed bolt
// lengths are written back into the record, so they are stored with the
// handrail.
#include <memory>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPlacement.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/WinApp.h"

namespace {

// Builds the steelwork at a post foot from the connection record. A builder leaves quietly when
// the record is missing or its part is switched off, reads its sizes in metres, places the plate
// along local axes and then sets the bolts. The bent plates stack sideways from the post along g,
// so the position of one depends on the enabled flags and sizes of the others. Plate 2 may also
// rewrite its own length in the record, so it has to be built before plate 3. Bent plates are
// placed from the run level, their post bolts from the actual post foot.
const char kBoltMark[] = "HANDRAIL/BOLT";

// Record values are millimetres and model geometry is metres: 250 becomes 0.25.
double Mm(double v) { return v * 0.001; }

// The offset follows the axes the caller passes, so the same record values move a base plate along
// u and v but a bent plate along f and g.
CVector Offset(const _connection_item& item, CVector x, CVector y, CVector z) {
  return x * Mm(item.offset.x) + y * Mm(item.offset.y) + z * Mm(item.offset.z);
}

// The plate's length, its width or height and its thickness in metres;
// false after the message when one of them is 0.
bool PlateSizes(const _connection_item& item, const char* message, double& a, double& b, double& t) {
  // The order is crossed: the first output comes from size_2 and the second from size_1. Code that
  // reads the record directly has to keep to this, as plates 2 and 3 do with size_2.
  a = Mm(item.size_2);
  b = Mm(item.size_1);
  t = Mm(item.size_3);
  if (a * b * t != 0.0) return true;
  AfxMessageBox(message);
  return false;
}

// The stored length, or diameter + grip + 10 mm, which is then stored
// (millimetres).
double BoltLength(double& lengthMm, double diameter, double grip) {
  // A positive stored length wins over the computed one, so after the first post the remaining
  // posts reuse it, and a later change of diameter or plate thickness does not alter it until the
  // field is set back to 0. With a 16 mm bolt and an 18 mm grip the result is 0.044, stored as 44.
  if (lengthMm > 0.0) return Mm(lengthMm);
  const double length = diameter + grip + 0.01;
  lengthMm = length * 1000.0;
  return length;
}

bool NotSupported() {
  AfxMessageBox("Not supported section!");
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Base plates

void CQzEttCompHandrail::InsertComponent_BasePlate(CVector foot) { InsertBasePlate(foot, m_vLocalX, m_vLocalY); }

// For a foot at (5, 0, 0) and a centre at the origin, r is (-1, 0, 0) and u is (0, 1, 0): the
// plate's length lies along the tangent and its width along the radius.
void CQzEttCompHandrail::InsertComponent_BasePlate_TypeF(CVector foot) {
  // Radial axes: the run direction of type F is the arc centre.
  const CVector r = (m_vDirection - foot).Unit();
  InsertBasePlate(foot, r.Cross(CVector(0.0, 0.0, 1.0)), r);
}

// Shared by the straight types and type F, which differ just in the axes u and v that span the
// plate. The bolts depend on the plate: if it is switched off or has a zero size, none are set.
void CQzEttCompHandrail::InsertBasePlate(CVector foot, CVector u, CVector v) {
  if (m_pstHandrailConn1 == nullptr) return;
  _handrail_connection_1& c = *m_pstHandrailConn1;
  if (c.base_plate.enabled == 0) return;
  double a = 0.0, b = 0.0, t = 0.0;
  if (!PlateSizes(c.base_plate, "Check dimension of base plate!", a, b, t)) return;
  const CVector z = m_vLocalZ;
  const CVector centre = foot + Offset(c.base_plate, u, v, z);
  CreateVrk_Plate(u, v, centre, a, b, t, "HANDRAIL/BASE PLATE", 0.0);
  if (c.base_plate_bolts_on == 0) return;
  // Square to u in its vertical plane: z on a level run.
  const CVector n = u.Cross(z).Cross(u);
  // The hole pattern starts one plate thickness from the centre along n, not in the plane of the
  // centre point. The returned array is owned here and freed on leaving.
  std::unique_ptr<CVectorArray> holes(
      CalcVrkBoltPos(c.base_plate_bolt_layout, c.base_plate_holes_1, c.base_plate_holes_2, u, v, centre + n * t));
  // Within 0.0001 the exact local z replaces the computed n, so bolts on a level run do not
  // inherit rounding from the two cross products.
  const CVector axis = EQUAL_Vec(n, z, 0.0001) ? z : n;
  // The record's bolt length is passed where the other builders pass the grip, and the full length
  // is 20 mm more: a value of 30 gives a bolt of 50 mm. Nothing is written back.
  CreateVrk_Bolts(*holes, axis, Mm(c.base_plate_bolt_diameter), Mm(c.base_plate_bolt_length + 20.0),
                  Mm(c.base_plate_bolt_length), kBoltMark);
}

// ---------------------------------------------------------------------------
// Bent plates

void CQzEttCompHandrail::InsertComponent_BentPlates(CVector base, CVector foot, double angle) {
  InsertComponent_BentPlate1(base, foot, angle);
  // Must come before plate 3, which reads the length this call may store in the record.
  InsertComponent_BentPlate2(base, foot, angle);
  InsertComponent_BentPlate3(base, foot, angle);
}

// Bolts a plate to the post along g, for plates 1 and 3. The length is a reference into the
// record, so a computed value is stored there. False means an unsupported section, already
// reported to the user; plate 3 then gives up its other bolt group too.
bool CQzEttCompHandrail::InsertPostSideBolts(CVector foot, double t, double diameter, double& lengthMm, LONG count,
                                             const _bolt_holes& holes) {
  CVector f, g, h;
  GetProjectionLocalCoord(f, g, h);
  const CQzSection* post = m_pSecPost;
  double grip = 0.0;
  CVector start;
  // An angle is bolted through one thickness JW4, a pipe through its whole JW2. With JW2 60, JW4 6
  // and a 10 mm plate, the angle gives a grip of 16 and a start 24 mm from the foot towards -g;
  // the pipe gives a grip of 70 and a start 30 mm towards +g.
  if (qz::IsAngleSection(post)) {
    grip = t + post->JW4;
    start = foot - g * (post->JW2 / 2.0 - post->JW4);
  } else if (qz::IsPipeSection(post)) {
    grip = post->JW2 + t;
    start = foot + g * (post->JW2 / 2.0);
  } else {
    return NotSupported();
  }
  const double length = BoltLength(lengthMm, diameter, grip);
  std::unique_ptr<CVectorArray> points(CalcVrkBoltPos(count, holes, h, start));
  CreateVrk_Bolts(*points, g, diameter, length, grip, kBoltMark);
  return true;
}

void CQzEttCompHandrail::InsertComponent_BentPlate1(CVector base, CVector foot, double) {
  if (m_pstHandrailConn1 == nullptr || m_pSecPost == nullptr) return;
  _handrail_connection_1& c = *m_pstHandrailConn1;
  if (c.bent_plate_1.enabled == 0) return;
  double a = 0.0, b = 0.0, t = 0.0;
  if (!PlateSizes(c.bent_plate_1, "Check dimension of bent plate 1!", a, b, t)) return;
  CVector f, g, h;
  GetProjectionLocalCoord(f, g, h);
  // The plate lies against the post's -g side, half of JW2 from the axis. The record's offset
  // moves the plate alone; the bolts below are set out from the foot without it.
  const CVector centre = base - g * (m_pSecPost->JW2 / 2.0) + Offset(c.bent_plate_1, f, g, h);
  CreateVrk_Plate(f, h, centre, a, b, t, "HANDRAIL/BENT PLATE-1", 0.0);
  if (c.bent_plate_1_bolts_on == 0) return;
  InsertPostSideBolts(foot, t, Mm(c.bent_plate_1_bolt_diameter), c.bent_plate_1_bolt_length,
                      c.bent_plate_1_bolt_layout, c.bent_plate_1_holes);
}

void CQzEttCompHandrail::InsertComponent_BentPlate2(CVector base, CVector foot, double) {
  if (m_pstHandrailConn1 == nullptr || m_pSecPost == nullptr) return;
  _handrail_connection_1& c = *m_pstHandrailConn1;
  if (c.bent_plate_2.enabled == 0) return;
  const CQzSection* post = m_pSecPost;
  const bool plate1 = c.bent_plate_1.enabled != 0;
  const bool plate3 = c.bent_plate_3.enabled != 0;
  // A non-zero option butts the plate's end against the post; otherwise it laps the post's side,
  // starting from the far +g edge.
  const bool onPost = c.bent_plate_2_option != 0;
  // Reaching a picked member: the length runs from the post to its face.
  if (c.bent_plate_1_option != 0 && c.toe_plate_value_1 != 0) {
    // The value is used as an element number. No manager, or a number that yields no member, ends
    // the method before the plate is made.
    CQzEttElement* member =
        m_pManage != nullptr ? qz::AsMember(m_pManage->GetEtt(static_cast<DWORD>(c.toe_plate_value_2))) : nullptr;
    if (member == nullptr) {
      AfxMessageBox("Invalid Element!");
      return;
    }
    const double distance = GetDistanceFrPosToElement(GetGlobalCoord(foot), member, 1);
    // A section without a face rule gives no distance: a length from it
    // would be negative.
    if (distance < 0.0) {
      NotSupported();
      return;
    }
    // Distance is metres, the record millimetres. With a distance of 0.4, JW1 of 0.06 and plates 1
    // and 3 of 10 mm, the length is 400 - 30 - 10 - 10 = 350. A plate that laps the post without
    // plate 1 gains the full JW1, because it starts at the far edge.
    double length = 1000.0 * distance - 500.0 * post->JW1;
    if (plate1) length -= c.bent_plate_1.size_3;
    if (plate3) length -= c.bent_plate_3.size_3;
    if (!plate1 && !onPost) length += 1000.0 * post->JW1;
    // Stored before the size check, so the check, plate 3 and the saved handrail work with the
    // fitted length. It is worked out again at the next post.
    c.bent_plate_2.size_2 = length;
  }
  double a = 0.0, b = 0.0, t = 0.0;
  if (!PlateSizes(c.bent_plate_2, "Check dimension of bent plate 2!", a, b, t)) return;
  const double p2 = post->JW2;
  double along = 0.0, across = 0.0;
  // Sideways centre for JW2 60, a plate length of 100 and plate 1 of 10 mm: -90 behind plate 1,
  // -80 when butted to the post, -20 when lapping it. The far ends are then at -140, -130 and -70.
  if (plate1) {
    along = -t / 2.0;
    across = -((p2 + a) / 2.0 + Mm(c.bent_plate_1.size_3));
  } else if (onPost) {
    along = -(qz::IsAngleSection(post) ? p2 : t) / 2.0;
    across = -(p2 + a) / 2.0;
  } else {
    along = -(p2 / 2.0 + t);
    across = -(a / 2.0 - p2 / 2.0);
  }
  CVector f, g, h;
  GetProjectionLocalCoord(f, g, h);
  const CVector centre = base + f * along + g * across + Offset(c.bent_plate_2, f, g, h);
  CreateVrk_Plate(g, h, centre, a, b, t, "HANDRAIL/BENT PLATE-2", 0.0);
  // A butted plate does not overlap the post, so there is nothing to bolt through. This flag must
  // be exactly 1, while other bolt flags accept any non-zero value.
  if (c.bent_plate_2_bolts_on != 1 || onPost) return;
  double grip = 0.0;
  if (qz::IsAngleSection(post))
    grip = t + post->JW4;
  else if (qz::IsPipeSection(post))
    grip = t + p2;
  else {
    NotSupported();
    return;
  }
  const double d = Mm(c.bent_plate_2_bolt_diameter);
  const double length = BoltLength(c.bent_plate_2_bolt_length, d, grip);
  // The holes start on the outer side of plate and post together, JW2 / 2 + t from the foot along
  // -f, which is also the bolt axis.
  std::unique_ptr<CVectorArray> points(
      CalcVrkBoltPos(c.bent_plate_2_bolt_layout, c.bent_plate_2_holes, h, foot - f * (p2 / 2.0 + t)));
  CreateVrk_Bolts(*points, -f, d, length, grip, kBoltMark);
}

void CQzEttCompHandrail::InsertComponent_BentPlate3(CVector base, CVector foot, double) {
  if (m_pstHandrailConn1 == nullptr || m_pSecPost == nullptr) return;
  _handrail_connection_1& c = *m_pstHandrailConn1;
  if (c.bent_plate_3.enabled == 0) return;
  double a = 0.0, b = 0.0, t = 0.0;
  if (!PlateSizes(c.bent_plate_3, "Check dimension of bent plate 3!", a, b, t)) return;
  const double p2 = m_pSecPost->JW2;
  const double a2 = Mm(c.bent_plate_2.size_2);
  const bool plate2 = c.bent_plate_2.enabled != 0;
  double across = -p2 / 2.0;
  // Puts the plate at the far end of plate 2. These cases must mirror the sideways positions in
  // InsertComponent_BentPlate2; with the same sizes they give -140, -130 and -70.
  if (c.bent_plate_1.enabled != 0)
    across = -p2 / 2.0 - Mm(c.bent_plate_1.size_3) - (plate2 ? a2 : 0.0);
  else if (plate2)
    across = c.bent_plate_2_option != 0 ? -a2 - p2 / 2.0 : p2 / 2.0 - a2;
  CVector f, g, h;
  GetProjectionLocalCoord(f, g, h);
  const CVector centre = base + g * across + Offset(c.bent_plate_3, f, g, h);
  CreateVrk_Plate(f, h, centre, a, b, t, "HANDRAIL/BENT PLATE-3", 0.0);
  if (c.bent_plate_3_bolts_2_on != 0 &&
      !InsertPostSideBolts(foot, t, Mm(c.bent_plate_3_bolt_diameter_2), c.bent_plate_3_bolt_length_2,
                           c.bent_plate_3_bolt_layout_2, c.bent_plate_3_holes_3))
    return;
  if (c.bent_plate_3_bolts_on == 0) return;
  // The grip is the plate plus a fixed 20 mm for what it is bolted to. A 10 mm plate with a 16 mm
  // bolt gives a grip of 30 and a computed length of 56.
  const double grip = t + 0.02;
  const double d = Mm(c.bent_plate_3_bolt_diameter);
  const double length = BoltLength(c.bent_plate_3_bolt_length, d, grip);
  // Unlike the post bolts above, this group starts from the plate's centre and so follows its
  // offset.
  std::unique_ptr<CVectorArray> points(
      CalcVrkBoltPos(c.bent_plate_3_bolt_layout, c.bent_plate_3_holes_1, c.bent_plate_3_holes_2, f, -h, centre));
  CreateVrk_Bolts(*points, g, d, length, grip, kBoltMark);
}

// ---------------------------------------------------------------------------
// Socket bolts and toe-plate connections

void CQzEttCompHandrail::InsertComponent_SocketBolts(CVector foot) {
  if (m_pstHandrailConn1 == nullptr || m_pSecPost == nullptr || m_pSecSocket == nullptr) return;
  _handrail_connection_1& c = *m_pstHandrailConn1;
  if (c.socket_bolts_on == 0) return;
  const double s4 = m_pSecSocket->JW4;
  // One thickness of the socket and one of the post. The holes start outside both, at half the
  // post's JW2 plus the socket's JW4.
  const double grip = s4 + m_pSecPost->JW4;
  const double d = Mm(c.socket_bolt_diameter);
  const double length = BoltLength(c.socket_bolt_length, d, grip);
  CVector f, g, h;
  GetProjectionLocalCoord(f, g, h);
  std::unique_ptr<CVectorArray> points(
      CalcVrkBoltPos(c.socket_bolt_layout, c.socket_holes, h, foot - f * (m_pSecPost->JW2 / 2.0 + s4)));
  CreateVrk_Bolts(*points, -f, d, length, grip, kBoltMark);
}

// Position 1 is the first station, 2 the last, and other values stand between. Returns 1 once
// plate and bolts are made, otherwise 0.
int CQzEttCompHandrail::InsertComponent_ToePlate_Connection(CVector station, int position) {
  if (m_pstHandrailConn1 == nullptr) return 0;
  const _handrail_connection_1& c = *m_pstHandrailConn1;
  if (c.toe_plate_connection.enabled == 0) return 0;
  double a = 0.0, b = 0.0, t = 0.0;
  if (!PlateSizes(c.toe_plate_connection, "Check dimension of toe plate connection!", a, b, t)) return 0;
  const CVector x = m_vLocalX, y = m_vLocalY;
  const CVector centre = station + Offset(c.toe_plate_connection, x, y, m_vLocalZ);
  // The end stations carry half a plate, on the side towards the run.
  const double length = position == 1 || position == 2 ? a / 2.0 : a;
  // Moves the half plate by half its own length, so that it begins at the station: 200 gives a
  // length of 100 and a shift of 50, positive at the first station and negative at the last.
  const double shift = position == 1 ? a / 4.0 : (position == 2 ? -a / 4.0 : 0.0);
  if (CreateVrk_Plate(x, m_vLocalZ, centre, length, b, t, "HANDRAIL/TOE PLATE (CONNECTION)", shift) == nullptr)
    return 0;
  const double toe = m_pSecToePlate != nullptr ? m_pSecToePlate->JW2 : 0.0;
  const double pitch = Mm(c.toe_plate_holes.second);
  const CVector inside = y * -(t + toe);
  CVectorArray points;
  // Two holes straddle the station by half the pitch each way. An end station drops the one that
  // would fall off its half plate.
  if (position != 1) points.Add(centre - x * (pitch / 2.0) + inside);
  if (position != 2) points.Add(centre + x * (pitch / 2.0) + inside);
  const double d = Mm(c.toe_plate_bolt_diameter);
  // The length is diameter plus grip, without the 10 mm that BoltLength adds, and it is not
  // stored: the record is read-only here.
  CreateVrk_Bolts(points, -y, d, d + t + toe, t + toe, kBoltMark);
  return 1;
}
