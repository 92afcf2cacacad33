/*
 * Computes snap node positions from picked points and typed texts and adds them to the view's
 * model. OnOK reads the fields and calls MakeNodes, which works in three stages: check the count,
 * collect the positions for the current mode, then check that they are finite before the model is
 * touched. A FALSE from it keeps the dialog open. The mode also decides which inputs are enabled,
 * through one table. The mode, the picks and the centre offset are members to be filled in before
 * OK.
 */
#include "render/actions/dialogs/InsertOsnapNodeDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "geometry/TextFields.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Input.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kSpacing = 3002;
constexpr int kNumber = 3003;
constexpr int kStartPoint = 3004;
constexpr int kDirection = 3005;
constexpr int kParallelStart = 3006;
constexpr int kRelativeOffset = 3007;
constexpr int kDegree = 3008;
constexpr int kNumberCaption = 3015;
constexpr int kGlobalCoordinates = 17023;

// The inputs that follow the mode, with their mode 0 to 3 and other-mode switches.
struct ModeInput {
  int id;
  // Indexed by the mode for 0 to 3; index 4 serves the other modes.
  bool on[5];
};
// Read a column downwards to see a mode: mode 3 enables the start point, the degree and the
// number, while mode 2 enables the start point and the relative offset.
const ModeInput kModeInputs[] = {
    {kStartPoint, {true, true, true, true, false}},
    {kParallelStart, {false, true, false, false, false}},
    {kDegree, {true, true, false, true, false}},
    {kSpacing, {true, true, false, false, false}},
    {kNumber, {true, true, false, true, false}},
    {kRelativeOffset, {false, false, true, false, false}},
    {kGlobalCoordinates, {false, false, false, false, true}},
};

constexpr double kDegreeToRadian = 0.017453292519943295;
constexpr double kRadianToDegree = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;

void Enable(CWnd* dlg, int id, bool on) {
  if (CWnd* control = dlg->GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

}  // namespace

namespace qz {

CVector ReadVectorText(const CString& text) {
  double v[3] = {0.0, 0.0, 0.0};
  CStringArray parts;
  if (SplitString(parts, text, ',', CString("//"), FALSE)) {
    const int n = std::min(3, static_cast<int>(parts.GetSize()));
    for (int i = 0; i < n; ++i) v[i] = std::atof(parts[i]);
  }
  return CVector(v[0], v[1], v[2]);
}

// Values that are not finite give 0 as well, since converting a NaN to an integer is undefined.
LONG PlanDegree(const CVector& v) {
  if (v.x == 0.0 && v.y == 0.0) return 0;
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return 0;
  // Held inside acos's domain: the quotient can round a hair past 1. hypot
  // keeps large components from overflowing the squares.
  const double c = std::clamp(v.x / std::hypot(v.x, v.y), -1.0, 1.0);
  double a = std::acos(c);
  // acos covers the upper half turn only, so a negative y is mirrored: (1, -2) gives 63.4 degrees,
  // then 296.6, and returns 296.
  if (v.y < 0.0) a = 2.0 * kPi - a;
  return static_cast<LONG>(a * kRadianToDegree);
}

}  // namespace qz

CInsertOsnapNodeDlg::CInsertOsnapNodeDlg(CWnd* pParent)
    : CDialog(static_cast<UINT>(IDD), pParent),
      m_strNumber("1"),
      m_nDegree(0),
      m_strSpacing("0"),
      m_strRelativeOffset("0, 0, 0"),
      m_strGlobalCoordinates("0.0, 0.0, 0.0"),
      m_pView(nullptr),
      m_pAction(nullptr),
      m_nMode(0) {}

BOOL CInsertOsnapNodeDlg::Create(CQzActionInsertOsnapNode* action, CQzRenderWnd* view, CWnd* pParentWnd) {
  m_pView = view;
  m_pAction = action;
  return CDialog::Create(static_cast<UINT>(IDD), pParentWnd);
}

void CInsertOsnapNodeDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kStartPoint, m_strStartPoint);
  DDX_Text(pDX, kNumber, m_strNumber);
  DDX_Text(pDX, kDirection, m_strDirection);
  DDX_Text(pDX, kDegree, m_nDegree);
  DDX_Text(pDX, kSpacing, m_strSpacing);
  DDX_Text(pDX, kParallelStart, m_strParallelStart);
  DDX_Text(pDX, kRelativeOffset, m_strRelativeOffset);
  DDX_Text(pDX, kGlobalCoordinates, m_strGlobalCoordinates);
  DDX_Text(pDX, kNumberCaption, m_strNumberCaption);
}

BOOL CInsertOsnapNodeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Runs while the window is being created, so m_nMode must be set before Create for mode 4 to
  // take effect here.
  if (m_nMode == 4) {
    for (const ModeInput& input : kModeInputs) Enable(this, input.id, input.id == kGlobalCoordinates);
    Enable(this, kDirection, false);
  }
  return TRUE;
}

void CInsertOsnapNodeDlg::EnableByMode(int mode) {
  // Negative modes and modes above 3 share the last column, so the table is not read out of
  // bounds.
  const int column = mode >= 0 && mode <= 3 ? mode : 4;
  for (const ModeInput& input : kModeInputs) Enable(this, input.id, input.on[column]);
  Enable(this, kDirection, false);
}

void CInsertOsnapNodeDlg::ShowAtCursor() {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT client{};
  RECT window{};
  GetClientRect(&client);
  GetWindowRect(&window);
  // With the cursor at x = 800 and a client area 250 wide, the left edge lands at 550.
  MoveWindow(cursor.x - (client.right - client.left), cursor.y, window.right - window.left,
             window.bottom - window.top);
  ShowWindow(SW_SHOW);
  SetFocus();
}

void CInsertOsnapNodeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;  // a refused degree keeps the dialog open
  if (!MakeNodes()) return;
  CDialog::OnOK();
}

// Returns TRUE without making nodes when there is no view or model, or when a counted mode has a
// number of 0 or less; the dialog then closes as usual.
BOOL CInsertOsnapNodeDlg::MakeNodes() {
  // The start point and parallel start texts are shown for reference: the
  // rows start at the picked points stored here.
  const CVector direction = qz::ReadVectorText(m_strDirection);
  const CVector offset = qz::ReadVectorText(m_strRelativeOffset);
  const CVector global = qz::ReadVectorText(m_strGlobalCoordinates);
  const double theta = m_nDegree * kDegreeToRadian;
  // The degree sets the plan direction and the direction text supplies just the z part. With
  // degree 0 and z = 1 the row climbs at 45 degrees, and the spacing is measured along the slope.
  const CVector along = CVector(std::cos(theta), std::sin(theta), direction.z).Unit();
  // The limit applies just where the number is used, so a large number left in the disabled field
  // does not block the other modes.
  const bool counted = m_nMode == 0 || m_nMode == 1 || m_nMode == 3;
  const long n = std::atol(m_strNumber);
  if (counted && n > kMaxNodeCount) {
    AfxMessageBox("The number of osnap nodes must not be greater than 10000.", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  if (m_pView == nullptr || m_pView->m_pManage == nullptr) return TRUE;
  CQzEttManage* model = m_pView->m_pManage;
  const CVector centre = model->GetcbCenterVector(-1);
  // Millimetres to metres: "250" becomes 0.25. The coordinate texts are used unscaled.
  const double spacing = std::atof(m_strSpacing) * 0.001;
  // The points first: a typed value that is not a finite number ("inf",
  // "1e999", "nan") makes no nodes at all rather than nodes nowhere.
  std::vector<CVector> points;
  switch (m_nMode) {
    case 0:
      // Counting from 1 leaves the picked point itself without a node: spacing 500 and number 3
      // give nodes 0.5, 1.0 and 1.5 m from it.
      for (long i = 1; i <= n; ++i) points.push_back(m_vFirstPoint + along * spacing * i + centre);
      break;
    case 1:
      // Each step adds one node to both rows, so the number is per row and the total is twice
      // that.
      for (long i = 1; i <= n; ++i) {
        points.push_back(m_vFirstPoint + along * spacing * i + centre);
        points.push_back(m_vSecondPoint + along * spacing * i + centre);
      }
      break;
    case 2:
      // Uses the centre offset stored with the pick, not the one just read from the model.
      points.push_back(m_vFirstPoint + m_vCenterOffset + offset);
      break;
    case 3: {
      // Keeps n + 1 above zero for the division below; -1 would make it 0.
      if (n <= 0) break;
      const CVector span = m_vSecondPoint - m_vFirstPoint;
      const double step = span.GetLength() / static_cast<double>(n + 1);
      // The n nodes lie strictly between the two picks and cut the span into n + 1 equal parts: a
      // span of 6 with n = 2 has step 2 and nodes at 2 and 4 from the first pick.
      for (long i = 1; i <= n; ++i) points.push_back(m_vFirstPoint + span.Unit() * step * i + centre);
      break;
    }
    default:
      points.push_back(global);
      break;
  }
  const auto finite = [](const CVector& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
  if (!std::all_of(points.begin(), points.end(), finite)) {
    AfxMessageBox("The osnap node positions must be finite numbers.", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  // Opened after the last early return, so each start is matched by its end.
  m_pView->OpenGLRenderStart();
  for (const CVector& p : points) model->AddOsnapNode(-1, p);
  m_pView->OpenGLRenderEnd();
  return TRUE;
}
