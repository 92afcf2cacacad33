// CQzEttFace::CreateDGN: the face as elements of a DGN design file.
#include "frame/plate/QzEttFace.h"

#include "platform/dgn/DgnElement.h"
#include "platform/dgn/DgnFile.h"
#include "platform/dgn/GELA3.h"

namespace {

// Writes the elements of one face; every element goes to the same model
// number and level and takes the face's colour.
class FaceWriter {
 public:
  FaceWriter(dgn::IDgnFile& file, UINT model, UINT level, LONG color)
      : m_file(file), m_nModel(model), m_nLevel(level), m_nColor(color), m_dFactor(file.GetUnitFactor(0)) {}

  dgn::IElement* NewElement(UINT type) const {
    dgn::IElement* e = m_file.CreateElement(type, m_nModel);
    e->SetLevel(m_nLevel);
    return e;
  }

  // Colouring completes an element: its data are final.
  void Colour(dgn::IElement* e) const {
    e->SetColor(m_nColor);
    e->Complete();
  }

  // A line in positional units.
  dgn::IElement* Line(const CVector& a, const CVector& b) const {
    dgn::IElement* e = NewElement(dgn::kElementLine);
    e->SetPoint(0, a.x * m_dFactor, a.y * m_dFactor, a.z * m_dFactor);
    e->SetPoint(1, b.x * m_dFactor, b.y * m_dFactor, b.z * m_dFactor);
    return e;
  }

  // An arc or elliptic arc as its record gives it (model units, which the
  // layer converts); any other curve as a line.
  dgn::IElement* Edge(const CQzGeoCurve& c) const {
    if (c.m_nType != CQzGeoCurve::ARC && c.m_nType != CQzGeoCurve::ELLIPSE) return Line(c.m_vStt, c.m_vEnd);
    dgn::IElement* e = NewElement(dgn::kElementArc);
    dgn::GELA3 arc;
    c.GetDgnArcData(&arc);
    e->SetArcData(arc);
    return e;
  }

  // One complex shape holding every edge, each coloured.
  dgn::IElement* Shape(const CQzEttEdgeArray& edges) const {
    dgn::IElement* shape = NewElement(dgn::kElementComplexShape);
    for (INT_PTR i = 0; i < edges.GetSize(); ++i) {
      dgn::IElement* e = Edge(edges.ElementAt(i)->m_Curve);
      Colour(e);
      shape->AsEntity()->AddComponent(e);
    }
    return shape;
  }

 private:
  dgn::IDgnFile& m_file;
  UINT m_nModel;
  UINT m_nLevel;
  LONG m_nColor;
  double m_dFactor;
};

}  // namespace

void CQzEttFace::CreateDGN(dgn::IDgnFile* file, UINT firstNumber, UINT level, dgn::IEntity** parent) {
  if (file == nullptr) return;
  const FaceWriter writer(*file, firstNumber, level, GetDGNColor());
  CQzEttEdgeArray chain(m_arrBoundary);
  const bool chained = chain.LinkArrange() != 0;

  if (m_bDgnShape != 0) {
    if (chained) {
      writer.Colour(writer.Shape(chain));
      return;
    }
    // A boundary that does not chain is written as its mesh.
    for (INT_PTR i = 0; i < m_arrTriangle.GetSize(); ++i) {
      CVector p[3];
      GetTriangleVector(p, static_cast<LONG>(i));
      dgn::IElement* shape = writer.NewElement(dgn::kElementComplexShape);
      for (int k = 0; k < 3; ++k) {
        dgn::IElement* line = writer.Line(p[k], p[(k + 1) % 3]);
        writer.Colour(line);
        shape->AsEntity()->AddComponent(line);
      }
      writer.Colour(shape);
    }
    return;
  }

  // The edges as they are: a failed chain keeps only the edges it never
  // linked, so the boundary then goes out in its stored order.
  const CQzEttEdgeArray& edges = chained ? chain : m_arrBoundary;
  if (edges.GetSize() == 0) return;
  dgn::IElement* element = edges.GetSize() == 1 ? writer.Edge(edges.ElementAt(0)->m_Curve) : writer.Shape(edges);
  writer.Colour(element);
  if (parent != nullptr && *parent != nullptr) (*parent)->AddComponent(element);
}
