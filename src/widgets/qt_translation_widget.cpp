/*
 * Replaces the Qt translator installed on the application with one for the given locale, finding
 * the earlier translator by its object name.
 */
#include "widgets/qt_translation_widget.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "widgets/notifier_widget.h"

namespace dravenhol {

bool use_qt_translation(std::string_view locale) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  // The application owns the one translation of the run; a language switch replaces it.
  static constexpr char kName[] = "qt_translation";
  if (auto* before = app->findChild<QTranslator*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(before);
    delete before;
  }
  // The old translator is already gone here, so an empty locale leaves Qt's untranslated texts.
  if (locale.empty()) return false;
  auto* translator = new QTranslator(app);
  translator->setObjectName(QLatin1String(kName));
  // Loads, for example, "qtbase_de" from Qt's translations folder; on failure the translator is
  // deleted without being installed.
  if (!translator->load(QStringLiteral("qtbase_") + qs(locale), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace dravenhol
