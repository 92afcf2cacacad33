// CQzEttHandrailComp: the base of the style handrails (HR-A to HR-F). A
// style handrail lies along one straight run from the start point to the
// end point; composing lays out its post positions, resolves its catalogue
// sections by name and builds its parts as child members of the model. The
// base holds the run, the post positions, the section and part names, the
// take-off record, the build order, the stored record and the placement
// operations the styles share. Lengths are model metres, style parameters
// millimetres, angles degrees.
#pragma once

#include <initializer_list>

#include "components/style/DoublePtrArray.h"
#include "components/style/QzCompTextInfo.h"
#include "frame/component/QzEttComponent.h"
#include "platform/afx/StringArray.h"

class CQzSection;
struct _handrail_type2;
namespace qz {
struct HandrailFrame;
}

class CQzEttHandrailComp : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttHandrailComp)
 public:
  CQzEttHandrailComp();
  // The model is left cleared, as Init leaves it: AddEtt sets it.
  explicit CQzEttHandrailComp(CQzEttManage* pManage);
  ~CQzEttHandrailComp() override;
  CQzEttHandrailComp(const CQzEttHandrailComp&) = delete;
  // The component base's copy (children as new entities), the flags, both
  // name lists and the post positions; not the take-off record.
  CQzEttHandrailComp& operator=(const CQzEttHandrailComp& src);

  // The overridden slots, in slot order.
  void Serialize(CArchive& ar) override;
  void GetRange(CCubeRange& range) override { CQzEttComponent::GetRange(range); }
  // Children, then origin, start and end.
  void Move(const CVector& move) override;
  BOOL IsConnection() const override { return FALSE; }
  BOOL IsComponent() const override { return TRUE; }
  void GetIterator(CQzIterator& iterator, int mode) override { CQzEttComponent::GetIterator(iterator, mode); }
  void Translate(double value) override { CQzEttComponent::Translate(value); }
  // The children draw themselves.
  BOOL ExcuteCallList(CALL_LIST_TYPE, UINT, LONG) override { return TRUE; }
  // Origin, start and end about the axis through centre, the run direction
  // about the model origin, then the children; the axes wait for the next
  // compose.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  void InitAfterSerialize() override { CQzEttComponent::InitAfterSerialize(); }
  // The start point, then the end point.
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // Handrails are copied only by the styles' Copy ().
  CQzEntityObj* Copy(int) override { return nullptr; }
  void SetMTOInfo() override;
  void Init() override;
  void ComposeComponent(int) override {}
  CString GetComponentName() override { return CString("HandRail"); }
  void RefreshAll() override { CQzEttComponent::RefreshAll(); }
  // The names replace the section names; the next compose looks them up.
  void CopySectionArray(CStringArray& sections) override;
  void SetTypeDefault() override {}
  void CopyVrkVars(const CQzEttComponent*) override {}
  // Run direction and local X along the run, Z up, Y = Z × X.
  void SetLocalVectors() override;
  int CreateComponentSection() override { return 1; }

  // The added slots, in slot order.
  virtual void SetInitVars(CVector start, CVector end, int onePiece);
  virtual int SetPostPosFor1Piece() { return 1; }
  virtual void CreateComponentPost() {}
  virtual void CreateComponentTopRail() {}
  virtual void CreateComponentMidBar() {}
  virtual void CreateComponentToePlate() {}
  virtual void CreateComponentASocket(CVector, double) {}

  // Fields, in declared order.
  CQzCompTextInfoEx m_TextInfo;
  int m_nEndType = 0;          // which top-rail overhangs the piece ends take (1 to 4)
  int m_bSectionResolved = 0;  // the section references were looked up
  int m_bOnePiece = 0;         // composing lays the post positions out itself
  CStringArray m_arrSectionName;
  CStringArray m_arrPartName;
  CDoublePtrArray m_arrPostPos;  // millimetres from the start point, rising

 protected:
  // The build order shared by the styles: failText is the message when the
  // post positions cannot be made; bars builds the mid bars and toe plates.
  void ComposeHandrail(const char* failText, bool bars);
  // Looks the section names up into refs (count of them, part order). With
  // the flag set, only when a reference is missing: a loaded handrail keeps
  // its flag but not its references.
  int ResolveSections(std::initializer_list<CQzSection**> refs);
  // The smallest equal spacing not above maxSpacing (999 steps at most) from
  // 0 to the rounded run length; 1 with more than one position.
  int LayOutPostPositions(double maxSpacing);
  double PostPos(INT_PTR i) const;

  double GetPostRotAngleInDegree(CQzSection* post, CVector x, CVector z, double addDeg);
  CVector GetTOSTOG(CVector p, int atSteel, double rise, CVector& top);
  void Move2PosAlongLocalY(CVector& a, CVector& b, double d);
  void Move1PosAlongLocalZ(CVector& a, double d);
  void GetProjectionLocalCoord(CVector& x, CVector& y, CVector& z);
  CVector GetPostPosBySection(CQzSection* post, CVector p, double rotDeg);
  void MoveSocketToPostEdge(CQzSection* post, CQzSection* socket, CVector& a, CVector& b);
  int CreateAdditionalHR005(CQzSection* rail, CVector along, CVector down, CVector at, double reach, double drop,
                            int bent, double radius);

  // The style record after the base record: the take-off record,
  // Serialize_VrkData and a closing 0.
  void SerializeStyleRecord(CArchive& ar);
  // The head of Serialize_VrkData: 0 and the Vrk type. A stored type other
  // than type shows wrongText and throws (bad schema): the block that
  // follows is another style's.
  void SerializeVrkHead(CArchive& ar, LONG type, const char* wrongText);
  // "Post", "Top Rail", "Mid Bar", "Toe Plate", "Post Socket".
  void SetFivePartNames();
  // The base take-off, then the texts of the fixed styles.
  void SetFixedMTOInfo(const char* code);
  // A new handrail of the style in this model, assigned from src.
  template <class H>
  static CQzEntityObj* CopyStyle(const H& src) {
    H* copy = new H(src.m_pManage);
    if (src.m_pManage != nullptr) src.m_pManage->AddEtt(copy, 1, 1);
    *copy = src;
    return copy;
  }

  // The parts of the straight styles, from their parameters.
  struct StraightParts {
    CQzSection* post;
    CQzSection* topRail;
    CQzSection* midBar;
    CQzSection* toePlate;
    CQzSection* socket;
    const _handrail_type2* options;
    double height;
    int midBarOn;
    double midBarHeight;
    int toePlateOn;
    double toePlateLift;
    double topRailBeta;
    double midBarBeta;
    double toePlateBeta;
    int noStartPost;
    int noEndPost;
  };
  void BuildStraightPosts(const StraightParts& p);
  void BuildStraightSocket(const StraightParts& p, CVector base, double beta);
  // The top-rail member from a to b millimetres along the run at post
  // height; null when the two coincide.
  CQzEttElement* BuildTopRailSegment(const StraightParts& p, double a, double b);
  void BuildStraightMidBars(const StraightParts& p);
  void BuildStraightToePlates(const StraightParts& p);

 private:
  qz::HandrailFrame Frame(CQzSection* post, CQzSection* socket) const;
  // The member from a to b millimetres along the run at height (metres),
  // moved across by offset (mm) and then the lateral offset, then to the
  // post edge; null when the two points coincide.
  CQzEttElement* BuildSegment(const StraightParts& p, CQzSection* section, const char* mark, double height,
                              double offset, double beta, double a, double b);
  // Members from position to position, as BuildSegment.
  void BuildBetweenPosts(const StraightParts& p, CQzSection* section, const char* mark, double height,
                         double offset, double beta);
};
