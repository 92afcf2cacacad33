/*
 * Writes the full setup of a text entity for its callers, the manhole and the pipe. The display
 * lists are rebuilt last, because they have to pick up the fields set before.
 */
#include "components/pipe/FlatLabel.h"

#include "frame/auxiliary/QzEttText.h"

namespace qz {

void SetFlatLabel(CQzEttText* text, const CString& label, const CVector& pos, double height, const CVector& colour) {
  text->SetText(label);
  text->SetPos(pos);
  text->SetDir(CVector(1, 0, 0));
  text->SetAngleDegreee(0);
  text->SetLineHeight(0);
  text->SetTextHeight(height);
  text->SetUseDepth(0);
  text->SetBoundLine(0);
  text->SetLinkLine(0);
  text->m_vDrawTextColor = colour;
  text->m_vDrawColor = CVector(0, 0, 0);
  text->m_bModify = TRUE;
  text->RecreateCallList(-1);
}

}  // namespace qz
