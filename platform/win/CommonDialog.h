// The flags of the file dialogs (CFileDialog in platform/afx) and the ids of
// their controls, which a dialog handler uses to choose a file.
#pragma once

#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u

namespace qz {

// The file dialog's controls: the file name edit, the filter text (as the
// caller gave it, read-only) and the OK and Cancel buttons (IDOK, IDCANCEL).
constexpr int kFileNameEditId = 1152;
constexpr int kFileFilterTextId = 1136;
// The template ids a handler sees for the two kinds of file dialog.
constexpr unsigned int kOpenFileDialogId = 0x7F01;
constexpr unsigned int kSaveFileDialogId = 0x7F02;

}  // namespace qz
