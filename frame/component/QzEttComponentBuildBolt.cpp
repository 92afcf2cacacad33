// The component's bolt and plate builders, hole layouts and XML parameters.
#include <cstdlib>

#include "frame/component/QzEttBolts.h"
#include "frame/component/QzEttComponent.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/XmlDocument.h"

namespace {

// Hole records are in millimetres.
double Metres(int millimetres) { return millimetres * 0.001; }

}  // namespace

// Position and axis are stored as given, so the caller passes model coordinates; CreateVrk_Bolts
// converts its local points first. length1 becomes the bolt length and length2 the nut length.
CQzEttBolts* CQzEttComponent::CreateVrk_ABolt(CVector axis, CVector position, double diameter, double length1,
                                              double length2, CString mark) {
  auto* bolts = new CQzEttBolts(m_pManage);
  bolts->m_vecNormal = axis;
  bolts->m_strGrade = "HSB";
  bolts->m_dDiaBolt = diameter;
  bolts->SetDiaBolt(diameter);
  bolts->m_dLengthBolt = length1;
  bolts->m_nCode = 0;
  bolts->m_dLengthNut = length2;
  bolts->m_bAnchor = 0;
  bolts->m_arrPosBolt.Add(position);
  bolts->SetEntityMark(mark);
  AttachEtt(bolts, 1, 1);
  return bolts;
}

// An anchor is an ordinary bolt with its flag raised afterwards, so AttachEtt has already run with
// m_bAnchor at 0.
CQzEttBolts* CQzEttComponent::CreateVrk_AAnchor(CVector axis, CVector position, double diameter, double length1,
                                                double length2, CString mark) {
  CQzEttBolts* bolts = CreateVrk_ABolt(axis, position, diameter, length1, length2, mark);
  bolts->m_bAnchor = 1;
  return bolts;
}

// Makes a separate bolt object for each point instead of one object with many positions. Points
// are local and are converted here, while the axis is handed on unchanged. An empty array creates
// nothing.
void CQzEttComponent::CreateVrk_Bolts(CVectorArray localPoints, CVector axis, double diameter, double length1,
                                      double length2, CString mark) {
  for (INT_PTR i = 0; i < localPoints.GetSize(); ++i)
    CreateVrk_ABolt(axis, GetGlobalCoord(localPoints.GetAt(i)), diameter, length1, length2, mark);
}

CQzEttPlate* CQzEttComponent::CreateVrk_Plate(CVector lengthDirection, CVector widthDirection, CVector centre,
                                              double length, double width, double thickness, CString mark,
                                              double offset) {
  // A zero dimension makes the product zero and gives no plate, so callers must be ready for null.
  if (length * width * thickness == 0.0) return nullptr;
  // Just the normal is normalised. The two directions are used as they come, so they must be unit
  // vectors for length and width to hold.
  const CVector n = lengthDirection.Cross(widthDirection).Unit();
  const CVector l = lengthDirection * (length / 2.0);
  const CVector w = widthDirection * (width / 2.0);
  const CVector shift = lengthDirection * offset;
  // The corners run round the rectangle. With directions x and y, length 2, width 1 and no offset
  // they are (-1, -0.5), (-1, 0.5), (1, 0.5), (1, -0.5). The offset slides all four along the
  // length.
  const CVector corners[4] = {centre - l - w + shift, centre - l + w + shift, centre + l + w + shift,
                              centre + l - w + shift};
  CVectorArray first, second;
  for (const CVector& corner : corners) {
    first.Add(GetGlobalCoord(corner));
    // The thickness is added wholly on the side of n, so centre lies on the first face and not at
    // mid-thickness.
    second.Add(GetGlobalCoord(corner + n * thickness));
  }
  auto* plate = new CQzEttPlate(m_pManage);
  plate->SetArray(second, first);
  plate->m_nMaterial = CQzEttPlate::MATERIAL_STEEL;
  plate->SetEntityMark(mark);
  AttachEtt(plate, 1, 1);
  return plate;
}

CVectorArray* CQzEttComponent::CalcVrkBoltPos(LONG layout, _bolt_holes holes, CVector direction, CVector start) {
  auto* out = new CVectorArray;
  if (layout < 0 || layout > 2) return out;
  CVector p = start + direction * Metres(holes.first);
  out->Add(p);
  for (LONG i = 0; i < layout; ++i) {
    p = p + direction * Metres(holes.second);
    out->Add(p);
  }
  return out;
}

// Places holes about a centre, with a measured along directionA and b along directionB. An unknown
// layout returns an empty array; the caller owns the result.
CVectorArray* CQzEttComponent::CalcVrkBoltPos(LONG layout, _bolt_holes a, _bolt_holes b, CVector directionA,
                                              CVector directionB, CVector centre) {
  auto* out = new CVectorArray;
  const CVector& A = directionA;
  const CVector& B = directionB;
  const CVector& C = centre;
  switch (layout) {
    case 0:
      out->Add(C - A * Metres(a.second) / 2.0);
      out->Add(C + A * Metres(a.second) / 2.0);
      break;
    case 1:
      out->Add(C + A * Metres(a.first) - B * Metres(b.second) / 2.0);
      out->Add(C + A * Metres(a.first) + B * Metres(b.second) / 2.0);
      break;
    // A triangle: one hole on the +B side, two on the -B side at their own distances along A.
    case 2: {
      // Half the spacing in whole millimetres: 75 gives 37.
      const double h = Metres(b.second / 2);
      out->Add(C + B * h);
      out->Add(C - A * Metres(a.second) - B * h);
      out->Add(C + A * Metres(a.third) - B * h);
      break;
    }
    // Here second is the full spacing, halved after conversion: 80 and 60 give holes at ±0.04
    // along A and ±0.03 along B.
    case 3: {
      const CVector ha = A * Metres(a.second) / 2.0;
      const CVector hb = B * Metres(b.second) / 2.0;
      out->Add(C - ha + hb);
      out->Add(C + ha + hb);
      out->Add(C - ha - hb);
      out->Add(C + ha - hb);
      break;
    }
    // A diamond whose four arms are separate distances from the centre, so none is halved.
    case 4:
      out->Add(C + B * Metres(b.third));
      out->Add(C - A * Metres(a.second));
      out->Add(C + A * Metres(a.third));
      out->Add(C - B * Metres(b.second));
      break;
    case 5:
      out->Add(C + A * Metres(a.first) + B * Metres(b.first));
      break;
    default:
      break;
  }
  return out;
}

// Distances are used unscaled, unlike the millimetre records of CalcVrkBoltPos. x leads from the
// origin to the base point q, y is the first spacing and z the spacing after it, so a third hole
// in line sits at y + z from q.
CVectorArray* CQzEttComponent::CalcVrkBoltPos_Uni(LONG layout, CVector a, CVector b, CVector D, CVector E,
                                                  CVector origin) {
  auto* out = new CVectorArray;
  const CVector q = origin + D * a.x + E * b.x;
  switch (layout) {
    case 0:
      out->Add(q);
      break;
    case 1:
      out->Add(q);
      out->Add(q + D * a.y);
      break;
    case 2:
      out->Add(q);
      out->Add(q + E * b.y);
      break;
    // A zigzag: the middle hole steps sideways by b.y and the third returns to the first hole's
    // line.
    case 3:
      out->Add(q);
      out->Add(q + D * a.y + E * b.y);
      out->Add(q + D * (a.y + a.z));
      break;
    case 4:
      out->Add(q);
      out->Add(q + D * a.y);
      out->Add(q + D * (a.y + a.z));
      break;
    case 5:
      out->Add(q);
      out->Add(q + E * b.y);
      out->Add(q + E * (b.y + b.z));
      break;
    case 6:
      out->Add(q);
      out->Add(q + D * a.y);
      out->Add(q + E * b.y);
      out->Add(q + E * b.y + D * a.y);
      break;
    // A diamond around an empty middle; q is just its reference corner and gets no hole. With a =
    // (0.04, 0.05, 0.05) and b = (0.03, 0.06, 0.06) the holes are (0.09, 0.03), (0.04, 0.09),
    // (0.09, 0.15) and (0.14, 0.09).
    case 7:
      out->Add(q + D * a.y);
      out->Add(q + E * b.y);
      out->Add(q + D * a.y + E * (b.y + b.z));
      out->Add(q + E * b.y + D * (a.y + a.z));
      break;
    default:
      break;
  }
  return out;
}

// The child names are a contract with the readers below: IsKeyValue looks for "Key" and
// GetValueDataString for "Text". No search for a set with the same key is made first.
void CQzEttComponent::InsertXmlData(CXmlDocument* doc, CString title, CString text, CString key, CString type) {
  if (doc == nullptr) return;
  CXmlElement* set = doc->AddElement(&doc->m_RootElement, "DataSet");
  doc->AddElement(set, "Title", title);
  doc->AddElement(set, "Text", text);
  doc->AddElement(set, "Key", key);
  doc->AddElement(set, "Type", type);
}

// The number is stored as decimal text under "Text", so GetValueData reads it back like any other
// value.
void CQzEttComponent::InsertXmlData(CXmlDocument* doc, CString title, LONG value, CString comboString, CString key,
                                    CString type) {
  if (doc == nullptr) return;
  CXmlElement* set = doc->AddElement(&doc->m_RootElement, "DataSet");
  doc->AddElement(set, "Title", title);
  doc->AddElement(set, "ComboString", comboString);
  doc->AddElement(set, "Text", ToString(value));
  doc->AddElement(set, "Key", key);
  doc->AddElement(set, "Type", type);
}

int CQzEttComponent::IsKeyValue(CXmlDocument* doc, CXmlElement* dataSet, CString key) {
  if (doc == nullptr || dataSet == nullptr) return 0;
  const CXmlElement* element = doc->FindFirstChild(dataSet, "Key");
  return element != nullptr && element->m_strValue == key ? 1 : 0;
}

// Null arguments and a missing "Text" child both give an empty string, so the caller cannot tell
// them apart.
CString CQzEttComponent::GetValueDataString(CXmlDocument* doc, CXmlElement* dataSet) {
  if (doc == nullptr || dataSet == nullptr) return CString();
  const CXmlElement* element = doc->FindFirstChild(dataSet, "Text");
  return element != nullptr ? element->m_strValue : CString();
}

// atof reads the leading number and ignores the rest, so "12.5mm" gives 12.5. Text without a
// leading number gives 0.0, the same as a missing value.
double CQzEttComponent::GetValueData(CXmlDocument* doc, CXmlElement* dataSet) {
  return std::atof(GetValueDataString(doc, dataSet).GetString());
}

// The format must hold one floating-point conversion: "%.3f" turns 1.5 into "1.500".
CString CQzEttComponent::ToString(double value, CString format) {
  CString text;
  text.Format(format.GetString(), value);
  return text;
}

CString CQzEttComponent::ToString(LONG value) {
  CString text;
  text.Format("%d", static_cast<int>(value));
  return text;
}
