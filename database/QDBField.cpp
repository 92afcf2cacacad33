/*
 * Moves values between text and a program variable known by an untyped pointer and a type code.
 * Init sets the binding, SetValue parses text into the variable and GetValue formats it back, both
 * choosing the C++ type by the same code. The variable belongs to the caller and must outlive the
 * field.
 */
#include "database/QDBField.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/win/CRuntime.h"
#include "platform/win/WinConst.h"

namespace {

// atoi and atol with 32-bit results that saturate on overflow.
int Atoi32(const char* text) {
  // strtoll saturates at 64 bits and the tests below at 32: "3000000000" gives 2147483647. Text
  // without a leading number gives 0.
  long long value = std::strtoll(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// strtoul base 10 with a 32-bit unsigned long: a magnitude beyond 32 bits
// gives ULONG_MAX, a minus sign negates modulo 2^32.
UINT Strtoul32(const char* text) {
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  // The sign has been passed already, and strtoull would accept another one; this test makes "--5"
  // give 0.
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  errno = 0;
  unsigned long long magnitude = std::strtoull(p, nullptr, 10);
  // Checked before the sign is applied, so an oversized negative number gives 0xFFFFFFFF too.
  if (errno == ERANGE || magnitude > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  UINT value = static_cast<UINT>(magnitude);
  // "-1" becomes 4294967295.
  return negative ? 0u - value : value;
}

template <class T>
T& Var(void* p) {
  // Nothing checks the cast: the type code given to Init must match the real variable, or memory
  // next to it is read or overwritten.
  return *static_cast<T*>(p);
}

}  // namespace

void CQDBField::Init(const CString& szName, void* pData, const USHORT& nType, const UINT& nViewIndex) {
  m_szName = szName;
  m_pData = pData;
  m_nType = nType;
  m_nViewIndex = nViewIndex;
}

void CQDBField::SetValue(const CString& szValue) {
  if (m_pData == nullptr) return;
  const char* text = szValue.GetString();
  try {
    switch (m_nType) {
      case VT_I2:
        // Limited to 32 bits first, then cut to 16: "70000" is stored as 4464.
        Var<short>(m_pData) = static_cast<short>(Atoi32(text));
        break;
      case VT_I4:
        Var<LONG>(m_pData) = Atoi32(text);
        break;
      case VT_R4:
        Var<float>(m_pData) = static_cast<float>(std::strtod(text, nullptr));
        break;
      case VT_R8:
        Var<double>(m_pData) = std::strtod(text, nullptr);
        break;
      case VT_BSTR:
        Var<CString>(m_pData) = szValue;
        break;
      case VT_BOOL:
        // The variable is a single BYTE here, not the two-byte VARIANT_BOOL. A nonzero number
        // gives 1; a word such as "true" parses as 0.
        Var<BYTE>(m_pData) = Atoi32(text) != 0 ? 1 : 0;
        break;
      case VT_I1:
        Var<signed char>(m_pData) = static_cast<signed char>(Atoi32(text));
        break;
      case VT_UI1:
        // The low 8 bits are kept, so "300" is stored as 44.
        Var<BYTE>(m_pData) = static_cast<BYTE>(Strtoul32(text));
        break;
      case VT_UI2:
        Var<WORD>(m_pData) = static_cast<WORD>(Strtoul32(text));
        break;
      case VT_UI4:
      case VT_UINT:
        Var<UINT>(m_pData) = Strtoul32(text);
        break;
      case VT_I8:
        Var<LONGLONG>(m_pData) = _atoi64(text);
        break;
      case VT_UI8:
        Var<ULONGLONG>(m_pData) = static_cast<ULONGLONG>(_atoi64(text));
        break;
      case VT_INT:
        Var<int>(m_pData) = Atoi32(text);
        break;
      default:
        break;
    }
  } catch (...) {
  }
}

CString CQDBField::GetValue() const {
  CString text;
  if (m_pData == nullptr) return text;
  try {
    switch (m_nType) {
      case VT_I2:
        text.Format("%d", Var<short>(m_pData));
        break;
      case VT_I4:
        text.Format("%ld", Var<LONG>(m_pData));
        break;
      case VT_R4:
        // This format writes six decimals, here and for VT_R8: 1.5 becomes "1.500000", and
        // 0.0000001 becomes "0.000000", so a round trip through text can lose digits.
        text.Format("%f", Var<float>(m_pData));
        break;
      case VT_R8:
        text.Format("%lf", Var<double>(m_pData));
        break;
      case VT_BSTR:
        text = Var<CString>(m_pData);
        break;
      case VT_BOOL:
      case VT_UI1:
        text.Format("%u", Var<BYTE>(m_pData));
        break;
      case VT_I1:
        text.Format("%d", Var<signed char>(m_pData));
        break;
      case VT_UI2:
        text.Format("%u", Var<WORD>(m_pData));
        break;
      case VT_UI4:
      case VT_UINT:
        text.Format("%u", Var<UINT>(m_pData));
        break;
      case VT_I8:
        text.Format("%I64d", Var<LONGLONG>(m_pData));
        break;
      case VT_UI8:
        text.Format("%I64u", Var<ULONGLONG>(m_pData));
        break;
      case VT_INT:
        text.Format("%d", Var<int>(m_pData));
        break;
      default:
        break;
    }
  } catch (...) {
    // Drops what a failed format may have left, so the caller gets an empty text.
    text.Empty();
  }
  return text;
}
