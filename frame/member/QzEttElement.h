// CQzEttElement: the structural member (beam, column, post, girder, brace),
// entity kind 2: a straight bar between two ends, with a catalogue section
// (and an end section when tapered), a roll angle about its axis (the beta
// angle), the insertion point of the section on the axis (the cardinal
// point), end offsets, end releases for the analysis model, two end
// cutbacks, attributes for the exchange formats, optional fire-proofing and,
// once the optimiser has merged several members into one, the members it
// replaced (the merged sub-members).
//
// An end is the attached analysis node when there is one, else the member's
// own point of that end. Nodes and sections are not owned: nodes are the
// model's entities, sections are records of the model's section list (or of
// a list the caller keeps alive). In every operation that takes an end,
// TRUE means the start and FALSE the end.
//
// The member keeps the solid base's faces as a cache its drawing rebuilds;
// none of the solid base's data is stored. Record, after the entity base
// record: schema 5 (the layout is in QzEttElement.cpp); schemas 0 to 5 are
// read, a higher one as 5. Merged sub-members are stored inside their
// member's record as complete member records, at most kMaxMergedDepth levels
// deep.
#pragma once

#include <vector>

#include "frame/member/QzCutback.h"
#include "frame/member/QzEttSolid.h"
#include "geometry/DPoint.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/String.h"
#include "platform/afx/TypedPtrArray.h"

class CDRect;
class CFireProofing;
class CQzEttBolts;
class CQzEttCompConnect;
class CQzEttJoint;
class CQzSection;

class CQzEttElement : public CQzEttSolid {
  DECLARE_DYNAMIC(CQzEttElement)
 public:
  // The deepest nesting of merged sub-members that a record may hold: a
  // member's own sub-members are level 1. A deeper record is damaged.
  static constexpr int kMaxMergedDepth = 16;
  // The fewest bytes of a member record: the schema-0 entity base record
  // (156) and the member's own part at schema 5 with empty texts and arrays.
  static constexpr ULONGLONG kMinRecordBytes = 156 + 419;

  // A member of the model pManage (null: none).
  explicit CQzEttElement(CQzEttManage* pManage);
  // A member without a model: merged sub-members read from a file, and
  // temporary members.
  CQzEttElement();
  // A member with its per-kind index between two nodes (either may be null);
  // the own end points are copied from the nodes given.
  CQzEttElement(LONG index, CQzEttJoint* stt, CQzEttJoint* end);
  // A member with its per-kind index between two points.
  CQzEttElement(LONG index, const CVector& stt, const CVector& end);
  CQzEttElement(const CQzEttElement&) = delete;
  // Frees the fire-proofing record, the outline points and the merged
  // sub-members the member owns; never nodes or sections.
  ~CQzEttElement() override;

  // Every field back to its default: kind 2, per-kind index -1, no nodes or
  // sections, cutbacks owned by this member, name "BEAM", material "SS400",
  // cardinal point 5, orientation (0, 0, 1), two analysis segments, exchange
  // member type 1, node, section and mark level indexes -1; no outlines,
  // fire-proofing or merged sub-members (those owned are freed).
  void InitData();

  // Assignment of the member's data. A null node or section in src keeps
  // this member's; a fire-proofing record of src is copied into this
  // member's (made when missing). Never copied: the cutbacks, the merged
  // sub-members, the member mark, the stored node indexes, the
  // section-missing flag, the solid-built flag and the release-mark points.
  CQzEttElement& operator=(const CQzEttElement& src);
  // Nodes equal (CQzEttJoint::operator==) at each end where both members have
  // one; an end where only one has a node is unequal, and where neither has
  // one the own points decide. Then the sections, end sections and
  // fire-proofing where both have them, the own points exactly, the
  // orientations and offsets within 0.01, the attribute numbers.
  BOOL operator==(const CQzEttElement& other) const;
  BOOL operator!=(const CQzEttElement& other) const { return operator==(other) ? FALSE : TRUE; }
  // Both ends (with offsets and cutbacks) within 0.01.
  BOOL IsSameElementGeometry(const CQzEttElement& other) const;
  // FALSE only when both have a section and they differ (IsSameSection), or
  // both have an end section and those differ.
  BOOL IsSameElementSection(const CQzEttElement& other) const;
  // FALSE only when both have fire-proofing and the records differ.
  BOOL IsSameElementFireProofing(const CQzEttElement& other) const;
  BOOL IsSameElement(const CQzEttElement& other) const;

  // Accessors; none of them sets the modified flag.
  CString GetAttrName() const { return m_sAttrName; }
  void SetAttrName(const CString& name) { m_sAttrName = name; }
  CString GetAttrProfile() const { return m_sAttrProfile; }
  void SetAttrProfile(const CString& profile) { m_sAttrProfile = profile; }
  CString GetAttrMaterial() const { return m_sAttrMaterial; }
  void SetAttrMaterial(const CString& material) { m_sAttrMaterial = material; }
  CString GetMarkElement() const { return m_sMarkElement; }
  void SetMarkElement(const CString& mark) { m_sMarkElement = mark; }
  // The column grid marks: the labels of the grid's X line and Y line the
  // member stands on, kept in the stored texts A and B.
  CString GetColumnMarkX() const { return m_sStoredA; }
  void SetColumnMarkX(const CString& mark) { m_sStoredA = mark; }
  CString GetColumnMarkY() const { return m_sStoredB; }
  void SetColumnMarkY(const CString& mark) { m_sStoredB = mark; }
  double GetDisOnPlane() const { return m_dDisOnPlane; }
  double GetDisAtDepth() const { return m_dDisAtDepth; }
  CVector GetOrientationVector() const { return m_vOrientation; }
  void SetOrientationVector(const CVector& v) { m_vOrientation = v; }
  LONG GetCardinalPoint() const { return m_nCardinalPoint; }
  CQzEttJoint* GetJointStt() const { return m_pJointStt; }
  CQzEttJoint* GetJointEnd() const { return m_pJointEnd; }
  // The attached node's per-kind index, else the stored node index.
  LONG GetIndexJointStt() const;
  LONG GetIndexJointEnd() const;
  BOOL IsElementHasJoint() const { return m_pJointStt != nullptr && m_pJointEnd != nullptr ? TRUE : FALSE; }
  // The own end points, stored and returned as they are.
  void SetPosStt(const CVector& p) {
    m_vStt = p;
    SnapPointsChanged();
  }
  void SetPosEnd(const CVector& p) {
    m_vEnd = p;
    SnapPointsChanged();
  }
  CVector GetPosEle(BOOL start) const { return start ? m_vStt : m_vEnd; }
  // The rigid end offsets. Every change goes through the setter, which
  // reports it like a change of the ends (the model's query index files the
  // ends with offsets).
  CVector GetOffset(BOOL start) const { return start ? m_vOffsetStt : m_vOffsetEnd; }
  void SetOffset(BOOL start, const CVector& offset) {
    (start ? m_vOffsetStt : m_vOffsetEnd) = offset;
    SnapPointsChanged();
  }
  double GetRidgedOffsetStt() const { return m_dRidgedOffsetStt; }
  double GetRidgedOffsetEnd() const { return m_dRidgedOffsetEnd; }
  double GetBetaAngleDegree() const { return m_dBetaAngle; }
  // Sets release index (0 to 5) of that end to 1; another index does nothing.
  void SetEndRelease(BOOL start, int index);
  // 0 for an index outside 0 to 5.
  LONG GetEndRelease(BOOL start, int index) const;
  BOOL IsEndRelease(BOOL start) const;
  LONG GetShapeType() const { return m_nShapeType; }
  CQzSection* GetSection() const { return m_pSection; }
  CQzSection* GetSectionVar() const { return m_pSectionEnd; }
  void SetSectionVar(CQzSection* section) { m_pSectionEnd = section; }

  // Merged sub-members, in order. Each entry says whether this member owns
  // it (and frees it with itself): those read from a file are owned.
  BOOL IsElementHasMergedElement() const { return m_arrMergedElement.empty() ? FALSE : TRUE; }
  int GetMergedElementSize() const { return static_cast<int>(m_arrMergedElement.size()); }
  CQzEttElement* GetMergedElement(int i) const { return m_arrMergedElement[static_cast<size_t>(i)].element; }
  BOOL IsMergedElementOwned(int i) const;
  void AddMergedElement(CQzEttElement* member, BOOL owned);
  // Appends a member taken out of this member's model: it belongs to this
  // member only while the model does not hold it again (undo of its
  // disconnection puts it back). The model is asked by the handle the
  // member has now; the sub-member itself is never read for it.
  void AddMergedElementOutOfModel(CQzEttElement* member);
  // Empties the list, freeing the entries this member owns.
  void RemoveAllMergedElement();

  // Green (0, 0.7, 0) while the section is missing, (0.5, 1.0, 0) with
  // merged sub-members, else the entity's own colour.
  CVector GetDrawColor() const override;

  // Nodes, section, cutbacks and cardinal point.
  // The node of that end; a node's position becomes the own point of that
  // end, null sets the end's stored node index to -1 and keeps the point.
  // Both set the modified flag.
  void SetJointStt(CQzEttJoint* joint);
  void SetJointEnd(CQzEttJoint* joint);
  // With history set, the previous section goes into the model's undo
  // history first. Nothing is rebuilt.
  void SetSection(CQzSection* section, int history);
  // Never null.
  CQzCutback* GetCutback(BOOL start) { return start ? &m_CutbackStt : &m_CutbackEnd; }
  const CQzCutback* GetCutback(BOOL start) const { return start ? &m_CutbackStt : &m_CutbackEnd; }
  // Copies the values; this member stays the owner. Sets the modified flag.
  void SetCutback(BOOL start, const CQzCutback& cutback);
  double GetLengthCutback(BOOL start) const { return GetCutback(start)->GetLength(); }
  CVector GetOvCutback(BOOL start) const { return GetCutback(start)->GetCutOv(); }
  // With record set the old code goes into the undo history; the merged
  // sub-members get the same call. Sets the modified flag.
  void SetCardinalPoint(LONG code, int record);

  // Ends, lengths and directions. offset adds the end offsets, cutback
  // moves the ends inwards by the cutback lengths along GetDirection(offset).
  CVector GetPosStt(BOOL offset, BOOL cutback) const;
  CVector GetPosEnd(BOOL offset, BOOL cutback) const;
  // The end with its z at the section's mid-height by the TOS text: z - h/2
  // for "Top", z + h/2 for "Bottom"; h the section height (0 without one).
  CVector GetPosSttWithTOS(BOOL offset, BOOL cutback) const;
  CVector GetPosEndWithTOS(BOOL offset, BOOL cutback) const;
  double GetLength(BOOL offset, BOOL cutback) const;
  // |z| of the direction at most 0.01; a zero-length member is horizontal.
  BOOL IsHorz() const;
  // The direction is +z or -z within 0.01.
  BOOL IsVert() const;
  // 0 vertical (plan positions within the plant tolerance), 2 inclined
  // (heights differ by more than it), 1 horizontal.
  int GetShapeTypeSimple() const;
  // Section dimensions 1 (depth) and 2 (width); 0 without a section.
  double GetHeightSection() const;
  double GetWidthSection() const;

  // Local frame: x along the member, y = x × (0, 0, 1) (or (0, 1, 0) for a
  // member along z) turned about x by the beta angle (right-handed), z = y × x.
  // Not rounded.
  void GetLocalAxis(CVector& x, CVector& y, CVector& z) const;
  // Rounded to 3 decimals.
  CVector GetLocalAxisX() const;
  CVector GetLocalAxisY() const;
  // A member along z starts from y = (1, 0, 0) for mode 0, (0, 1, 0) for
  // mode 1 and (0, 0, 0) for any other mode.
  CVector GetLocalAxisZ(int mode) const;

  // A vertical member's angle goes through the current view's user
  // coordinate system as the plan direction (cos a, sin a) and is stored as
  // that direction's angle, 0 to below 360; other members store it as given.
  // Sets the modified flag; no undo record.
  void SetBetaAngle(double degrees);
  // The beta angle from the orientation vector: the unsigned angle between
  // d × o and d × (0, 0, 1); for a member along z (mode 1) the signed angle
  // from o to +x, (mode 0) to +y, about +z; another mode gives 0.
  void SetBetaAngleByOrientationVector(int mode);
  // The orientation vector becomes GetLocalAxisZ(mode).
  void SetOrientationVectorByBetaAngle(int mode);
  // The angle from a to b as (cos, sin), the sine negated when n is not zero
  // and (a × b) · n < 0.
  static CDPoint GetBetweenAngle(const CVector& a, const CVector& b, const CVector& n);

  // Top of steel: "Top" 0, "Bottom" 1, "Center" 2, "Centeroid" 3, else -1.
  static int GetIndexTOSByString(const CString& text);
  // The TOS text of a cardinal point code, the beta angle compared exactly;
  // empty for codes other than 2, 4, 5, 6 and 8.
  CString GetStringTOSByType(LONG code) const;
  CString GetStringTOS() const { return GetStringTOSByType(m_nCardinalPoint); }
  // The analysis exchanges' axis codes: "X"/"GX" (-1, 0, 0), "Y"/"GY"
  // (0, 0, 1), "Z"/"GZ" (0, 1, 0), "FX" to "FZ" the local axes, else zero.
  CVector GetAngleByString(const CString& code) const;
  // TRUE when this member's start is the end nearer to other (ends with
  // offsets, without cutbacks); FALSE on equal sums.
  BOOL GetNearSttPoint(const CQzEttElement& other) const;
  // An end (TOS form with tos set), in millimetres with mm set, turned about
  // the origin so that viewDir becomes +z and drawX +x; its x and y.
  CDPoint GetPosSection2D(BOOL start, BOOL offset, BOOL cutback, CVector viewDir, CVector drawX, BOOL mm,
                          BOOL tos) const;

  // The points of the two ends (without offsets and cutbacks) as addresses
  // the snapping worker reads: the attached node's stored position, else the
  // member's own end point. Mode 0 only; other modes leave the iterator.
  void GetIterator(CQzIterator& iterator, int mode) override;
  void Serialize(CArchive& ar) override;
  // Binds the nodes, the sections (an index outside the model's section list
  // binds none) and the merged sub-members once the model is read.
  void InitAfterSerialize() override;

  // The member's own virtual operations, after the entity base's.
  // Without attached holes FALSE, and nothing is drawn. Otherwise draws the
  // member's loft less every attached hole's solid (made once and kept in
  // the solid part until DeleteCallList) and answers TRUE; FALSE too when
  // the loft cannot be made, so that the body is drawn from its outlines.
  virtual BOOL DrawSolid(CALL_LIST_TYPE type, UINT mode, LONG view);
  // (GetDrawColor, the second, is the entity base's, overridden above.)
  // Rebuilds the placed outlines (start, end and the inner ones) from the
  // section; without a section the member has none.
  virtual void CreateSection3D();
  // Places outlines in section coordinates at the member's two cut ends
  // (QzEttElementOutline.cpp gives the steps); the arrays may be the
  // member's own or the caller's.
  virtual void RepositSection(CVectorArray& stt, CVectorArray& end, CVectorArray& sttInner, CVectorArray& endInner);
  // The section's bounding rectangle placed at the start cut (stt) and the
  // end cut (end); nothing without a section.
  virtual void GetVertexRectangleSection(CVectorArray& stt, CVectorArray& end);
  // GetDirection, and the unit vector from the end back to the start.
  virtual CVector GetDirStt(BOOL offset) const { return GetDirection(offset); }
  virtual CVector GetDirEnd(BOOL offset) const;
  // Colour mode 2: the model's common member colour (glColor3f); else the
  // entity's SetColor. Sets the modified flag.
  virtual void SetColor();
  using CQzEntityObj::SetColor;
  // Copies of the start (TRUE) or end outline, and of the fire-proofing outlines.
  virtual CVectorArray GetSectionVertexArr(BOOL start) const;
  virtual CVectorArray GetSectionFPVertexArr(BOOL start) const;
  // Unit vector from the start to the end (without cutbacks); zero when they coincide.
  virtual CVector GetDirection(BOOL offset) const;

  // ---------------------------------------------------------------------
  // Placed outlines and section points (QzEttElementOutline.cpp). The
  // vertex numbers are those of the section's outline generator; an
  // outline too short for a vertex asked for gives the zero answer.

  // Moves both arrays in their section plane so that the axis passes
  // through the cardinal point; nothing for an outline of 2 points or fewer.
  // Sets the modified flag.
  void SetSectonByCardinalPoint(CVectorArray& outline, CVectorArray& inner);
  // Minimum x, maximum y, maximum x, minimum y; four zeros for no points.
  CDRect GetRect2DRange(const CVectorArray& outline) const;
  // The shift that puts the cardinal point of the rectangle on the axis
  // (keypad order; 10 - k for a vertical member pointing up).
  CVector GetMoveByCardinalPoint(const CDRect& rect) const;
  // The same for the bounding rectangle of the section's own outline.
  CVector GetMoveByCardinalPoint() const;
  // Characteristic point code 0 to 5 of the placed start (TRUE) or end
  // outline: 0 to 2 along the top, 3 to 5 along the bottom.
  CVector GetPointAtvArrSecRange(BOOL start, int code) const;
  // Where that end's cut plane passes through the section.
  CVector GetCutbackPlanPos(BOOL start) const;
  // The larger and the smaller z of the placed start outline's top and
  // bottom vertices; 0 for types without them.
  double GetElevationTop() const;
  double GetElevationBottom() const;
  // Unit vectors along the web and the flange of the placed start outline,
  // and the normals of the web and flange faces.
  CVector GetDirectionWeb() const;
  CVector GetDirectionFlange() const;
  CVector GetDirectionWebNormal() const;
  CVector GetDirectionFlangeNormal() const;
  // The unit vector from the working point towards the outer face at that
  // end, by section type and beta angle; zero where there is none.
  CVector GetVectorFrWPtoOut(BOOL start) const;

  // ---------------------------------------------------------------------
  // Fire-proofing (QzEttElementFireProofing.cpp).

  // An H section with a fire-proofing record of covering kind 1 to 15.
  BOOL IsInstallFireProofing() const;
  // "[F]" for the four-sided kinds 1 and 3, "(F)" for 2 and 4, else empty.
  CString GetStringMarkFireProofing() const;
  // The set-back at that end as the take-off reads it: raw stored values,
  // the full length for set-back kind 0; 0 without a record.
  double GetLengthSetBackFP(BOOL start) const;
  // The end of the protected length at that end, and the length itself.
  CVector GetPosFP(BOOL start) const;
  double GetLengthFP() const;
  // The two fire-proofing outlines from the placed H outlines; nothing
  // without a record or for outlines shorter than the H outline's 13 points.
  void CreateSectionFP3D();

  // ---------------------------------------------------------------------
  // Range, quantities and picking (QzEttElementQuantityRange.cpp).

  // The two ends, then every point of both outlines.
  void GetRange(CCubeRange& range) override;
  // flag set with a fire-proofing record: the fire-proofing's own volume
  // (area) over the protected length; else the steel's over the length
  // with offsets and cutbacks. 0 without a section.
  double GetVolume(int flag) override;
  double GetSurfaceArea(int flag) override;
  // The steel's weight (GetVolume(0) × density), per metre with perLength
  // set (0 for a zero length).
  double GetWeight(int perLength, double density) override;
  // The point of the axis line nearest to the ray; FALSE for a parallel ray
  // or a zero direction.
  BOOL GetPickPoint(CVector origin, CVector direction, CVector& pick) override;
  // The bottom or the top lies in [elevation - tolerance, elevation + tolerance].
  BOOL IsElevationBetween(double elevation, double tolerance) override;
  // Both ends inside the window rectangle (left and top included).
  BOOL IsInRect(CRect rect) override;
  // The fence segment crosses the projected axis.
  BOOL IsFence(CPoint p1, CPoint p2) override;

  // ---------------------------------------------------------------------
  // Clash test, face polygons and bound lines (QzEttElementClash.cpp).
  // Flag 0 uses the placed outlines, any other flag the placed bounding
  // rectangles; the two ends are paired by vertex index.

  // Against another member the axes decide first: crossing axes within the
  // tolerance clash (depth the distance); parallel, collinear members clash
  // when this start lies inside the other's span (depth negative). Every
  // other case is the face test of the entity base.
  BOOL CrashCheck(CQzEntityObj* other, double tolerance, double* depth) override;
  // Both end faces, then one side quadrilateral per outline edge.
  BOOL GetPolygonArray(QzPolygonArray& polygons, int flag) override;
  // The edges of both ends, then the longitudinal edges.
  void GetBoundLineArray(QzLinePairArray& lines, int flag) override;

  // Classification and exchange attributes (QzEttElementClass.cpp).
  // The text of the shape type: "UNKNOWN", "COLUMN", "POST", "GIRDER",
  // "CANTILEVER", "BEAM", "VBRACE", "HBRACE"; empty outside 0 to 7.
  CString GetShapeTypeString() const;
  // The draw colour of the shape type: grey for 0, the model's class colour
  // for 1 to 7 (none without a model), unchanged otherwise. Sets the
  // modified flag in every case.
  void SetDrawColorByShapeType();
  // Mode 0: an inclined member (|d.z| above 0.01, not along z). Any other
  // mode: a horizontal member running diagonally in plan, more than 5
  // degrees from each axis direction. d = GetDirection(FALSE).
  BOOL IsElementBracing(int mode) const;
  // One end rests on a vertical member (the optimiser's GetElementVertAtPoint
  // of the plain end point) and no member is connected at the other
  // (GetElementConnected); FALSE without a model.
  BOOL IsCantilever() const;
  // The start section's type from a STAAD name, by the first rule that
  // matches: "WT" 3, 'D' 9, 'H' or 'W' 0, "Cir" 9, "PL" 8, 'P' 7, 'C' 1,
  // 'L' 4, else 8. Nothing without a section (an empty name keeps the type);
  // with one the modified flag is set.
  void SetSTAADSectionNameAndType(const CString& name);
  // Before the SDNF export: an exchange number of 0 becomes (index & 0xFFFF)
  // x 65536 + 2; the name attribute and exchange member type follow the
  // member's simple shape (COLUMN 2; HBRACE 13 or BEAM 6; VBRACE 13); then
  // SetOrientationVectorByBetaAngle(mode). Sets the modified flag.
  void SetDataBeforeExportSdnf(int mode);
  // The start section's name in naming column 0 to 4 (catalogue, STAAD,
  // XSteel, PDS, PDMS); empty without a section or for another column.
  CString GetSectionName(int column) const;
  // The first connection in handle-map order that holds this member as its
  // second reference and whose connected-at-start flag equals the end code;
  // null when none.
  CQzEttCompConnect* GetConnection(LONG endCode) const;
  // Gives an imported member the section its profile attribute names in
  // naming column 0 to 4: a section of the model's list with that name,
  // else a new section from the model's open catalogue (the current table,
  // its unit from "MASTER", the profile bound as a parameter), added to the
  // list. A catalogue that lacks what is needed changes nothing, quietly.
  static void ImportSdnfElementSectionDB(CQzEttElement* member, int column);
  // The drawing marks that the tooltip of a vertical member shows as its
  // grid section and grid elevation ("Grid Section", "Grid EL").
  CString GetMarkGridSection() const { return m_sMarkSection; }
  void SetMarkGridSection(const CString& mark) { m_sMarkSection = mark; }
  CString GetMarkGridElevation() const { return m_sMarkElevation; }
  void SetMarkGridElevation(const CString& mark) { m_sMarkElevation = mark; }
  // The member's table: classification, section, top of steel, and the grid
  // marks of a vertical member or the start z ("%g") of any other.
  CString GetTooltipPropInfoTable() override;
  using CQzEntityObj::GetTooltipPropInfoTable;

  // Transforms and cutback changes (QzEttElementEdit.cpp). None of them
  // rebuilds the outlines or the display lists.
  // Scales about the origin: the four section outlines, the cutback lengths
  // (recorded, start first), the offsets and the merged sub-members; not the
  // own points, nodes or fire-proofing outlines.
  void Translate(double factor) override;
  // The six outlines and the merged sub-members by v; the nodes become the
  // model's nodes at the moved ends (none there: detached), then the own
  // points move. Cut-plane vectors stay.
  void Move(const CVector& v) override;
  // Outlines, sub-members and own points about the line through centre;
  // cut-plane vectors about the axis through the origin; offsets in plan
  // only; the nodes re-found at the turned ends.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // With record set: one undo group of the old length and a cutback action.
  void SetLengthCutback(BOOL start, double length, int record);
  // With record set the old length is recorded (no group); adds through
  // CQzCutback::AddLength. The modified flag is not set.
  void AddLengthCutback(BOOL start, double length, int record);
  // With record set the old vector is recorded. Sets the modified flag.
  void SetOvCutback(BOOL start, const CVector& v, int record);

  // Nodes, material, grips, copy and take-off (QzEttElementEdit.cpp).
  // A part of a component: the parent handle is set.
  BOOL IsVrkElement() const { return m_nParent != 0 ? TRUE : FALSE; }
  // "Steel", "Concrete", "Aluminum", "Timber", else "Unknown Material".
  CString GetMaterialString() const;
  // The code of one of the four texts, exactly; any other text keeps the
  // code. Sets the modified flag.
  void SetMaterialString(const CString& text);
  // Start and end (without offsets and cutbacks) are exactly equal.
  BOOL IsZeroVolume() const;
  // The grips: a copy of the start, of the end, and their midpoint, appended.
  void GetSnapMovePointArrayStt(CVectorArray& points) override;
  void GetSnapMovePointArrayEnd(CVectorArray& points) override;
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // Drags the start (start set) or end cutback grip: the cutback grows by
  // |to - from|, or shrinks when the grip moved away from the other end.
  // Then the rebuild.
  void MoveCutback(CVector from, CVector to, int start) override;
  // That end goes to to, taking the model's node there (or none); then the
  // rebuild. from is not used.
  void MoveOnePoint(CVector from, CVector& to, int start) override;
  // A new member of the same model with this member's data; with add set it
  // enters the model first (recorded, holes attached).
  CQzEntityObj* Copy(int add) override;
  // Fills the fire-proofing take-off record; nothing without fire-proofing
  // or with covering kind 0. Texts 1 to 4: item name "FIRE PROOFING", the
  // covering's description (the mark for a kind outside 1 to 4), the size
  // text "[a]-[Lfp]-[b]" and the mark "FP-<index>"; values 1 to 6: a, Lfp, b,
  // GetVolume(1), GetSurfaceArea(1) and the thickness. a and b are the
  // set-back lengths for set-back kind 2, the percentage of the length for
  // kind 3, else 0.
  void SetMTOInfo() override;
  // Appends the model's bolt groups (in handle-map order) with a bolt that
  // pierces this member (IsClashRefLine (this, -1)); the array is not
  // emptied first.
  void GetBoltsDiged(CTypedPtrArray<CPtrArray, CQzEttBolts*>& bolts) const;
  // The bolts of the groups of each list that pierce this member, counted
  // bolt by bolt: TRUE when both lists give as many.
  BOOL IsSameTypeSinglePartBolts(const CTypedPtrArray<CPtrArray, CQzEttBolts*>& first,
                                 const CTypedPtrArray<CPtrArray, CQzEttBolts*>& second) const;
  // The same section record and lengths (with offsets and cutbacks) within
  // the plant tolerance.
  BOOL IsSameTypeSinglePart(const CQzEttElement* other) const;

  // Drawing (QzEttElementDraw.cpp). Every vertex is the model point less
  // the current view's centre, except in DrawCoordinateByPos and DrawArrow.
  // Type 0 the shaded body, type 1 the wire outline: 0 when the view's depth
  // band rejects the member, else 1. One list per type and view, kept until
  // DeleteCallList; with the model drawing directly no list is made.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // Clears the solid-built flag, then deletes the lists.
  void DeleteCallList(LONG view) override;
  // The ruled loft (precision 1e-6) from the start to the end outline, in
  // model coordinates. Open CASCADE exceptions reach the caller.
  TopoDS_Shape GetSolidSection() override;
  // The outline edges of the capped ends and the edges along the member,
  // each its own GL_LINES pair; the fire-proofing outline too when it is
  // installed and shown.
  void DrawElementOutLine(int startCap, int endCap);
  // The analytic line, 3 wide when bit 0 of mode is set; merged sub-members
  // draw it instead, sub-member i with mode + i + 1.
  void DrawElementYosoLine(UINT mode);
  // A point and three crossing segments at each hinged end's mark point.
  void DrawElementRelease();
  // Three axis arrows and their letters. scaleAddress holds the address of
  // the double with the view scale; it is read, never kept.
  static void DrawCoordinateByPos(CVector origin, CVector axisX, CVector axisY, CVector axisZ, UINT fontBase,
                                  DWORD_PTR scaleAddress);
  // One arrow from *from along d, a * c * 40 long; b is not used.
  static void DrawArrow(CVector* from, CVector d, double a, double b, double c);
  static CVector GetUnitVector(CVector* v, char axis, char mode);
  static CVector GetAxisVector(char letter);

  // The shaded body by section shape (QzEttElementBody.cpp); no colour but
  // the fire-proofing grey, lighting and lists left to the caller.
  void DrawElementFull();
  void DrawElementWithPropHBeam(int fireProofing);
  void DrawElementWithPropCBeam(int doubled);
  void DrawElementWithPropLBeam(int doubled);
  void DrawElementWithPropTBeam();
  void DrawElementWithPropRect();
  void DrawElementWithPropCircle();
  void DrawElementWithPropPipe();
  void DrawElementWithPropCone();
  void DrawElementWithPropSheet();
  void DrawElementWithPropUser();

  // The flat faces of the body, appended to faces (nothing is cleared):
  // four points each, less the current view's centre.
  void GetArrFace(QzPolygonArray& faces);
  void GetArrFaceWithPropHBeam(QzPolygonArray& faces, int fireProofing);
  void GetArrFaceWithPropCBeam(QzPolygonArray& faces, int doubled);
  void GetArrFaceWithPropLBeam(QzPolygonArray& faces, int doubled);
  void GetArrFaceWithPropTBeam(QzPolygonArray& faces);
  void GetArrFaceWithPropRect(QzPolygonArray& faces);

  // Object snaps (QzEttElementSnap.cpp): candidates less the view's centre;
  // the nearest to pick on the view plane wins, the earlier of equals.
  BOOL GetOsnapEndPoint(CVector pick, CVector& out, int& first) override;
  BOOL GetOsnapEndPointBound(CVector pick, CVector& out, int& first) override;
  BOOL GetOsnapMidPoint(CVector pick, CVector& out, int& first) override;
  BOOL GetOsnapNearPoint(CVector pick, CVector& out, int& first, HWND wnd) override;
  BOOL GetOsnapNearPointBound(CVector pick, CVector& out, int& first, HWND wnd) override;
  // The foot on the whole axis line, not only between the ends.
  BOOL GetOsnapPerPoint(CVector pick, CVector& out, int& first, CVector base, HWND wnd, LONG viewKind,
                        LONG viewType) override;
  // Another member whose axis line meets this one's within 0.0001.
  BOOL GetOsnapCrossPoint(CQzEntityObj* other, CVector pick, CVector& out, int& first) override;
  // The crossing of the start-to-end line with the given line; with bit
  // 0x100 of flags the boundary lines, as every entity.
  BOOL GetOsnapHVCrossPoint(CVector linePoint, CVector lineDir, CVector pick, CVector& out, int& first,
                            LONG flags) override;

 protected:
  // Steps of ExcuteCallList that the variants drawn from temporary members
  // replace: the body (with drawing option 4 on, the cut solid or else the
  // shaded body or the outline) and the analytic line.
  virtual void DrawBody(CALL_LIST_TYPE type, UINT mode, LONG view);
  virtual void DrawAnalyticLine(UINT mode) { DrawElementYosoLine(mode); }
  // Loading empties a start and end outline pair of unequal point counts,
  // since drawing pairs their vertices; a member that keeps start outlines
  // only (TRUE here) keeps a pair whose end outline is empty.
  virtual BOOL IsStartOutlineOnly() const { return FALSE; }

 public:

  // Fields, in declaration order.
  double m_dBetaAngle;        // roll about the axis, degrees
  double m_dRidgedOffsetStt;  // stored, read by GetRidgedOffsetStt only
  double m_dRidgedOffsetEnd;
  LONG m_nReleaseStt[6];  // U1 U2 U3 R1 R2 R3 of the start: 1 released
  LONG m_nReleaseEnd[6];
  LONG m_nIndexJointStt;  // node indexes as read from a file
  LONG m_nIndexJointEnd;
  CQzEttJoint* m_pJointStt;  // not owned
  CQzEttJoint* m_pJointEnd;
  LONG m_nIndexSection;  // section list indexes as read from a file
  LONG m_nIndexSectionEnd;
  LONG m_bSolidBuilt;  // the drawing has stored the cut solid
  CVector m_vStt;      // own end points, used without a node
  CVector m_vEnd;
  CVector m_vReleaseMarkStt;  // drawing cache of the release symbols
  CVector m_vReleaseMarkEnd;
  CQzCutback m_CutbackStt;
  CQzCutback m_CutbackEnd;
  CString m_sAttrName;
  CString m_sAttrProfile;
  CString m_sAttrMaterial;
  CVector m_vOrientation;     // the section's local z as exchanged with SDNF
  LONG m_nCardinalPoint;      // 1 to 9, keypad order
  CQzSection* m_pSection;     // not owned
  CQzSection* m_pSectionEnd;  // tapered members; null = the start section throughout
  LONG m_nAnalysisSegment;    // segments written to the analysis deck
  CVector m_vOffsetStt;       // rigid end offsets
  CVector m_vOffsetEnd;
  LONG m_bOptimizerMoved;
  LONG m_nSectionMergeMark;       // work mark of the automatic section merge
  CVectorArray m_vArrSectionStt;  // placed outlines (derived, stored)
  CVectorArray m_vArrSectionEnd;
  CVectorArray m_vArrSectionFPStt;  // fire-proofing outlines
  CVectorArray m_vArrSectionFPEnd;
  CVectorArray m_vArrSectionInStt;  // inner outlines (pipes, hollow cones)
  CVectorArray m_vArrSectionInEnd;
  LONG m_nShapeType;       // classification 0 to 7
  LONG m_nColorMode;       // 2: the model's common member colour
  LONG m_bSectionMissing;  // set by the section assignment of imports
  LONG m_nStoredA;         // stored integers and texts A to C: kept,
  LONG m_nStoredB;         // copied and stored; nothing reads them here
  LONG m_nStoredC;
  CString m_sStoredA;
  CString m_sStoredB;
  LONG m_nSdnfNumber;  // exchange member number
  LONG m_nSdnfStatus;
  LONG m_nSdnfType;  // exchange member type: 2 column, 6 beam, 13 brace
  LONG m_nSdnfCode;
  double m_dDisOnPlane;
  double m_dDisAtDepth;
  LONG m_nMaterial;     // material code
  CString m_sMarkPlan;  // drawing marks
  CString m_sMarkElevation;
  CString m_sMarkSection;
  CString m_sMark4;
  CString m_sMark5;
  LONG m_nMarkLevel1;  // level indexes of the drawing marks
  LONG m_nMarkLevel2;
  LONG m_bElementCrash;                      // the optimiser's clash mark
  CFireProofing* m_pFireProofing = nullptr;  // owned; null without fire-proofing
  CString m_sMarkElement;                    // piece mark

 private:
  struct MergedEntry {
    CQzEttElement* element;
    bool owned;
    bool whileOut = false;  // owned only while the model does not hold it
    DWORD handle = 0;       // the handle it had in the model
  };
  bool Owns(const MergedEntry& entry) const;

  // The record at a nesting level (0 for a member of the model). list is
  // the model whose section list numbers the sections when this member has
  // no model of its own (a merged sub-member).
  void SerializeRecord(CArchive& ar, int depth, const CQzEttManage* list);
  // The index of a section in the list's model, -1 without one.
  static LONG SectionIndex(const CQzEttManage* list, CQzSection* section);
  // The rebuild after a geometric edit: the outlines, the fire-proofing
  // outlines, then the display lists of every view.
  void Rebuild();

  std::vector<MergedEntry> m_arrMergedElement;
};

namespace qz {

// e as a straight or variant member filed as kind 2; null for null and for
// every other entity.
CQzEttElement* AsMember(CQzEntityObj* e);
// The same for a value of the model's maps.
inline CQzEttElement* AsMember(void* value) { return AsMember(static_cast<CQzEntityObj*>(value)); }

}  // namespace qz
