/*
 * Composes the error's text in the constructor, so what() and description() need no services
 * object later.
 */
#include "platform/dwg/OdError.h"

#include "platform/dwg/OdDbSystemServices.h"

OdError::OdError(const OdDbSystemServices& services, OdResult code, const std::string& fileName, int line)
    : m_code(code), m_line(line), m_fileName(fileName) {
  std::string text = qz::OdStringToAnsi(services.formatMessage(static_cast<int>(code)));
  if (line != 0) text += " at line " + std::to_string(line);
  if (!fileName.empty()) text += ": " + fileName;
  m_what = text;
  // Converted back from the ANSI text, so both forms carry the same '?' replacements.
  m_description = qz::OdStringFromAnsi(text);
}
