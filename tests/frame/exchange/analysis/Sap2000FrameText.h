// A small portal frame written by hand in the SAP2000 text input grammar:
// joints with an LGEN generation, restraints, four frame sections (one taken
// from a section source by "SEC="), frames with releases and local angles,
// and LOAD, COMBO and NLLINK blocks that the reader passes by. The host's
// end-to-end test reads the text between the raw string's delimiters.
#pragma once

namespace qztest {

inline constexpr char kSap2000Frame[] = R"SAP(; portal frame, metres and tonnes
SYSTEM
DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=Ton  PAGE=SECTIONS

JOINT
1 X=0 Y=0 Z=0
5 X=8 Y=0 Z=0
; the beam's inner joints 2, 3 and 4
LGEN 1 5 1
6  X=0   Y=0  Z=4.5
7 X=8 Y=0 Z=4.5
GEN 6 7 1

RESTRAINT
ADD=6 DOF=U1,U2,U3
ADD=7 DOF=UX,UY,UZ,RX,RY,RZ

LOAD
NAME=DEAD CSYS=0
TYPE=FORCE  ADD=3  UZ=-2
FRAME SECTION
NAME=H300 MAT=STEEL SH=I T=0.3,0.3,0.015,0.01,0.015,0.01
NAME=ANG MAT=STEEL A=.002 I=1E-6,1E-6 SH=L T=0.1,0.09,0.01,0.012
NAME=RT1 MAT=STEEL SH=R T=0.2,0.1,0.006,0.008
NAME=DBL MAT=STEEL SH=2L T=0.1,0.08,0.01,0.009,0.012
NAME=CONE1 MAT=STEEL SEC=SRC-CONE X

COMBO
NAME=C1
LOAD=DEAD SF=1.4
NLLINK
NAME=L1 TYPE=DAMPER
FRAME
1 J=6,1 SEC=H300 NSEG=4 LOCAL=30
2 J=1,2 SEC=ANG NSEG=2 PLDIR=+Z +X IREL=R2,R3
3 J=2,3 SEC=RT1 IREL=U1 JREL=RY,RZ
4 J=3,4 SEC=DBL JREL=R1
5 J=4,5 SEC=CONE1 LOCAL=-12.5
6 J=7,5 SEC=W-SRC NSEG=3
12 J=3,7 SEC=NO-SUCH
)SAP";

}  // namespace qztest
