// CKartoBase: a drawing of the 2D drawing library. It keeps what is drawn
// into it as objects on named layers (qz::KartoObject), together with the
// drawing settings the calls read: the current point, the current layer,
// the text settings and the scale.
//
// The scale m_dScale is the number of drawing units per paper unit (a sheet
// at 1:k has k); callers size marks from it. Text heights are kept in paper
// units: GetTextHeight(1) gives the height in drawing units (paper height
// times the scale), any other kind the paper height. Texts are written
// with the drawing-unit height.
#pragma once

#include <vector>

#include "geometry/DPoint.h"
#include "platform/afx/String.h"
#include "platform/karto/KartoObject.h"
#include "platform/win/WinTypes.h"

class CKartoBase {
 public:
  // Horizontal alignment codes of SetTextAlignHorz; any other code is left.
  enum { TEXT_ALIGN_LEFT = 0, TEXT_ALIGN_RIGHT = 2, TEXT_ALIGN_CENTER = 6 };
  // Text height kinds of GetTextHeight.
  enum { TEXT_HEIGHT_PAPER = 0, TEXT_HEIGHT_DRAWING = 1 };

  CKartoBase();
  virtual ~CKartoBase();
  CKartoBase(const CKartoBase&) = delete;
  CKartoBase& operator=(const CKartoBase&) = delete;

  void MoveTo(double x, double y) { m_ptCurrent = CDPoint(x, y); }
  CDPoint GetCurrentPoint() const { return m_ptCurrent; }

  // A line from the current point to (x, y), which becomes the current point.
  void LineTo(double x, double y, int color);
  // A line between the two points; the current point stays.
  void LineTo(double x1, double y1, double x2, double y2, int color);
  // The circular arc from the first point through the second to the third.
  void Arc(double x1, double y1, double x2, double y2, double x3, double y3);
  // A circle on the current layer; kind and value are kept on the object.
  // Returns the object's index in the drawing.
  int Circle(double x, double y, double radius, int kind, double value);

  double GetTextHeight(int kind) const;
  void SetTextAlignHorz(int align) { m_nTextAlignHorz = align; }
  int GetTextAlignHorz() const { return m_nTextAlignHorz; }
  // Degrees, counter-clockwise from the x axis.
  void SetTextAngle(double degrees) { m_dTextAngle = degrees; }
  double GetTextAngle() const { return m_dTextAngle; }
  // The text at the point with the current height, angle and alignment.
  void TextOut(const CDPoint& point, LPCTSTR text);

  // Appends copies of the other drawing's objects (a drawing appended to
  // itself doubles); its layers that this drawing lacks are added.
  CKartoBase& operator<<(const CKartoBase& other);

  // Makes the named layer current, adding it with colour 7 when missing.
  void MakeLayerCurrent(LPCTSTR name);
  const CString& GetCurrentLayer() const { return m_sCurrentLayer; }
  // The layer table in the order the layers were added; "0" is always first.
  const std::vector<qz::KartoLayer>& GetLayers() const { return m_layers; }
  const qz::KartoLayer* FindLayer(LPCTSTR name) const;

  const std::vector<qz::KartoObject>& GetObjects() const { return m_objects; }
  // Appends the object as it is; its layer is added when missing.
  void AddObject(const qz::KartoObject& object);

  double m_dScale;       // drawing units per paper unit
  double m_dTextHeight;  // paper units

 protected:
  // Scale, text settings, layer table and current layer; not the objects
  // and not the current point.
  void CopySettings(const CKartoBase& other);

 private:
  void AddLayer(const qz::KartoLayer& layer);
  void Add(int color, decltype(qz::KartoObject::shape) shape);

  CDPoint m_ptCurrent;
  CString m_sCurrentLayer;
  int m_nTextAlignHorz;
  double m_dTextAngle;
  std::vector<qz::KartoLayer> m_layers;
  std::vector<qz::KartoObject> m_objects;
};
