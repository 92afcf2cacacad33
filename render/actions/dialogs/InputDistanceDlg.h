// CInputDistanceDlg: the "Input Distance" dialog, which takes a distance or a
// list of distances in millimetres ("1000", "3@500", "1000 2@250") and hands
// them back in metres.
//
// OK splits the text at blanks. A plain number appends its value x 0.001; a
// spacing n@d appends n running sums S := S + d x 0.001 (plain numbers do not
// move S; n <= 0 appends nothing). An empty text, or one whose list would pass
// kMaxDistances entries, keeps the dialog open. After the dialog closes the
// text holds the first number of the text x 0.001 as "%.5f", for callers that
// want one distance in metres.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/String.h"

class CInputDistanceDlg : public CDialog {
 public:
  enum { IDD = 2008 };
  static constexpr int kMaxDistances = 10000;

  explicit CInputDistanceDlg(CWnd* pParent = nullptr);
  ~CInputDistanceDlg() override;  // frees the distances

  CString m_strDistance;  // edit 3011
  CPtrArray m_arrDistance;  // double*, metres, owned

  double GetDistance(int index) const { return *static_cast<const double*>(m_arrDistance[index]); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
