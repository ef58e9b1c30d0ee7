// GUI tests run offscreen with a temporary HOME; a watchdog fails the test
// when a modal dialog opens that the test did not expect, and closes it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace dravenhol::test {

// Creates the one QApplication of the test program, on an offscreen screen
// of 1920 x 1080 pixels unless the platform was given with its options.
QApplication& gui_application();

// The offscreen platform's configuration file for one screen of this size.
void write_screen_configuration(const QString& path, int width, int height);

// A left click in the middle of the widget: press and release.
void click(QWidget* target);

class GuiFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A modal dialog the test expects: its object name (or window title).
  void expect_modal(const QString& name) { expected_modals_ << name; }
  // Saves a picture of the widget when DRAVENHOL_SCREENSHOT_DIR is set.
  static void screenshot(QWidget& widget, const std::string& name);

  QStringList expected_modals_;
  QStringList unexpected_modals_;

 private:
  QTimer* watchdog_ = nullptr;
};

}  // namespace dravenhol::test
