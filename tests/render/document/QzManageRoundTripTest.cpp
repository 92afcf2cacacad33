// The round trip of every class the factory makes: one entity with a value
// other than its default in every field of its own record and of the entity
// base record, in a document with a sentinel item after it; written, read
// back and compared field by field (and with the class's operator== where
// it has one), the archive read to its end, and written again to the same
// bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "components/base/QzEttCompBasePlate.h"
#include "components/base/QzEttCompSimpleBase.h"
#include "components/base/QzEttCompTubularBasePlate.h"
#include "components/style/QzEttCompAny.h"
#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/auxiliary/QzEttRange.h"
#include "frame/auxiliary/QzEttRebar.h"
#include "frame/auxiliary/QzEttRebarBundle.h"
#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/auxiliary/QzEttWeld.h"
#include "frame/component/QzEttBolts.h"
#include "frame/entity/FireProofing.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzEttElementMulti.h"
#include "frame/member/QzEttElementPoly.h"
#include "frame/member/QzEttShell.h"
#include "frame/member/QzEttSolid.h"
#include "frame/member/QzEttWire.h"
#include "frame/plate/QzEttBSplineSurface.h"
#include "frame/plate/QzEttEdge.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzEttPolygonBar.h"
#include "frame/plate/QzHole.h"
#include "tests/render/document/DocumentFixture.h"

namespace {

using qztest::Bytes;
using qztest::LoadDocument;
using qztest::SaveDocument;
using qztest::StoreBytes;

// Blocks type deduction from the value argument of Fields::Value. M is then taken from the member
// pointer alone and the value converts to it. If the parameter were a plain const M&, a literal
// such as 12 for a field that is not an int would give M two conflicting types, and the call would
// not compile.
template <class T>
struct Same {
  typedef T type;
};

// An element appended to one of the owning arrays of plain records.
template <class A, class T>
void Put(A& array, const T& element) {
  // The heap copy lets callers pass temporaries and locals. The qualified call picks the base
  // array's Add whatever Add the derived array declares. The allocated type is deduced from the
  // argument, so that must be exactly the array's element type: 4.0 allocates a double, while 4
  // would allocate an int behind a double array.
  array.qz::PtrArray::Add(new T(element));
}

// The fields of one class: how each gets a value other than its default,
// and how a loaded object is compared with the one written on it.
template <class T>
class Fields {
 public:
  // Runs on the entity before it is added to the source model.
  typedef std::function<void(T&)> Fill;
  // Takes the entity that was written first and the one read back second. The order matters where
  // a check compares one side with a literal.
  typedef std::function<void(T&, T&)> Check;

  // A plain field set to the value and compared with ==; the entity written
  // still holds the value (adding it to the model left it alone).
  template <class C, class M>
  Fields& Value(const char* name, M C::*field, const typename Same<M>::type& value) {
    // C is deduced as the class that declares the field, which may be a base of T: the link node
    // row passes members of CQzEttOsnapNode. A member of an unrelated class stops here with a
    // readable message.
    static_assert(std::is_base_of_v<C, T>, "a field of the class or of a base");
    // Both lambdas capture by copy because they are stored and run long after this call has
    // returned and its value argument is gone.
    return Custom(name, [field, value](T& e) { e.*field = value; },
                  [field, value](T& a, T& b) {
                    // Each side is compared with the value itself. Comparing a with b alone would
                    // also pass if both had fallen back to the same default. The comparison is
                    // exact for doubles too, so 0.1 has to come back as the same number. The
                    // failure text is alike for all plain fields, so CheckAll's trace supplies the
                    // name.
                    EXPECT_TRUE(a.*field == value);
                    EXPECT_TRUE(b.*field == value);
                  });
  }
  // A list or sub-record filled by fill and compared by its own archive bytes.
  template <class C, class M, class F>
  Fields& Record(const char* name, M C::*field, F fill) {
    // As in Value, the field may belong to T or to one of its bases.
    static_assert(std::is_base_of_v<C, T>, "a field of the class or of a base");
    // fill receives the member itself, not the entity, so one filler such as FillPoints can serve
    // fields of different classes. It appends to what the member already holds.
    return Custom(name, [field, fill](T& e) { fill(e.*field); },
                  [field, name](T& a, T& b) { EXPECT_EQ(StoreBytes(a.*field), StoreBytes(b.*field)) << name; });
  }
  // The common end of Value and Record, and the direct way in for fields that need a setter, a
  // loop or several members at once. The name is kept as a bare pointer, so it must outlive the
  // table; the string literals used here do. Returning *this is what lets the rows be chained.
  Fields& Custom(const char* name, Fill fill, Check check) {
    // The three vectors grow together, so index i names one field's name, fill and check. CheckAll
    // relies on this.
    m_names.push_back(name);
    m_fill.push_back(std::move(fill));
    m_check.push_back(std::move(check));
    return *this;
  }

  // Runs the fills in the order they were added, so a later row has the last word where an earlier
  // setter touches the same field. It is const because the row's lambda holds its table as a const
  // copy.
  void FillAll(T& e) const {
    for (const Fill& fill : m_fill) fill(e);
  }
  // A failed ASSERT inside a check returns from that check's lambda alone, so the remaining fields
  // are still compared and reported. The trace is scoped to one turn of the loop and carries that
  // field's name.
  void CheckAll(T& written, T& read) const {
    for (size_t i = 0; i < m_check.size(); ++i) {
      SCOPED_TRACE(m_names[i]);
      m_check[i](written, read);
    }
  }

 private:
  std::vector<const char*> m_names;
  std::vector<Fill> m_fill;
  std::vector<Check> m_check;
};

// The entity base record. What adding to a model sets (handle, index,
// manager, shade) is given before or kept as adding leaves it.
template <class T>
void BaseFields(Fields<T>& f) {
  // Neighbouring fields of like type get unlike values where the type allows it, such as 12 and 11
  // for the two user data or A1 to A6 for the texts, so a reader that swapped two of them would
  // fail. The handles given to m_nParent, m_nHostHandle, m_arrHole and m_arrWeld name no entity in
  // the test's models; they have to survive as plain numbers.
  f.Value("m_nOriginIndex", &CQzEntityObj::m_nOriginIndex, 41)
      .Value("m_dTrans", &CQzEntityObj::m_dTrans, 0.375)
      .Value("m_vAttr", &CQzEntityObj::m_vAttr, CVector(1.5, -2.5, 3.5))
      .Value("m_nUserData2", &CQzEntityObj::m_nUserData2, 12)
      .Value("m_nUserData1", &CQzEntityObj::m_nUserData1, 11)
      .Value("m_nAttr4", &CQzEntityObj::m_nAttr4, 4)
      .Value("m_sAttr7", &CQzEntityObj::m_sAttr7, CString("TEXTURE-7"))
      .Value("m_nAttr3", &CQzEntityObj::m_nAttr3, 33)
      .Value("m_vDrawColor", &CQzEntityObj::m_vDrawColor, CVector(0.1, 0.2, 0.3))
      .Value("m_vDrawTextColor", &CQzEntityObj::m_vDrawTextColor, CVector(0.4, 0.5, 0.6))
      .Value("m_sItemPathName", &CQzEntityObj::m_sItemPathName, CString("PLANT/AREA-2"))
      .Value("m_sEntityMark", &CQzEntityObj::m_sEntityMark, CString("MARK"))
      .Value("m_sBlockName", &CQzEntityObj::m_sBlockName, CString("BLOCK-B"))
      .Value("m_sGUID", &CQzEntityObj::m_sGUID, CString("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"))
      .Value("m_sAttr1", &CQzEntityObj::m_sAttr1, CString("A1"))
      .Value("m_sAttr2", &CQzEntityObj::m_sAttr2, CString("A2"))
      .Value("m_sAttr3", &CQzEntityObj::m_sAttr3, CString("A3"))
      .Value("m_sAttr4", &CQzEntityObj::m_sAttr4, CString("A4"))
      .Value("m_sAttr5", &CQzEntityObj::m_sAttr5, CString("A5"))
      .Value("m_sAttr6", &CQzEntityObj::m_sAttr6, CString("A6"))
      .Value("m_sAttrXML", &CQzEntityObj::m_sAttrXML, CString("<a/>"))
      .Value("m_sPropName", &CQzEntityObj::m_sPropName, CString("PROPERTY"))
      .Value("m_nParent", &CQzEntityObj::m_nParent, 0x11119001u)
      .Value("m_bDrawLine", &CQzEntityObj::m_bDrawLine, FALSE)
      .Value("m_bVisible", &CQzEntityObj::m_bVisible, FALSE)
      .Value("m_nAttr1", &CQzEntityObj::m_nAttr1, 7)
      .Value("m_bHighlightLine", &CQzEntityObj::m_bHighlightLine, FALSE)
      .Value("m_bSelectable", &CQzEntityObj::m_bSelectable, FALSE)
      .Value("m_sAttr8", &CQzEntityObj::m_sAttr8, CString("A8"))
      .Value("m_sAttr9", &CQzEntityObj::m_sAttr9, CString("A9"))
      .Value("m_nHostHandle", &CQzEntityObj::m_nHostHandle, 0x11119002u)
      .Record("m_arrHole", &CQzEntityObj::m_arrHole, [](CLongArray& a) { Put(a, int32_t{0x11119003}); })
      .Record("m_arrWeld", &CQzEntityObj::m_arrWeld, [](CDWordArray& a) { a.Add(0x11119004u); })
      .Value("m_sAttr10", &CQzEntityObj::m_sAttr10, CString("A10"))
      .Value("m_sAttr11", &CQzEntityObj::m_sAttr11, CString("A11"));
}

// The first two points lie r from the origin, a quarter turn apart about z: for r = 0.5 they are
// (0.5, 0, 0) and (0, 0.5, 0). Callers pass different radii so that their curves can be told
// apart.
CQzGeoCurve Arc(double r) {
  return CQzGeoCurve(CVector(r, 0, 0), CVector(0, r, 0), CVector(0, 0, 0), CVector(0, 0, 1));
}

// Puts one curve from the two-point constructor and one from the four-vector constructor into the
// list, so the record has to carry both forms and keep their order.
void FillCurves(CQzGeoCurveArray& a) {
  a.Add(CQzGeoCurve(CVector(0, 0, 0), CVector(1, 2, 3)));
  a.Add(Arc(0.5));
}

// Covers both ways an edge is built here, from two points with a number and from a curve. Put
// copies the temporaries onto the heap.
void FillEdges(CQzEttEdgeArray& a) {
  Put(a, CQzEttEdge(CVector(0, 0, 0), CVector(2, 0, 0), 5));
  Put(a, CQzEttEdge(CQzGeoCurve(Arc(2.0))));
}

// The coordinates are exact in binary and include fractions and negative values, so a mismatch
// cannot be blamed on rounding.
void FillPoints(CVectorArray& a) {
  a.Add(CVector(0.5, 0.25, 0.125));
  a.Add(CVector(-1, 2, -3));
}

// A document with what the rows link to: two sections and two nodes.
struct Supports {
  // The pointers are borrowed from the model that AddSupports filled and are valid as long as that
  // model is. They default to null because building the table merely copies them into lambdas;
  // they are used when a fill runs. That lets the test count the rows with an empty Supports.
  CQzSection* section = nullptr;
  CQzSection* sectionEnd = nullptr;
  CQzEttJoint* start = nullptr;
  CQzEttJoint* end = nullptr;
};

// Shared by the plain, arc, multi and poly members. The lambdas copy s, so the caller's Supports
// may go away, but the model behind its pointers may not. Nodes and sections are linked before
// m_vStt and m_vEnd are assigned, so the values in those two rows are what the entity holds after
// FillAll, whatever the setters did.
template <class T>
void MemberFields(Fields<T>& f, const Supports& s) {
  BaseFields(f);
  f.Value("m_dBetaAngle", &CQzEttElement::m_dBetaAngle, 30.0)
      .Value("m_dRidgedOffsetStt", &CQzEttElement::m_dRidgedOffsetStt, 0.05)
      .Value("m_dRidgedOffsetEnd", &CQzEttElement::m_dRidgedOffsetEnd, 0.06)
      .Custom("m_nReleaseStt, m_nReleaseEnd",
              [](T& e) {
                // The ends get opposite patterns, 0 1 0 1 0 1 at the start and 1 0 1 0 1 0 at the
                // end, so swapped ends or a shift by one place would show.
                for (int i = 0; i < 6; ++i) {
                  e.m_nReleaseStt[i] = i % 2;
                  e.m_nReleaseEnd[i] = (i + 1) % 2;
                }
              },
              [](T& a, T& b) {
                for (int i = 0; i < 6; ++i) {
                  EXPECT_EQ(a.m_nReleaseStt[i], b.m_nReleaseStt[i]) << i;
                  EXPECT_EQ(a.m_nReleaseEnd[i], b.m_nReleaseEnd[i]) << i;
                }
              })
      .Custom("nodes",
              [s](T& e) {
                // The nodes must already be in the source model, which is why AddSupports runs
                // before the row is built.
                e.SetJointStt(s.start);
                e.SetJointEnd(s.end);
              },
              [](T& a, T& b) {
                // Asserted, because the lines below dereference both pointers.
                ASSERT_NE(b.m_pJointStt, nullptr);
                ASSERT_NE(b.m_pJointEnd, nullptr);
                // The loaded model has node objects of its own, so the pointers cannot be equal.
                // The links are compared by index, 1 for the start and 2 for the end.
                EXPECT_EQ(b.m_pJointStt->m_nIndex, a.m_pJointStt->m_nIndex);
                EXPECT_EQ(b.m_pJointEnd->m_nIndex, a.m_pJointEnd->m_nIndex);
              })
      .Custom("sections",
              [s](T& e) {
                // Start and end get different sections, H-300X300 and H-200X100, so a reader that
                // used one for both would be caught.
                e.SetSection(s.section, 0);
                e.SetSectionVar(s.sectionEnd);
              },
              [](T& a, T& b) {
                ASSERT_NE(b.m_pSection, nullptr);
                ASSERT_NE(b.m_pSectionEnd, nullptr);
                // Compared by value, since the loaded member points at sections of its own model.
                EXPECT_TRUE(*b.m_pSection == *a.m_pSection);
                EXPECT_TRUE(*b.m_pSectionEnd == *a.m_pSectionEnd);
                // The literal pins which section came back at the end; the start's H-300X300 would
                // fail here.
                EXPECT_STREQ(b.m_pSectionEnd->GetName(0), "H-200X100");
              })
      .Value("m_vStt", &CQzEttElement::m_vStt, CVector(0, 0, 0))
      .Value("m_vEnd", &CQzEttElement::m_vEnd, CVector(6, 0, 3))
      .Value("m_nStoredA", &CQzEttElement::m_nStoredA, 101)
      .Value("m_nStoredB", &CQzEttElement::m_nStoredB, 102)
      .Value("m_nStoredC", &CQzEttElement::m_nStoredC, 103)
      .Value("m_sStoredA", &CQzEttElement::m_sStoredA, CString("STORED-A"))
      .Value("m_sStoredB", &CQzEttElement::m_sStoredB, CString("STORED-B"))
      .Record("m_vArrSectionStt", &CQzEttElement::m_vArrSectionStt, FillPoints)
      .Record("m_vArrSectionEnd", &CQzEttElement::m_vArrSectionEnd, FillPoints)
      .Record("m_vArrSectionFPStt", &CQzEttElement::m_vArrSectionFPStt, FillPoints)
      .Record("m_vArrSectionFPEnd", &CQzEttElement::m_vArrSectionFPEnd, FillPoints)
      .Record("m_vArrSectionInStt", &CQzEttElement::m_vArrSectionInStt, FillPoints)
      .Record("m_vArrSectionInEnd", &CQzEttElement::m_vArrSectionInEnd, FillPoints)
      .Value("m_nShapeType", &CQzEttElement::m_nShapeType, 5)
      .Value("m_nColorMode", &CQzEttElement::m_nColorMode, 2)
      .Value("m_bOptimizerMoved", &CQzEttElement::m_bOptimizerMoved, 1)
      .Value("m_nSdnfNumber", &CQzEttElement::m_nSdnfNumber, 77)
      .Value("m_nCardinalPoint", &CQzEttElement::m_nCardinalPoint, 7)
      .Value("m_nSdnfStatus", &CQzEttElement::m_nSdnfStatus, 3)
      .Value("m_nSdnfType", &CQzEttElement::m_nSdnfType, 13)
      .Value("m_nSdnfCode", &CQzEttElement::m_nSdnfCode, 4)
      .Value("m_sAttrName", &CQzEttElement::m_sAttrName, CString("NAME"))
      .Value("m_sAttrProfile", &CQzEttElement::m_sAttrProfile, CString("PROFILE"))
      .Value("m_sAttrMaterial", &CQzEttElement::m_sAttrMaterial, CString("SS400"))
      .Value("m_vOrientation", &CQzEttElement::m_vOrientation, CVector(0, 1, 0))
      .Value("m_dDisOnPlane", &CQzEttElement::m_dDisOnPlane, 0.011)
      .Value("m_dDisAtDepth", &CQzEttElement::m_dDisAtDepth, 0.012)
      .Value("m_vOffsetStt", &CQzEttElement::m_vOffsetStt, CVector(0.1, 0, 0))
      .Value("m_vOffsetEnd", &CQzEttElement::m_vOffsetEnd, CVector(0, 0.2, 0))
      .Value("m_sMarkPlan", &CQzEttElement::m_sMarkPlan, CString("PLAN"))
      .Value("m_sMarkElevation", &CQzEttElement::m_sMarkElevation, CString("ELEVATION"))
      .Value("m_sMarkSection", &CQzEttElement::m_sMarkSection, CString("SECTION"))
      .Value("m_sMark4", &CQzEttElement::m_sMark4, CString("MARK-4"))
      .Value("m_sMark5", &CQzEttElement::m_sMark5, CString("MARK-5"))
      .Value("m_nMarkLevel1", &CQzEttElement::m_nMarkLevel1, 2)
      .Value("m_nMarkLevel2", &CQzEttElement::m_nMarkLevel2, 3)
      .Value("m_bElementCrash", &CQzEttElement::m_bElementCrash, 1)
      .Value("m_nMaterial", &CQzEttElement::m_nMaterial, 2)
      .Value("m_nAnalysisSegment", &CQzEttElement::m_nAnalysisSegment, 4)
      .Custom("m_pFireProofing",
              [](T& e) {
                // The record is created here and left to the entity; nothing in the row frees it.
                // The fields not set stay at their defaults, and the byte comparison below covers
                // them as far as the archive stores them.
                e.m_pFireProofing = new CFireProofing;
                e.m_pFireProofing->m_dThickness = 0.025;
                e.m_pFireProofing->m_dSetbackLength1 = 0.3;
                e.m_pFireProofing->m_dSetbackLength2 = 0.4;
                e.m_pFireProofing->m_dSetbackRatio = 0.1;
                e.m_pFireProofing->m_sText1 = "FP-1";
                e.m_pFireProofing->m_sText4 = "FP-4";
              },
              [](T& a, T& b) {
                ASSERT_NE(b.m_pFireProofing, nullptr);
                // The two comparisons complement each other: operator== covers the fields it
                // names, the archive bytes cover what is stored.
                EXPECT_TRUE(*a.m_pFireProofing == *b.m_pFireProofing);
                EXPECT_EQ(StoreBytes(*a.m_pFireProofing), StoreBytes(*b.m_pFireProofing));
              })
      .Value("m_nSectionMergeMark", &CQzEttElement::m_nSectionMergeMark, 9)
      .Custom("m_CutbackStt, m_CutbackEnd",
              [](T& e) {
                // The two cutbacks differ in length (0.15 and 0.25) and position (1 and 2), and
                // just the start gets a cut vector, so the two records cannot be exchanged
                // unnoticed.
                e.m_CutbackStt.SetLength(0.15);
                e.m_CutbackStt.SetCutOv(CVector(1, 0, 0));
                e.m_CutbackStt.m_nPosition = 1;
                e.m_CutbackEnd.SetLength(0.25);
                e.m_CutbackEnd.m_nPosition = 2;
              },
              [](T& a, T& b) {
                EXPECT_EQ(StoreBytes(a.m_CutbackStt), StoreBytes(b.m_CutbackStt));
                EXPECT_EQ(StoreBytes(a.m_CutbackEnd), StoreBytes(b.m_CutbackEnd));
                // Matching bytes show that the two sides agree; this literal shows that the value
                // they agree on is the one filled in.
                EXPECT_EQ(b.m_CutbackStt.GetLength(), 0.15);
              })
      .Custom("merged members",
              [](T& e) {
                // The sub-member is handed to e and is not added to the model itself. The test's
                // count of three entities therefore also shows that a merged member does not come
                // back as a separate one.
                auto* sub = new CQzEttElement;
                sub->m_sMarkElement = "SUB";
                sub->m_dBetaAngle = 45.0;
                e.AddMergedElement(sub, TRUE);
              },
              [](T& a, T& b) {
                // Stops this check before GetMergedElement(0) is used on an empty list.
                ASSERT_EQ(b.GetMergedElementSize(), 1);
                // The mark SUB differs from the host's own B-101, so a mix-up of the host's record
                // and the nested one would show.
                EXPECT_EQ(b.GetMergedElement(0)->m_sMarkElement, "SUB");
                EXPECT_EQ(b.GetMergedElement(0)->m_dBetaAngle, 45.0);
                EXPECT_EQ(StoreBytes(*b.GetMergedElement(0)), StoreBytes(*a.GetMergedElement(0)));
              })
      .Value("m_sMarkElement", &CQzEttElement::m_sMarkElement, CString("B-101"))
      // The class's own comparison: nodes, sections and the stored fields it names.
      .Custom("operator==", [](T&) {}, [](T& a, T& b) { EXPECT_TRUE(a == b); });
}

// Used directly by the component and CQzEttCompAny rows, and through ConnectionFields by the base
// plate rows.
template <class T>
void ComponentFields(Fields<T>& f) {
  BaseFields(f);
  f.Value("m_nVrkType", &CQzEttComponent::m_nVrkType, 6)
      .Value("m_vSttPoint", &CQzEttComponent::m_vSttPoint, CVector(1, 1, 0))
      .Value("m_vEndPoint", &CQzEttComponent::m_vEndPoint, CVector(4, 1, 0))
      .Value("m_vLocalOrigin", &CQzEttComponent::m_vLocalOrigin, CVector(1, 2, 3))
      .Value("m_vDirection", &CQzEttComponent::m_vDirection, CVector(0, 0, 1))
      .Value("m_sName", &CQzEttComponent::m_sName, CString("COMPONENT"))
      .Custom("m_listEntity",
              [](T& e) {
                // The list holds keys, not pointers, so HandleKey converts the handles. Neither
                // handle names an entity in the model, and the list must still keep both.
                e.m_listEntity.AddTail(qz::HandleKey(0x11119005u));
                e.m_listEntity.AddTail(qz::HandleKey(0x11119006u));
              },
              [](T& a, T& b) {
                ASSERT_EQ(b.m_listEntity.GetCount(), a.m_listEntity.GetCount());
                // With the count known to be two, the second handle at the tail also fixes the
                // order.
                EXPECT_EQ(b.m_listEntity.GetTail(), qz::HandleKey(0x11119006u));
              })
      .Value("m_vLocalX", &CQzEttComponent::m_vLocalX, CVector(0, 1, 0))
      .Value("m_vLocalY", &CQzEttComponent::m_vLocalY, CVector(-1, 0, 0))
      .Value("m_vLocalZ", &CQzEttComponent::m_vLocalZ, CVector(0, 0, 1));
}

// Adds the connection's fields on top of ComponentFields, which itself starts with BaseFields. A
// class derived from CQzEttCompConnect calls this once and then appends its own rows; calling a
// lower helper as well would run those fills twice and lengthen the lists they append to.
template <class T>
void ConnectionFields(Fields<T>& f, const Supports& s) {
  ComponentFields(f);
  f.Custom("references",
           [s](T& e) {
             // Fills slots 0 and 3 and leaves a gap between them, so a reader that packed the
             // references together would put the second one in the wrong slot.
             e.SetEntityOfReference(s.start, 0);
             e.SetEntityOfReference(s.end, 3);
           },
           [](T& a, T& b) {
             // Goes through the unfilled slots too: they have to come back as unfilled as they
             // were written. Handles are compared because the loaded model's objects are different
             // ones.
             for (int slot = 0; slot < CQzEttCompConnect::kReferenceCount; ++slot) {
               EXPECT_EQ(b.GetReferenceHandle(slot), a.GetReferenceHandle(slot)) << slot;
             }
             // The loop would also pass if both sides held -1 here, so this shows that slot 3
             // really carries a reference.
             EXPECT_NE(b.GetReferenceHandle(3), -1);
           })
      .Value("m_nSubType", &CQzEttCompConnect::m_nSubType, 2)
      .Value("m_bFixType", &CQzEttCompConnect::m_bFixType, TRUE)
      .Value("m_vWorkingPoint", &CQzEttCompConnect::m_vWorkingPoint, CVector(2, 3, 4))
      .Custom("m_vVertexAtFrame", [](T& e) { e.SetVertexAtFrame(CVector(5, 6, 7)); },
              [](T& a, T& b) { EXPECT_EQ(a.GetVertexAtFrame(), b.GetVertexAtFrame()); })
      .Value("m_vDirPlate", &CQzEttCompConnect::m_vDirPlate, CVector(0, 0, 1))
      .Value("m_vDirMember", &CQzEttCompConnect::m_vDirMember, CVector(1, 0, 0))
      .Value("m_nTypeConnectDB", &CQzEttCompConnect::m_nTypeConnectDB, 3)
      .Value("m_bConnectedAtStt", &CQzEttCompConnect::m_bConnectedAtStt, TRUE)
      .Value("m_nValueD", &CQzEttCompConnect::m_nValueD, 8)
      .Value("m_dRadiusScallop", &CQzEttCompConnect::m_dRadiusScallop, 0.035)
      .Value("m_dRadiusScallopCorner", &CQzEttCompConnect::m_dRadiusScallopCorner, 0.02)
      .Value("m_dGapEdge", &CQzEttCompConnect::m_dGapEdge, 0.01)
      .Value("m_dGapMember", &CQzEttCompConnect::m_dGapMember, 0.015)
      .Value("m_dOffsetSplice", &CQzEttCompConnect::m_dOffsetSplice, 0.005)
      .Value("m_nCountBoltRow", &CQzEttCompConnect::m_nCountBoltRow, 3)
      .Value("m_dPitchBoltRow", &CQzEttCompConnect::m_dPitchBoltRow, 0.07)
      .Value("m_dDistFirstBolt", &CQzEttCompConnect::m_dDistFirstBolt, 0.04)
      .Value("m_dLengthBolt", &CQzEttCompConnect::m_dLengthBolt, 0.08)
      .Value("m_dDiaBolt", &CQzEttCompConnect::m_dDiaBolt, 0.02)
      .Value("m_nBoltOption", &CQzEttCompConnect::m_nBoltOption, 1)
      .Record("m_arrBoltArrangeX", &CQzEttCompConnect::m_arrBoltArrangeX, [](CDPointArray& a) { a.Add(CDPoint(2, 0.1)); })
      .Record("m_arrBoltArrangeY", &CQzEttCompConnect::m_arrBoltArrangeY, [](CDPointArray& a) { a.Add(CDPoint(3, 0.09)); })
      .Value("m_sTypeName", &CQzEttCompConnect::m_sTypeName, CString("TYPE-NAME"))
      .Custom("m_stMTOInfo",
              [](T& e) {
                // Four different texts, compared one by one below, so a failure tells which of
                // them was lost or exchanged.
                e.m_stMTOInfo.m_sCategory = "CATEGORY";
                e.m_stMTOInfo.m_sMark = "MTO-MARK";
                e.m_stMTOInfo.m_sSectionMain = "H-300X300";
                e.m_stMTOInfo.m_sSectionConnect = "H-200X100";
              },
              [](T& a, T& b) {
                EXPECT_EQ(a.m_stMTOInfo.m_sCategory, b.m_stMTOInfo.m_sCategory);
                EXPECT_EQ(a.m_stMTOInfo.m_sMark, b.m_stMTOInfo.m_sMark);
                EXPECT_EQ(a.m_stMTOInfo.m_sSectionMain, b.m_stMTOInfo.m_sSectionMain);
                EXPECT_EQ(a.m_stMTOInfo.m_sSectionConnect, b.m_stMTOInfo.m_sSectionConnect);
              });
}

// Used by the face row and by the polygon bar row, whose record holds no more than a face's.
template <class T>
void FaceFields(Fields<T>& f) {
  BaseFields(f);
  f.Record("m_arrBoundary", &CQzEttFace::m_arrBoundary, FillEdges)
      .Custom("mesh",
              [](T& e) {
                // Adds one normal for each point, so both arrays have three entries and the
                // triangle's indices 0, 1 and 2 are valid in either.
                for (const CVector& p : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0)}) {
                  e.m_arrVector.Add(p);
                  e.m_arrVectorNormal.Add(CVector(0, 0, 1));
                }
                CQzThreeNode t;
                t.m_nNode1 = 0;
                t.m_nNode2 = 1;
                t.m_nNode3 = 2;
                // Put stores a copy, so the local t may go out of scope.
                Put(e.m_arrTriangle, t);
              },
              [](T& a, T& b) {
                EXPECT_EQ(StoreBytes(a.m_arrVector), StoreBytes(b.m_arrVector));
                EXPECT_EQ(StoreBytes(a.m_arrVectorNormal), StoreBytes(b.m_arrVectorNormal));
                EXPECT_EQ(StoreBytes(a.m_arrTriangle), StoreBytes(b.m_arrTriangle));
                // Guards against the case where the two sides agree but hold no triangle at all.
                EXPECT_EQ(b.m_arrTriangle.GetSize(), 1);
              })
      .Value("m_bDgnShape", &CQzEttFace::m_bDgnShape, 1);
}

// A row: the class, its kind, and what its fields are given and compared on.
struct Row {
  // Passed to the factory and later compared with the runtime class name of the loaded entity, so
  // it must be spelled exactly as the class is.
  const char* name;
  // The value expected in m_nEttType, and half of the key by which the loaded entity is looked up.
  // It need not be unique: the face and the polygon bar both have 9.
  LONG kind;
  // Hides the row's class, so that rows of different classes fit in one vector.
  std::function<void(CQzEntityObj*)> fill;
  // The written entity comes first and the loaded one second, as in Fields::Check.
  std::function<void(CQzEntityObj*, CQzEntityObj*)> check;
};

// Wraps a typed table into an untyped row. The static_casts are not checked at run time, so T must
// be the class the factory makes for name. The table is captured by copy because the f it comes
// from is a local of a block in Rows.
template <class T>
Row MakeRow(const char* name, LONG kind, const Fields<T>& fields) {
  return Row{name, kind, [fields](CQzEntityObj* e) { fields.FillAll(*static_cast<T*>(e)); },
             [fields](CQzEntityObj* a, CQzEntityObj* b) { fields.CheckAll(*static_cast<T*>(a), *static_cast<T*>(b)); }};
}

// Starts the table of a class whose record begins with the entity base part and that has no helper
// of its own. T cannot be deduced and is spelled out at the call.
template <class T>
Fields<T> Base() {
  Fields<T> f;
  BaseFields(f);
  return f;
}

// Builds the whole table anew for one set of supports without touching an entity. The test takes
// rows by position from separate calls, so the order must be the same whatever s holds.
std::vector<Row> Rows(const Supports& s) {
  std::vector<Row> rows;
  {
    Fields<CQzEttJoint> f = Base<CQzEttJoint>();
    // Goes through the accessors on both sides, so the check does not depend on how the joint
    // keeps its point.
    f.Custom("point", [](CQzEttJoint& e) { e.SetPoint(CVector(3, 4, 5)); },
             [](CQzEttJoint& a, CQzEttJoint& b) { EXPECT_EQ(a.GetPoint(), b.GetPoint()); })
        .Value("m_nSupportType", &CQzEttJoint::m_nSupportType, 2)
        .Custom("m_nBC",
                [](CQzEttJoint& e) {
                  // Gives 0, 1, 2, 0, 1, 2, so the six entries are not all alike and a shift by
                  // one or two places would show.
                  for (int i = 0; i < 6; ++i) e.m_nBC[i] = i % 3;
                },
                [](CQzEttJoint& a, CQzEttJoint& b) {
                  for (int i = 0; i < 6; ++i) EXPECT_EQ(a.m_nBC[i], b.m_nBC[i]) << i;
                })
        .Value("m_dPointSize", &CQzEttJoint::m_dPointSize, 9.5)
        .Custom("operator==", [](CQzEttJoint&) {}, [](CQzEttJoint& a, CQzEttJoint& b) { EXPECT_TRUE(a == b); });
    rows.push_back(MakeRow("CQzEttJoint", 1, f));
  }
  {
    Fields<CQzEttElement> f;
    MemberFields(f, s);
    rows.push_back(MakeRow("CQzEttElement", 2, f));
  }
  {
    Fields<CQzEttPlate> f = Base<CQzEttPlate>();
    // Shared by the base, top and bottom outlines. Three corners agree with the m_nVertexCount of
    // 3 set further down.
    auto outline = [](CVectorArray& a) {
      a.Add(CVector(0, 0, 0));
      a.Add(CVector(1, 0, 0));
      a.Add(CVector(1, 1, 0));
    };
    f.Value("m_nGrateType", &CQzEttPlate::m_nGrateType, 1)
        .Record("m_arrBase", &CQzEttPlate::m_arrBase, outline)
        .Record("m_arrTop", &CQzEttPlate::m_arrTop, outline)
        .Record("m_arrBottom", &CQzEttPlate::m_arrBottom, outline)
        .Value("m_nSdnfId", &CQzEttPlate::m_nSdnfId, 21)
        .Value("m_nSdnfValue2", &CQzEttPlate::m_nSdnfValue2, 22)
        .Value("m_nSdnfValue3", &CQzEttPlate::m_nSdnfValue3, 23)
        .Value("m_nSdnfValue4", &CQzEttPlate::m_nSdnfValue4, 24)
        .Value("m_sName", &CQzEttPlate::m_sName, CString("PL-1"))
        .Value("m_nSdnfValue6", &CQzEttPlate::m_nSdnfValue6, 26)
        .Value("m_sSdnfText", &CQzEttPlate::m_sSdnfText, CString("SDNF"))
        .Value("m_sGrade", &CQzEttPlate::m_sGrade, CString("S355"))
        .Value("m_dThickness", &CQzEttPlate::m_dThickness, 0.012)
        .Value("m_nVertexCount", &CQzEttPlate::m_nVertexCount, 3)
        .Value("m_dOffsetDistance", &CQzEttPlate::m_dOffsetDistance, 0.006)
        .Value("m_nSdnfShapeCode", &CQzEttPlate::m_nSdnfShapeCode, 2)
        .Value("m_dSdnfPointValue1", &CQzEttPlate::m_dSdnfPointValue1, 0.5)
        .Value("m_dSdnfPointValue2", &CQzEttPlate::m_dSdnfPointValue2, 0.75)
        .Value("m_dTextureScaleX", &CQzEttPlate::m_dTextureScaleX, 2.0)
        .Value("m_dTextureScaleY", &CQzEttPlate::m_dTextureScaleY, 3.0)
        .Value("m_dTextureOriginX", &CQzEttPlate::m_dTextureOriginX, 0.1)
        .Value("m_dTextureOriginY", &CQzEttPlate::m_dTextureOriginY, 0.2)
        .Value("m_nMaterial", &CQzEttPlate::m_nMaterial, 1)
        .Value("m_sExchangeType", &CQzEttPlate::m_sExchangeType, CString("ZRT-TYPE"))
        .Record("m_arrPlateHole", &CQzEttPlate::m_arrPlateHole,
                [](CQzHoleArray& a) {
                  // The hole is completed before Put copies it; a field set after that call would
                  // not reach the array.
                  CQzHole hole;
                  hole.m_nType = 1;
                  hole.m_vCenter = CVector(0.5, 0.5, 0);
                  hole.m_vNormal = CVector(0, 0, 1);
                  hole.m_dRadius = 0.011;
                  hole.m_dSlotLength = 0.03;
                  hole.m_nFlag = 4;
                  hole.m_sName = "HOLE";
                  Put(a, hole);
                })
        .Value("m_nZrtCode", &CQzEttPlate::m_nZrtCode, 5)
        .Custom("m_arrAttrib",
                [](CQzEttPlate& e) {
                  // The array is sized first because the loop assigns through the index and does
                  // not append.
                  e.m_arrAttrib.SetSize(3);
                  for (int i = 0; i < 3; ++i) {
                    e.m_arrAttrib[i].nType = i + 1;
                    // Gives neighbouring values: record 0 holds 0.01 to 0.04 and record 2 holds
                    // 0.03 to 0.06. The type, 1 to 3, tells apart records whose values overlap.
                    for (int k = 0; k < 4; ++k) e.m_arrAttrib[i].dValue[k] = 0.01 * (i + k + 1);
                  }
                },
                [](CQzEttPlate& a, CQzEttPlate& b) {
                  // Asserted so that the loop does not index past the end of a shorter loaded
                  // array.
                  ASSERT_EQ(b.m_arrAttrib.GetSize(), a.m_arrAttrib.GetSize());
                  for (int i = 0; i < a.m_arrAttrib.GetSize(); ++i) {
                    EXPECT_EQ(b.m_arrAttrib[i].nType, a.m_arrAttrib[i].nType);
                    for (int k = 0; k < 4; ++k) EXPECT_EQ(b.m_arrAttrib[i].dValue[k], a.m_arrAttrib[i].dValue[k]);
                  }
                })
        .Value("m_nOffsetMode", &CQzEttPlate::m_nOffsetMode, 2)
        .Value("m_bSlottedHole", &CQzEttPlate::m_bSlottedHole, 1)
        .Value("m_vSlotDirection", &CQzEttPlate::m_vSlotDirection, CVector(1, 0, 0))
        .Value("m_dSlotLength", &CQzEttPlate::m_dSlotLength, 0.04);
    rows.push_back(MakeRow("CQzEttPlate", 4, f));
  }
  {
    Fields<CQzEttGridInfo> f = Base<CQzEttGridInfo>();
    // One filler for the four line arrays: two points six units apart on x.
    auto pair = [](CVectorArray& a) {
      a.Add(CVector(0, 0, 0));
      a.Add(CVector(6, 0, 0));
    };
    f.Value("m_strSpacingX", &CQzEttGridInfo::m_strSpacingX, CString("0 6000"))
        .Value("m_strSpacingY", &CQzEttGridInfo::m_strSpacingY, CString("0 5000"))
        .Value("m_strLevel", &CQzEttGridInfo::m_strLevel, CString("0 4000"))
        .Record("m_arrSpare1", &CQzEttGridInfo::m_arrSpare1, [](CDPointArray& a) { a.Add(CDPoint(1, 2)); })
        .Record("m_arrSpare2", &CQzEttGridInfo::m_arrSpare2, [](CDPointArray& a) { a.Add(CDPoint(3, 4)); })
        .Record("m_arrSpare3", &CQzEttGridInfo::m_arrSpare3, [](CDPointArray& a) { a.Add(CDPoint(5, 6)); })
        .Value("m_strLabelX", &CQzEttGridInfo::m_strLabelX, CString("A B"))
        .Value("m_strLabelY", &CQzEttGridInfo::m_strLabelY, CString("1 2"))
        .Value("m_strLabelZ", &CQzEttGridInfo::m_strLabelZ, CString("L1 L2"))
        .Value("m_strSpare", &CQzEttGridInfo::m_strSpare, CString("SPARE"))
        .Custom("m_ptOrigin, m_ptXDirPos",
                [](CQzEttGridInfo& e) {
                  // The two points share y and differ in x, 1.5 against 7.5, so exchanging them
                  // would show in x.
                  e.m_ptOrigin = CDPoint(1.5, 2.5);
                  e.m_ptXDirPos = CDPoint(7.5, 2.5);
                },
                [](CQzEttGridInfo& a, CQzEttGridInfo& b) {
                  EXPECT_EQ(a.m_ptOrigin.x, b.m_ptOrigin.x);
                  EXPECT_EQ(a.m_ptOrigin.y, b.m_ptOrigin.y);
                  EXPECT_EQ(a.m_ptXDirPos.x, b.m_ptXDirPos.x);
                  EXPECT_EQ(a.m_ptXDirPos.y, b.m_ptXDirPos.y);
                })
        .Value("m_dExtension", &CQzEttGridInfo::m_dExtension, 1.25)
        .Record("m_arrXLineStart", &CQzEttGridInfo::m_arrXLineStart, pair)
        .Record("m_arrYLineStart", &CQzEttGridInfo::m_arrYLineStart, pair)
        .Record("m_arrXLineEnd", &CQzEttGridInfo::m_arrXLineEnd, pair)
        .Record("m_arrYLineEnd", &CQzEttGridInfo::m_arrYLineEnd, pair)
        .Record("m_arrLevel", &CQzEttGridInfo::m_arrLevel, [](CDoubleArray& a) { Put(a, 4.0); })
        .Value("m_dCircleRadius", &CQzEttGridInfo::m_dCircleRadius, 0.6)
        .Value("m_nSpare", &CQzEttGridInfo::m_nSpare, 3)
        .Value("m_dCrossTextHeight", &CQzEttGridInfo::m_dCrossTextHeight, 0.35)
        .Value("m_vecLabelColor1", &CQzEttGridInfo::m_vecLabelColor1, CVector(1, 0, 0))
        .Value("m_vecLabelColor2", &CQzEttGridInfo::m_vecLabelColor2, CVector(0, 1, 0))
        .Custom("m_arrLabel",
                [](CQzEttGridInfo& e) {
                  // One label per array, X1, Y1 and L1 for i = 0, 1 and 2, so arrays read in the
                  // wrong order would differ.
                  for (int i = 0; i < 3; ++i) e.m_arrLabel[i].Add(i == 0 ? "X1" : (i == 1 ? "Y1" : "L1"));
                },
                [](CQzEttGridInfo& a, CQzEttGridInfo& b) {
                  for (int i = 0; i < 3; ++i) EXPECT_EQ(StoreBytes(a.m_arrLabel[i]), StoreBytes(b.m_arrLabel[i])) << i;
                });
    rows.push_back(MakeRow("CQzEttGridInfo", 5, f));
  }
  {
    Fields<CQzEtt3DSObject> f = Base<CQzEtt3DSObject>();
    // The file name is checked as plain text; the test creates no pump.3ds.
    f.Value("m_vInsertPoint", &CQzEtt3DSObject::m_vInsertPoint, CVector(1, 2, 3))
        .Value("m_sName", &CQzEtt3DSObject::m_sName, CString("MESH"))
        .Value("m_sFileName", &CQzEtt3DSObject::m_sFileName, CString("pump.3ds"));
    rows.push_back(MakeRow("CQzEtt3DSObject", 7, f));
  }
  {
    Fields<CQzEttFace> f;
    FaceFields(f);
    rows.push_back(MakeRow("CQzEttFace", 9, f));
  }
  {
    Fields<CQzEttEdge> f = Base<CQzEttEdge>();
    // The curve is assigned whole and compared twice: by itself, and through the edge's own
    // operator==.
    f.Custom("m_Curve", [](CQzEttEdge& e) { e.m_Curve = Arc(1.5); },
             [](CQzEttEdge& a, CQzEttEdge& b) {
               EXPECT_TRUE(a.m_Curve == b.m_Curve);
               EXPECT_TRUE(a == b);
             });
    rows.push_back(MakeRow("CQzEttEdge", 10, f));
  }
  {
    // The draw type is the model's (set when a bar is added); it is pinned
    // by its own test.
    Fields<CQzEttRebar> f = Base<CQzEttRebar>();
    // The second curve list holds one curve of radius 0.25, while the first holds a line and an
    // arc of radius 0.5, so the lists cannot be exchanged unnoticed. The flag for the second list
    // is set along with it.
    f.Value("m_nGroupIndex", &CQzEttRebar::m_nGroupIndex, 3)
        .Value("m_nUnit", &CQzEttRebar::m_nUnit, 1)
        .Value("m_dDia", &CQzEttRebar::m_dDia, 25.0)
        .Value("m_dFy", &CQzEttRebar::m_dFy, 400.0)
        .Value("m_dRateAdd", &CQzEttRebar::m_dRateAdd, 1.1)
        .Value("m_strName", &CQzEttRebar::m_strName, CString("D25"))
        .Value("m_nDetailNumber", &CQzEttRebar::m_nDetailNumber, 17)
        .Record("m_arrCurve", &CQzEttRebar::m_arrCurve, FillCurves)
        .Value("m_bUseCurve2", &CQzEttRebar::m_bUseCurve2, TRUE)
        .Record("m_arrCurve2", &CQzEttRebar::m_arrCurve2, [](CQzGeoCurveArray& a) { a.Add(Arc(0.25)); });
    rows.push_back(MakeRow("CQzEttRebar", 12, f));
  }
  {
    Fields<CQzEttRebarBundle> f = Base<CQzEttRebarBundle>();
    f.Value("m_nBundleValue1", &CQzEttRebarBundle::m_nBundleValue1, 5)
        .Value("m_nBundleValue2", &CQzEttRebarBundle::m_nBundleValue2, 6)
        .Custom("m_arrRebar",
                [](CQzEttRebarBundle& e) {
                  for (int i = 0; i < 2; ++i) {
                    // The bars are added to the bundle and not to the model, so they travel inside
                    // the bundle's record and the loaded model still counts three entities.
                    auto* bar = new CQzEttRebar(static_cast<LONG>(1));
                    // Gives the bars the diameters 16 and 17, which is how the check can tell them
                    // apart.
                    bar->m_dDia = 16.0 + i;
                    bar->m_nRebarType = 3;
                    FillCurves(bar->m_arrCurve);
                    e.m_arrRebar.Add(bar);
                  }
                },
                [](CQzEttRebarBundle& a, CQzEttRebarBundle& b) {
                  // The literal 2 makes an empty bundle fail, and the assert keeps the loop's
                  // GetAt within range.
                  ASSERT_EQ(b.m_arrRebar.GetSize(), 2);
                  for (int i = 0; i < 2; ++i) {
                    EXPECT_EQ(StoreBytes(*a.m_arrRebar.GetAt(i)), StoreBytes(*b.m_arrRebar.GetAt(i))) << i;
                  }
                  // The second bar must still be the one with 17, so the order is kept too.
                  EXPECT_EQ(b.m_arrRebar.GetAt(1)->m_dDia, 17.0);
                });
    rows.push_back(MakeRow("CQzEttRebarBundle", 13, f));
  }
  {
    Fields<CQzEttWire> f = Base<CQzEttWire>();
    f.Value("m_nWireKind", &CQzEttWire::m_nWireKind, 3).Record("m_arrCurve", &CQzEttWire::m_arrCurve, FillCurves);
    rows.push_back(MakeRow("CQzEttWire", 14, f));
  }
  {
    Fields<CQzEttSolid> f = Base<CQzEttSolid>();
    f.Custom("faces",
             [](CQzEttSolid& e) {
               // The face is created for the solid and reaches the archive as part of its record.
               // It is never added to the model as an entity of its own.
               auto* face = new CQzEttFace();
               FillEdges(face->m_arrBoundary);
               face->m_bDgnShape = 1;
               e.m_arrFace.Add(face);
             },
             [](CQzEttSolid& a, CQzEttSolid& b) {
               // Must hold before GetFace(0) is dereferenced below.
               ASSERT_EQ(b.GetFaceSize(), 1);
               EXPECT_EQ(StoreBytes(*a.GetFace(0)), StoreBytes(*b.GetFace(0)));
               EXPECT_EQ(b.GetFace(0)->m_bDgnShape, 1);
             });
    rows.push_back(MakeRow("CQzEttSolid", 15, f));
  }
  {
    // The text record has no entity base part: only its own fields.
    Fields<CQzEttText> f;
    // The table starts from an empty Fields instead of Base, because the fills of BaseFields would
    // be compared after loading and a text's record does not carry them.
    f.Value("m_strText", &CQzEttText::m_strText, CString("TEXT"))
        .Value("m_vPos", &CQzEttText::m_vPos, CVector(1, 2, 3))
        .Value("m_vDir", &CQzEttText::m_vDir, CVector(0, 1, 0))
        .Value("m_dAngle", &CQzEttText::m_dAngle, 45.0)
        .Value("m_bUseDepth", &CQzEttText::m_bUseDepth, TRUE)
        .Value("m_bBoundLine", &CQzEttText::m_bBoundLine, TRUE)
        .Value("m_bLinkLine", &CQzEttText::m_bLinkLine, TRUE)
        .Value("m_nBoundType", &CQzEttText::m_nBoundType, 1)
        .Value("m_nLinkElement", &CQzEttText::m_nLinkElement, 12)
        .Value("m_nLinkJoint", &CQzEttText::m_nLinkJoint, 13)
        .Value("m_dTextHeight", &CQzEttText::m_dTextHeight, 0.45)
        .Value("m_dWidthFactor", &CQzEttText::m_dWidthFactor, 0.8)
        .Value("m_strGroupKey", &CQzEttText::m_strGroupKey, CString("GROUP"))
        .Value("m_dLineHeight", &CQzEttText::m_dLineHeight, 0.15);
    rows.push_back(MakeRow("CQzEttText", 16, f));
  }
  {
    Fields<CQzEttDimension> f = Base<CQzEttDimension>();
    // The seven doubles are all different (0.1, 0.5, 0.2, 0.3, 0.05, 0.25 and 0.15), so a reader
    // that took two of them in the wrong order would fail.
    f.Value("m_vecStart", &CQzEttDimension::m_vecStart, CVector(0, 0, 0))
        .Value("m_vecEnd", &CQzEttDimension::m_vecEnd, CVector(6, 0, 0))
        .Value("m_vecOffsetDir", &CQzEttDimension::m_vecOffsetDir, CVector(0, -1, 0))
        .Value("m_dGap", &CQzEttDimension::m_dGap, 0.1)
        .Value("m_dOffset", &CQzEttDimension::m_dOffset, 0.5)
        .Value("m_dExtend", &CQzEttDimension::m_dExtend, 0.2)
        .Value("m_dSpare", &CQzEttDimension::m_dSpare, 0.3)
        .Value("m_dTextGap", &CQzEttDimension::m_dTextGap, 0.05)
        .Value("m_nSpare", &CQzEttDimension::m_nSpare, 4)
        .Value("m_dTextHeight", &CQzEttDimension::m_dTextHeight, 0.25)
        .Value("m_dArrowSize", &CQzEttDimension::m_dArrowSize, 0.15);
    rows.push_back(MakeRow("CQzEttDimension", 40, f));
  }
  {
    Fields<CQzEttComponent> f;
    ComponentFields(f);
    rows.push_back(MakeRow("CQzEttComponent", 17, f));
  }
  {
    Fields<CQzEttTin> f = Base<CQzEttTin>();
    f.Value("m_vecPoint", &CQzEttTin::m_vecPoint, CVector(10, 20, 3.5))
        .Custom("operator==", [](CQzEttTin&) {}, [](CQzEttTin& a, CQzEttTin& b) { EXPECT_TRUE(a == b); });
    rows.push_back(MakeRow("CQzEttTin", 21, f));
  }
  {
    Fields<CQzEttShell> f = Base<CQzEttShell>();
    f.Custom("m_nNodeNumber",
             [](CQzEttShell& e) {
               // Numbers the nodes 11 to 14. The model's nodes have the indexes 1 and 2, so these
               // refer to nothing and must be kept as plain numbers.
               for (int i = 0; i < 4; ++i) e.m_nNodeNumber[i] = 11 + i;
             },
             [](CQzEttShell& a, CQzEttShell& b) {
               for (int i = 0; i < 4; ++i) EXPECT_EQ(a.m_nNodeNumber[i], b.m_nNodeNumber[i]) << i;
             });
    rows.push_back(MakeRow("CQzEttShell", 3, f));
  }
  // Its surface data are not stored: the record is the entity base alone.
  rows.push_back(MakeRow("CQzEttBSplineSurface", 34, Base<CQzEttBSplineSurface>()));
  {
    Fields<CQzEttOsnapNode> f = Base<CQzEttOsnapNode>();
    f.Value("m_vecPoint", &CQzEttOsnapNode::m_vecPoint, CVector(1, 1, 1))
        .Value("m_dSize", &CQzEttOsnapNode::m_dSize, 0.3);
    rows.push_back(MakeRow("CQzEttOsnapNode", 32, f));
  }
  {
    Fields<CQzEttLinkNode> f = Base<CQzEttLinkNode>();
    // The fields are inherited, so the member pointers name the osnap node class. The
    // static_assert in Value accepts them because that class is a base of the link node.
    f.Value("m_vecPoint", &CQzEttOsnapNode::m_vecPoint, CVector(2, 2, 2))
        .Value("m_dSize", &CQzEttOsnapNode::m_dSize, 0.4);
    rows.push_back(MakeRow("CQzEttLinkNode", 41, f));
  }
  {
    Fields<CQzEttElementArc> f;
    // The common member fields come first, then the arc's own, so a row for a derived member stays
    // a short addition.
    MemberFields(f, s);
    f.Custom("m_ZRTarc",
             [](CQzEttElementArc& e) {
               // The values are chosen to differ, not to describe a true arc: the centre (0.5,
               // 0.5, 0) lies about 0.707 from the start (1, 0, 0), while the radii are 1.0 and
               // 1.25. The row tests storage, not geometry.
               CQzEttElementArc::ZRTarc& r = e.m_ZRTarc;
               r.m_vStt = CVector(1, 0, 0);
               r.m_vEnd = CVector(0, 1, 0);
               r.m_dSttAngle = 0.125;
               r.m_dSweepAngle = 1.5;
               r.m_dRadius1 = 1.0;
               r.m_dRadius2 = 1.25;
               r.m_vNormal = CVector(0, 0, 1);
               r.m_vCenter = CVector(0.5, 0.5, 0);
             },
             [](CQzEttElementArc& a, CQzEttElementArc& b) {
               const CQzEttElementArc::ZRTarc& x = a.m_ZRTarc;
               const CQzEttElementArc::ZRTarc& y = b.m_ZRTarc;
               // Compared member by member, so a failure names the part of the arc that changed.
               EXPECT_EQ(x.m_vStt, y.m_vStt);
               EXPECT_EQ(x.m_vEnd, y.m_vEnd);
               EXPECT_EQ(x.m_dSttAngle, y.m_dSttAngle);
               EXPECT_EQ(x.m_dSweepAngle, y.m_dSweepAngle);
               EXPECT_EQ(x.m_dRadius1, y.m_dRadius1);
               EXPECT_EQ(x.m_dRadius2, y.m_dRadius2);
               EXPECT_EQ(x.m_vNormal, y.m_vNormal);
               EXPECT_EQ(x.m_vCenter, y.m_vCenter);
             })
        .Value("m_nSegment", &CQzEttElementArc::m_nSegment, 36);
    rows.push_back(MakeRow("CQzEttElementArc", 39, f));
  }
  {
    Fields<CQzEttWeld> f = Base<CQzEttWeld>();
    // The part handles name no entity in the model; the weld must keep them as numbers all the
    // same.
    f.Value("m_hPart1", &CQzEttWeld::m_hPart1, 0x11119007u)
        .Value("m_hPart2", &CQzEttWeld::m_hPart2, 0x11119008u)
        .Value("m_nType1", &CQzEttWeld::m_nType1, 1)
        .Value("m_nType2", &CQzEttWeld::m_nType2, 2)
        .Value("m_nType3", &CQzEttWeld::m_nType3, 3)
        .Record("m_arrWeldLine", &CQzEttWeld::m_arrWeldLine, FillPoints)
        .Value("m_vecRef1", &CQzEttWeld::m_vecRef1, CVector(0, 0, 1))
        .Value("m_vecRef2", &CQzEttWeld::m_vecRef2, CVector(0, 1, 0));
    rows.push_back(MakeRow("CQzEttWeld", 70, f));
  }
  {
    Fields<CQzEttExtrudeSolid> f = Base<CQzEttExtrudeSolid>();
    // The profile gets two edges and the path one, so the two arrays cannot be taken for each
    // other.
    f.Record("m_arrProfile", &CQzEttExtrudeSolid::m_arrProfile, FillEdges)
        .Record("m_arrPath", &CQzEttExtrudeSolid::m_arrPath,
                [](CQzEttEdgeArray& a) { Put(a, CQzEttEdge(CVector(0, 0, 0), CVector(0, 0, 5), 1)); });
    rows.push_back(MakeRow("CQzEttExtrudeSolid", 71, f));
  }
  {
    Fields<CQzEttRefLine> f = Base<CQzEttRefLine>();
    f.Value("m_nCentred", &CQzEttRefLine::m_nCentred, 1)
        .Value("m_vecStart", &CQzEttRefLine::m_vecStart, CVector(1, 0, 0))
        .Value("m_vecEnd", &CQzEttRefLine::m_vecEnd, CVector(9, 0, 0))
        .Value("m_dExtension", &CQzEttRefLine::m_dExtension, 0.75);
    rows.push_back(MakeRow("CQzEttRefLine", 72, f));
  }
  {
    Fields<CQzEttElementMulti> f;
    MemberFields(f, s);
    f.Record("m_arrStartSection", &CQzEttElementMulti::m_arrStartSection,
             [](CStringArray& a) {
               // The end sections below are the same two names in reverse order. Two entries in
               // each of the section and position lists keep them the same length.
               a.Add("H-300X300");
               a.Add("H-200X100");
             })
        .Record("m_arrEndSection", &CQzEttElementMulti::m_arrEndSection,
                [](CStringArray& a) {
                  a.Add("H-200X100");
                  a.Add("H-300X300");
                })
        .Record("m_arrEndPosition", &CQzEttElementMulti::m_arrEndPosition, [](CDoubleArray& a) {
          // Both arguments need the decimal point: Put allocates the type it is given, and a plain
          // 1 would be stored as an int.
          Put(a, 0.4);
          Put(a, 1.0);
        });
    rows.push_back(MakeRow("CQzEttElementMulti", 73, f));
  }
  {
    Fields<CQzEttElementPoly> f;
    MemberFields(f, s);
    // The path is a line edge followed by an arc edge, so both kinds go through the member's
    // record.
    f.Record("m_arrPath", &CQzEttElementPoly::m_arrPath, FillEdges);
    rows.push_back(MakeRow("CQzEttElementPoly", 75, f));
  }
  {
    Fields<CQzEttRange> f = Base<CQzEttRange>();
    f.Value("m_nData", &CQzEttRange::m_nData, 8)
        .Value("m_strName", &CQzEttRange::m_strName, CString("RANGE"))
        .Value("m_strData", &CQzEttRange::m_strData, CString("DATA"))
        .Custom("m_range",
                [](CQzEttRange& e) {
                  // Two points that differ in all three coordinates, so that the minimum and
                  // maximum compared below belong to a range with some extent and not to a single
                  // point.
                  e.m_range.Apply(CVector(-1, -2, -3));
                  e.m_range.Apply(CVector(4, 5, 6));
                },
                [](CQzEttRange& a, CQzEttRange& b) {
                  EXPECT_EQ(a.GetMin(), b.GetMin());
                  EXPECT_EQ(a.GetMax(), b.GetMax());
                  EXPECT_EQ(StoreBytes(a.m_range), StoreBytes(b.m_range));
                })
        .Record("m_arrUniqId", &CQzEttRange::m_arrUniqId, [](CDWordArray& a) { a.Add(0x11119009u); });
    rows.push_back(MakeRow("CQzEttRange", 76, f));
  }
  {
    // The bar's own record is its schema: the bar data start empty again.
    Fields<CQzEttPolygonBar> f;
    // A face's fields are what this class stores, so the row repeats them under another class
    // name. The kind is 9 again, and the test's comparison of the runtime class name is what
    // separates the two.
    FaceFields(f);
    rows.push_back(MakeRow("CQzEttPolygonBar", 9, f));
  }
  {
    Fields<CQzEttBolts> f = Base<CQzEttBolts>();
    // The head, nut and shank sizes lie close together, 0.036, 0.037 and 0.023, yet differ, and
    // the side counts are 6 and 12, so neighbouring fields cannot be exchanged unnoticed.
    f.Record("m_arrPosBolt", &CQzEttBolts::m_arrPosBolt, FillPoints)
        .Value("m_nCode", &CQzEttBolts::m_nCode, 3)
        .Value("m_strGrade", &CQzEttBolts::m_strGrade, CString("F10T"))
        .Value("m_dDiaBolt", &CQzEttBolts::m_dDiaBolt, 0.022)
        .Value("m_dLengthBolt", &CQzEttBolts::m_dLengthBolt, 0.09)
        .Value("m_dLengthNut", &CQzEttBolts::m_dLengthNut, 0.02)
        .Value("m_bAnchor", &CQzEttBolts::m_bAnchor, 1)
        .Value("m_vecNormal", &CQzEttBolts::m_vecNormal, CVector(0, 0, -1))
        .Value("m_dSizeHead", &CQzEttBolts::m_dSizeHead, 0.036)
        .Value("m_dSizeNut", &CQzEttBolts::m_dSizeNut, 0.037)
        .Value("m_dSizeShank", &CQzEttBolts::m_dSizeShank, 0.023)
        .Value("m_dHeightHead", &CQzEttBolts::m_dHeightHead, 0.014)
        .Value("m_nSideHead", &CQzEttBolts::m_nSideHead, 6)
        .Value("m_nSideShank", &CQzEttBolts::m_nSideShank, 12);
    rows.push_back(MakeRow("CQzEttBolts", 11, f));
  }
  {
    Fields<CQzEttCompBasePlate> f;
    // Brings in the entity, component and connection fields in one call; the rows that follow are
    // the base plate's own.
    ConnectionFields(f, s);
    f.Record("m_arrOffsetStiffFlange", &CQzEttCompBasePlate::m_arrOffsetStiffFlange,
             [](CDPointArray& a) { a.Add(CDPoint(2, 0.1)); })
        .Value("m_dHeightStiffFlange", &CQzEttCompBasePlate::m_dHeightStiffFlange, 0.2)
        .Value("m_dHeightStiffFlangeEdge", &CQzEttCompBasePlate::m_dHeightStiffFlangeEdge, 0.05)
        .Value("m_dWidthStiffFlangeTop", &CQzEttCompBasePlate::m_dWidthStiffFlangeTop, 0.03)
        .Value("m_dThickStiffFlange", &CQzEttCompBasePlate::m_dThickStiffFlange, 0.012)
        .Value("m_dLevelHStiff", &CQzEttCompBasePlate::m_dLevelHStiff, 0.25)
        .Value("m_dThickHStiff", &CQzEttCompBasePlate::m_dThickHStiff, 0.016)
        .Value("m_dLengthBasePlate", &CQzEttCompBasePlate::m_dLengthBasePlate, 0.6)
        .Value("m_dWidthBasePlate", &CQzEttCompBasePlate::m_dWidthBasePlate, 0.5)
        .Value("m_dThickBasePlate", &CQzEttCompBasePlate::m_dThickBasePlate, 0.025)
        .Value("m_bStiffFlange", &CQzEttCompBasePlate::m_bStiffFlange, TRUE)
        .Value("m_bStiffFlangeSide", &CQzEttCompBasePlate::m_bStiffFlangeSide, TRUE)
        .Value("m_bHStiff", &CQzEttCompBasePlate::m_bHStiff, TRUE)
        .Value("m_dThickStiffFlangeSide", &CQzEttCompBasePlate::m_dThickStiffFlangeSide, 0.01)
        .Value("m_dHeightStiffFlangeSide", &CQzEttCompBasePlate::m_dHeightStiffFlangeSide, 0.18)
        .Value("m_dHeightStiffFlangeSideEdge", &CQzEttCompBasePlate::m_dHeightStiffFlangeSideEdge, 0.04)
        .Value("m_dGapStiffFlangeSide", &CQzEttCompBasePlate::m_dGapStiffFlangeSide, 0.02)
        .Value("m_dWidthStiffFlangeSideTop", &CQzEttCompBasePlate::m_dWidthStiffFlangeSideTop, 0.035);
    rows.push_back(MakeRow("CQzEttCompBasePlate", 23, f));
  }
  {
    Fields<CQzEttCompTubularBasePlate> f;
    ConnectionFields(f, s);
    f.Record("m_arrPointSpare", &CQzEttCompTubularBasePlate::m_arrPointSpare,
             [](CDPointArray& a) { a.Add(CDPoint(0.1, 0.2)); })
        .Value("m_dHeightStiff", &CQzEttCompTubularBasePlate::m_dHeightStiff, 0.2)
        .Value("m_dHeightStiffEdge", &CQzEttCompTubularBasePlate::m_dHeightStiffEdge, 0.05)
        .Value("m_dWidthStiffTop", &CQzEttCompTubularBasePlate::m_dWidthStiffTop, 0.03)
        .Value("m_dThickStiff", &CQzEttCompTubularBasePlate::m_dThickStiff, 0.012)
        .Value("m_nCountStiff", &CQzEttCompTubularBasePlate::m_nCountStiff, 4)
        .Value("m_dDiaBasePlate", &CQzEttCompTubularBasePlate::m_dDiaBasePlate, 0.5)
        .Value("m_dThickBasePlate", &CQzEttCompTubularBasePlate::m_dThickBasePlate, 0.02);
    rows.push_back(MakeRow("CQzEttCompTubularBasePlate", 74, f));
  }
  {
    Fields<CQzEttCompSimpleBase> f;
    ConnectionFields(f, s);
    f.Value("m_dLengthBasePlate", &CQzEttCompSimpleBase::m_dLengthBasePlate, 0.3)
        .Value("m_dWidthBasePlate", &CQzEttCompSimpleBase::m_dWidthBasePlate, 0.2)
        .Value("m_dThickBasePlate", &CQzEttCompSimpleBase::m_dThickBasePlate, 0.005)
        .Value("m_bAnchor", &CQzEttCompSimpleBase::m_bAnchor, 1);
    rows.push_back(MakeRow("CQzEttCompSimpleBase", 43, f));
  }
  {
    Fields<CQzEttCompAny> f;
    // Uses the component helper and not the connection one, because the static_casts and member
    // pointers of ConnectionFields need a class derived from CQzEttCompConnect.
    ComponentFields(f);
    f.Value("value", &CQzEttCompAny::value, 9).Value("text", &CQzEttCompAny::text, CString("ANY"));
    rows.push_back(MakeRow("CQzEttCompAny", 22, f));
  }
  return rows;
}

// Must run on the source model before the row is filled, since the fills link to these objects. It
// adds two entities, which is why the test expects three after loading.
Supports AddSupports(CQzManage& model) {
  Supports s;
  s.section = model.AddSection("H-300X300");
  s.sectionEnd = model.AddSection("H-200X100");
  // The nodes stand at (0, 0, 0) and (6, 0, 3), the same points MemberFields gives m_vStt and
  // m_vEnd, so a member's ends agree with its nodes. Keep the two places in step.
  s.start = new CQzEttJoint(1, CVector(0, 0, 0));
  s.end = new CQzEttJoint(2, CVector(6, 0, 3));
  model.AddEtt(s.start, 0, 0);
  model.AddEtt(s.end, 0, 0);
  return s;
}

// Takes the rows one at a time, each through models of its own, so a failure in one class cannot
// disturb the next one's document. A fatal assertion in the loop body ends the whole test, whereas
// one inside a row's check ends that check alone.
TEST(QzManageRoundTripTest, EveryKindKeepsEveryFieldOfItsRecord) {
  // The empty Supports is enough here because no fill runs; only the number of rows is wanted.
  const size_t count = Rows(Supports()).size();
  // Pins the size of the table, so a row lost by accident does not pass quietly. Change the number
  // whenever a row is added or removed.
  ASSERT_EQ(count, 32u);
  for (size_t r = 0; r < count; ++r) {
    // A fresh model per row keeps the entity count and the indexes the same for each class.
    CQzManage source(0, 0, 0);
    // Each document's rows name its own sections and nodes.
    const Row row = Rows(AddSupports(source))[r];
    // The row is a copy, because the vector it came from is a temporary that is gone by this line.
    // The trace names the class in failures below.
    SCOPED_TRACE(row.name);
    // A text's record lacks the handle, the index and the entity base part, so some of the checks
    // below take another form for it.
    const bool text = std::string(row.name) == "CQzEttText";
    CQzEntityObj* e = source.CreateEntityObj(CString(row.name));
    ASSERT_NE(e, nullptr);
    // Any index but 1 and 2 would do. Those belong to the support nodes, and in the joint's row
    // the entity has the same kind as they do, so a clash would make the lookup by kind and index
    // ambiguous.
    e->m_nIndex = 7;
    e->m_nHandle = 0x11110100;
    // Filled before it is added, so the later check on e also shows that AddEtt left the values
    // alone.
    row.fill(e);
    source.AddEtt(e, 0, 0);
    // Read after the entities. An entity record that takes too many or too few bytes leaves the
    // archive out of step, and this text then does not come back whole.
    source.m_sSectionDBPath = "SENTINEL";
    const Bytes first = SaveDocument(source);

    CQzManage loaded(0, 0, 0);
    // LoadDocument returns 0 on success; without that the checks below would look at a half-read
    // model.
    ASSERT_EQ(LoadDocument(loaded, first), 0u);
    EXPECT_TRUE(loaded.GetLoadReport().IsEmpty()) << loaded.GetLoadReport().GetString();
    EXPECT_EQ(loaded.m_sSectionDBPath, "SENTINEL");
    // The two support nodes and the row's entity. Merged members, bundled bars and a solid's faces
    // must stay inside their owner and not add to the count.
    ASSERT_EQ(loaded.GetCountAllEtt(), 3);
    // A text's record holds neither handle nor index: it gets new ones.
    CQzEntityObj* back = loaded.GetObjectByIndex(row.kind, text ? 1 : 7);
    // Reached for a text with index 1, since it is the one text in the loaded model, and for other
    // kinds with the index 7 that was stored.
    ASSERT_NE(back, nullptr);
    // Needed besides the kind, because the face and the polygon bar share kind 9. It also comes
    // before row.check, whose cast assumes this class.
    EXPECT_STREQ(back->GetRuntimeClass()->m_lpszClassName, row.name);
    EXPECT_EQ(back->m_nEttType, row.kind);
    if (!text) {
      EXPECT_EQ(back->m_nHandle, 0x11110100u);
    }
    // source is still alive here, so e and the sections and nodes it points to can be compared
    // with those of the loaded model.
    row.check(e, back);

    const Bytes second = SaveDocument(loaded);
    // For a text this first comparison is left out, because loading gives it a new handle and
    // index. The second generation below covers it.
    if (!text) {
      EXPECT_EQ(qztest::FirstDifference(second, first), "");
    }
    CQzManage again(0, 0, 0);
    ASSERT_EQ(LoadDocument(again, second), 0u);
    // Compares the second and third documents for every row. Once a document has been through a
    // load, another load and save must not change a byte of it, and this holds for the text as
    // well.
    EXPECT_EQ(qztest::FirstDifference(SaveDocument(again), second), "");
  }
}

}  // namespace
