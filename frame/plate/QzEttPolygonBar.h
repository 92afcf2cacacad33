// CQzEttPolygonBar: a face (kind 9, the face's) whose mesh is made of
// closed regular prisms: the surface of a bolt with a head and a shank, and
// for a default bolt a nut. The mesh is not kept: the bar builds it from its
// bar record when a view's lists are made, draws it through the face and
// clears the face data again.
//
// Record: the face record, then int32 schema 0. The bar record is not
// stored, so a loaded bar has a type 0 record and shows only the face data
// stored with it, which its first list build clears.
#pragma once

#include "frame/plate/QzEttFace.h"

// The bolt a bar shows. Only the numbers of the record's type are read.
struct _polygon_bar {
  int type = 0;  // 0 nothing to build; 1 bolt (head and shank); 2 default bolt
  CVector pos;   // where head and shank meet
  CVector dir;   // towards the head
  int head_sides = 0;
  double head_radius = 0.0;  // centre to corner
  double head_length = 0.0;  // along dir
  int shank_sides = 0;
  double shank_radius = 0.0;
  double shank_length = 0.0;    // against dir; also the default bolt's shank length
  double default_radius = 0.0;  // default bolt: shank radius
  double nut_offset = 0.0;      // default bolt: the nut lies at pos - dir × nut_offset
};

class CQzEttPolygonBar : public CQzEttFace {
  DECLARE_DYNAMIC(CQzEttPolygonBar)
 public:
  CQzEttPolygonBar();
  explicit CQzEttPolygonBar(CQzEttManage* pManage);
  // The face part (without the entity base part, as the face's copy) and a
  // copy of the bar record of its own.
  CQzEttPolygonBar(const CQzEttPolygonBar& src);
  ~CQzEttPolygonBar() override;

  // The entity base part only; face data and bar record stay.
  CQzEttPolygonBar& operator=(const CQzEttPolygonBar& src);

  // Appends to the face a closed regular prism of n sides from base along
  // direction: its bottom and top caps and its side quads (6n + 2 points,
  // 4n triangles, 6n boundary edges). The mesh before it is replaced, its
  // boundary edges stay in front.
  void SetPolygonBar(const CVector& base, const CVector& direction, int sides, double radius, double length);
  // A bolt (type 1) and a default bolt (type 2).
  void SetBolt(const CVector& pos, const CVector& dir, int headSides, double headRadius, double headLength,
               int shankSides, double shankRadius, double shankLength);
  void SetBoltDefault(const CVector& pos, const CVector& dir, double shankRadius, double nutOffset, double shankLength);
  const _polygon_bar& GetBar() const { return *m_pBar; }

  // Types 0 and 1: while the model compiles lists and the view's shaded list
  // does not exist yet, the bar's mesh is built first; the face draws its
  // data; the face data are cleared. So the lines list holds the boundary
  // only when it is built before the shaded list, and a model drawing
  // directly draws nothing of the record. 0 when the depth band rejects it.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  void InitAfterSerialize() override { CQzEttFace::InitAfterSerialize(); }
  void Serialize(CArchive& ar) override;

 private:
  // A type 0 record.
  void Init();
  // The face data of the record: head and shank for type 1; head, shank and
  // nut of the fixed sizes for type 2; nothing for type 0.
  void CreateBarFace();

  _polygon_bar* m_pBar;  // owned
};
