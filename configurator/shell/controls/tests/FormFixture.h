#pragma once
// A window test on one new form of type T (the window under test).
#include <memory>

#include "platform/qt/testing/WindowFixture.h"

namespace shell::testing {

template <class T>
class FormFixture : public platform::qt::harness::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    form = std::make_unique<T>();
    window = form.get();
  }
  void TearDown() override {
    form.reset();
    window = nullptr;
    WindowFixture::TearDown();
  }
  std::unique_ptr<T> form;
};

}  // namespace shell::testing
