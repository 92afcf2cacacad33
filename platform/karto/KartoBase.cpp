/*
 * Records drawing calls as objects in a list that only grows, next to a layer table that holds
 * each name once. Each call stamps its object with the settings in force at that moment, so later
 * changes to layer, scale or text settings leave earlier objects as they are. Layers are added on
 * demand, before an object that names them is stored.
 */
#include "platform/karto/KartoBase.h"

#include <cstring>
#include <utility>

namespace {

// A drawing starts on layer "0", which DXF readers expect to exist.
constexpr const char* kLayerZero = "0";
// 2.5 paper units: the usual lettering height of a drawing sheet.
constexpr double kDefaultTextHeight = 2.5;

}  // namespace

CKartoBase::CKartoBase()
    : m_dScale(1.0),
      m_dTextHeight(kDefaultTextHeight),
      m_sCurrentLayer(kLayerZero),
      m_nTextAlignHorz(TEXT_ALIGN_LEFT),
      m_dTextAngle(0.0) {
  // The current layer must be in the table from the start, as Add stores its name without
  // checking.
  m_layers.push_back(qz::KartoLayer{kLayerZero, 7});
}

CKartoBase::~CKartoBase() = default;

void CKartoBase::LineTo(double x, double y, int color) {
  CDPoint end(x, y);
  Add(color, qz::KartoLine{m_ptCurrent, end});
  m_ptCurrent = end;
}

void CKartoBase::LineTo(double x1, double y1, double x2, double y2, int color) {
  Add(color, qz::KartoLine{CDPoint(x1, y1), CDPoint(x2, y2)});
}

void CKartoBase::Arc(double x1, double y1, double x2, double y2, double x3, double y3) {
  Add(-1, qz::KartoArc{CDPoint(x1, y1), CDPoint(x2, y2), CDPoint(x3, y3)});
}

int CKartoBase::Circle(double x, double y, double radius, int kind, double value) {
  Add(-1, qz::KartoCircle{CDPoint(x, y), radius, kind, value});
  // The index stays valid because objects are only appended; the first object of a drawing has
  // index 0.
  return static_cast<int>(m_objects.size()) - 1;
}

double CKartoBase::GetTextHeight(int kind) const {
  // With the default height 2.5 and a scale of 100, the drawing height is 250.
  return kind == TEXT_HEIGHT_DRAWING ? m_dTextHeight * m_dScale : m_dTextHeight;
}

void CKartoBase::TextOut(const CDPoint& point, LPCTSTR text) {
  qz::KartoText t;
  t.point = point;
  t.text = text != nullptr ? text : "";
  // The scale is applied now, so changing m_dScale later does not resize this text.
  t.height = GetTextHeight(TEXT_HEIGHT_DRAWING);
  t.angle = m_dTextAngle;
  t.alignHorz = m_nTextAlignHorz;
  Add(-1, std::move(t));
}

CKartoBase& CKartoBase::operator<<(const CKartoBase& other) {
  // Copies are taken first because other may be this drawing, and appending to a vector while
  // walking it would invalidate the iterators.
  std::vector<qz::KartoLayer> layers = other.m_layers;
  std::vector<qz::KartoObject> objects = other.m_objects;
  // A layer name present in both drawings keeps this drawing's colour.
  for (const qz::KartoLayer& layer : layers) AddLayer(layer);
  for (qz::KartoObject& object : objects) m_objects.push_back(std::move(object));
  return *this;
}

void CKartoBase::MakeLayerCurrent(LPCTSTR name) {
  CString layer = name != nullptr ? name : "";
  AddLayer(qz::KartoLayer{layer, 7});
  m_sCurrentLayer = layer;
}

// Names are compared with case. The pointer leads into the layer table, so adding a layer may
// invalidate it.
const qz::KartoLayer* CKartoBase::FindLayer(LPCTSTR name) const {
  if (name == nullptr) return nullptr;
  for (const qz::KartoLayer& layer : m_layers)
    if (std::strcmp(layer.name, name) == 0) return &layer;
  return nullptr;
}

void CKartoBase::AddObject(const qz::KartoObject& object) {
  AddLayer(qz::KartoLayer{object.layer, 7});
  m_objects.push_back(object);
}

void CKartoBase::CopySettings(const CKartoBase& other) {
  m_dScale = other.m_dScale;
  m_dTextHeight = other.m_dTextHeight;
  m_nTextAlignHorz = other.m_nTextAlignHorz;
  m_dTextAngle = other.m_dTextAngle;
  // Replaces the whole table, and the current layer comes from the same source, so it is still
  // listed.
  m_layers = other.m_layers;
  m_sCurrentLayer = other.m_sCurrentLayer;
}

void CKartoBase::AddLayer(const qz::KartoLayer& layer) {
  if (FindLayer(layer.name) == nullptr) m_layers.push_back(layer);
}

void CKartoBase::Add(int color, decltype(qz::KartoObject::shape) shape) {
  m_objects.push_back(qz::KartoObject{m_sCurrentLayer, color, std::move(shape)});
}
