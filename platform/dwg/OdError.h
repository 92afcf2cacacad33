// The DWG kit's error: a result code of our own, and the text the services
// object gives for it.
//
// Every failure of the kit and of the streams it reads and writes through
// leaves as an OdError; the DWG operations let it reach the host.
#pragma once

#include <exception>
#include <string>

#include "platform/dwg/OdString.h"

class OdDbSystemServices;

// The codes below 500 are the kit's own, with a text each (the services
// object's formatMessage); the file codes (not found, access, end of file)
// are the kit's file error.
enum class OdResult : int {
  Ok = 0,
  FileNotFound = 1,
  FileAccess = 2,  // a file that cannot be opened as asked, a failed write, a seek outside the file
  EndOfFile = 3,   // a read past the end
  DamagedDxf = 4,  // with the line it was found at
  UnsupportedFormat = 5,
  InvalidInput = 6,
};

class OdError : public std::exception {
 public:
  // The text is the services object's message for the code, then the line
  // (when not 0) and the file's name (when given, in the system form).
  OdError(const OdDbSystemServices& services, OdResult code, const std::string& fileName = std::string(),
          int line = 0);

  OdResult code() const { return m_code; }
  int line() const { return m_line; }
  const std::string& fileName() const { return m_fileName; }
  const OdString& description() const { return m_description; }
  const char* what() const noexcept override { return m_what.c_str(); }  // the text in code page 949

 private:
  OdResult m_code;
  int m_line;
  std::string m_fileName;
  OdString m_description;
  std::string m_what;
};
