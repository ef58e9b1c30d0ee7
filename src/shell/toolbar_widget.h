// The main window's toolbar: 22 image buttons drawn raised, pressed or
// disabled by the program, in seven groups; buttons 7 to 14 show the view and
// button 19 toggles the one-calibre cartridge list.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

namespace dravenhol {

// Tooltip keys of the buttons, also their object names' suffixes.
inline constexpr std::array<const char*, 22> kToolButtonTags = {
    "bt_sav", "bt_lod", "bt_pow",  "bt_cas",  "bt_bul",   "bt_cassr", "bt_bulsr", "bt_tab",
    "bt_pt",  "bt_vt",  "bt_pvt",  "bt_px",   "bt_vx",    "bt_pvx",   "bt_ltab",  "bt_ptab",
    "bt_cnv", "bt_recoil", "bt_black", "bt_casall", "bt_tsrform", "bt_gun"};

// The menu command each button runs on release.
inline constexpr std::array<const char*, 22> kToolButtonCommands = {
    "lab_lod", "lab_sav", "pow_dat", "case_dat", "bull_dat", "case_collect", "bul_collect", "nodia",
    "Zeit_press", "zeit_vel", "Zeit_press_vel", "weg_press", "weg_vel", "weg_press_vel", "ld_tab", "powd_set",
    "conver", "backlash", "bpcharge", "case_select", "lab_tfm", "gun_dat"};

enum class ButtonLook { Raised, Pressed, Disabled };

class ToolButtonBox : public QWidget {
  Q_OBJECT
 public:
  ToolButtonBox(int index, QWidget* parent);
  int index() const { return index_; }
  ButtonLook look() const { return look_; }
  void set_look(ButtonLook look);
  // Button 19 shows one of two pictures: cartridges of several sizes or of one.
  void set_alternate_picture(bool alternate);
  QSize sizeHint() const override;

 signals:
  void pressed_left(int index);
  void released_left(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int index_;
  ButtonLook look_ = ButtonLook::Raised;
  bool alternate_ = false;
};

class ToolbarWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ToolbarWidget(QWidget* parent);
  ToolButtonBox* button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  // Lays the buttons out in rows for the current width and draws them raised.
  void layout_buttons();
  // The pressed button of the view group: 7..14, or -1 for none.
  void show_view_button(int pressed);
  QSize sizeHint() const override;

  std::function<void(const char* command)> run_command;

 private:
  void on_press(int index);
  void on_release(int index);
  std::array<ToolButtonBox*, 22> buttons_{};
  int rows_ = 1;
};

// Draws the picture of button i (16 x 16 logical pixels).
void paint_tool_icon(QPainter& painter, int index, bool alternate);

}  // namespace dravenhol
