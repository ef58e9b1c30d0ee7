// GUI tests run offscreen with a temporary HOME; a watchdog fails the test
// when a modal dialog opens that the test did not expect, and closes it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace dravenhol::test {

// Creates the one QApplication of the test program.
QApplication& gui_application();

class GuiFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Modal dialogs the test expects: their object names (or window titles).
  void expect_modal(const QString& name) { expected_modal_ = name; }
  // Saves a picture of the widget when DRAVENHOL_SCREENSHOT_DIR is set.
  static void screenshot(QWidget& widget, const std::string& name);

  QString expected_modal_;
  QStringList unexpected_modals_;

 private:
  QTimer* watchdog_ = nullptr;
};

}  // namespace dravenhol::test
