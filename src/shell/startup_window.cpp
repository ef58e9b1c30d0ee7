#include "shell/startup_window.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <filesystem>
#include <memory>

#include "components/data_files.h"
#include "components/default_state.h"
#include "engine/calculation.h"
#include "engine/engine_state.h"
#include "shell/language.h"
#include "shell/main_window.h"
#include "shell/notice_dialog.h"
#include "ui/ini.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// Language texts read from the current language file.
class FileLanguageTexts : public LanguageTexts {
 public:
  void load(const fs::path& file) {
    reader_ = std::make_unique<IniReader>(file);
    for (int k = 1; k <= 17; ++k) run_remark_texts[static_cast<std::size_t>(k - 1)] = value("fastmsg", "fwarn" + std::to_string(k));
    error_title_suffix = value("fastmsg", "fehlEG");
    out_of_memory_text = value("fastmsg", "outofmem");
    powder_label_text = value("fastmsg", "fpow");
    burnout_values_caption_text = value("fastmsg", "fburn100");
    burn95_values_caption_text = value("fastmsg", "fburn95");
    unnamed_load_text = value("fastmsg", "noname");
    notice_banner_text.clear();
    for (int k = 0; k <= 6; ++k) {
      const std::string part = value("fastmsg", "warning" + std::to_string(k));
      if (part.empty()) continue;
      if (!notice_banner_text.empty()) notice_banner_text += "\r\n";
      notice_banner_text += part;
    }
  }
  std::string value(const std::string& section, const std::string& key) const {
    return reader_ ? reader_->value(section, key) : std::string();
  }
  std::string message(int n) const override { return value("messages", "msg" + std::to_string(n)); }
  std::string output(int n) const override { return value("fileout", "txt" + std::to_string(n)); }

 private:
  std::unique_ptr<IniReader> reader_;
};

fs::path to_path(const QString& text) { return fs::path(text.toStdString()); }

// The folder that holds the settings: the user's documents folder named like
// the program, or the program's own folder; a new user gets the documents
// folder, seeded with the shipped language and data files.
fs::path choose_base_folder(const fs::path& program_folder) {
  const fs::path documents =
      to_path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) / "Dravenhol";
  std::error_code ec;
  if (fs::exists(documents / "dravnfw.set", ec)) return documents;
  if (fs::exists(program_folder / "dravnfw.set", ec)) return program_folder;
  fs::create_directories(documents, ec);
  for (const char* shipped : {"lan", "data"}) {
    if (fs::exists(program_folder / shipped, ec) && !fs::exists(documents / shipped, ec)) {
      fs::copy(program_folder / shipped, documents / shipped, fs::copy_options::recursive, ec);
    }
  }
  return documents;
}

class ProgramRun {
 public:
  explicit ProgramRun(QApplication& app) : app_(app) {}
  int run();

 private:
  void exit_program();
  std::string text(const std::string& section, const std::string& key) const { return texts_.value(section, key); }

  QApplication& app_;
  EngineState engine_;
  DataFiles files_;
  FileLanguageTexts texts_;
  RunServices services_;
  std::unique_ptr<MainWindow> window_;
  std::string library_version_;
};

void ProgramRun::exit_program() {
  WidgetNotifier& n = window_->notifier();
  const std::string question = texts_.message(145) + " " + engine_.program_title + " " + texts_.message(146);
  if (n.message({engine_.program_title, question, MessageIcon::Question, MessageButtons::OkCancel}) !=
      MessageAnswer::Ok) {
    return;
  }
  // The exterior-ballistics program no longer sees a bullet file.
  (void)write_ini_value("transfer", "bfile", "", files_.transfer_file);
  QApplication::exit(0);
}

int ProgramRun::run() {
  const fs::path program_folder = to_path(QCoreApplication::applicationDirPath());
  const fs::path base = choose_base_folder(program_folder);
  files_.base_folder = base.string() + "/";
  files_.settings_file = files_.base_folder + "dravnfw.set";
  files_.transfer_file = files_.base_folder + "dravnfw.xmt";
  files_.bullet_file_stem = files_.base_folder + "data/bullets/dravnfw.";
  files_.cartridge_file_stem = files_.base_folder + "data/calibers/dravnfw.";
  files_.powder_file_stem = files_.base_folder + "data/powders/dravnfw.";
  files_.gun_file_stem = files_.base_folder + "data/weapons/dravnfw.";

  std::string language_file = read_ini_value("startup", "lanfile", files_.settings_file);
  if (language_file.empty()) language_file = files_.base_folder + "lan/dh_english.lan";
  texts_.load(language_file);

  QLibrary companion(QString::fromStdString((program_folder / "libtsrform32.so").string()));
  if (auto version = reinterpret_cast<const char* (*)()>(companion.resolve("GETTF_DLLVER"))) {
    library_version_ = version();
  } else {
    QMessageBox box(QMessageBox::Critical, QString(), QString::fromStdString(texts_.message(15)));
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }

  engine_.program_title = "Dravenhol";
  MainWindowContext context;
  context.engine = &engine_;
  context.texts = &texts_;
  context.window_text = [this](const std::string& section, const std::string& key) { return text(section, key); };
  context.exit_program = [this] { exit_program(); };
  context.services = &services_;
  context.show_notice = [this] {
    NoticeDialog about(NoticeSituation::About, [this](const std::string& s, const std::string& k) { return text(s, k); },
                       engine_.program_title, library_version_, window_.get());
    about.exec();
  };
  window_ = std::make_unique<MainWindow>(context);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    window_->resize(std::min(area.width(), 1180), std::min(area.height(), 820));
  }
  window_->show();

  engine_.startup_phase = true;
  engine_.beep_on = true;
  set_pressure_unit(engine_.units, false);
  set_display_units(engine_.units);

  const bool accepted_before = read_ini_value("startup", "accept", files_.settings_file) == "-1";
  NoticeDialog notice(accepted_before ? NoticeSituation::AcceptedBefore : NoticeSituation::FirstStart,
                      [this](const std::string& s, const std::string& k) { return text(s, k); }, engine_.program_title,
                      library_version_, window_.get());
  notice.exec();
  if (notice.outcome() != NoticeDialog::Outcome::Continue) {
    if (notice.outcome() == NoticeDialog::Outcome::Refused) {
      (void)write_ini_value("startup", "accept", "0", files_.settings_file);
    }
    (void)write_ini_value("transfer", "bfile", "", files_.transfer_file);
    return 0;
  }
  if (!accepted_before) (void)write_ini_value("startup", "accept", "-1", files_.settings_file);

  window_->set_banner(QString::fromStdString(texts_.notice_banner_text).replace("\r\n", " ").simplified(), false);
  set_starting_load(engine_, window_->notifier());
  set_view_mode(engine_.view, kViewPressureVelocityTime, engine_.results_valid);
  window_->show_view_state();
  window_->set_window_layout(1);
  (void)write_ini_value("transfer", "bfile", files_.bullet_file_stem, files_.transfer_file);
  window_->run_command("rech");
  engine_.startup_phase = false;
  return app_.exec();
}

}  // namespace

int run_program(QApplication& app) {
  // One instance per user: a second start says so and ends.
  const QString lock_folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(lock_folder);
  QLockFile lock(lock_folder + "/dravenhol.lock");
  lock.setStaleLockTime(0);
  if (!lock.tryLock(200)) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromUtf8("Dravenhol läuft bereits!\nDravenhol is already running!"),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return 0;
  }
  ProgramRun program(app);
  return program.run();
}

}  // namespace dravenhol
