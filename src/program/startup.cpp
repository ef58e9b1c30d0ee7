/*
 * Reads the cartridge, bullet and powder files in that order, each from its data-file stem plus
 * the kind's extension, through one shared context that reports failures. A kind whose stem is
 * empty is skipped, and only a file that reads gives its list a label.
 */
#include "program/startup.h"

#include <filesystem>

#include "components/record_lists.h"
#include "program/program_state.h"

namespace dravenhol {

void read_startup_component_files(ProgramState& state, Notifier& notifier) {
  ComponentFileContext context{state.engine, state.tables, state.files, notifier, state.texts};
  const struct {
    ComponentKind kind;
    const char* extension;
    const char* tag;
  } kinds[] = {{ComponentKind::cartridge, "vol", "[patronen]"},
               {ComponentKind::bullet, "bul", "[bullet]"},
               {ComponentKind::powder, "pro", "[pulver]"}};
  // The powder file's burning-rate range bounds the powder-table set-up's bars.
  ComponentReadOptions options;
  options.powder_range = &state.engine.powder_table;
  for (const auto& k : kinds) {
    const std::string& stem = stem_of(state.files, k.kind);
    if (stem.empty()) continue;
    // The extension is appended to the stem's text, so a stem "c:/x/rifle." gives "c:/x/rifle.vol"
    // and the label "rifle".
    const std::filesystem::path path = stem + k.extension;
    if (read_component_file(path, k.tag, table_of(state.tables, k.kind), list_of(state.tables, k.kind), 1999,
                            context.report_env(), options)) {
      // The label shows the file's name without its final ".".
      std::string name = std::filesystem::path(stem).filename().string();
      if (!name.empty() && name.back() == '.') name.pop_back();
      set_file_label(context, k.kind, name);
    }
  }
}

}  // namespace dravenhol
