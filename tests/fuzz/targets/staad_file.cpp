// STAAD input files: the bytes are a file that CQzEttManage::ImportSTAAD
// reads into a fresh model on the shipped section catalogue, with no dialog
// handler and the expansion budgets lowered. Whatever the file holds, the
// import must end with a result and the model in one piece.
#include <string>

#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/manager/QzEttManage.h"
#include "platform/win/ModalDialog.h"
#include "tests/frame/exchange/analysis/StaddFrameText.h"
#include "tests/fuzz/FuzzTarget.h"

QZ_FUZZ_ENTRY(data, size) {
  qz::StaddImportBudgetSettings() = {100000, 100000};
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".std");
  {
    CQzEttManage model(1, 0);
    model.ImportSTAAD(CString(path.c_str()), 1, nullptr);
  }
  qz::TakeUnansweredDialogs();
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  out.Add("frame", qzfuzz::TextBytes(qztest::kFrame));
  out.Add("lines", qzfuzz::TextBytes("* column one\r\n   * after blanks\r\n<! opens\r\nB\r\n!> closes\r\n*\r\n"
                                     "JOINT COORDINATES\r\n1 2 -\r\n    3 4\r\nUNIT FEET KIP\r\n"));
  std::string nested = "JOINT COORDINATES\n1 0 0 0; 2 1 0 0\n";
  for (int i = 0; i < 10; ++i) nested += "REPEAT ALL 1 0 1 0\n";
  nested += "REPEAT 2 0 0 1\nMEMBER INCIDENCES\n1 1 2 40\nSUPPORTS\n1 TO 7 BY 0 PINNED\n";
  out.Add("repeats", qzfuzz::TextBytes(nested));
  out.Add("properties",
          qzfuzz::TextBytes("JOINT COORD\n1 0 0 0 5 4 0 0\nMEMB INCI\n1 1 2 4\nMEMBER PROPERTY AMERICAN\n"
                            "1 TABLE ST W12X26; 2 TABLE LD W10*12\n3 PRIS YD 1 ZD 2\n4 UPTABLE 1 W8X10\n"
                            "MEMBER PROPERTY\n1 TABLE ST W12X26\nMEMBER PROPERTY NOTABLE\n2 TA ST W12X26\n"));
}
