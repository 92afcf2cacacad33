// A model with its style data centre (no style files read), the way the
// model document wires them, and the message boxes shown meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/style/VrkDataCenter.h"
#include "frame/manager/QzEttManage.h"
#include "platform/win/MessageBox.h"

namespace qztest {

class StyleModelTest : public testing::Test {
 protected:
  StyleModelTest() { model->m_pVrkDataCenter = dc.get(); }
  ~StyleModelTest() override {
    model->m_pVrkDataCenter = nullptr;
    dc.reset();
    model.reset();
  }

  std::vector<std::string> Boxes() const { return boxes.Texts(); }

  qz::MessageBoxScript boxes;
  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
  std::unique_ptr<CVrkDataCenter> dc = std::make_unique<CVrkDataCenter>(model.get(), 0);
};

}  // namespace qztest
