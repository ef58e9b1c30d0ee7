// The calculators of the main window: black powder, recoil, bore friction
// and the unit converter, each shown modally and unloaded when it closes.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "calculators/black_powder_dialog.h"
#include "calculators/bore_friction_dialog.h"
#include "calculators/recoil_dialog.h"
#include "calculators/unit_converter_dialog.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "shell/main_window.h"

namespace dravenhol {

void MainWindow::register_calculator_handlers() {
  ProgramState& p = *context_.program;
  handlers_["conver"] = [this, &p] {
    // Modal, so the handler returns only once the converter is closed.
    UnitConverterDialog dialog(p, notifier_, input_font(), this);
    dialog.exec();
  };
  handlers_["borefriction"] = [this, &p] {
    BoreFrictionDialog dialog(p, notifier_, input_font(), this);
    dialog.exec();
    // The menu check follows whatever state the dialog left bore friction in.
    set_checked("borefriction", p.engine.load.bore_friction_on);
    // A null item leaves the three resolution checks alone; otherwise exactly the named item is
    // checked and the other two cleared.
    if (const char* item = dialog.resolution_item()) {
      for (const char* name : {"schriwn", "schriwh", "schriwg"}) set_checked(name, std::string(name) == item);
    }
  };
  handlers_["backlash"] = [this, &p] {
    // Recoil needs a finished calculation: without valid results the command only beeps, when
    // beeping is on.
    if (!p.engine.results_valid) {
      if (p.engine.beep_on) notifier_.beep();
      return;
    }
    uncheck_reference_curve();
    set_enabled("graf_open", true);
    RecoilDialog dialog(p, input_font(), this);
    dialog.exit_program = [this] { exit_program(); };
    // The dialog can hand focus back to the cartridge window's button named "Patdef", making that
    // window active first.
    dialog.focus_cartridge_ok = [this] {
      if (QMdiSubWindow* sub = child(Window::Cartridge)) mdi_->setActiveSubWindow(sub);
      if (auto* ok = cartridge_window_ ? cartridge_window_->findChild<QWidget*>(QStringLiteral("Patdef")) : nullptr) {
        ok->setFocus(Qt::OtherFocusReason);
      }
    };
    dialog.exec();
  };
  handlers_["bpcharge"] = [this, &p] {
    // The calculator starts from the load as its boxes show it.
    LoadBoxTexts load;
    // A missing window or box leaves its key out of the load texts rather than storing an empty
    // text.
    const auto take = [&load](QWidget* window, std::initializer_list<const char*> names) {
      for (const char* name : names) {
        if (auto* box = window ? window->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr) {
          load[name] = box->text().toStdString();
        }
      }
    };
    take(cartridge_window_, {"buldinch", "buldinmm", "Llenm", "Llenz", "Bwgn", "Bwgm"});
    take(charge_window_, {"MPgn", "MPgm"});
    BlackPowderDialog dialog(p, notifier_, load, input_font(), this);
    dialog.choose_file = [this, &p](ComponentTable& table, ComponentList& list) {
      FileDialogContext files = file_dialog_context();
      return choose_black_powder_file(files, p.settings.black_powder_file_stem, p.files, table, list,
                                      {notifier_, p.texts, p.engine.program_title, p.engine.beep_on});
    };
    // Without a black-powder file the window is not shown.
    if (!dialog.load_powders()) return;
    // Runs only after the powders were loaded.
    dialog.exec();
  };
}

}  // namespace dravenhol
