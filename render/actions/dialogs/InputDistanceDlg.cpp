/*
 * Turns a typed text of distances into a list of metres. OnOK reads the text, splits it at blanks,
 * counts the values it stands for and, if the count is within the limit, appends them as heap
 * doubles that the destructor frees. The returns ahead of the second loop leave the list
 * untouched.
 */
#include "render/actions/dialogs/InputDistanceDlg.h"

#include <cstdlib>
#include <cstring>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/StringArray.h"

CInputDistanceDlg::CInputDistanceDlg(CWnd* pParent) : CDialog(static_cast<UINT>(IDD), pParent), m_strDistance("") {}

CInputDistanceDlg::~CInputDistanceDlg() {
  for (int i = 0; i < m_arrDistance.GetSize(); ++i) delete static_cast<double*>(m_arrDistance[i]);
  m_arrDistance.RemoveAll();
}

void CInputDistanceDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, 3011, m_strDistance); }

void CInputDistanceDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CStringArray tokens;
  CQzEttManage::GetStringArrayInLine(tokens, m_strDistance, ' ');
  if (tokens.GetSize() == 0) return;
  // Counted before anything is appended: "1000000000@1" would otherwise
  // append a thousand million values.
  long long entries = 0;
  for (int i = 0; i < tokens.GetSize() && entries <= kMaxDistances; ++i) {
    const char* token = tokens[i];
    const char* at = std::strchr(token, '@');
    if (at == nullptr) {
      ++entries;
    } else {
      long long n = std::atoll(token);  // the count before '@', as atol reads it
      if (n > 0) entries += n;
    }
  }
  if (entries > kMaxDistances) return;
  double sum = 0.0;
  for (int i = 0; i < tokens.GetSize(); ++i) {
    const char* token = tokens[i];
    const char* at = std::strchr(token, '@');
    if (at == nullptr) {
      m_arrDistance.Add(new double(std::atof(token) * 0.001));
      continue;
    }
    long n = std::atol(token);
    double d = std::atof(at + 1);
    // For "1000 2@250" the list gets 1.0, 0.25 and 0.5: the sum starts at 0 and the plain number
    // leaves it alone.
    for (long k = 0; k < n; ++k) {
      sum += d * 0.001;
      m_arrDistance.Add(new double(sum));
    }
  }
  CDialog::OnOK();
  // Follows the base call because MFC's OnOK reads the field into the text again; "1000 2@250"
  // ends as "1.00000".
  m_strDistance.Format("%.5f", std::atof(m_strDistance) * 0.001);
}
