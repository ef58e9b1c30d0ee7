/*
 * Keeps list and combo boxes as plain data plus the helpers that fill and search them.
 * ComponentList::add keeps a sorted list in case-insensitive order and moves the selection along
 * with inserts and removals. The fill, find and calibre-filter helpers all use a record's table
 * index as item data, so an entry leads back to its record whatever its list position. arrow_lines
 * turns two points into the shaft and head lines of an arrow.
 */
#include "components/list_helpers.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "components/component_file.h"

namespace dravenhol {
namespace {

constexpr double kMmPerInchForLists = 25.4;

// An out-of-range field index or a non-finite reading gives 0, so such records match a value near
// 0.
double field_value(const ComponentRecord& record, int field) {
  if (field < 0 || field >= kComponentFieldCount) return 0.0;
  const double v = read_leading_number(record[static_cast<std::size_t>(field)]);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

int ComponentList::add(std::string item_text, int data) {
  if (!sorted) {
    items.push_back({std::move(item_text), data});
    return size() - 1;
  }
  // upper_bound puts a new entry after entries equal to it ignoring case, so duplicates keep
  // insertion order; adding "b" to ["A","B","c"] lands at position 2.
  auto it = std::upper_bound(items.begin(), items.end(), item_text,
                             [](const std::string& t, const ListItem& item) { return less_ignoring_case(t, item.text); });
  const int position = static_cast<int>(it - items.begin());
  items.insert(it, {std::move(item_text), data});
  // The selection follows its entry when an insert lands at or before it.
  if (selected >= position) ++selected;
  return position;
}

void ComponentList::remove_at(int position) {
  if (position < 0 || position >= size()) return;
  items.erase(items.begin() + position);
  // Removing the selected entry clears the selection; removing an earlier one shifts the index
  // down by one.
  if (selected == position) {
    selected = -1;
  } else if (selected > position) {
    --selected;
  }
}

std::optional<int> ComponentList::selected_data() const {
  if (selected < 0 || selected >= size()) return std::nullopt;
  return items[static_cast<std::size_t>(selected)].data;
}

void fill_list_from_table(ComponentList& list, const ComponentTable& table) {
  list.clear();
  if (!table.allocated || table.records.empty()) return;
  for (int r = 0; r < table.count(); ++r) {
    // Field 0 of a record is its name.
    list.add(trim_blanks(table.records[static_cast<std::size_t>(r)][0]), r);
  }
}

void copy_list_items(const ComponentList& source, ComponentList& target) {
  const std::string kept = target.text;
  target.clear();
  // A sorted target re-sorts the entries; their item data still point at the same records.
  for (const ListItem& item : source.items) target.add(item.text, item.data);
  target.text = kept;
}

int find_list_item_by_value(const ComponentTable& table, double value, double tolerance, int field,
                            ComponentList& list) {
  for (int i = 0; i < list.size(); ++i) {
    const int r = list.items[static_cast<std::size_t>(i)].data;
    if (r < 0 || r >= table.count()) continue;  // an entry that points nowhere reads as no match
    // The first match in list order wins, which for a sorted list need not be the lowest record
    // index.
    if (std::fabs(value - field_value(table.records[static_cast<std::size_t>(r)], field)) <= tolerance) {
      list.text_color = kBlack;
      return i;
    }
  }
  return -1;
}

double caliber_answer_to_inches(std::string_view answer) {
  double d = read_leading_number(answer);
  if (!std::isfinite(d)) d = 0.0;
  // Answers up to 1 are taken as inches unchanged, so 0.308 stays 0.308.
  if (d <= 1.0) return d;
  // Inch calibres are written with three decimals; 7.82 mm is 0.30787 in,
  // which would match no ".308" record at all.
  return std::round(d / kMmPerInchForLists * 1000.0) / 1000.0;
}

CaliberFilterResult filter_list_by_diameter(ComponentList& list, std::string_view answer, int field,
                                            const ComponentTable& table, std::string_view file_stem,
                                            double tolerance) {
  CaliberFilterResult result;
  if (trim_blanks(answer).empty()) return result;
  result.answered = true;
  result.diameter_in = caliber_answer_to_inches(answer);
  const std::string kept = list.text;
  list.clear();
  // Filters the whole table, not the current entries, so an earlier narrowing is undone.
  for (int r = 0; r < table.count(); ++r) {
    const ComponentRecord& record = table.records[static_cast<std::size_t>(r)];
    if (std::fabs(field_value(record, field) - result.diameter_in) <= tolerance) {
      list.add(trim_blanks(record[0]), r);
    }
  }
  if (list.size() > 0) {
    list.text = kept;
    result.label_text = stem_file_name(file_stem) + " = " + format_number(result.diameter_in, "#.000");
    result.narrowed = true;
    return result;
  }
  // No match: the full list returns, with answered true but narrowed false.
  fill_list_from_table(list, table);
  list.text = kept;
  return result;
}

// The head is 144 units long and 36 wide on each side. For (0,0) to (1000,0) the head's base is
// (856,0) and the barbs run from the tip to (856,-36) and (856,36). When the arrow is shorter than
// 144, the base lies behind the start point.
std::vector<LineSegment> arrow_lines(double x1, double y1, double x2, double y2) {
  constexpr double h = 144.0;
  constexpr double w = h / 4.0;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A zero, NaN or infinite length yields no lines.
  if (!(length > 0.0) || !std::isfinite(length)) return {};
  const double bx = x1 + dx * (1.0 - h / length);
  const double by = y1 + dy * (1.0 - h / length);
  return {
      {x1, y1, bx, by},
      {bx, by, x2, y2},
      {x2, y2, bx + w * dy / length, by - w * dx / length},
      {x2, y2, bx - w * dy / length, by + w * dx / length},
  };
}

}  // namespace dravenhol
