// STAAD input files, in two modes chosen by the first byte.
// - 0, 1 or 2: the load part. The rest of the bytes are read through a
//   loading archive by ImpLoading, ImpDefineWindLoad or ImpEnvelop (by that
//   byte), each call taking the line the last one handed back, or the next.
// - any other byte: the bytes are a file that CQzEttManage::ImportSTAAD
//   reads into a fresh model on the shipped section catalogue, with no
//   dialog handler.
// The expansion budgets are lowered. Whatever the bytes hold, the readers
// must end with a result and the model in one piece.
#include <algorithm>
#include <string>

#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/MemFile.h"
#include "platform/win/ModalDialog.h"
#include "tests/frame/exchange/analysis/StaddFrameText.h"
#include "tests/frame/exchange/analysis/StaddLoadText.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

qzfuzz::Bytes LoadSeed(uint8_t reader, const std::string& text) {
  qzfuzz::Bytes bytes(text.size() + 1);
  bytes[0] = reader;
  std::copy(text.begin(), text.end(), bytes.begin() + 1);
  return bytes;
}

// Reads the load part with one reader; what was read, written again.
qzfuzz::Bytes ReadLoadPart(uint8_t which, const uint8_t* data, size_t size) {
  CQzEttManage model(1, 0);
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load);
  CImpExpSTADD reader(&model, 0);
  CString line;
  int code = -1;
  for (;;) {
    if (code < 0 && !reader.ReadOneLine(ar, line)) break;
    switch (which) {
      case 0: code = reader.ImpLoading(ar, &model, line); break;
      case 1: code = reader.ImpDefineWindLoad(ar, &model, line); break;
      default: code = reader.ImpEnvelop(ar, &model, line); break;
    }
  }
  return qzfuzz::StoreWith([&](CArchive& out) {
    reader.ExpDefWindLoad(out, &model);
    reader.ExpEnvalpe(out, &model);
    reader.ExpLoadCase(out, &model);
    reader.ExpLoadCombo(out, &model);
    out.WriteString("FINISH\r\n");
  });
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  qz::StaddImportBudgetSettings() = {100000, 100000};
  if (size > 0 && data[0] < 3) {
    ReadLoadPart(data[0], data + 1, size - 1);
    return 0;
  }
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

  // The system's own writer: the frame read, selected whole and written.
  {
    const std::string& in = qzfuzz::WriteScratchFile(reinterpret_cast<const uint8_t*>(qztest::kFrame),
                                                     sizeof(qztest::kFrame) - 1, ".std");
    CQzEttManage model(1, 0);
    model.ImportSTAAD(CString(in.c_str()), 1, nullptr);
    qz::TakeUnansweredDialogs();
    for (auto [index, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT]))
      static_cast<CQzEntityObj*>(value)->SetSelection(1);
    CString path = qzfuzz::WriteScratchFile(nullptr, 0, ".out").c_str();
    CImpExpSTADD writer(&model, 0);
    if (writer.SetFile(path, 0)) {
      writer.ExportSTAAD(&model);
      writer.CloseFile();
      out.Add("exported", qzfuzz::ReadWholeFile(static_cast<LPCTSTR>(path)));
    }
  }
  // The load part, for each reader, as written by hand and by the writers.
  for (uint8_t which = 0; which < 3; ++which) {
    static const char* const kNames[3] = {"loading", "wind", "envelope"};
    out.Add(std::string("loads-") + kNames[which], LoadSeed(which, qztest::kLoads));
  }
  const qzfuzz::Bytes written =
      ReadLoadPart(0, reinterpret_cast<const uint8_t*>(qztest::kLoads), sizeof(qztest::kLoads) - 1);
  out.Add("loads-written", LoadSeed(0, std::string(written.begin(), written.end())));
}
