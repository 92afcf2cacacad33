// IElement, IEntity and ISolid: the elements of a version 7 3D design file,
// as a new file is filled with them and as an opened file hands them out.
//
// Units (Units.md beside this header says why):
//
// | call                                          | units the caller passes or gets                 |
// |-----------------------------------------------|-------------------------------------------------|
// | SetPoint of lines, line strings, shapes       | positional units (model units x file factor)    |
// | (3, 4, 6) and of complex-shape components     |                                                 |
// | SetArcData (16), a GELA3                      | model units; centre and radii are multiplied    |
// |                                               | by the file factor here                         |
// | SetPoint of pole rows (21)                    | model units; multiplied by the factor here      |
// | SetWeight (28)                                | no unit                                         |
// | ellipses (15) and cones (23), when written    | positional units                                |
// | everything read back (GetPoint, GetArcData)   | positional units from the global origin: divide |
// |                                               | by GetUnitDivisor for model units               |
//
// Positional coordinates are stored as 32-bit integers, so a point comes back
// rounded to the nearest positional unit; arc centres and radii are doubles.
//
// The file owns every element: pointers stay valid as long as the file.
// Calls that do not fit an element (arc data of a line, a level above 63, a
// component added twice) and data that cannot be encoded throw a heap
// CDgnException. Elements of an opened file are for reading: their setters
// throw.
#pragma once

#include <vector>

#include "platform/dgn/GELA3.h"
#include "platform/win/WinTypes.h"

namespace qz {
class DgnReader;
}

namespace dgn {

class IDgnFile;
class IEntity;
class ISolid;

// The element type numbers this layer writes or reads into values.
enum : UINT {
  kElementLine = 3,
  kElementLineString = 4,
  kElementShape = 6,
  kElementControlBlock = 9,
  kElementComplexChain = 12,
  kElementComplexShape = 14,
  kElementEllipse = 15,
  kElementArc = 16,
  kElementSurface = 18,
  kElementSolid = 19,
  kElementBSplinePole = 21,
  kElementBSplineSurface = 24,
  kElementBSplineWeight = 28,
};

constexpr UINT kMaxLevel = 63;
// The most vertices of one line string, shape or pole row; a longer line
// string or shape is written as a complex chain or complex shape.
constexpr UINT kMaxElementVertices = 101;
constexpr UINT kMaxWeights = 101;
// The two data blocks of a B-spline surface header, kept byte for byte.
constexpr UINT kUVDescriptionBytes = 48;
constexpr UINT kPoleKnotDescriptionBytes = 36;

struct DPoint3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

class IElement {
 public:
  virtual ~IElement();
  IElement(const IElement&) = delete;
  IElement& operator=(const IElement&) = delete;

  UINT GetElementType() const { return m_nType; }
  IDgnFile* GetFile() const { return m_pFile; }
  // The complex element this one is a component of; null at the top.
  IEntity* GetParent() const { return m_pParent; }
  // The element as a parent of components (types 12, 14, 18, 19, 24), and as
  // a solid (19); null for other types.
  virtual IEntity* AsEntity() const { return nullptr; }
  virtual ISolid* AsSolid() const { return nullptr; }

  UINT GetLevel() const { return m_nLevel; }
  void SetLevel(UINT level);  // 0 to 63
  LONG GetColor() const { return m_nColor; }
  // 0 to 255; -1, the colour of no index, gives the default colour 0.
  void SetColor(LONG index);
  WORD GetProperties() const { return m_wProperties; }
  void SetProperties(WORD properties);
  UINT GetClass() const { return m_wProperties & 0x000Fu; }  // the low 4 bits of the properties
  void SetClass(UINT elementClass);                           // 0 to 15

  // Positional units per master unit of the file (its unit factor).
  double GetUnitDivisor() const;

  // Vertices of a line (always two), line string, shape or pole row.
  UINT GetPointCount() const;
  void SetPointCount(UINT count);  // 2 for a line; at most 101 poles
  DPoint3 GetPoint(UINT index) const;
  void SetPoint(UINT index, const DPoint3& point);
  void SetPoint(UINT index, double x, double y, double z) { SetPoint(index, DPoint3{x, y, z}); }

  // An arc: start and sweep in radians, the two axes, the quaternion q0 to q3
  // in stored order, the centre. Reading gives axes and centre in positional
  // units; writing takes them in model units.
  void GetArcData(GELA3& arc) const;
  void SetArcData(const GELA3& arc);

  // A 3D ellipse (15): the two axes, the quaternion and the centre of the
  // record, in positional units both ways (its writers scale them). An
  // ellipse is whole: its angles are not stored, and one read back has
  // start 0 and sweep 2π.
  void GetEllipseData(GELA3& ellipse) const;
  void SetEllipseData(const GELA3& ellipse);

  // A weight row: values from -1 to 1 (stored as fractions of 2^31 - 1).
  UINT GetWeightCount() const;
  void SetWeightCount(UINT count);  // at most 101
  double GetWeight(UINT index) const;
  void SetWeight(UINT index, double weight);

  // The two data blocks of a B-spline surface header: the U and V
  // description (48 bytes) and the pole and knot description (36 bytes).
  void GetUVDescription(BYTE* block) const;
  void SetUVDescription(const BYTE* block);
  void GetPoleKnotDescription(BYTE* block) const;
  void SetPoleKnotDescription(const BYTE* block);

  // The element's data are final: throws when they (with the components
  // added so far) cannot be encoded. A completed element without a parent is
  // written when the file is saved; a component is written with its parent.
  void Complete();
  BOOL IsCompleted() const { return m_bCompleted ? TRUE : FALSE; }

 protected:
  friend class IDgnFile;
  friend class IEntity;
  friend class qz::DgnReader;

  IElement(IDgnFile* file, UINT type);
  void CheckWritable() const;
  void CheckType(bool fits, const char* what) const;

  IDgnFile* m_pFile;
  UINT m_nType;
  UINT m_nLevel = 0;
  LONG m_nColor = 0;
  WORD m_wProperties = 0;
  bool m_bCompleted = false;
  IEntity* m_pParent = nullptr;
  std::vector<DPoint3> m_points;  // positional units from the global origin
  GELA3 m_arc;                    // axes and centre in positional units
  std::vector<double> m_weights;
  BYTE m_uv[kUVDescriptionBytes] = {};
  BYTE m_poleKnot[kPoleKnotDescriptionBytes] = {};
};

// An element that takes components: complex chain (12), complex shape (14),
// solid (19), B-spline surface header (24). The header's word count and
// component count are worked out when the file is written.
class IEntity : public IElement {
 public:
  IEntity* AsEntity() const override { return const_cast<IEntity*>(this); }

  // Appends a component: an element of the same file without a parent, not
  // this element nor one of its parents. A complex chain or shape takes
  // lines, line strings and arcs; a surface header takes pole and weight
  // rows; a solid takes lines, line strings, shapes, ellipses, arcs and
  // complex chains and shapes.
  void AddComponent(IElement* component);
  UINT GetComponentCount() const { return static_cast<UINT>(m_components.size()); }
  IElement* GetComponent(UINT index) const;

 protected:
  friend class IDgnFile;
  friend class qz::DgnReader;
  IEntity(IDgnFile* file, UINT type) : IElement(file, type) {}

  std::vector<IElement*> m_components;  // owned by the file
};

// A solid header (19). Its data record after the two counts: the solid type
// (0: projection), a byte written 0, the 32-bit element attribute and the
// 16-bit word after it.
class ISolid : public IEntity {
 public:
  ISolid* AsSolid() const override { return const_cast<ISolid*>(this); }

  // The graphic attribute is the element's properties word.
  SHORT GetGraphicAttribute() const { return static_cast<SHORT>(m_wProperties); }
  void SetGraphicAttribute(SHORT attribute) { SetProperties(static_cast<WORD>(attribute)); }
  BYTE GetSolidType() const { return m_nSolidType; }
  void SetSolidType(BYTE type);
  LONG GetElementAttribute() const { return m_nElementAttribute; }
  void SetElementAttribute(LONG attribute);
  WORD GetAttributeWord() const { return m_wAttributeWord; }
  void SetAttributeWord(WORD word);

 protected:
  friend class IDgnFile;
  friend class qz::DgnReader;
  explicit ISolid(IDgnFile* file) : IEntity(file, kElementSolid) {}

  BYTE m_nSolidType = 0;
  LONG m_nElementAttribute = 0;
  WORD m_wAttributeWord = 0;
};

}  // namespace dgn
