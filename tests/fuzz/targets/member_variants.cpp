// The member variants' records: the curved member, the multi-section member
// and the poly-beam, each read into the model as the document reads an
// entity (bound to the model's nodes and sections by the stored indexes) or
// after a section record of its own, then asked what the views and the
// take-off ask: range, lengths, the arc's centre, angles and points, the
// multi-section pieces, the poly-beam's path edges as sub-members, grips and
// snaps, outlines and quantities from the stored outlines and again after
// CreateSection3D, then stored again.
#include <iterator>
#include <memory>
#include <string>

#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzEttElementMulti.h"
#include "frame/member/QzEttElementPoly.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttEdge.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

// What the views, the clash test and the take-off ask of a member's
// outlines, with flag 0 and 1.
void UseOutlines(CQzEttElement& member) {
  CCubeRange range;
  member.GetRange(range);
  for (int flag : {0, 1}) {
    member.GetVolume(flag);
    member.GetSurfaceArea(flag);
    member.GetWeight(flag, 7.85);
    QzPolygonArray polygons;
    member.GetPolygonArray(polygons, flag);
    QzLinePairArray lines;
    member.GetBoundLineArray(lines, flag);
  }
}

void UseLengths(CQzEttElement& member) {
  for (BOOL offset : {FALSE, TRUE}) {
    member.GetPosStt(offset, offset);
    member.GetPosEnd(offset, offset);
    member.GetLength(offset, offset);
    member.GetDirStt(offset);
    member.GetDirEnd(offset);
  }
  CVectorArray points;
  member.GetSnapMoveAllPointArray(points);
}

void UseArc(CQzEttElementArc& arc) {
  UseLengths(arc);
  arc.GetRadus();
  arc.GetBetweenAngle();
  arc.GetLengthArc();
  arc.GetNormalArc();
  CQzEttElementArc::ZRTarc r;
  arc.GetZRTArcVector(r);
  arc.GetRotMatrix(r);
  // The sub-members the body is drawn from, one per segment.
  CVectorArray points;
  arc.GetArcPointArray(points);
  for (long i = 0; i + 1 < points.GetSize(); ++i) {
    CQzEttElement sub(arc.m_pManage);
    arc.GetBeam(sub, points, i);
    CCubeRange range;
    sub.GetRange(range);
  }
  for (BOOL start : {TRUE, FALSE}) {
    arc.GetSectionVertexArr(start);
    arc.GetSectionFPVertexArr(start);
  }
  UseOutlines(arc);
  arc.CreateSection3D();
  UseOutlines(arc);
  arc.SetAllDataByCenter();
  arc.GetLengthArc();
}

void UseMulti(CQzEttElementMulti& multi) {
  UseLengths(multi);
  UseOutlines(multi);
  // The pieces, as the drawing and the solid make them.
  CVector start = multi.m_vStt;
  double used = 0.0;
  for (long i = 0; i < multi.m_arrEndPosition.GetSize(); ++i) {
    CQzEttElement piece(multi.m_pManage);
    CVector end;
    multi.GetElement(&piece, i, start, end, used);
    UseOutlines(piece);
  }
  multi.CreateSection3D();
  UseOutlines(multi);
}

void UsePoly(CQzEttElementPoly& poly) {
  UseLengths(poly);
  CCubeRange range;
  poly.GetRange(range);
  // The path edges as the drawing makes them: straight or curved sub-members.
  for (long i = 0; i < poly.GetPathSize(); ++i) {
    CQzEttEdge* edge = poly.m_arrPath.ElementAt(i);
    if (edge->m_Curve.m_nType == CQzGeoCurve::LINE) {
      CQzEttElement sub(poly.m_pManage);
      poly.GetBeam(sub, edge, i);
      UseOutlines(sub);
    } else if (edge->m_Curve.m_nType == CQzGeoCurve::ARC) {
      CQzEttElementArc sub(poly.m_pManage);
      poly.GetBeam(sub, edge, i);
      CVectorArray points;
      sub.GetArcPointArray(points);
      UseOutlines(sub);
    }
  }
  for (BOOL start : {TRUE, FALSE}) {
    poly.GetSectionVertexArr(start);
    poly.GetSectionFPVertexArr(start);
  }
  CVectorArray grips;
  poly.GetSnapMovePointArrayStt(grips);
  poly.GetSnapMovePointArrayEnd(grips);
  CVector out;
  int first = 0;
  poly.GetOsnapEndPoint(poly.GetPosStt(0, 0), out, first);
  poly.GetOsnapEndPoint(CVector(3, 3, 0), out, first);
  UseOutlines(poly);
}

template <class T>
void Store(T& member) {
  qzfuzz::StoreWith([&](CArchive& out) { member.Serialize(out); });
}

template <class T, void (*Use)(T&)>
void LoadVariant(CArchive& ar) {
  T member(&qzfuzz::Model());
  member.Serialize(ar);
  member.InitAfterSerialize();
  Use(member);
  // A copy as the editors make one, asked again.
  T copy(&qzfuzz::Model());
  copy = member;
  Use(copy);
  Store(member);
}

template <class T, void (*Use)(T&)>
void LoadVariantOnSection(CArchive& ar) {
  CQzSection section;  // declared first: the member points at it
  section.Serialize(ar);
  T member(&qzfuzz::Model());
  member.Serialize(ar);
  member.InitAfterSerialize();
  member.SetSection(&section, 0);
  Use(member);
  member.SetMTOInfo();
  Store(member);
}

const qzfuzz::RecordKind kKinds[] = {
    {"arc", LoadVariant<CQzEttElementArc, UseArc>},
    {"arc-on-section", LoadVariantOnSection<CQzEttElementArc, UseArc>},
    {"multi", LoadVariant<CQzEttElementMulti, UseMulti>},
    {"poly", LoadVariant<CQzEttElementPoly, UsePoly>},
    {"poly-on-section", LoadVariantOnSection<CQzEttElementPoly, UsePoly>},
};

CQzSection* ModelSection(int i) { return static_cast<CQzSection*>(qzfuzz::Model().m_arrSection.GetAt(i)); }

// The member's stored fields away from their defaults.
void Dress(CQzEttElement& e) {
  e.SetSection(ModelSection(0), 0);
  e.SetAttrName("CURVED");
  e.SetAttrMaterial("SS400");
  e.m_dBetaAngle = 15.0;
  e.m_CutbackStt.SetLength(0.05);
  e.m_CutbackStt.SetCutOv(CVector(1, 0, 1));
  e.m_CutbackEnd.SetCutOv(CVector(-1, 0, 1));
}

// The rectangle section the -on-section seeds carry.
void SeedSection(CQzSection& s, int type) {
  s.SetNameAll("SEED");
  s.SetSectionType(type);
  s.JW1 = 0.3;
  s.JW2 = 0.2;
  s.JW3 = 0.012;
  s.JW4 = 0.008;
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CQzEttManage& model = qzfuzz::Model();
  // A quarter circle of radius 6 about node 0, counter-clockwise about z.
  CQzEttElementArc arc(&model);
  Dress(arc);
  arc.SetPosStt(CVector(6, 0, 0));
  arc.SetPosEnd(CVector(0, 6, 0));
  arc.SetCenter(CVector(0, 0, 0), CVector(0, 0, 1));
  arc.m_nSegment = 8;
  out.Add("arc", qzfuzz::RecordSeed(0, [&](CArchive& ar) { arc.Serialize(ar); }));
  // The older layouts: schema 0 ends at the centre, schema 1 adds the
  // reserved int32 (the segment count stays 20).
  for (int schema : {0, 1}) {
    out.Add("arc-schema" + std::to_string(schema), qzfuzz::RecordSeed(0, [&](CArchive& ar) {
              arc.CQzEttElement::Serialize(ar);
              const CQzEttElementArc::ZRTarc& r = arc.m_ZRTarc;
              ar << schema << r.m_vStt << r.m_vEnd << r.m_dSttAngle << r.m_dSweepAngle << r.m_dRadius1
                 << r.m_dRadius2 << r.m_vNormal;
              for (int i = 0; i < 6; ++i) ar << 0.0;
              ar << r.m_vCenter;
              if (schema >= 1) ar << 0;
            }));
  }
  // A vertical half circle, and the same arc on each seed section.
  CQzEttElementArc upright(&model);
  Dress(upright);
  upright.SetPosStt(CVector(0, 0, 0));
  upright.SetPosEnd(CVector(4, 0, 0));
  upright.SetCenter(CVector(2, 0, 0), CVector(0, -1, 0));
  upright.m_nSegment = 3;
  out.Add("arc-upright", qzfuzz::RecordSeed(0, [&](CArchive& ar) { upright.Serialize(ar); }));
  for (int type : {SECTION_HB, SECTION_PP, SECTION_RT}) {
    CQzSection section;
    SeedSection(section, type);
    out.Add("arc-on-section-" + std::to_string(type), qzfuzz::RecordSeed(1, [&](CArchive& ar) {
              section.Serialize(ar);
              arc.Serialize(ar);
            }));
  }

  // Two pieces on the model's sections, the second tapered; then one whose
  // lists differ in length.
  CQzEttElementMulti multi(0, model.GetJoint(0), model.GetJoint(1));
  multi.m_pManage = &model;
  Dress(multi);
  multi.InsertSection(0.4, "H-300X300", "");
  multi.InsertSection(1.0, "H-300X300", "L-50X50");
  out.Add("multi", qzfuzz::RecordSeed(2, [&](CArchive& ar) { multi.Serialize(ar); }));
  multi.m_arrStartSection.Add("L-50X50");
  out.Add("multi-uneven", qzfuzz::RecordSeed(2, [&](CArchive& ar) { multi.Serialize(ar); }));
  CQzEttElementMulti empty(0, CVector(0, 0, 0), CVector(0, 0, 3));
  out.Add("multi-empty", qzfuzz::RecordSeed(2, [&](CArchive& ar) { empty.Serialize(ar); }));

  // A path of a line, a quarter arc and a line; one with an elliptic arc;
  // an empty one.
  CQzEttElementPoly poly(&model);
  Dress(poly);
  CQzEttEdge first(CVector(0, 0, 0), CVector(4, 0, 0), 0);
  CQzEttEdge bend(CVector(4, 0, 0), CVector(6, 2, 0), CVector(4, 2, 0), CVector(0, 0, 1), 0);
  CQzEttEdge last(CVector(6, 2, 0), CVector(6, 6, 0), 0);
  poly.InsertEdge(first);
  poly.InsertEdge(bend);
  poly.InsertEdge(last);
  poly.SetPosStt(CVector(0, 0, 0));
  poly.SetPosEnd(CVector(6, 6, 0));
  out.Add("poly", qzfuzz::RecordSeed(3, [&](CArchive& ar) { poly.Serialize(ar); }));
  CQzSection pipe;
  SeedSection(pipe, SECTION_PP);
  out.Add("poly-on-section", qzfuzz::RecordSeed(4, [&](CArchive& ar) {
            pipe.Serialize(ar);
            poly.Serialize(ar);
          }));
  CQzEttElementPoly elliptic(&model);
  Dress(elliptic);
  CQzEttEdge ellipse(CVector(2, 0, 0), CVector(0, 1, 0), CVector(0, 0, 0), 2.0, 1.0, 0);
  elliptic.InsertEdge(first);
  elliptic.InsertEdge(ellipse);
  out.Add("poly-elliptic", qzfuzz::RecordSeed(3, [&](CArchive& ar) { elliptic.Serialize(ar); }));
  CQzEttElementPoly bare(&model);
  out.Add("poly-empty", qzfuzz::RecordSeed(3, [&](CArchive& ar) { bare.Serialize(ar); }));
}
