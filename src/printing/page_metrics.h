// What a print-out keeps between and during print commands, and the page
// rectangle every printed page is laid out in (twips, origin at the top-left
// corner of the printable area).
#pragma once

#include <array>
#include <functional>
#include <string>

namespace dravenhol {

class LanguageTexts;
class Notifier;
class PrinterCanvas;
struct EngineState;

struct PageRect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float width = 0.0f;   // right - left, at least 0.1
  float height = 0.0f;  // bottom - top, at least 0.1
};

// What the device reports of its page, twips unless said otherwise; a value it
// cannot report is 0.
struct DeviceMeasures {
  int dpi_x = 0;
  double offset_x = 0.0;         // unprintable strip on the left
  double offset_y = 0.0;         // unprintable strip at the top
  double printable_width = 0.0;  // W
  double printable_height = 0.0; // H
  double paper_width = 0.0;      // P
  double paper_height = 0.0;     // Q
};

struct PageMargins {
  float left_cm = 2.0f;
  float top_cm = 1.5f;
  float right_cm = 1.5f;
  float bottom_cm = 1.5f;
};

// The printable rectangle inside the margins, kept at least 0.1 cm from the
// printable area's left, top and right edges and 0.45 cm from its bottom.
PageRect compute_page_metrics(const DeviceMeasures& device, const PageMargins& margins);

// The seven printer properties the user chose in the last printer dialog,
// written back after every print-out; 0 = never chosen (left as it is).
struct SavedPrinterSettings {
  int copies = 0;
  int duplex = 0;
  int orientation = 0;
  int paper_size = 0;
  int print_quality = 0;
  int color_mode = 0;
  int paper_bin = 0;
};

// Program-wide print state.
struct PrintState {
  PageRect page;
  int printer_dpi_x = 0;
  float page_font_size = 8.0f;
  int print_page_number = 0;
  std::string print_title;
  SavedPrinterSettings saved_printer;
  // Set by the data page: its body font size and where it ended (twips).
  float heading_font_size = 8.0f;
  float data_page_end_y = 0.0f;
  // Where the printed diagram starts horizontally; only the travel-and-time
  // print-out moves it for its right-hand diagram.
  float diagram_offset_x = 0.0f;
};

// The parts of the program's state that the print-outs and the print
// prompts read and write; the program state hands them over whole.
struct PrintParts {
  EngineState& engine;
  PrintState& print;
  const LanguageTexts& texts;
  std::string& print_comment;        // kept with the load file's extras
  const std::string& load_file_stem;
  const std::string& settings_file;
  const bool& additional_load_data_on;  // primer and lot data printed
};

// What the drawing of a print-out needs besides the canvas.
struct PrintContext {
  PrinterCanvas& canvas;
  PrintParts state;
  Notifier& notifier;
  // Called when a print-out starts a page of its own (the main window's
  // caption shows the page being printed).
  std::function<void(int page)> page_started;
};

}  // namespace dravenhol
