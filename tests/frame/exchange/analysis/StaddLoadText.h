// A load part of our own as a STAAD file: the wind definition, an envelope,
// two loadings with every item kind the readers keep (and an area load
// they drop) and one combination. The load tests read it and the fuzz
// target starts from it.
#pragma once

namespace qztest {

inline constexpr char kLoads[] =
    "DEFINE WIND LOAD\r\n"
    "TYPE 1\r\n"
    "INT 0.5 0.8 HEIG 10 20\r\n"
    "DEFINE ENVELOP\r\n"
    "1 2 MAX\r\n"
    "END DEFINE ENVELOP\r\n"
    "LOADING 1 DEAD LOAD\r\n"
    "SELFWEIGHT Y -1\r\n"
    "JOINT LOAD\r\n"
    "3 4 FY -10; 7 FX 2\r\n"
    "MEMBER LOAD\r\n"
    "5 CON GY -20 1.5\r\n"
    "1 TO 3 UNI GY -3\r\n"
    "FLOOR LOAD\r\n"
    "YRANGE 0 10 FLOAD -5 XRANGE 0 20 ZRANGE 0 30 GY\r\n"
    "XRANGE 1 2 FLOAD -6\r\n"
    "ONEWAY LOAD\r\n"
    "XRANGE 0 10 ONE -2 YRANGE 0 5 ZRANGE 1 2 GY TOWARDS 3\r\n"
    "_ROOF ONE -1.5 GY\r\n"
    "AREA LOAD\r\n"
    "2 ALOAD -1\r\n"
    "PERFORM ANALYSIS\r\n"
    "LOAD 2 WIND\r\n"
    "WIND LOAD X 1.2 TYPE 1 XR 0 10 OPEN\r\n"
    "TEMPERATURE LOAD\r\n"
    "1 TO 3 TEMP 40\r\n"
    "LOAD COMB 3 ULTIMATE\r\n"
    "1 1.2 2 1.6\r\n"
    "FINISH\r\n";

}  // namespace qztest
