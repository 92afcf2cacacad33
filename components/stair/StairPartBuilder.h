// qz::StairPartBuilder: the part builders every stair class shares (the
// footing plate, the pairs of stringers with their snap nodes and joins,
// the treads). A stair hands it its reference frame and what its class
// does its own way (the marks, the offset, its snap node rule); everything
// else is built here once, so the stair classes place the same parts.
#pragma once

#include <functional>
#include <initializer_list>

#include "geometry/Vector.h"
#include "platform/afx/String.h"

class CQzEttComponent;
class CQzEttElement;
class CQzEttPlate;
class CQzSection;

namespace qz {

// A left and a right stringer; either may be missing (equal end points).
struct StairPair {
  CQzEttElement* left = nullptr;
  CQzEttElement* right = nullptr;
  bool Both() const { return left != nullptr && right != nullptr; }
};

// Deferred: the style stairs' builders on it (ST-A and ST-B: footing, vertical, landing, main and nosing stringers, treads with their messages) and their MTO record (SetMTOInfo), completed by issue 92.
class StairPartBuilder {
 public:
  // The stair's frame, all in its local coordinates.
  struct Frame {
    CVector x, y, z;       // the stair's axes
    CVector width;         // left to right reference line
    CVector edgeL, edgeR;  // reference point to the left and right stringer axes (edgeR with the width)
    CVector offset;        // added to every point of every part
    double depth = 0.0;    // of the stringer section
    double slope = 0.0;    // of the flight, radians
  };
  // A snap node on the stringer of a side (0 left, 1 right) at a local point.
  using SnapNode = std::function<void(int side, const CVector& point)>;
  using Join = int (*)(CQzEttElement*, CQzEttElement*);

  // The treads' inputs, metres: the count, the first rise (0 for none),
  // the allowances above the flight's top and below its foot, the flight's
  // top height, the tread depth, and the bottom landing the first step
  // starts from (with landing set).
  struct Treads {
    int count = 0;
    double firstRise = 0.0;
    double topExtra = 0.0;
    double bottomExtra = 0.0;
    double flightTop = 0.0;
    double depth = 0.0;
    bool landing = false;
    double landingLength = 0.0;
  };
  StairPartBuilder(CQzEttComponent& stair, const Frame& frame, SnapNode snapNode);

  // The concrete footing under foot (the foot of the reference lines; its
  // top face at foot's height), thickness t, width w along X, reaching
  // overhang beyond each reference line. length gets its length across the
  // stair. Null, and nothing made, when t, w or that length is 0: such a
  // plate would have no solid.
  CQzEttPlate* Footing(const CString& mark, const CVector& foot, double t, double w, double overhang,
                       double& length) const;
  // The left member from start + edgeL to end + edgeL, each of its snap
  // nodes at node + edgeL right after it, then the same on the right with
  // edgeR. Cutbacks 0 and 0.
  StairPair Stringers(CQzSection* section, const CString& mark, const CVector& start, const CVector& end,
                      double betaLeft, double betaRight, std::initializer_list<CVector> nodes) const;
  // Each previous stringer joined to the next one of its side, left pair
  // first; nothing unless both previous ones exist, and a side only when
  // its next one does.
  static void JoinPairs(const StairPair& previous, const StairPair& next, Join join);
  // The plan length and the height (millimetres) of the right stringer's
  // axis; false without a right stringer.
  static bool PlanLengthAndHeight(const StairPair& pair, double& length, double& height);
  // The treads from the left to the right reference line. going and rise
  // (metres) are set when they are built; false, and nothing built, for a
  // count not above 0 (told in a message box) or when the flight's slope
  // makes the step or the start not finite (a flat or vertical flight).
  bool BuildTreads(CQzSection* section, const CString& mark, const Treads& treads, double& going,
                   double& rise) const;

 private:
  CQzEttComponent& m_stair;
  Frame m_frame;
  SnapNode m_snapNode;
};

}  // namespace qz
