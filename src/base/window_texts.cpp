/*
 * Maps the windows' controls to keys of the language file and reads their texts. build_tables
 * describes each window once: its section, how its caption is made, and entries that tie a key to
 * a control, an array index and a property. window_text_tables keeps that list for the rest of the
 * program. read_window_texts reads a table's keys from its section and files each text under the
 * id made by control_text_id, which WindowTexts::of looks up. A few sections also fill
 * program-wide fields of LanguageTexts, and window_text_keys lists every key a section is read
 * for, these extras included.
 */
#include "base/window_texts.h"

#include <deque>

#include "base/language.h"
#include "base/language_sources.h"
#include "base/text_helpers.h"

namespace dravenhol {
namespace {

// Index -1 marks a control that is not an array element; with one argument, the key and the
// control share the name.
WindowTextEntry c(std::string_view key) { return {key, key, -1, TextProperty::caption}; }
WindowTextEntry c(std::string_view key, std::string_view control) { return {key, control, -1, TextProperty::caption}; }
// An element of a control array: element("Option12", "Option1", 2) files its text under the id
// Option1(2).
WindowTextEntry element(std::string_view key, std::string_view control, int index) {
  return {key, control, index, TextProperty::caption};
}
// note fills the control's text property and tag fills its Tag, so one control can take two texts
// from two keys.
WindowTextEntry note(std::string_view key, std::string_view control) { return {key, control, -1, TextProperty::text}; }
WindowTextEntry tag(std::string_view key, std::string_view control) { return {key, control, -1, TextProperty::tag}; }

// Plain captions whose key is the control's own name.
std::vector<WindowTextEntry> captions(std::initializer_list<std::string_view> keys) {
  std::vector<WindowTextEntry> out;
  for (std::string_view k : keys) out.push_back(c(k));
  return out;
}

// Keys of the array elements name0, name1, ... in the given order.
void add_elements(std::vector<WindowTextEntry>& to, std::string_view control, std::initializer_list<int> indices) {
  // This one static store holds the keys for the whole program and is shared by every call.
  static std::deque<std::string> keys;  // the entries' views point into it; a deque never moves them
  // Example: control material with {2, 1, 0} makes the keys material2, material1 and material0 for
  // indices 2, 1 and 0, in that order.
  for (int i : indices) {
    keys.push_back(std::string(control) + std::to_string(i));
    to.push_back(element(keys.back(), control, i));
  }
}

void add_range(std::vector<WindowTextEntry>& to, std::string_view control, int first, int last) {
  // Both ends are included: OptionY from 0 to 15 adds 16 elements, keys OptionY0 to OptionY15.
  for (int i = first; i <= last; ++i) add_elements(to, control, {i});
}

// Each menu item is its own control, and for most items also its own key.
std::vector<WindowTextEntry> menu_entries(const std::vector<std::string_view>& items) {
  std::vector<WindowTextEntry> out;
  for (std::string_view item : items) {
    // Two items read their caption under another key.
    std::string_view key = item;
    if (item == "prifontsel") key = "Prfont";
    if (item == "russisch") key = "russian";
    out.push_back(c(key, item));
  }
  return out;
}

std::vector<WindowTextTable> build_tables() {
  using CR = CaptionRule;
  // Each table is given as window name, section, caption rule, caption key and entries, in that
  // order. Entries are read in the order listed, so when two share a control id, the later text is
  // the one kept.
  std::vector<WindowTextTable> t;

  // The main window takes the program title unchanged, so its caption key stays empty and
  // window_text_keys adds none for it.
  t.push_back({"Form1", "frmMAIN", CR::program_title, {}, menu_entries(main_window_menu_items())});

  // Here the key accept fills the control acceptiert.
  t.push_back({"Form2", "form2", CR::program_title_and_key, "form2",
               {c("schluss"), c("wechsel"), c("weiter"), c("accept", "acceptiert"), c("Check2")}});

  t.push_back({"Form3", "form3", CR::program_title_and_key, "form3",
               captions({"Patdef", "TAIL", "fproof", "Label4", "Bezeichnung1", "Label21", "Label1", "Label10",
                         "Label22", "Label20", "Label5", "Label23", "Label2", "Label6", "Label14", "Label11",
                         "Label15", "Label16", "labbulname", "lblMunname", "Label19", "Label24", "lblmethod", "head_inch",
                         "head_mm", "head_psi", "head_grains", "head_sqin", "head_mm2", "head_grh2o", "head_cm3"})});

  t.push_back({"Form4", "form4", CR::program_title_and_key, "form4",
               captions({"CalcAll", "Label14", "Label6", "Label5", "Label4", "Label2", "Label7", "Label3", "Label8",
                         "Label1", "Label13", "Label15", "labfill", "Label9", "Label10", "Label11", "Label12",
                         "Label16"})});

  t.push_back({"Form5", "form5", CR::program_title_and_key, "Form5",
               captions({"Rahmen1", "Label3", "Bezeichnung14", "Bezeichnung4", "Bezeichnung3", "Bezeichnung2",
                         "Bezeichnung1", "Label2", "Label1", "Label5", "Label9", "Rahmen2", "Label22", "Label19",
                         "Label16", "Label14", "Label8", "psi1", "mm1", "in1", "gcm1", "jcm1", "psi2", "ms1", "pc1",
                         "ms2", "fps1", "j1", "ftlb1", "pc2", "ms3", "mm2", "in2", "ms4"})});

  t.push_back({"Form7", "form7", CR::program_title_and_key, "form7", menu_entries(results_window_menu_items())});

  t.push_back({"Form8", "form8", CR::program_title_and_key, "form8", captions({"Label1", "Label2", "exit8"})});

  {
    std::vector<WindowTextEntry> e =
        captions({"zeichnng6", "zeichnung30", "zeichnung29", "zeichnung27", "zeichnung26", "zeichnung25",
                  "zeichnung24", "zeichnu23", "save", "vivabb", "lblsoldens", "lblkappa", "lblexwaerm", "lblbulkdens",
                  "lblbulkdensunit", "Rahmen_option"});
    // The three elements of Option1 are listed from the highest index down; each key is the
    // control name followed by the index.
    e.push_back(element("Option12", "Option1", 2));
    e.push_back(element("Option11", "Option1", 1));
    e.push_back(element("Option10", "Option1", 0));
    for (std::string_view k : {"zeitdruck_rah", "DZ_ok", "DZ_load", "lblRefKomment", "lblRefInfo", "zeich4", "zeich3",
                               "zeichn2"})
      e.push_back(c(k));
    for (std::string_view k : {"cal_tab", "SV_bomb", "L_bomb", "cal_man", "lblba", "lblbaunit", "lblb", "lblz1",
                               "lbla0", "lblrefzeit", "lblkappaunit", "lblexwaermunit", "lblsoldensunit"}) {
      e.push_back(c(k));
    }
    t.push_back({"Form9", "form9", CR::program_title_and_key, "form9", std::move(e)});
  }

  // CaptionRule::none: read_window_texts leaves the caption alone and reports sets_caption as
  // false.
  t.push_back({"Form10", "form10", CR::none, {},
               {c("loesch"), c("abbruch"), c("hinzu"), c("bezeichnung1", "Bezeichnung1")}});

  {
    std::vector<WindowTextEntry> e = {
        c("wirkq"), c("mife"),
        // The cartridge editor's two labels carry the text twice: once for
        // themselves, once for the label they stand beside; the tag keeps a
        // second wording for the editor's own use.
        c("Bezeichnung1", "Label8"), c("Bezeichnung1", "Bezeichnung1"), tag("Bezeichnung11", "Label8"),
        c("Bezeichnung2", "Label9"), c("Bezeichnung2", "Bezeichnung2"), tag("Bezeichnung21", "Label9")};
    for (std::string_view k : {"Bezeichnung3", "Bezeichnung4", "Bezeichnung5", "Bezeichnung6", "Label1", "Label4",
                               "zeichnung15", "zeichnung5", "zeichnung4", "zeichnung3", "zeichnung2", "abbruch",
                               "del_it", "adnew", "calcul", "okarea"}) {
      e.push_back(c(k));
    }
    // The elements of profil1, under the keys profil11 and profil10.
    e.push_back(element("profil11", "profil1", 1));
    e.push_back(element("profil10", "profil1", 0));
    e.push_back(c("Label3"));
    e.push_back(c("neudat"));
    for (std::string_view k : {"lblunitm1", "lbluniti1", "lblunitm2", "lbluniti2", "lblunitm3", "lbluniti3",
                               "lblunitm4", "lbluniti4", "lblunitm5", "lbluniti5", "lblpsi", "Labcasfil",
                               "mminch_switch"}) {
      e.push_back(c(k));
    }
    t.push_back({"Form11", "form11", CR::program_title_and_key, "form11", std::move(e)});
  }

  {
    std::vector<WindowTextEntry> e = captions({"abbruch", "calculate", "ok", "hmat"});
    // Each of these arrays takes three elements, listed from index 2 down to 0.
    add_elements(e, "material", {2, 1, 0});
    e.push_back(c("hform"));
    add_elements(e, "body", {2, 1, 0});
    e.push_back(c("hbod"));
    add_elements(e, "head", {2, 1, 0});
    for (std::string_view k : {"Bezeichnung8", "Bezeichnung4", "Bezeichnung1", "Bezeichnung2", "Bezeichnung7", "Label2",
                               "lblgrains0", "lblccm", "lblgrains1", "neckang"}) {
      e.push_back(c(k));
    }
    t.push_back({"Form12", "form12", CR::program_title_and_key, "form12", std::move(e)});
  }

  // Lower-case keys feed controls whose names start with a capital; text1 fills Text1's text
  // property rather than a caption.
  t.push_back({"FormBC", "frmBC", CR::program_title_and_key, "formBC",
               {c("label22", "Label22"), c("label1", "Label1"), c("label4", "Label4"), c("label7", "Label7"),
                c("label10", "Label10"), c("label5", "Label5"), c("label2", "Label2"), c("label6", "Label6"),
                c("label8", "Label8"), c("clear_all"), c("cancelbc"), c("bcset"), note("text1", "Text1"), c("head_icao"),
                c("head_metro"), c("head_fps"), c("head_mps")}});

  {
    std::vector<WindowTextEntry> e = captions({"Label10", "Label8", "Label7", "Frame2", "frmrk"});
    add_elements(e, "ldtyp", {0, 1, 2});
    for (std::string_view k : {"Label6", "Label16", "Label15", "Label14", "Label1", "Label19", "Command1"}) {
      e.push_back(c(k));
    }
    // key_only: the caption is the key's text alone, without the program title.
    t.push_back({"FormBP", "frmBP", CR::key_only, "FormBP", std::move(e)});
  }

  {
    std::vector<WindowTextEntry> e =
        captions({"Rahmen1", "zeichnung16", "zeichnung8", "zeichnung6", "zeichnung3", "Command1", "Rahmen2",
                  "zeichnung14", "zeichnung21", "zeichnung7", "zeichnung18", "zeichnung10", "Label4", "Label6",
                  "Label8", "Label10", "Rahmen3", "zeichnung5", "zeichnung4", "zeichnung1", "xunits"});
    // The unit names, 0 metric and 1 imperial; the window puts them on its unit labels.
    for (std::string_view unit : {"unit_mass", "unit_force", "unit_momentum", "unit_velocity", "unit_length",
                                  "unit_energy", "unit_time"}) {
      // Each unit gives two elements, for example unit_mass0 and unit_mass1.
      add_elements(e, unit, {0, 1});
    }
    t.push_back({"FormBack", "frmback", CR::program_title_and_key, "FormBack", std::move(e)});
  }

  {
    // label2 takes its text property from the key Label2.
    std::vector<WindowTextEntry> e = {note("Label2", "label2")};
    add_elements(e, "frictiononoff", {0, 1});
    e.push_back(c("Label1"));
    e.push_back(c("okfriction"));
    e.push_back(c("Frame1"));
    e.push_back(c("zulp_nam1"));
    t.push_back({"FormBorefrict", "frmboref", CR::key_only, "FormBorefrict", std::move(e)});
  }

  {
    std::vector<WindowTextEntry> e = captions({"Frame1", "Frame2", "newcurve"});
    add_range(e, "OptionY", 0, 15);
    add_range(e, "OptionX", 0, 5);
    t.push_back({"FormGset", "frmgset", CR::program_title_and_key, "FormGset", std::move(e)});
  }

  // product_and_key joins a fixed name, instead of the program title, to the key's text.
  t.push_back({"FormGun", "frmGun", CR::product_and_key, "formGun",
               {c("gun", "lblGunName"), c("bblen", "Label4"), c("hosaba", "Label1"), c("gweight", "label5"),
                c("gcal", "Label8"), c("gcomnt", "Label9"), c("twistin", "Label12"), c("cancelgun", "f6cancel"),
                c("okgun", "F6ok"), c("savegun", "F6save"), c("delgun", "F6delgun"), c("moalab", "Label10"), c("head_inch"),
                c("head_mm"), c("head_lb"), c("head_kg"), c("head_moa")}});

  {
    std::vector<WindowTextEntry> e;
    add_elements(e, "moa_dist", {0, 1});
    for (std::string_view k : {"konusok", "Label4", "Label1", "Frame1", "Label3"}) e.push_back(c(k));
    t.push_back({"FormMOA", "FormMOA", CR::program_title_and_key, "FormMOA", std::move(e)});
  }

  {
    // Label10 and Label11 are the two elements of the label array Label1.
    std::vector<WindowTextEntry> e = {note("Label2", "label2"), c("Label3"), element("Label10", "Label1", 0),
                                      element("Label11", "Label1", 1), c("Frame1"), c("Frame2")};
    // Nine elements, searchwhat0 to searchwhat8.
    add_range(e, "searchwhat", 0, 8);
    for (std::string_view k : {"Label6", "Label4", "cancelp", "okproptab", "zulp_nam1", "mvel0", "mvel1", "lblpc0",
                               "lblpc2", "lblpc5", "lblpc6"}) {
      e.push_back(c(k));
    }
    t.push_back({"FormPsel", "frmpsel", CR::program_title_and_key, "FormPsel", std::move(e)});
  }

  {
    std::vector<WindowTextEntry> e;
    // Optkon's elements are listed in the order 1, 0, 2.
    add_elements(e, "Optkon", {1, 0, 2});
    for (std::string_view k : {"Label5", "Label2", "Label1", "Label8", "Label9", "Label10", "Frame2", "Label13",
                               "labangle", "additm", "delitm", "konusexit", "bcdef", "konusok", "labbulfil", "head_inch",
                               "head_mm", "head_grains", "head_grams", "head_icao", "head_metro", "head_cone_inch",
                               "head_cone_mm"}) {
      e.push_back(c(k));
    }
    // This window gets no caption from the language file.
    t.push_back({"FormTail", "frmtail", CR::none, {}, std::move(e)});
  }

  {
    std::vector<WindowTextEntry> e = captions({"Label11", "Label14", "Label16", "Frame1", "Label7", "lblMunname", "TAIL",
                                               "Label2", "Label1", "faste", "met_eng", "Proceed"});
    // The unit names, 0 metric and 1 imperial; the window puts them on its unit labels.
    add_elements(e, "unit_length", {0, 1});
    add_elements(e, "unit_mass", {0, 1});
    t.push_back({"frmFast", "frmfast", CR::program_title_and_key, "frmfast", std::move(e)});
  }

  // The program's own file dialog: read_window_texts skips its empty texts and also copies five of
  // its messages into LanguageTexts.
  t.push_back({"frmLongFile", "files", CR::none, {},
               {c("ok", "accept"), c("cancel", "abbruch"), c("filename", "lblFileName"), c("dirs", "lblDirectories"),
                c("types", "Label1"), c("drives", "lblDrives")}});

  t.push_back({"frmPrimer", "frmPrimer", CR::program_title_and_key, "frmPrimer",
               {c("labPrimer"), c("cmdPrimer"), c("labBulLot", "l_bullot"), c("labMVStdd", "l_mv_stddev"),
                c("labCaseMfg", "l_casemfg"), c("labMVmes", "c_muzzlevel"), c("labProLot", "l_powderlot"),
                c("labPresStdd", "l_pres_stddev"), c("labPressure", "l_pressure"), c("labPriLot", "l_primerlot")}});
  return t;
}

// Keys that feed program-wide texts rather than controls, by section.
struct ExtraKey {
  std::string_view key;
  // The LanguageTexts field the key's text is written to, as a pointer to member.
  std::string LanguageTexts::*text;
};
// read_main_window_texts and window_text_keys both walk this one list, so reading and listing use
// the same keys.
constexpr ExtraKey kMainWindowExtras[] = {
    {"pricomText", &LanguageTexts::print_comment_prompt},
    {"fldtabinp", &LanguageTexts::charge_step_percent_prompt_text},
    {"fldtsteps", &LanguageTexts::charge_step_weight_prompt_text},
    {"fldtto", &LanguageTexts::range_to_text},
    {"fldtreduc", &LanguageTexts::charge_step_weight_prompt_end_text},
    // Replaces the text of the same key of section fastmsg.
    {"fbultrv", &LanguageTexts::print_travel_axis_title_text},
};
// These have to stay the keys that read_window_texts joins into frmBP's Text1, since
// window_text_keys lists them from here.
constexpr std::string_view kBlackPowderNoteKeys[] = {"thank1", "thank2", "warn1", "warn2"};
// These have to stay the five keys that read_window_texts copies into LanguageTexts for the files
// section.
constexpr std::string_view kFileDialogMessageKeys[] = {"fileover", "extonly", "filexceed", "allfiles", "textfiles"};

}  // namespace

std::string join_title(std::string_view program_title, std::string_view text) {
  // Only leading " " is dropped, and a tab stays. Example: ("P", " - Loads") gives "P - Loads";
  // ("P", "-5 mm") keeps the dash and gives "P - -5 mm"; ("P", "-") and an empty text both give
  // "P".
  std::string_view rest = ltrim_view(text);
  // A dash counts as the separator only before a blank or alone, so that a text
  // that merely starts with one keeps it.
  if (rest.starts_with('-') && (rest.size() == 1 || rest[1] == ' ')) rest = ltrim_view(rest.substr(1));
  if (rest.empty()) return std::string(program_title);
  return std::string(program_title) + " - " + std::string(rest);
}

const std::vector<std::string_view>& main_window_menu_items() {
  // Built on the first call and returned by reference from then on; menu_entries turns each name
  // into an entry.
  static const std::vector<std::string_view> items = {
      "Datei_menu", "rech", "asci_print", "ptitle", "PrSetup", "prifontsel", "grfpri", "lab_sav", "lab_lod",
      "lab_tfm", "lab_del", "addinfo", "grf_akt", "grf_akt_dat", "grf_weg_zeit", "lade_tab", "pulv_tab",
      "Ende", "tool", "brenn", "pow_dat", "pow_neu", "pow_load", "pow_save_as", "cart_cases", "case_dat",
      "case_sort", "case_sort_zug", "case_sort_name", "case_neu", "case_load", "case_save_as",
      "case_collect", "case_select", "bull_dat_start", "bull_dat", "bull_neu", "bull_load", "bul_collect",
      "bull_save_as", "gun_dat_start", "gun_dat", "gun_neu", "gun_load", "gun_save_as", "options",
      "graf_open", "nodia", "pp_tab", "ld_tab", "Zeit_press", "zeit_vel", "Zeit_press_vel", "weg_press",
      "weg_vel", "weg_press_vel", "schri", "schriwh", "schriwn", "schriwg", "ldtabset", "ldtabstp",
      "useproz", "inpercent", "inweight", "ldbatol", "powd_set", "borefriction", "savecalc", "delcalc",
      "backlash", "refdruck", "bpcharge", "pressunit", "mpas", "bars", "outputunits", "metric", "imperial",
      "s_lang", "english", "deutsch", "french", "russisch", "sysding", "conver", "sysfon", "fenst",
      "arrng_wins", "arrng_stag", "zoomwin", "zoomin", "zooming", "zoominh", "zoominv", "zoomout",
      "zoomoutg", "zoomouth", "zoomoutv", "zoomdef", "zentral", "metr", "powd", "result", "diagra",
      "abbrandfunktion", "qstart", "ttips", "symbonoff", "who"

  };
  return items;
}

const std::vector<std::string_view>& results_window_menu_items() {
  static const std::vector<std::string_view> items = {
      "Main_men", "graf_open", "Zeit_press", "zeit_vel", "Zeit_press_vel", "weg_press", "weg_vel",
      "weg_press_vel", "moregraph", "f7_option", "shozone", "drawmax", "showactiv", "downsort", "upsort",
      "ppsort", "chrgwht", "ppname", "velocity", "ppress", "bartim", "burnrat", "ldratio", "blensort",
      "hvolsort", "pmuzzsort", "pburntsort", "C_copy", "priout", "clip_cop", "filewrite", "newpic",
      "refaxis", "rax_weg", "rax_llen", "toggleunits", "tfont", "afonts", "ax_r", "ax_l", "ax_ref", "acolor",
      "strichst"
  };
  return items;
}

const std::vector<WindowTextTable>& window_text_tables() {
  // Built once, on the first call, so the pointers that find_window_text_table hands out stay
  // valid afterwards.
  static const std::vector<WindowTextTable> tables = build_tables();
  return tables;
}

const WindowTextTable* find_window_text_table(std::string_view window) {
  // Linear search by window name: the first table with that name wins, and an unknown name gives
  // null.
  for (const WindowTextTable& table : window_text_tables()) {
    if (table.window == window) return &table;
  }
  return nullptr;
}

std::string control_text_id(std::string_view control, int index, TextProperty property) {
  // Example: ("Option1", 2, caption) gives "Option1(2)", and ("Label8", -1, tag) gives
  // "Label8.Tag". The text property adds nothing, so its id is the bare control name.
  std::string id(control);
  if (index >= 0) id += "(" + std::to_string(index) + ")";
  if (property == TextProperty::tag) id += ".Tag";
  return id;
}

std::string WindowTexts::of(std::string_view control, int index, TextProperty property) const {
  // An absent id and a text read as empty both give "", so the two cannot be told apart here.
  const auto it = controls.find(control_text_id(control, index, property));
  return it == controls.end() ? std::string() : it->second;
}

void read_main_window_texts(LanguageTexts& texts) {
  // Every value in kMainWindowExtras overwrites its field, empty or not, with the one exception
  // below.
  const LanguageReader file(texts);
  for (const ExtraKey& extra : kMainWindowExtras) {
    std::string value = file.value("frmMAIN", extra.key);
    // The travel axis title stays the fastmsg one unless this section has its own.
    if (value.empty() && extra.text == &LanguageTexts::print_travel_axis_title_text) continue;
    texts.*extra.text = std::move(value);
  }
}

WindowTexts read_window_texts(const WindowTextTable& table, LanguageTexts& texts, std::string_view program_title) {
  const LanguageReader file(texts);
  const std::string_view section = table.section;
  const auto read = [&](std::string_view key) { return file.value(section, key); };
  // The file dialog section is the only one whose empty texts are skipped.
  const bool file_dialog = section == "files";

  WindowTexts out;
  // frmMAIN fills the program-wide fields before its own controls are read.
  if (section == "frmMAIN") read_main_window_texts(texts);

  switch (table.caption_rule) {
    case CaptionRule::none: break;
    case CaptionRule::program_title: out.caption = std::string(program_title); break;
    // join_title drops a leading dash from the key's text, and gives the bare program title when
    // that text is empty.
    case CaptionRule::program_title_and_key: out.caption = join_title(program_title, read(table.caption_key)); break;
    case CaptionRule::key_only: out.caption = read(table.caption_key); break;
    case CaptionRule::product_and_key: out.caption = join_title("Dravenhol", read(table.caption_key)); break;
  }
  // Only CaptionRule::none leaves the caption alone; key_only with an empty text still sets an
  // empty caption.
  out.sets_caption = table.caption_rule != CaptionRule::none;

  for (const WindowTextEntry& entry : table.entries) {
    // Each entry reads its own key, so one key can fill several controls, as Bezeichnung1 does in
    // Form11.
    std::string text = read(entry.key);
    // The own file dialog keeps its design texts where the language has none.
    if (file_dialog && text.empty()) continue;
    // The text is assigned by id, so a later entry with the same id replaces an earlier one.
    out.controls[control_text_id(entry.control, entry.index, entry.property)] = std::move(text);
  }

  // form5's Labelaburn takes a text already held in LanguageTexts, not a key of this section.
  if (section == "form5") out.controls[control_text_id("Labelaburn")] = texts.burnout_values_caption_text;
  if (section == "frmBP") {
    const std::string lb = "\r\n";
    // Four keys joined by CR LF, with an empty line between the thanks and the warnings; a missing
    // key leaves its line empty.
    out.controls[control_text_id("Text1", -1, TextProperty::text)] =
        read("thank1") + lb + read("thank2") + lb + lb + read("warn1") + lb + read("warn2");
  }
  if (file_dialog) {
    texts.file_list_overflow_text = read("fileover");
    texts.extension_only_text = read("extonly");
    // The path message is stored with a line feed after it.
    texts.path_too_long_text = read("filexceed") + "\n";
    texts.all_files_filter_text = read("allfiles");
    texts.text_files_filter_text = read("textfiles");
  }
  return out;
}

WindowTexts read_window_texts(std::string_view window, LanguageTexts& texts, std::string_view program_title) {
  const WindowTextTable* table = find_window_text_table(window);
  // An unknown window gives a default WindowTexts with no control texts.
  return table ? read_window_texts(*table, texts, program_title) : WindowTexts{};
}

std::vector<std::string> window_text_keys(const WindowTextTable& table) {
  // Keys come in the order they first appear: the main window's extras, the caption key, the
  // entries, then the section's extra keys. The linear check drops repeats, so a key used by
  // several controls is listed once.
  std::vector<std::string> keys;
  const auto add = [&](std::string_view key) {
    for (const std::string& k : keys) {
      if (k == key) return;
    }
    keys.emplace_back(key);
  };
  if (table.section == "frmMAIN") {
    for (const ExtraKey& extra : kMainWindowExtras) add(extra.key);
  }
  // An empty caption key, as with program_title and none, adds nothing.
  if (!table.caption_key.empty()) add(table.caption_key);
  for (const WindowTextEntry& entry : table.entries) add(entry.key);
  if (table.section == "frmBP") {
    for (std::string_view k : kBlackPowderNoteKeys) add(k);
  }
  if (table.section == "files") {
    for (std::string_view k : kFileDialogMessageKeys) add(k);
  }
  return keys;
}

}  // namespace dravenhol
