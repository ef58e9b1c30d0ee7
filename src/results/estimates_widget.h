// The results-and-estimates window's face: maximum pressure with its rating,
// the values at the muzzle and the further values on two pages that share one
// place (a click on either brings the other forward), and the remarks.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "widgets/window_keys_widget.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace dravenhol {

struct EstimatesView;

class EstimatesPanel : public QWidget {
  Q_OBJECT
 public:
  using TextSource = std::function<std::string(const std::string& section, const std::string& key)>;
  explicit EstimatesPanel(TextSource texts, QWidget* parent = nullptr);

  void set_texts();
  void show_values(const EstimatesView& view);
  // Stale results: the last run's values stay readable, greyed (none where no
  // run left any), and the remarks box says why they are not current.
  void show_stale(const QString& text, const EstimatesView* last_run);
  bool shows_stale() const { return stale_; }
  // The full-size notice in the remarks box, for a few seconds.
  void show_notice_in_remarks(const QString& notice);
  // The remarks box over the whole window, or back under page 1.
  void enlarge_remarks();
  void restore_remarks();
  bool remarks_enlarged() const;

  // Hooks of the host: the notice to show once after acceptance ("" for none;
  // the host clears its flag), the keys every child window shares, window focus.
  std::function<QString()> take_pending_notice;
  WindowKeyHooks& window_keys();
  std::function<void()> focus_charge_window;
  std::function<void()> focus_results_window;
  std::function<void()> stop_powder_table;
  // Page 1 (values at the muzzle) or page 2 (further values) in front.
  void show_page(int page);
  int page() const { return page_; }
  QSize sizeHint() const override;
  // Pixels per twip at which every text shows whole.
  QSizeF natural_scale() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void write_values(const EstimatesView& view);
  void colour_boxes(const QColor& text, const QColor& pressure_back, const QColor& pressure_text);
  bool own_key(const QKeyEvent& event);
  void show_remarks();
  void activated();
  void place_controls();
  void place_notice();
  bool notice_fits(const QFont& font, const QRect& area) const;
  QLineEdit* box(QWidget* parent, const char* name, int left, int top);
  QLabel* label(QWidget* parent, const char* name, int left, int top, int width, const QString& fixed = {});
  TextSource texts_;
  QFrame* page1_ = nullptr;
  QFrame* page2_ = nullptr;
  QPlainTextEdit* remarks_ = nullptr;
  std::map<std::string, QLineEdit*> boxes_;
  std::map<std::string, QLabel*> labels_;
  int page_ = 1;
  // Place and size of every control in twips (inside a page: relative to it).
  std::map<QWidget*, QRect> design_;
  // The rows a caption may take a second line in, top and bottom in twips,
  // and the caption as the language file gives it.
  struct Room {
    int top = 0;
    int bottom = 0;
    QString text;
  };
  std::map<const QWidget*, Room> rooms_;
  QTimer* remarks_timer_ = nullptr;
  WindowKeys* keys_ = nullptr;
  bool remarks_enlarged_by_mouse_ = false;
  QString remarks_text_;  // the run's remarks and the notice, shown while the box is small
  QColor remarks_fore_color_ = Qt::black;  // the last evaluation's text colour of the remarks
  bool notice_shown_ = false;
  QFont remarks_font_;  // the remarks' own font, given back when the notice ends
  bool stale_ = false;
};

}  // namespace dravenhol
