// Lists as plain data (the windows bind them to their list and combo boxes),
// filling a list from a component table, searching it, narrowing it to one
// calibre, and the arrow of the pictures. The text helpers are in text_helpers.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"

namespace dravenhol {

struct ComponentTable;

struct ListItem {
  std::string text;
  int data = 0;  // the record index of a component list
};

// A list or combo box: its entries with their item data, the selected entry,
// the edit text of a combo box and its text colour. A sorted list keeps its
// entries in alphabetical order (letter case ignored) as the list control
// does; the item data still points at the record.
struct ComponentList {
  std::vector<ListItem> items;
  int selected = -1;  // list position, -1 = none
  std::string text;
  bool sorted = false;
  Color text_color = kBlack;

  void clear() {
    items.clear();
    selected = -1;
  }
  // Adds an entry (in sorted position for a sorted list) and returns its position.
  int add(std::string item_text, int data);
  void remove_at(int position);
  int size() const { return static_cast<int>(items.size()); }
  // The item data of the selected entry, or nullopt when nothing is selected.
  std::optional<int> selected_data() const;
};

// Empties the list, then one entry per record: the trimmed name with the
// record index as item data. A table that holds no records leaves it empty.
void fill_list_from_table(ComponentList& list, const ComponentTable& table);

// The target gets every entry of the source with its item data; its text stays.
void copy_list_items(const ComponentList& source, ComponentList& target);

// Position of the first entry whose record's `field` reads within `tolerance`
// of `value`, or -1. A find sets the list's text colour to black.
int find_list_item_by_value(const ComponentTable& table, double value, double tolerance, int field,
                            ComponentList& list);

// The diameter asked for by the calibre filter and the collection: above 1 it
// is millimetres, converted to inches with the three decimals of an inch
// calibre (7.82 gives .308).
double caliber_answer_to_inches(std::string_view answer);

struct CaliberFilterResult {
  bool narrowed = false;     // the list holds the records of that calibre
  bool answered = false;     // false: empty answer or cancelled; nothing changed
  double diameter_in = 0.0;
  std::string label_text;    // file name, " = " and the diameter ("#.000") when narrowed
};

// The core of filter_list_by_diameter after the input dialog: refills the
// list with the records whose `field` lies within `tolerance` of the answer;
// with no match the full list comes back. The list keeps its text either way.
CaliberFilterResult filter_list_by_diameter(ComponentList& list, std::string_view answer, int field,
                                            const ComponentTable& table, std::string_view file_stem,
                                            double tolerance);

// The four lines of draw_arrow (shaft, and the head's base line to the tip and
// two barbs) in the picture's units; empty when the points coincide.
struct LineSegment {
  double x1, y1, x2, y2;
};
std::vector<LineSegment> arrow_lines(double x1, double y1, double x2, double y2);

}  // namespace dravenhol
