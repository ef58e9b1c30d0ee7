/*
 * Gives every calculator window the same setup in two steps around the building of its controls.
 * First come the name, modality, frame and font. Then come the language texts, the size and a
 * place centred on the primary screen.
 */
#include "calculators/calculator_dialog_widget.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "widgets/fixed_dialog_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {

void set_up_calculator_dialog(QDialog& dialog, const QString& name, const QFont& font, bool close_box) {
  dialog.setObjectName(name);
  dialog.setModal(true);
  make_fixed_dialog(dialog, close_box);
  dialog.setFont(font);
}

void finish_calculator_dialog(QDialog& dialog, ProgramState& state) {
  // The texts are looked up under the object name that set_up_calculator_dialog gave, so that call
  // must come first.
  show_window_texts(dialog, dialog.objectName().toStdString(), state);
  // Texts from files are shown as they stand, never as rich text.
  for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  keep_caption_whole(dialog);
  // Sizing follows the texts and the caption fix because their lengths decide the size the window
  // needs.
  dialog.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
  }
}

}  // namespace dravenhol
