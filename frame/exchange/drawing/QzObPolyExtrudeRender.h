// CQzObPolyExtrudeRender: an extruded polygon held by its bottom and top
// outlines, with a colour, a transparency byte, texture numbers and a hole
// radius (entity kind 8). It draws circular holes through itself with the
// GLU tessellator the caller has begun, and measures how near another such
// plate lies. The model document's factory does not make it: it is built
// and kept by its users.
//
// The vertex buffer holds the points handed to gluTessVertex, three doubles
// a slot. It is allocated once per size and stays in place until it has to
// grow, so the pointers the tessellator keeps stay valid until the caller
// ends the polygon.
#pragma once

#include "frame/entity/QzEntityObj.h"

class CQzObPolyExtrudeRender : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzObPolyExtrudeRender)
 public:
  // With null, the start values below; with a source, empty buffers and then
  // operator=.
  explicit CQzObPolyExtrudeRender(const CQzObPolyExtrudeRender* source = nullptr);
  CQzObPolyExtrudeRender(const CQzObPolyExtrudeRender& source) : CQzObPolyExtrudeRender(&source) {}
  // Frees the buffers and the points of the three arrays.
  ~CQzObPolyExtrudeRender() override;

  // ClearIncludeSub, then the colour, hole radius, lucid, DataW, DataL,
  // texture numbers and deep copies of both outlines; the buffers and the
  // extra points are not copied. The entity base's part is left as it is.
  CQzObPolyExtrudeRender& operator=(const CQzObPolyExtrudeRender& source);
  // Frees the vertex and attribute buffers.
  void ClearIncludeSub();

  // Nothing of the entity base is stored: int32 0 (ignored when read), the
  // hole radius as a float, the texture array number, RGB, lucid (one
  // byte), DataL, DataW, the texture map number, then the bottom outline,
  // the top outline and the extra points. Loading frees both buffers first;
  // a record that ends early throws CArchiveException and leaves the three
  // point arrays empty.
  void Serialize(CArchive& ar) override;

  using CQzEntityObj::Move;
  using CQzEntityObj::Rotate;
  // Every point of both outlines.
  void Move(const CVector& move) override;
  // Every point of both outlines about the line through centre along axis.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  void GetRange(CCubeRange& range) override;
  // The plan turn and the mirrors leave the object as it is.
  void Rotate(CDPoint centre, CDPoint cosSin);
  void Mirror(double position, int axis);
  void MirrorByPoint(CDPoint p1, CDPoint p2);

  void SetDataW(DWORD value) { m_nDataW = value; }
  DWORD GetDataW() const { return m_nDataW; }
  void SetDataL(DWORD value) { m_nDataL = value; }
  DWORD GetDataL() const { return m_nDataL; }
  double* GetPolygonVertexPointer() const { return m_pPolygonVertex; }
  void SetHoleRadius(float radius) { m_fHoleRadius = radius; }
  float GetHoleRadius() const { return m_fHoleRadius; }
  // 0 the bottom outline, 1 the top; any other index throws
  // CInvalidArgException.
  CVectorArray& GetvArr(int index);
  const CVectorArray& GetvArr(int index) const;
  DWORD* GetAttrArr() const { return m_pAttr; }
  void SetTextureArrayNum(int number) { m_nTextureArrayNum = number; }
  int GetTextureArrayNum() const { return m_nTextureArrayNum; }
  void SetRGB(DWORD rgb) { m_nRGB = rgb; }
  DWORD GetRGB() const { return m_nRGB; }
  void SetLucid(BYTE lucid) { m_nLucid = lucid; }
  BYTE GetLucid() const { return m_nLucid; }
  void SetTextureMapNumber(int number) { m_nTextureMapNumber = number; }
  int GetTextureMapNumber() const { return m_nTextureMapNumber; }
  // Both outlines as one list, the bottom points first.
  CVector GetvArrEx(INT_PTR index) const;
  INT_PTR GetSizevArrEx() const { return m_vArr[0].GetSize() + m_vArr[1].GetSize(); }

  // One slot per point: a buffer of another length is replaced.
  void MakeVertex();
  // count slots per point on each of two rings: a buffer shorter than that
  // is replaced, a long enough one stays in place.
  void MakeVertexCircle(LONG count);
  // Writes the point into vertex slot index and gives the slot's address; a
  // slot outside the buffer is not written and gives null.
  void SetPolygonVertex(LONG index, const CVector& point, double*& out);
  // n values set to 0; none for n of 0 or less.
  void SetAttrSize(int n);
  // A memory estimate in bytes.
  LONG GetSizeAlloc() const;

  // The distance between bottom point 0 and top point 0; 0 while either
  // outline is empty.
  double GetThick() const;
  // channel + gain, clamped at 0 for a gain of 0 or less, at 255 above.
  static int GetRGBGain(int channel, int gain);
  // GetRGBGain on the red, green and blue bytes; the top byte becomes 0.
  static DWORD RGBGain(DWORD rgb, int gain);
  // Computes a bottom and a top copy of the outline by the thickness along
  // the extrusion direction, as DataL places the outline (1 the bottom, 2
  // the top, otherwise the middle), and keeps neither: the object is left
  // as it is.
  void InnerCirclePan(const CVectorArray& outline, double spare);

  // One interior contour of count points about every point of an outline,
  // each point less origin: with first set, the bottom outline from slot 0
  // after ring is built at the hole radius about the extrusion direction;
  // otherwise the top outline from slot count x (top points), its ring
  // walked the other way. Every slot goes to gluTessVertex as coordinates
  // and data. Nothing for a count below 1; spare is not read.
  void DrawPolygonHole(GLUtesselator* tess, int first, const CVector& origin, LONG spare, LONG count, CVector* ring);
  // A ring of count points about centre (steps of 360 / count whole
  // degrees) into slots index x count + i and to gluTessVertex, then the
  // hole's wall to depth against the normal as a quad strip in
  // RGBGain (rgb, -50) and both rings as line loops in RGBGain (rgb, -100);
  // the colour goes back to rgb. Nothing when the slots do not lie inside
  // the buffer.
  void SetPolygonVertexCircle(GLUtesselator* tess, LONG index, const CVector& centre, double radius, double depth,
                              const CVector& normal, DWORD rgb, LONG count);

  // The smallest distance between the two plates, 0 when they touch or
  // overlap.
  double GetDisPlate(const CQzObPolyExtrudeRender& other) const;
  // 2 touching or overlapping, 1 nearer than gap, 0 at least gap apart.
  int IsOverlapPlate(const CQzObPolyExtrudeRender& other, double gap) const;

  // Fields, in declaration order.
  DWORD m_nDataW;
  DWORD m_nDataL;                // the outline's place for InnerCirclePan
  double* m_pPolygonVertex;      // owned
  int m_nPolygonVertex;          // doubles in the vertex buffer
  float m_fHoleRadius;
  CVectorArray m_vArr[2];        // 0 bottom, 1 top
  DWORD* m_pAttr;                // owned
  int m_nTextureArrayNum;
  DWORD m_nRGB;                  // red in the low byte
  BYTE m_nLucid;
  int m_nTextureMapNumber;
  CVectorArray m_vArrExtra;      // stored with the object only

 private:
  // Replaces the vertex buffer with one of length doubles.
  void NewVertexBuffer(INT_PTR length);
  // bottom 0, top 0, then bottom i and top i up the outlines, closed by
  // bottom 0 and top 0 again.
  void GetSideStrip(CVectorArray& strip) const;
};
