#include "gui_fixture.h"

#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace dravenhol::test {

QApplication& gui_application() {
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QTemporaryDir> home;
  // Never destroyed: a QApplication torn down among the static destructors
  // at exit takes the process with it.
  static QApplication* app = nullptr;
  if (!app) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    home = std::make_unique<QTemporaryDir>();
    setenv("HOME", home->path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home->path() + "/.config").toLocal8Bit().constData(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home->path() + "/Documents").toLocal8Bit().constData(), 1);
    app = new QApplication(argc, argv);
  }
  return *app;
}

void click(QWidget* target) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  const QPointF global = target->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

void GuiFixture::SetUp() {
  gui_application();
  unexpected_modals_.clear();
  expected_modals_.clear();
  watchdog_ = new QTimer;
  watchdog_->setInterval(50);
  QObject::connect(watchdog_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (expected_modals_.contains(modal->objectName()) || expected_modals_.contains(modal->windowTitle())) return;
    QString what = modal->objectName() + " / " + modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) what += ": " + box->text();
    unexpected_modals_ << what;
    modal->close();
  });
  watchdog_->start();
}

void GuiFixture::TearDown() {
  delete watchdog_;
  watchdog_ = nullptr;
  EXPECT_TRUE(unexpected_modals_.isEmpty()) << unexpected_modals_.join(", ").toStdString();
}

void GuiFixture::screenshot(QWidget& widget, const std::string& name) {
  const char* dir = std::getenv("DRAVENHOL_SCREENSHOT_DIR");
  if (!dir) return;
  QDir().mkpath(dir);
  widget.grab().save(QString(dir) + "/" + QString::fromStdString(name) + ".png");
}

}  // namespace dravenhol::test
