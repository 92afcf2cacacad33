// CQzDwgServices: the services object every DWG operation starts the kit
// with, on its stack, for that operation only: file streams, file tests,
// the code page, the TrueType font look-up, message texts and the progress
// meter.
//
// The meter prints to the process's standard output: UTF-8 when that is a
// terminal, code page 949 bytes otherwise; a host without one loses the
// lines. The user's progress display is the operations' own.
#pragma once

#include "platform/dwg/OdDbHostAppProgressMeter.h"
#include "platform/dwg/OdDbHostAppServices.h"
#include "platform/dwg/OdDbSystemServices.h"
#include "platform/win/WinTypes.h"

class CQzDwgServices : public OdDbSystemServices, public OdDbHostAppServices, public OdDbHostAppProgressMeter {
 public:
  // The kit's code page identifier from the system's ANSI code page (GetACP).
  CQzDwgServices();
  // The same for a given system code page.
  explicit CQzDwgServices(UINT ansiCodePage);
  ~CQzDwgServices() override;

  // Streams as platform/dwg and frame/exchange/drawing/DwgFileStreams.h say.
  OdStreamBufPtr createFile(const char* path, unsigned access, Share share, Creation creation) override;
  bool accessFile(const char* path, unsigned access) override;
  std::int64_t getFileCTime(const char* path) override;
  std::int64_t getFileMTime(const char* path) override;
  std::int64_t getFileSize(const char* path) override;
  // Our text for codes below 500, "Unknown message (code: %d)" for the others.
  OdString formatMessage(int code) const override;
  int systemCodePage() const override { return m_codePage; }

  // As frame/exchange/drawing/TrueTypeFontLookup.h says.
  OdString findTrueTypeFontFile(const OdString& faceName, bool bold, bool italic, int charset) override;
  OdDbHostAppProgressMeter* progressMeter() override { return this; }

  void start(const OdString& text) override;
  void stop() override;
  // Prints a progress line when the percentage has grown by more than 0.7
  // since the last line printed.
  void meterProgress() override;
  void setLimit(int limit) override;

  // The text before every line of the meter (empty at first).
  void SetMeterPrefix(const OdString& prefix) { m_meterPrefix = prefix; }
  // Output on by default; disabled, the meter still counts and prints nothing.
  void DisableMeterOutput(bool disabled) { m_meterDisabled = disabled; }

 private:
  void Print(const OdString& text) const;

  int m_codePage;
  OdString m_meterPrefix;
  int m_meterLimit = 0;
  int m_meterCount = 0;
  int m_meterLastPrinted = 0;
  bool m_meterDisabled = false;
};
