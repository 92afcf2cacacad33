/*
 * Fills a zeroed LOGFONT from the arguments and fixed defaults and asks GDI for the font; the
 * short overload supplies width and weight to the long one.
 */
#include "geometry/MakeFont.h"

#include <cstring>

HFONT MakeFont(CString strFace, int nHeight, int nWidth, int nWeight) {
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfWeight = nWeight;
  lf.lfItalic = 0;
  lf.lfUnderline = 0;
  lf.lfStrikeOut = 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEVICE_PRECIS;
  lf.lfClipPrecision = CLIP_LH_ANGLES;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  std::strncpy(lf.lfFaceName, strFace, LF_FACESIZE - 1);  // the last byte stays 0
  return CreateFontIndirectA(&lf);
}

// Integer division drops the half: a height of 15 gives width 7.
HFONT MakeFont(CString strFace, int nHeight) { return MakeFont(strFace, nHeight, nHeight / 2, 100); }
