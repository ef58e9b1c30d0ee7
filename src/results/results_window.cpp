#include "results/results_window.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStackedLayout>

#include "engine/engine_state.h"
#include "engine/export_table.h"
#include "components/load_title.h"
#include "results/course_table.h"
#include "results/diagram_layout.h"
#include "results/diagram_widget.h"
#include "shell/program_state.h"
#include "shell/window_texts.h"

namespace dravenhol {

ResultsWindow::ResultsWindow(ProgramState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName("Form7");
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  diagram_ = new DiagramWidget(this);
  diagram_->installEventFilter(this);
  table_ = new QPlainTextEdit(this);
  table_->setObjectName("Text1");
  table_->setReadOnly(true);
  table_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setBold(true);
  table_->setFont(fixed);
  table_->viewport()->installEventFilter(this);
  stack_->addWidget(diagram_);
  stack_->addWidget(table_);
}

void ResultsWindow::refresh() {
  const EngineState& engine = state_.engine;
  const int view = engine.view.view_mode;
  const QString hint = QString::fromStdString(no_results_hint(state_.texts, "\n"));
  if (view >= kViewPressureTravel && view <= kViewPressureVelocityTime) {
    stack_->setCurrentWidget(diagram_);
    if (!engine.results_valid) {
      diagram_->show_hint(hint);
      return;
    }
    DiagramExtras extras;
    extras.legend_texts[0] =
        build_load_title_line(engine.load, engine.units.table_imperial_units, state_.texts.title_oal_text).legend;
    extras.comparison = &engine.comparison;
    diagram_->set_model(build_diagram_model(engine, view, state_.texts, extras));
    return;
  }
  stack_->setCurrentWidget(table_);
  if (!engine.results_valid || view != kViewShotTable) {
    table_->setPlainText(hint);
    return;
  }
  const WindowTexts form3 = read_window_texts("Form3", state_.texts, engine.program_title);
  const CartridgeWindowReadout readout =
      cartridge_window_readout(engine.load, engine.constants, form3.of("Label23"));
  ExportTable export_table;
  const QChar point = QLocale().decimalPoint().isEmpty() ? QChar('.') : QLocale().decimalPoint().at(0);
  const BoreCourseView table = build_bore_course_text(engine, readout, state_.texts, export_table,
                                                      static_cast<char>(point.toLatin1()), false);
  table_->setPlainText(QString::fromStdString(table.text));
}

void ResultsWindow::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier &&
      !state_.engine.results_valid && calculate) {
    calculate();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  // A click on the hint starts the calculation.
  if (event->type() == QEvent::MouseButtonPress && !state_.engine.results_valid && calculate &&
      (watched == diagram_ || watched == table_->viewport())) {
    calculate();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace dravenhol
