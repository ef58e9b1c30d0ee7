// The results-and-estimates window's face: maximum pressure with its rating,
// the values at the muzzle and the further values on two pages that share one
// place (a click on either brings the other forward), and the remarks.
#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dravenhol {

struct EstimatesView;

class EstimatesPanel : public QWidget {
  Q_OBJECT
 public:
  using TextSource = std::function<std::string(const std::string& section, const std::string& key)>;
  explicit EstimatesPanel(TextSource texts, QWidget* parent = nullptr);

  void set_texts();
  void show_values(const EstimatesView& view);
  // Page 1 (values at the muzzle) or page 2 (further values) in front.
  void show_page(int page);
  int page() const { return page_; }
  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* box(QWidget* parent, const char* name, int left, int top);
  QLabel* label(QWidget* parent, const char* name, int left, int top, int width, const QString& fixed = {});
  TextSource texts_;
  QFrame* page1_ = nullptr;
  QFrame* page2_ = nullptr;
  QPlainTextEdit* remarks_ = nullptr;
  std::map<std::string, QLineEdit*> boxes_;
  std::map<std::string, QLabel*> labels_;
  int page_ = 1;
  std::map<QWidget*, QRect> design_geometry_;
};

}  // namespace dravenhol
