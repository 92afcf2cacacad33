// The size look-ups of a pipe run in the pipe-size database.
#include "components/pipe/PipeSizeDatabase.h"
#include "components/pipe/QzEttCompPipe.h"
#include "frame/member/QzSectionPipe.h"
#include "platform/afx/StringArray.h"

// The table and the columns follow this pipe's down section, not the target's, so m_pSectionDown
// must exist. A ditch row fills width, height and thickness at both ends. A circular row fills the
// height fields, which hold the diameter, and leaves the widths and the per-end thicknesses alone.
int CQzEttCompPipe::SetPipeSectionDB(CQzEttCompPipe* target, CString key) {
  if (target == nullptr) return 0;
  const bool ditch = m_pSectionDown->m_nKind != 0;
  qz::PipeSizeDatabase db;
  if (ditch) {
    db.Store().FindDBData("Ditch", "Name", key, 0, "", 1);
  } else {
    db.Store().FindDBData("Pipe", "Size_Inch", key, 0, "", 1);
  }
  // An empty key would be a prefix of any name, so it is refused even when the search returned
  // rows. Nothing has been written to the target yet, so a failed look-up leaves it unchanged.
  if (key.IsEmpty() || db.Store().GetRowCount() <= 0) return 0;
  target->m_strSize = key;
  if (ditch) {
    target->m_dWidthDown = target->m_dWidthUp = db.Metres(2);
    target->m_dHeightDown = target->m_dHeightUp = db.Metres(3);
    target->m_dThickDown = target->m_dThickUp = db.Metres(4);
  } else {
    target->m_dHeightDown = target->m_dHeightUp = db.Metres(2);
    target->m_dRadiusElbowL = db.Metres(3);
    target->m_dLengthElbowT = db.Metres(4);
    target->m_dLengthElbowR = db.Metres(5);
    target->m_dThickPipe = db.Metres(6);
  }
  return 1;
}

void CQzEttCompPipe::SetDitchDBAfterFindName(CQzEttCompPipe* target, CString width, CString height,
                                             CString thickness) {
  CString name;
  {
    qz::PipeSizeDatabase db;
    CStringArray params;
    // The values bind to the question marks by position: width, height, thickness.
    params.Add(width);
    params.Add(height);
    params.Add(thickness);
    db.Store().RunQueryDirectEx("SELECT * FROM [DITCH] WHERE [Width] = ? AND [Height] = ? AND [Thickness] = ?",
                                params, &db.Store());
    // Without a match the target keeps its sizes, and the caller gets no result to test.
    if (db.Store().GetRowCount() <= 0) return;
    name = db.Store().GetStringData(0, 1);
  }
  // The prefix search may read another row whose name begins with this one
  // and comes first.
  SetPipeSectionDB(target, name);
}

int CQzEttCompPipe::SetPipeEndSectionDB(CQzEttCompPipe* target, CString key) {
  if (target == nullptr || (!IsTypeManhole(m_nTypeDown) && !IsTypeManhole(m_nTypeUp))) return 0;
  qz::PipeSizeDatabase db;
  db.Store().FindDBData("Pipe_End", "Name", key, 0, "", 1);
  if (key.IsEmpty() || db.Store().GetRowCount() <= 0) return 0;
  // This pipe's end types choose which end piece of the target is filled. With a manhole at both
  // ends only the up piece changes.
  CQzSectionPipeEnd* end = IsTypeManhole(m_nTypeUp) ? target->m_pEndUp : target->m_pEndDown;
  end->m_strShape = db.Store().GetStringData(0, 2);
  end->m_dValue[10] = db.Number(3);  // degrees
  end->m_dValue[6] = db.Metres(4);
  end->m_dValue[7] = db.Metres(5);
  end->m_dValue[8] = db.Metres(6);
  end->m_dValue[9] = db.Metres(7);
  return 1;
}
