// CQzEttBSplineSurface: a B-spline surface read from a DGN design file,
// entity kind 34, carried through the model unchanged so that a DGN export
// writes it back. It takes part in the model's range through its poles and
// is not drawn. Its surface data are not stored in the model document: the
// record is the entity base record alone, so a loaded surface has empty
// rows and zeroed header data, and writes nothing to DGN.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "geometry/DoubleArray.h"
#include "geometry/VectorArray.h"

namespace dgn {
class IDgnFile;
}

class CQzEttBSplineSurface : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttBSplineSurface)
 public:
  static constexpr int kHeaderBytes = 36;
  static constexpr int kUVDescriptionBytes = 48;

  // Empty rows, both header blocks zeroed.
  CQzEttBSplineSurface();
  explicit CQzEttBSplineSurface(CQzEttManage* pManage);
  CQzEttBSplineSurface(const CQzEttBSplineSurface&) = delete;
  ~CQzEttBSplineSurface() override;

  // The entity base part, both header blocks, the pole and weight rows.
  CQzEttBSplineSurface& operator=(const CQzEttBSplineSurface& src);

  // A surface header element (type 24) for the model number on level 0, with
  // the file's element flag, the U and V description and m_SurfaceHeader as
  // its two data blocks and the entity's colour; then for row 0 and row 1 a
  // pole row (type 21, the poles in model units) and a weight row (type 28)
  // on the level, each added to the header. Nothing when both pole rows are
  // empty (a surface the import did not fill). The layer's CDgnException
  // (a row it cannot write) reaches the caller.
  void CreateDGN(dgn::IDgnFile* file, UINT firstNumber, UINT level);

  // Every pole of both rows.
  void GetRange(CCubeRange& range) override;
  // Draws nothing.
  BOOL ExcuteCallList(CALL_LIST_TYPE, UINT, LONG) override { return FALSE; }

  BYTE m_SurfaceHeader[kHeaderBytes];  // the header's pole and knot description, as read
  // The header's U and V description, as read; with m_SurfaceHeader it
  // makes a read surface write back what it came with. Not stored.
  BYTE m_SurfaceUVDescription[kUVDescriptionBytes];
  CVectorArray m_arrPole[2];
  CDoubleArray m_arrWeight[2];  // the weights after each pole row
};
