// CQzEttCompAny: the generic component (kind 22). It makes no parts of its
// own; besides what every component keeps (children, frame, name) it holds
// one number and one text.
#pragma once

#include "frame/component/QzEttComponent.h"
#include "platform/afx/String.h"

class CQzEttCompAny : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompAny)
 public:
  CQzEttCompAny();
  explicit CQzEttCompAny(CQzEttManage* pManage);
  ~CQzEttCompAny() override;
  CQzEttCompAny(const CQzEttCompAny&) = delete;
  // The component part's assignment (the children are copied into the
  // model as children of this one), then the number and the text.
  CQzEttCompAny& operator=(const CQzEttCompAny& src);

  // The component part, then schema 0, the number and the text. Any stored
  // schema reads the same two items.
  void Serialize(CArchive& ar) override;
  // Kind 22 and the number 0; the text is emptied only by the constructors.
  void Init() override;

  int value = 0;
  CString text;
};
