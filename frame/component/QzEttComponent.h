// CQzEttComponent: the base of every parametric component. A component is an
// entity of kind 17 whose parts are ordinary entities of the model, kept as
// children by handle: the model owns them, the component resolves each
// handle through the model at every use and never frees a child.
//
// Every child's parent handle is the component's handle; AttachEtt,
// DetachEtt, Implode, Explode and BelongSelectedObjects keep the list and
// the parent handles in step.
#pragma once

#include "frame/component/BoltHoles.h"
#include "frame/entity/QzEntityObj.h"
#include "platform/afx/PtrList.h"

class CMapPtrToPtr;
class CQzEttBolts;
class CQzEttElement;
class CQzEttElementArc;
class CQzSection;
class CXmlDocument;
class CXmlElement;
class CStringArray;
class CQzEttLinkNode;
class CQzEttOsnapNode;
class CQzEttPlate;
namespace dgn {
class IDgnFile;
}

class CQzEttComponent : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttComponent)
 public:
  CQzEttComponent();
  explicit CQzEttComponent(CQzEttManage* pManage);
  // The children stay in the model.
  ~CQzEttComponent() override;

  // Copies the entity part, the Vrk type, the seven vectors, the name and
  // the composed-from-selection flag; then appends a copy (Copy (1): added
  // to the model with a "create" undo record) of every existing child of
  // src after the handles this component holds already.
  CQzEttComponent& operator=(const CQzEttComponent& src);

  using CQzEntityObj::Move;
  using CQzEntityObj::SetColor;

  // The entity operations this class overrides, in table order. They
  // forward to the children that still exist.
  // Record schema 1 after the entity part; the axes are read only from
  // schema 1 on, the child count is checked against the data left.
  void Serialize(CArchive& ar) override;
  // The union of the ranges of the children that still exist.
  void GetRange(CCubeRange& range) override;
  // Own transparency, then every child's.
  void SetTrans(double trans) override;
  // Every child moves; the local origin and the start and end points stay.
  void Move(const CVector& move) override;
  // Every existing child turns; the local frame stays, as with Move.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // Own display lists, then RecreateCallListChilds (view).
  void RecreateCallList(LONG view) override;
  BOOL IsComponent() const override { return TRUE; }
  void GetIterator(CQzIterator& iterator, int mode) override;
  void Translate(double value) override;
  // Then every existing child's InitAfterSerialize: the handles read from
  // a file resolve only once the whole model is loaded.
  void InitAfterSerialize() override;
  // 0 without a model; 1 when every child exists and lies in the rectangle
  // (1 for no children); 0 at the first child missing or outside.
  BOOL IsInRect(CRect rect) override;
  // 0 without a model; 1 at the first child whose IsFence holds; 0 at the
  // first child that is missing.
  BOOL IsFence(CPoint p1, CPoint p2) override;
  void MoveOnePoint(CVector from, CVector& to, int start) override;

  // The eighteen build operations the component classes implement, in
  // table order, with the base behaviour.
  // Resets the component fields: kind 17, per-kind index -1, the seven
  // vectors 0, the composed-from-selection flag 0, the ready flag 1. The Vrk
  // type is left alone.
  virtual void Init();
  // 1; a class answers 0 when its composition failed, and its creator then
  // deletes it.
  virtual int CheckValidStatus() { return 1; }
  // Creates the children; empty here.
  virtual void ComposeComponent(int history);
  virtual void Serialize_VrkData(CArchive& ar);
  virtual CString GetComponentName() { return CString("Component"); }
  // Called before a rebuild; empty here.
  virtual void RefreshAll() {}
  // 0, the text unchanged.
  virtual int GetXmlData(CString& xml);
  virtual void SetXmlData(const CString& xml);
  virtual void GetPMLPlate(CQzEttPlate& plate);
  // Nothing without a model; else every existing child's RecreateCallList.
  virtual void RecreateCallListChilds(LONG view);
  virtual void CreateDGN(dgn::IDgnFile* file, UINT model, UINT level);
  virtual void MoveLinkNode(CQzEttLinkNode* node, const CVector& move);
  // The component's transparency to every child (SetTrans).
  virtual void SetPropChild();
  virtual void CopySectionArray(CStringArray& sections);
  virtual void SetTypeDefault() {}
  virtual void CopyVrkVars(const CQzEttComponent* src);
  // Derives the local axes from the start and end points; empty here.
  virtual void SetLocalVectors() {}
  virtual int CreateComponentSection() { return 1; }

  // The child handles in attach order (the values are 32-bit handles).
  CPtrList& GetEntityList() { return m_listEntity; }
  const CPtrList& GetEntityList() const { return m_listEntity; }
  int GetEntityCount() const { return m_listEntity.GetCount(); }

  // addToManager non-zero: the child is first added to the model (with a
  // create undo record when history is non-zero). Then the child's parent
  // handle becomes this component's handle and its handle is listed, once.
  void AttachEtt(CQzEntityObj* child, int history, int addToManager);
  // Removes every entry of the child's handle; clearParent non-zero also
  // sets the child's parent handle to 0.
  void DetachEtt(CQzEntityObj* child, int clearParent);
  // Resolves every handle first, then DeleteEtt (child, 0, history, 1) each
  // (a stale handle's null is refused there), then empties the list.
  void DeleteChildEtts(int history);
  // Every child snap node deleted with a "delete" undo record.
  void DeleteAllOsnapNode();
  // Lists the entity (once) and sets its parent handle, without adding it
  // to the model. The list and map forms do this for each entity in order.
  void Implode(CQzEntityObj* e);
  void Implode(CPtrList* entities);
  void Implode(CMapPtrToPtr* entities);
  // Every child that still exists becomes a free entity (parent handle 0);
  // the list is emptied.
  void Explode();
  // Every entity of the model's selection becomes a child, without undo
  // records, except this component and the entities on its own parent
  // chain (adopting them would make it its own descendant). An entity that
  // belongs to another component is first taken off that one's list. The
  // composed-from-selection flag becomes 1 when the selection was not
  // empty.
  void BelongSelectedObjects();
  // The first existing child whose mark equals mark byte for byte.
  CQzEntityObj* GetEntityObj(CString mark) const;
  // A new snap node of the model at GetGlobalCoord (localPoint), made a
  // child. Null without a model.
  CQzEttOsnapNode* CreateOsnapNode(CVector localPoint);

  // Builders (QzEttComponentBuild*.cpp). Points are component-local unless
  // said otherwise (model point = GetGlobalCoord (local point)); every
  // entity made is added to the model and made a child with AttachEtt
  // (child, 1, 1), which writes a "create" undo record. End codes of the
  // cutbacks: 1 the start, 0 the end.
  using CQzEntityObj::MoveAPoint;

  // A straight member from start to end; null, and nothing made, when the
  // two are equal. Non-zero cutbacks are set with undo records.
  CQzEttElement* SetBeam(CQzSection* section, CString mark, CVector start, CVector end, double beta,
                         double startCutback, double endCutback);
  // The same after both ends are turned by angle (radians) about the axis
  // through axisPoint along axisDirection.
  CQzEttElement* SetBeam(CQzSection* section, CString mark, CVector start, CVector end, CVector axisPoint,
                         CVector axisDirection, double angle, double beta, double startCutback, double endCutback);
  // With the model's section at sectionIndex (the last one for a negative
  // index); null, and nothing made, for an index the list does not hold.
  CQzEttElement* SetBeam(LONG sectionIndex, CString mark, CVector start, CVector end, double beta,
                         double startCutback, double endCutback);
  // A member between the model points start and end whose section runs from
  // startRef's to endRef's, marked "BEAM/TAPERED"; null, and nothing made,
  // without either reference member.
  CQzEttElement* SetTaperedHBeam(CQzEttElement* startRef, CQzEttElement* endRef, CVector start, CVector end);
  // A curved member about centre; a zero normal lets the arc take the one
  // of its end points. Null for equal end points.
  CQzEttElementArc* CreateArcBeam(CQzSection* section, CString mark, CVector start, CVector end, CVector centre,
                                  CVector normal, double beta);
  // The fillet arc of radius between the lines corner->a and corner->b; the
  // tangent length goes to tangentLength. With ref the arc takes its
  // classification (a beam for 0), its cardinal point with 2 and 8
  // exchanged and, for a component's member, the colour.
  CQzEttElementArc* SetArcBeam2(CQzEttElement* ref, CQzSection* section, CString mark, CVector a, CVector corner,
                                CVector b, CVector normal, double radius, double& tangentLength, double beta,
                                CVector colour);
  // The fillet as straight members joined in order from first to last
  // (either may be null); the summed segment length, 0 for a radius not
  // above 0.
  double SetArcBeam(CQzSection* section, CString mark, CVector a, CVector corner, CVector b, double radius,
                    CQzEttElement* first, CQzEttElement* last, LONG segments);
  // Replaces the corner of a and b by a fillet arc: 5 done, 4 radius too
  // large (told in a message box), 3 radius not positive, 2 the catalogue
  // section names differ, 1 the axis lines do not cross.
  static int SetArcBeamBetweenElements(CQzEttManage* manage, CQzEttElement* a, CQzEttElement* b, double radius);

  // The mitre join of two members at their nearest ends: each is cut back
  // or lengthened to the crossing of the axis lines and gets the bisecting
  // cut plane. 5 joined, 0 when the axis lines do not cross.
  static int JoinElementsByCutback(CQzEttElement* a, CQzEttElement* b);
  // The same at a's end and b's start, with the cutbacks set to the plain
  // distances; an end already at the crossing is left alone.
  static int JoinElementsByCutbackForStair(CQzEttElement* a, CQzEttElement* b);
  // The member child (not exclude) with the nearest end below 1000, the
  // earlier child on equal distances; null when none.
  CQzEttElement* FindNearElement(CVector localPoint, CQzEttElement* exclude);
  // The nearest and the second nearest member; how many were found (an
  // output not found is left as it was).
  int FindNearElement(CVector localPoint, CQzEttElement*& first, CQzEttElement*& second);
  // The plan distance from point to the member's axis segment; mode 1 to
  // the section's face (H and channel shapes, else -1); -1 without a member.
  double GetDistanceFrPosToElement(CVector point, CQzEttElement* member, LONG mode);

  // Local frame.
  // Along the direction and across it to its left, horizontally.
  void MoveLocalXY(CVector& point, CVector direction, double along, double across);
  void RotateByAxis(CVector axisPoint, CVector axisDirection, CVector& point, double angle);
  // Half the section's height (which 1) or width (which 0) along direction;
  // another selector is told in a message box and moves nothing.
  void MoveToEdgeOfSection(CQzSection* section, unsigned char which, CVector& point, CVector direction);
  // point turned about centre around the model axis 0, 1 or 2, plus offset;
  // offset alone for another axis code.
  CVector MoveAPoint(CVector point, CVector offset, CVector centre, LONG axisCode, CDPoint angle);

  // Fillet geometry of the lines from corner towards a and towards b.
  // radius × cot(theta / 2), theta the angle at the corner.
  double GetLengthOfTangentialLine(CVector a, CVector corner, CVector b, double radius);
  // The tangent point on the first line (onFirstLine non-zero) or the second.
  static CVector GetBendingPosStt(CVector a, CVector corner, CVector b, double radius, int onFirstLine);
  static int GetArcInfo(CVector a, CVector corner, CVector b, double radius, CVector& tangentA, CVector& tangentB,
                        CVector& centre);
  // Appends segments + 1 arc points from the second tangent point to the
  // first (9 segments for a count below 3).
  static int GetBendingPos3D(CVector a, CVector corner, CVector b, double radius, LONG segments,
                             CVectorArray& points);
  // segments steps of sweep / segments degrees about the axis through
  // centre, from start: each step's start and end point.
  void GenArc3DPos(CVector centre, CVector axis, CVector start, double sweep, LONG segments,
                   CVectorArray& segmentStarts, CVectorArray& segmentEnds);
  // The plan fillet of the lines p1->p2 and p3->p4 about the crossing of
  // the lines shifted one unit to the right of the first and to the left of
  // the second: the point at radius across the first line, nine arc points
  // and the point at radius across the second, appended; 0, and nothing
  // appended, when the shifted lines do not cross.
  int GetBendingPos(CDPoint p1, CDPoint p2, CDPoint p3, CDPoint p4, double radius, CDPointArray& points);

  // Bolts and plates. One bolt at the model point position (no
  // local-to-model conversion); the anchor form sets the anchor flag.
  CQzEttBolts* CreateVrk_ABolt(CVector axis, CVector position, double diameter, double length1, double length2,
                               CString mark);
  CQzEttBolts* CreateVrk_AAnchor(CVector axis, CVector position, double diameter, double length1, double length2,
                                 CString mark);
  // One single-bolt group per local point, in order.
  void CreateVrk_Bolts(CVectorArray localPoints, CVector axis, double diameter, double length1, double length2,
                       CString mark);
  // A rectangular plate centred on centre (shifted by offset along the
  // length direction), thick along unit(lengthDirection × widthDirection);
  // null for a zero size.
  CQzEttPlate* CreateVrk_Plate(CVector lengthDirection, CVector widthDirection, CVector centre, double length,
                               double width, double thickness, CString mark, double offset);
  // Hole positions from hole records in millimetres, as a new array the
  // caller owns; empty for an unknown layout.
  CVectorArray* CalcVrkBoltPos(LONG layout, _bolt_holes holes, CVector direction, CVector start);
  CVectorArray* CalcVrkBoltPos(LONG layout, _bolt_holes holesA, _bolt_holes holesB, CVector directionA,
                               CVector directionB, CVector centre);
  // The same from distances in metres (a and b hold three each).
  CVectorArray* CalcVrkBoltPos_Uni(LONG layout, CVector a, CVector b, CVector directionD, CVector directionE,
                                   CVector origin);

 protected:
  // XML parameters: one "DataSet" element per parameter under the root.
  void InsertXmlData(CXmlDocument* doc, CString title, CString text, CString key, CString type);
  void InsertXmlData(CXmlDocument* doc, CString title, LONG value, CString comboString, CString key,
                     CString type);
  // 1 when the data set's "Key" (found by name in any case) is key exactly.
  int IsKeyValue(CXmlDocument* doc, CXmlElement* dataSet, CString key);
  CString GetValueDataString(CXmlDocument* doc, CXmlElement* dataSet);
  double GetValueData(CXmlDocument* doc, CXmlElement* dataSet);
  CString ToString(double value, CString format);
  CString ToString(LONG value);

 public:

  LONG GetVrkType() const { return m_nVrkType; }
  void SetVrkType(LONG type) { m_nVrkType = type; }
  // Adds v to the local origin.
  void SetMoveLocalOriginInGlobalCoord(const CVector& v) { m_vLocalOrigin += v; }
  void GetGlobalSttNEndVectors(CVector& start, CVector& end) const;
  BOOL IsComposedFromSelection() const { return m_bSelectCompose; }

  // State applied to the children that still exist. SetSelection selects
  // them and then the component; MakeChildSelected leaves the component's
  // own state; MakeChildVisible records no undo.
  BOOL SetSelection(int select);
  void MakeChildSelected(int select);
  void MakeChildVisible(int visible);
  // The component's and every child's draw colour, each marked modified.
  void SetColor(double r, double g, double b);
  // Own display lists in every view, then every child's.
  void DeleteCallListChildEtts();
  void RedrawCutback() {}

 protected:
  // Model point of a component-local point.
  CVector GetGlobalCoord(const CVector& p) const { return p + m_vLocalOrigin; }

  // The children that still exist, in list order (a stale handle and the
  // component itself are skipped).
  template <class F>
  void ForEachChild(F&& f) const {
    for (POSITION pos = m_listEntity.GetHeadPosition(); pos != nullptr;) {
      CQzEntityObj* child = ResolveChild(m_listEntity.GetNext(pos));
      if (child != nullptr) f(child);
    }
  }
  // The child a list value names; null for a stale handle, for the
  // component itself and without a model.
  CQzEntityObj* ResolveChild(const void* item) const;

 private:
  // e is this component or an entity up its parent chain.
  BOOL IsOnParentChain(const CQzEntityObj* e) const;

 public:
  // Fields, in declaration order.
  LONG m_nVrkType = 0;        // style type; set by the classes and the style library
  CVector m_vLocalOrigin;     // model point = local point + local origin
  CVector m_vDirection;       // stored and copied, not interpreted here
  CVector m_vLocalX;
  CVector m_vLocalY;
  CVector m_vLocalZ;
  CVector m_vSttPoint;        // model coordinates
  CVector m_vEndPoint;
  CPtrList m_listEntity;      // child handles held in the pointer values
  CString m_sName;
  BOOL m_bSelectCompose = FALSE;  // copied, not stored
  BOOL m_bReady = FALSE;          // set by Init; not stored, not copied
};

namespace qz {

// e as a component; null for null and for every other kind.
CQzEttComponent* AsComponent(CQzEntityObj* e);
// The component that owns e: e's parent handle resolved in model, when that
// names a component other than e (a parent handle read from a file may name
// any kind of entity, or e itself). Null otherwise.
CQzEttComponent* OwnerComponent(const CQzEttManage* model, const CQzEntityObj& e);

}  // namespace qz
