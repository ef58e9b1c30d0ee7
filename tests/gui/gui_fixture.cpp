/*
 * Sets up the one QApplication the GUI tests share, on an offscreen screen of desktop size, with
 * HOME and the XDG folders in a temporary folder. Each test also gets a watchdog timer that
 * closes, and records, every modal dialog the test did not name through expect_modal, and the test
 * fails for them at tear-down. A helper clicks a widget's centre by sending events directly, and
 * screenshots are saved only when an environment variable names a folder.
 */
#include "gui_fixture.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace dravenhol::test {

// The offscreen platform reads this JSON when it is given as its configfile option. A file that
// cannot be opened is silently left unwritten.
void write_screen_configuration(const QString& path, int width, int height) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  file.write(QStringLiteral("{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                            "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                 .arg(width)
                 .arg(height)
                 .toUtf8());
}

// The statics keep argc, argv and the temporary home alive for the whole run, because QApplication
// needs argc and argv valid for as long as it exists.
QApplication& gui_application() {
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QTemporaryDir> home;
  // Never destroyed: a QApplication torn down among the static destructors
  // at exit takes the process with it.
  static QApplication* app = nullptr;
  if (!app) {
    home = std::make_unique<QTemporaryDir>();
    // A desktop's screen: the offscreen platform's own 800 x 800 cannot hold
    // the child windows at the screen font, and they would be made smaller.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Only an unset platform or plain "offscreen" gets the desktop screen; a platform given with
    // options, or another platform, is left as it is.
    if (!platform || std::string_view(platform) == "offscreen") {
      const QString screen = home->path() + "/screen.json";
      write_screen_configuration(screen, 1920, 1080);
      // The environment has to be set before the QApplication is built, because the platform and
      // the home folders are read when it starts.
      setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).toLocal8Bit().constData(), 1);
    }
    setenv("HOME", home->path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home->path() + "/.config").toLocal8Bit().constData(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home->path() + "/Documents").toLocal8Bit().constData(), 1);
    app = new QApplication(argc, argv);
  }
  return *app;
}

// The event goes straight to the widget through sendEvent, so it is handled before click returns.
// The release carries NoButton as the buttons still held after it.
void click(QWidget* target) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  const QPointF global = target->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Clears the lists each test leaves behind. The timer fires inside the event loops of dialogs
// started with exec too, so a stray modal is closed instead of hanging the test.
void GuiFixture::SetUp() {
  gui_application();
  unexpected_modals_.clear();
  expected_modals_.clear();
  watchdog_ = new QTimer;
  watchdog_->setInterval(50);
  QObject::connect(watchdog_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // A modal counts as expected by its object name or by its window title.
    if (expected_modals_.contains(modal->objectName()) || expected_modals_.contains(modal->windowTitle())) return;
    QString what = modal->objectName() + " / " + modal->windowTitle();
    // A message box also records its text, so the failure says what it asked.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) what += ": " + box->text();
    unexpected_modals_ << what;
    modal->close();
  });
  watchdog_->start();
}

void GuiFixture::TearDown() {
  // Deleting the timer before the check means no modal can be closed and added after the list is
  // read.
  delete watchdog_;
  watchdog_ = nullptr;
  EXPECT_TRUE(unexpected_modals_.isEmpty()) << unexpected_modals_.join(", ").toStdString();
}

void GuiFixture::screenshot(QWidget& widget, const std::string& name) {
  const char* dir = std::getenv("DRAVENHOL_SCREENSHOT_DIR");
  // Without the variable nothing is written, and no folder is made.
  if (!dir) return;
  QDir().mkpath(dir);
  widget.grab().save(QString(dir) + "/" + QString::fromStdString(name) + ".png");
}

}  // namespace dravenhol::test
