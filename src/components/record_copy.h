// A chosen powder, bullet or cartridge record copied into the current load,
// with the boxes of the cartridge and charge windows
// rewritten through the notifier while filling_controls is set.
#pragma once

#include <string_view>

#include "base/notifier.h"

namespace dravenhol {

struct EngineState;
struct ComponentTables;
struct ComponentList;
struct DataFiles;
struct LoadFileExtras;
class LanguageTexts;

// The main window's caption is written as the text of this control.
inline constexpr std::string_view kWindowCaptionControl = "Caption";

// What a copy reads and writes besides the record.
struct RecordCopyContext {
  EngineState& state;
  ComponentTables& tables;
  DataFiles& files;         // base folder (pictures) and the load file stem
  LoadFileExtras& extras;   // the case outline and bore profile of the load
  Notifier& notifier;
  const LanguageTexts& texts;
};

// the powder of the selected entry of `list` (the charge window's
// or the quick-start window's powder box) into the load and the charge
// window. The powder temperature goes back to 21 °C even when nothing is
// selected.
void copy_powder_record_to_load(RecordCopyContext& context, const ComponentList& list);

// the bullet of the selected entry of `list` into the load, its
// coefficient table and start pressure, and the cartridge window's boxes.
void copy_bullet_record_to_load(RecordCopyContext& context, ComponentList& list);

enum class BulletSelection {
  kept,          // the current bullet fits; nothing changed
  shown,         // the current bullet fits and the list is to drop down at `found`
  selected,      // a fitting bullet was selected and copied into the load
  none_fits,     // nothing fits; message 193 is in the box (when reported)
};

struct BulletSelectionResult {
  BulletSelection action = BulletSelection::kept;
  int found = -1;         // list position of the first fitting bullet, -1 when none
  bool reported = false;  // message 193 took the bullet's place in the box
};

// select_bullet_for_caliber on a bullet box (`form` says which
// window's `Bnam` it is). The fit is judged on the text that box shows, which
// also becomes the list's text. Selecting an entry copies it as the box's
// click does.
BulletSelectionResult select_bullet_for_caliber(RecordCopyContext& context, Window form, ComponentList& bullet_list,
                                                bool report_when_none);

// A bullet that select_bullet_for_caliber replaced in the form's box, or
// took away for message 193, comes before the user: the form comes forward
// with the focus in that box. A bullet that stayed moves nothing.
void show_changed_bullet(Notifier& notifier, Window form, const BulletSelectionResult& result);

// the cartridge of the selected entry of `list` into the load,
// with its defaults, a fitting bullet and the load detached from its file.
void copy_cartridge_record_to_load(RecordCopyContext& context, ComponentList& list);

// The cartridge part of the load in the cartridge window's boxes (case,
// calibre, bore area, capacity, overall length, Sebert factor, name into
// `list` and its box, method, permitted pressure), black, while the caller
// holds filling_controls; a permitted pressure above 0 also sets the powder
// table's target. The bore area counts as given, not estimated.
void show_cartridge_boxes(RecordCopyContext& context, ComponentList& list);

}  // namespace dravenhol
