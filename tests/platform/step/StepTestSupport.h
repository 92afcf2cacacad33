// The STEP layer's test fixture: a folder of its own, the CIS/2 schema and
// the ISO 10303-21 extensions registered, every message box recorded, the
// layer released afterwards. And a comparison of two designs instance by
// instance, references by their place in the design's order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/step/Cis2Schema.h"
#include "platform/step/Instance.h"
#include "platform/step/Library.h"
#include "platform/step/RoseDesign.h"
#include "platform/step/Schema.h"
#include "platform/win/MessageBox.h"
#include "tests/platform/step/ClearTextChecker.h"
#include "tests/platform/step/OcctCheck.h"
#include "tests/platform/step/StepSamples.h"
#include "tests/support/TempFolderFixture.h"

namespace qztest {

class StepFixture : public TempFolderFixture {
 protected:
  StepFixture() : TempFolderFixture("qzstep") {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    RegisterStepSetUp();
  }
  void TearDown() override {
    step::Release();
    TempFolderFixture::TearDown();
  }

  // The text written as a file of the folder and read.
  RoseDesign* ReadText(const std::string& text, const char* name = "in.stp") {
    WriteAll(OsPath(name), text);
    return RoseDesign::Read(Path(name));
  }
  // The design saved; the text written, which passes the strict syntax
  // check and Open CASCADE's reader.
  std::string SaveText(RoseDesign& design) {
    EXPECT_TRUE(design.Save()) << Boxes();
    const std::string text = ReadAll(qz::ToOsPath(design.GetPath()));
    const ClearTextCheck check = CheckClearText(text);
    EXPECT_TRUE(check.problems.empty()) << check.problems.front() << "\n" << text;
    m_occt = ExpectOpenCascadeReads(design);
    return text;
  }
  std::string Boxes() const {
    std::string all;
    for (const std::string& t : m_boxes.Texts()) all += t + "\n";
    return all;
  }

  qz::MessageBoxScript m_boxes;
  OcctCounts m_occt;  // of the last SaveText
};

// The text without the FILE_NAME time stamp.
inline std::string WithoutTimeStamp(std::string text) {
  const size_t name = text.find("FILE_NAME(");
  const size_t first = text.find("','", name);
  const size_t end = text.find('\'', first + 3);
  if (name != std::string::npos && first != std::string::npos && end != std::string::npos) {
    text.erase(first + 3, end - first - 3);
  }
  return text;
}

// Values equal, references naming instances at the same place.
inline bool SameValue(const step::Value& a, const step::Value& b) {
  if (a.GetKind() != b.GetKind()) return false;
  switch (a.GetKind()) {
    case step::Value::kReference: return a.GetInstance()->ordinal == b.GetInstance()->ordinal;
    case step::Value::kList: {
      const auto& x = a.GetList();
      const auto& y = b.GetList();
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i) {
        if (!SameValue(x[i], y[i])) return false;
      }
      return true;
    }
    case step::Value::kTyped: return a.GetText() == b.GetText() && SameValue(a.GetInner(), b.GetInner());
    default: return a == b;
  }
}

inline void ExpectSameDesign(const RoseDesign& a, const RoseDesign& b) {
  ASSERT_EQ(a.GetCount(), b.GetCount());
  for (size_t i = 0; i < a.GetCount(); ++i) {
    const step::Object* x = a.GetAt(i);
    const step::Object* y = b.GetAt(i);
    SCOPED_TRACE("instance " + std::to_string(i));
    EXPECT_EQ(x->GetTypeNames(), y->GetTypeNames());
    EXPECT_EQ(x->IsGeneric(), y->IsGeneric());
    ASSERT_EQ(x->GetAttributeCount(), y->GetAttributeCount());
    for (int s = 0; s < x->GetAttributeCount(); ++s) {
      EXPECT_TRUE(SameValue(x->GetValue(s), y->GetValue(s))) << x->GetAttribute(s).GetName();
    }
    ASSERT_EQ(x->GetRawPartCount(), y->GetRawPartCount());
    for (int k = 0; k < x->GetRawPartCount(); ++k) {
      EXPECT_EQ(x->GetRawPart(k).name, y->GetRawPart(k).name);
      EXPECT_TRUE(SameValue(step::Value::List(x->GetRawPart(k).parameters),
                            step::Value::List(y->GetRawPart(k).parameters)));
    }
  }
}

}  // namespace qztest
