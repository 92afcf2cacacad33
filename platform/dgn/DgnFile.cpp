/*
 * Holds a design file in memory and moves it to and from disk. A file is either new or read, and
 * m_bRead decides which calls work: the creating and setting calls and Save start from CheckNew,
 * while GetRecords lists elements only for a read file. For a new file, units and global origin
 * come first, then CreateElement, then Save; Open loads the bytes and leaves their decoding to
 * DgnReader. Both directions share m_elements, which owns the elements.
 */
#include "platform/dgn/DgnFile.h"

#include <cmath>

#include "platform/afx/File.h"
#include "platform/afx/SaveReplacing.h"
#include "platform/dgn/DgnException.h"
#include "platform/dgn/DgnReader.h"
#include "platform/dgn/DgnWriter.h"

namespace dgn {

namespace {

// The largest file read: the elements of a version 7 file are addressed far
// below this.
constexpr ULONGLONG kMaxFileBytes = 0x7FFFFFFFu;

CString ErrorText(const CException& e) {
  char text[512];
  e.GetErrorMessage(text, sizeof text);
  return CString(text);
}

// Takes over a caught heap exception: the text is copied out before Delete, so the caller must not
// touch e afterwards.
CString ExceptionText(CException* e) {
  CString text = ErrorText(*e);
  e->Delete();
  return text;
}

bool IsWritableType(UINT type) {
  switch (type) {
    case kElementLine:
    case kElementLineString:
    case kElementShape:
    case kElementComplexChain:
    case kElementComplexShape:
    case kElementEllipse:
    case kElementArc:
    case kElementSolid:
    case kElementBSplinePole:
    case kElementBSplineSurface:
    case kElementBSplineWeight:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A null list, as a new file gives, ends at once. At the end the position stays put, so further
// calls keep returning null until Reset.
IElement* IEnumRecords::Next() {
  if (m_pElements == nullptr || m_nNext >= m_pElements->size()) return nullptr;
  return (*m_pElements)[m_nNext++].get();
}

IDgnFile::IDgnFile() : m_strMasterUnit("m"), m_strSubUnit("mm"), m_nSubPerMaster(1000), m_nUorPerSub(10) {}

IDgnFile::~IDgnFile() = default;

std::unique_ptr<IDgnFile> IDgnFile::Open(LPCTSTR path, CString* pError) {
  CString error;
  std::vector<unsigned char> data;
  try {
    CFile file(path, CFile::modeRead | CFile::typeBinary);
    const ULONGLONG length = file.GetLength();
    if (length > kMaxFileBytes) {
      error = "the file is too large for a design file";
    } else {
      data.resize(static_cast<size_t>(length));
      UINT got = 0;
      while (got < data.size()) {
        // Read may deliver less than asked, so the loop goes on until it gives 0. The buffer is
        // then cut to what arrived, so that the reader never takes zero padding for file data.
        const UINT n = file.Read(data.data() + got, static_cast<UINT>(data.size() - got));
        if (n == 0) break;
        got += n;
      }
      data.resize(got);
    }
  } catch (CException* e) {
    error = ExceptionText(e);
  }
  std::unique_ptr<IDgnFile> result;
  if (error.IsEmpty()) {
    result.reset(new IDgnFile());
    if (!qz::DgnReader::Read(data, *result, error)) result.reset();
  }
  if (!result && pError != nullptr) *pError = error;
  return result;
}

// The whole file is encoded in memory before the path is touched, so an element that cannot be
// encoded leaves an existing file as it was. CheckNew sits inside the try so that saving an opened
// file returns FALSE instead of throwing.
BOOL IDgnFile::Save(LPCTSTR path, CString* pError) const {
  CString error;
  try {
    CheckNew();
    std::vector<unsigned char> bytes = qz::DgnControlBlock(*this);
    for (const std::unique_ptr<IElement>& e : m_elements) {
      // A component is skipped here because its parent writes it; an element never completed is
      // left out without an error.
      if (e->GetParent() == nullptr && e->IsCompleted()) qz::AppendDgnElement(bytes, *e);
    }
    bytes.push_back(0xFF);
    bytes.push_back(0xFF);
    CFileException failure;
    if (!qz::SaveReplacing(path, [&](CFile& file) { file.Write(bytes.data(), static_cast<UINT>(bytes.size())); },
                           &failure)) {
      error = ErrorText(failure);
    }
  } catch (CException* e) {
    error = ExceptionText(e);
  }
  if (!error.IsEmpty() && pError != nullptr) *pError = error;
  return error.IsEmpty() ? TRUE : FALSE;
}

double IDgnFile::GetUnitFactor(UINT /*model*/) const {
  // Both counts become doubles before the product, so large counts cannot overflow a LONG; the
  // defaults give 1000 x 10 = 10000.
  return static_cast<double>(m_nSubPerMaster) * static_cast<double>(m_nUorPerSub);
}

void IDgnFile::CheckNew() const {
  if (m_bRead) ThrowDgnException("the design file was opened for reading");
}

void IDgnFile::CheckNoElements() const {
  CheckNew();
  if (!m_elements.empty()) ThrowDgnException("the units of a design file are set before its first element");
}

void IDgnFile::SetUnits(LPCTSTR masterUnit, LPCTSTR subUnit, LONG subPerMaster, LONG uorPerSub) {
  CheckNoElements();
  const CString master(masterUnit != nullptr ? masterUnit : "");
  const CString sub(subUnit != nullptr ? subUnit : "");
  if (master.GetLength() > 2 || sub.GetLength() > 2) ThrowDgnException("unit names have at most two characters");
  if (subPerMaster < 1 || uorPerSub < 1) ThrowDgnException("unit counts start at 1");
  m_strMasterUnit = master;
  m_strSubUnit = sub;
  m_nSubPerMaster = subPerMaster;
  m_nUorPerSub = uorPerSub;
}

void IDgnFile::SetGlobalOrigin(const DPoint3& origin) {
  CheckNoElements();
  for (double v : {origin.x, origin.y, origin.z}) {
    // Within what the control block's doubles and the 32-bit vertices hold.
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) ThrowDgnException("the global origin %g is out of range", v);
  }
  m_origin = origin;
}

void IDgnFile::SetElementFlag(WORD flag) {
  CheckNew();
  m_wElementFlag = flag;
}

IElement* IDgnFile::CreateElement(UINT type, UINT /*model*/) {
  CheckNew();
  if (!IsWritableType(type)) ThrowDgnException("element type %u is not written", type);
  // One design model: the model number changes nothing.
  IElement* e;
  if (type == kElementSolid) {
    e = new ISolid(this);
  } else if (type == kElementComplexChain || type == kElementComplexShape || type == kElementBSplineSurface) {
    e = new IEntity(this, type);
  } else {
    e = new IElement(this, type);
  }
  m_elements.emplace_back(e);
  // The flag is copied at creation, so a later SetElementFlag leaves existing elements unchanged.
  e->m_wProperties = m_wElementFlag;
  return e;
}

IEnumRecords IDgnFile::GetRecords(UINT /*model*/) const { return IEnumRecords(m_bRead ? &m_elements : nullptr); }

}  // namespace dgn
