/*
 * Describes the main window's menus as a static tree of MenuItem values and flattens that tree
 * into a list of names. Small builders fill the item fields for plain, check, fixed-caption,
 * separator and sub-menu entries. main_menu_tree builds the tree on its first call and hands out
 * the same object afterwards. main_menu_item_names walks that object depth first.
 */
#include "program/menu_tree.h"

namespace dravenhol {
namespace {

// A plain command: not checkable, not a separator, with no fixed caption and no children; the
// shortcut is empty unless one is given.
MenuItem item(std::string_view name, std::string_view shortcut = {}) { return MenuItem{name, shortcut, false, false, {}, {}}; }
// The same as item, but with a check mark.
MenuItem check(std::string_view name, std::string_view shortcut = {}) { return MenuItem{name, shortcut, true, false, {}, {}}; }
// A leaf with a caption that stays the same in every language; checkable decides the check mark,
// and it never takes a shortcut.
MenuItem fixed(std::string_view name, std::string_view caption, bool checkable) {
  return MenuItem{name, {}, checkable, false, caption, {}};
}
// Separators still carry a name, so each one is distinct in the tree, but collect leaves them out.
MenuItem sep(std::string_view name) { return MenuItem{name, {}, false, true, {}, {}}; }
// A sub-menu entry: the children are moved in, and the entry has no shortcut or caption of its
// own.
MenuItem menu(std::string_view name, std::vector<MenuItem> children) {
  return MenuItem{name, {}, false, false, {}, std::move(children)};
}

// Pre-order walk: each entry's name goes in before its children's names, so a sub-menu is listed
// ahead of its items; a separator is skipped together with anything under it.
void collect(const std::vector<MenuItem>& items, std::vector<std::string_view>& out) {
  for (const MenuItem& m : items) {
    if (m.separator) continue;
    out.push_back(m.name);
    collect(m.children, out);
  }
}

}  // namespace

const std::vector<MenuItem>& main_menu_tree() {
  // A function-local static is built once, on the first call, and the returned reference stays
  // valid for the whole run. Every name is a string_view over a string literal with static
  // storage, so the views never dangle. The Info entry is written out as a full MenuItem because
  // none of the builders takes both a fixed caption and children.
  static const std::vector<MenuItem> tree = {
      menu("Datei_menu",
           {item("rech"), sep("trenn8"), item("asci_print"), sep("trenn1"), item("lab_sav", "Ctrl+S"),
            item("lab_lod"), item("lab_del"), check("addinfo", "Ctrl+I"), sep("trenn29"), item("lab_tfm"),
            sep("trenn2"), item("ptitle"), item("PrSetup"), item("prifontsel"),
            menu("grfpri", {item("grf_akt"), item("grf_akt_dat"), item("grf_weg_zeit"), item("lade_tab"),
                            item("pulv_tab")}),
            sep("trenn5"),
            menu("s_lang", {check("deutsch"), check("english"), check("french"), check("russisch")}),
            sep("trenn3"), item("Ende"), sep("recfiltrenn")}),
      menu("tool",
           {menu("brenn", {item("pow_dat"), sep("tpow"), item("pow_load"), sep("tpow1"), item("pow_neu"),
                           item("pow_save_as")}),
            sep("trenn10"),
            menu("cart_cases",
                 {item("case_dat"), menu("case_sort", {check("case_sort_zug"), check("case_sort_name")}),
                  sep("tcal"), item("case_load"), sep("tcal1"), item("case_neu"), item("case_save_as"),
                  sep("trenncserch1"), item("case_collect"), check("case_select")}),
            sep("trenn19"),
            menu("bull_dat_start", {item("bull_dat"), sep("tbul"), item("bull_load"), sep("tbul1"), item("bull_neu"),
                                    item("bull_save_as"), sep("trennnbsrch1"), item("bul_collect")}),
            sep("trenngun0"),
            menu("gun_dat_start", {item("gun_dat"), sep("trenngun1"), item("gun_load"), sep("trenngun2"),
                                   item("gun_neu"), item("gun_save_as")})}),
      menu("options",
           {menu("graf_open", {check("pp_tab"), check("ld_tab"), check("nodia"), sep("trenn4"), check("Zeit_press"),
                               check("zeit_vel"), check("Zeit_press_vel"), sep("trenn9"), check("weg_press"),
                               check("weg_vel"), check("weg_press_vel")}),
            sep("trenn11"), menu("schri", {check("schriwh"), check("schriwn"), check("schriwg")}),
            menu("ldtabset",
                 {menu("ldtabstp", {fixed("oneproz", "&1%", true), fixed("twoproz", "&2%", true),
                                    fixed("threeproz", "&3%", true)}),
                  menu("useproz", {check("inpercent"), check("inweight")}),
                  menu("ldbatol", {fixed("ldba3", "&3%", true), fixed("ldba5", "&5%", true),
                                   fixed("ldba10", "&10%", true), fixed("ldba15", "&15%", true)})}),
            item("powd_set"), check("borefriction"), sep("trenn6"), item("savecalc"), item("delcalc"),
            sep("trenn7"), item("backlash"), check("refdruck"), sep("trenn17"), item("bpcharge"), item("conver"),
            sep("trenn18"), menu("pressunit", {check("mpas"), check("bars")}),
            menu("outputunits", {check("metric"), check("imperial")}), sep("trenn15"), check("sysding"),
            item("sysfon")}),
      menu("fenst",
           {check("arrng_wins", "Shift+F4"), item("arrng_stag", "Shift+F5"), sep("trenn14"), check("zoomwin"),
            item("zoomdef"), menu("zoomout", {item("zoomoutg"), item("zoomouth"), item("zoomoutv")}),
            menu("zoomin", {item("zooming"), item("zoominh"), item("zoominv")}), sep("trenn13"), item("zentral"),
            item("metr", "Ctrl+M"), item("powd", "Ctrl+L"), item("result", "Ctrl+E"), item("diagra", "Ctrl+G"),
            item("abbrandfunktion", "Ctrl+A")}),
      MenuItem{"infbutton", {}, false, false, "&Info",
               {check("qstart"), check("ttips"), check("symbonoff"), sep("trenn16"), item("who")}},
  };
  return tree;
}

// Builds a fresh vector on each call. For example, the list starts Datei_menu, rech, asci_print,
// because the separator trenn8 between rech and asci_print is skipped.
std::vector<std::string_view> main_menu_item_names() {
  std::vector<std::string_view> names;
  collect(main_menu_tree(), names);
  return names;
}

}  // namespace dravenhol
