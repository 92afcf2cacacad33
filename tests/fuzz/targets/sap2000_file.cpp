// SAP2000 text input files: the bytes are a file that
// CQzEttManage::ImportSAP reads into a fresh model, with the expansion
// budget lowered; everything read is then written again. Whatever the bytes
// hold, reading and writing must end with a result and the model in one
// piece.
#include <string>

#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/analysis/ImpExpSAP2000.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "tests/frame/exchange/analysis/Sap2000FrameText.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Reads the file into a fresh model and writes all of it; the bytes written.
qzfuzz::Bytes ReadAndWrite(const std::string& in, bool keep) {
  CQzEttManage model(0, 0);
  model.ImportSAP(CString(in.c_str()), nullptr);
  for (auto [index, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT]))
    static_cast<CQzEntityObj*>(value)->SetSelection(1);
  const std::string out = qzfuzz::WriteScratchFile(nullptr, 0, ".out");
  CImpExpSAP2000 writer(&model);
  if (writer.ExportSap2000(CString(out.c_str())) == 0 || !keep) return {};
  return qzfuzz::ReadWholeFile(out);
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  qz::StaddImportBudgetSettings() = {100000, 100000};
  ReadAndWrite(qzfuzz::WriteScratchFile(data, size, ".s2k"), false);
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  out.Add("frame", qzfuzz::TextBytes(qztest::kSap2000Frame));
  out.Add("generations", qzfuzz::TextBytes("JOINT\r\n1 X=0 Y=0 Z=0\r\n9 X=8 Y=1 Z=0\r\nLGEN 1 9 2\r\n"
                                           "RESTRAINTS\r\nADD=5 DOF=ALL\r\nFRAME\r\n1 J=1,5 ANG=45 IREL=U1,R3\r\n"));
  // The system's own writer: the frame read, selected whole and written.
  const std::string in = qzfuzz::WriteScratchFile(reinterpret_cast<const uint8_t*>(qztest::kSap2000Frame),
                                                  sizeof(qztest::kSap2000Frame) - 1, ".s2k");
  out.Add("exported", ReadAndWrite(in, true));
}
