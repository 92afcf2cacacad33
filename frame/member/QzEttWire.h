// CQzEttWire: the model entity of kind 14 that shows a path of curves
// (lines, arcs, elliptic arcs) as unlit lines. It is filled from a point
// list, a curve array, the curves of an edge array or an Open CASCADE wire.
//
// Record: the entity base record, int32 schema 0, int32 wire kind value,
// int32 per-kind index, then the curves (int32 count and curve records).
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "frame/member/QzGeoCurveArray.h"

class TopoDS_Wire;

class CQzEttEdgeArray;

class CQzEttWire : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttWire)
 public:
  // No model, no curves, the given wire kind value.
  explicit CQzEttWire(LONG nWireKind = 0);
  // The model's wire, wire kind value 0 (the document's entity factory).
  explicit CQzEttWire(CQzEttManage* pManage);
  // As the first form, then SetTopoDS_Wire.
  CQzEttWire(const TopoDS_Wire& wire, LONG nWireKind);
  CQzEttWire(const CQzEttWire&) = delete;
  ~CQzEttWire() override = default;

  // The entity base part, the wire kind value and a deep copy of the curves.
  CQzEttWire& operator=(const CQzEttWire& src);

  // Appends a line for every two consecutive points; nothing for fewer than two.
  void SetVectorArray(const CVectorArray& points);
  // The curves become copies of the given curves, or of the edges' curves.
  void SetEdgeArray(const CQzGeoCurveArray& curves);
  void SetEdgeArray(const CQzEttEdgeArray& edges);
  // Appends a curve per edge of the wire, in explorer order: lines (and the
  // curve types above 7) from the edge's first to its second vertex;
  // circles as arcs from the curve's value at the first parameter to its
  // value at the last, about the circle's centre and axis, both placed by
  // the edge's location. Other curve types are skipped.
  void SetTopoDS_Wire(const TopoDS_Wire& wire);

  // The start and end point of every curve.
  void GetRange(CCubeRange& range) override;
  // One list, the first of the view's pair, serves list types 0 and 1: the
  // curves drawn unlit less the view's centre. 0 when the view's depth band
  // rejects the wire, else 1.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  void Serialize(CArchive& ar) override;

  LONG m_nWireKind;  // stored and copied; nothing interprets it
  CQzGeoCurveArray m_arrCurve;
};
