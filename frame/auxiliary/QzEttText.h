// CQzEttText: a one-line annotation in the model, entity kind 16, stroked
// with the model's shape fonts: placed with the middle of its baseline at
// m_vPos (lifted m_dLineHeight along world z), written along m_vDir, tilted
// m_dAngle degrees about its baseline (90 stands it upright), optionally
// framed by its bound rectangle and joined by a line to the member of
// per-kind index m_nLinkElement.
//
// Record (no entity base part: a reloaded text has no handle, colours or
// flags from the file): int32 schema 2, the text, m_vPos and m_vDir (three
// doubles each), from schema 2 m_dAngle (double), m_bUseDepth, m_bBoundLine,
// m_bLinkLine (int32), then m_nBoundType, m_nLinkElement, m_nLinkJoint
// (int32), m_dTextHeight, m_dWidthFactor (doubles), from schema 1 the group
// key and m_dLineHeight (double). Fields an older record lacks keep their
// values.
#pragma once

#include "frame/entity/QzEntityObj.h"

class CByteArray;
class CQzEttLinkNode;
class CQzObShp;

class CQzEttText : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttText)
 public:
  CQzEttText();
  explicit CQzEttText(CQzEttManage* pManage);
  CQzEttText(const CQzEttText&) = delete;
  ~CQzEttText() override = default;

  // The defaults of the fields, kind 16 and the colour yellow.
  void Init();
  // The entity base part and every field.
  CQzEttText& operator=(const CQzEttText& src);

  void SetText(CString text) { m_strText = text; }
  void SetGroupKey(CString key) { m_strGroupKey = key; }
  void SetPos(CVector pos) { m_vPos = pos; }
  void SetDir(CVector dir) { m_vDir = dir; }
  void SetAngleDegreee(double degrees) { m_dAngle = degrees; }
  void SetTextHeight(double height) { m_dTextHeight = height; }
  void SetLineHeight(double height) { m_dLineHeight = height; }
  void SetBoundType(LONG type) { m_nBoundType = type; }
  void SetLinkElement(LONG index) { m_nLinkElement = index; }
  void SetLinkJoint(LONG index) { m_nLinkJoint = index; }
  void SetBoundLine(int on) { m_bBoundLine = on; }
  void SetLinkLine(int on) { m_bLinkLine = on; }
  void SetUseDepth(int on) { m_bUseDepth = on; }
  CString GetText() const { return m_strText; }

  // The corners of the bound rectangle, counter-clockwise from the start of
  // the baseline: the text's measured width along the unit of m_vDir and
  // 1.1 × m_dTextHeight up world z, in the vertical plane through the
  // baseline whatever the tilt; less the current view's centre when
  // relative is set. FALSE, with the corners as passed, when the model has
  // no normal or no big font.
  BOOL GetTextBound(CVector corners[4], int relative);
  // The bound rectangle as four GL_LINES segments, for bound type 1 only.
  void DrawLinkLine();
  // The link line from the linked member's midpoint (when m_bLinkLine is
  // set and the index names a member), then the text centred on the
  // insertion point, on its baseline. Nothing without fonts.
  void DrawTextA();
  // The model's vector text as the text draws it: its height and width
  // factor, always tilted by m_dAngle, in the entity's colour (glColor3f),
  // with the fonts and the lighting flag of the entity's model. An empty
  // text returns 1 before any drawing state is touched; 0 when a font is
  // missing.
  int OutVectorText(CVector pos, CVector xDirection, CVector zDirection, const CString& text, LONG horizontalAlign,
                    LONG verticalAlign, double fitWidth, int noAlign);

  // The model's vector-text routines, as the text's own.
  static CDPoint DrawVectorText(CDPoint& pen, LONG above, CByteArray& bytes, double height, double widthFactor,
                                double angle);
  static void DrawArc(CDPoint& p1, CDPoint& p2, CDPoint& p3);
  static int DrawArc(const CVector& centre, double radius, double start, double sweep);
  static double GetShxTextWidthChar(CDPoint& pen, LONG above, double height, double widthFactor, CByteArray& bytes);
  static double GetShxTextWidth(const CString& text, double height, double widthFactor, CQzObShp* normal,
                                CQzObShp* big);
  static void GLTransform(const CVector& a, const CVector& b, const CVector& c, const CVector& d, const CVector& e,
                          const CVector& f);
  static LONG GetCountMatchStr(const CString& text, CString pattern);

  // The virtual operations the text overrides, in their table order.
  // The four corners of the bound rectangle (the origin without fonts).
  void GetRange(CCubeRange& range) override;
  void Move(const CVector& move) override;
  // 0 when the view's depth band refuses the text. List types 0 and 1 are
  // compiled once per view with the same content, unlit: the frame when
  // m_bBoundLine is set, then the text. 1 otherwise.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // All four projected corners inside, and for a linked text both ends of
  // its link line too.
  BOOL IsInRect(CRect rect) override;
  // The line crosses a side of the projected rectangle or, for a linked
  // text, the projected link line.
  BOOL IsFence(CPoint p1, CPoint p2) override;
  // Moves the text as Move does; the node is not used.
  virtual void MoveLinkNode(CQzEttLinkNode* node, const CVector& move);

  void Serialize(CArchive& ar) override;

  CString m_strText;        // code page 949
  CVector m_vPos;           // insertion point: the middle of the baseline
  CVector m_vDir;           // baseline direction, any length
  double m_dAngle;          // degrees about the baseline; 90 upright, 0 flat
  CString m_strGroupKey;    // stored, not interpreted here
  LONG m_nBoundType;        // 1: the frame may be drawn
  LONG m_nLinkElement;      // per-kind index of the labelled member; -1 none
  LONG m_nLinkJoint;        // per-kind index of a node; -1 none; stored only
  double m_dTextHeight;
  double m_dWidthFactor;
  double m_dLineHeight;     // lift of the text above m_vPos along world z
  BOOL m_bUseDepth;         // stored, not interpreted here
  BOOL m_bBoundLine;        // draw the frame (with bound type 1)
  BOOL m_bLinkLine;         // draw the link line
  CVector m_vSpare;         // copied by assignment only

 private:
  // The linked member's midpoint, and the text's end of the link line
  // (lifted along world z for drawing, along the member's third local axis
  // for the window tests), less the view's centre; FALSE when the text is
  // not linked or the index names no member.
  BOOL GetLinkLine(CVector& member, CVector& text, bool forWindow) const;
};
