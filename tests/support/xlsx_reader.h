// A written .xlsx read back as the spreadsheet would: its XML parts (through
// the unzip command), the cells of a sheet with their kind and style, and the
// cell formats. Enough to check what a workbook export wrote, no more.
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace dravenhol::test {

// One part of the zip as text; empty when the part or the file is missing.
// A busy machine may refuse to start the command: it is tried again.
inline std::string xlsx_part(const std::string& file, const std::string& part) {
  const std::string command = "unzip -p '" + file + "' '" + part + "' 2>/dev/null";
  for (int attempt = 0; attempt < 5; ++attempt) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) continue;
    std::string out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    // unzip answers 11 when the part is not in the archive.
    if (status != -1 && WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 11)) return out;
  }
  return {};
}

inline std::string xml_unescape(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
      text.replace(at, std::string(from).size(), to);
    }
  }
  return text;
}

// The value of attribute `name` in the element text `element`; empty when absent.
inline std::string xml_attribute(const std::string& element, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t at = element.find(key);
  if (at == std::string::npos) return {};
  const std::size_t begin = at + key.size();
  return xml_unescape(element.substr(begin, element.find('"', begin) - begin));
}

// Every text between <tag ...> and </tag>, in order.
inline std::vector<std::string> xml_texts(const std::string& xml, const std::string& tag) {
  std::vector<std::string> out;
  const std::string open = "<" + tag;
  const std::string close = "</" + tag + ">";
  for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const char after = xml[at + open.size()];
    if (after != '>' && after != ' ') continue;
    const std::size_t begin = xml.find('>', at) + 1;
    const std::size_t end = xml.find(close, begin);
    if (end == std::string::npos) break;
    out.push_back(xml_unescape(xml.substr(begin, end - begin)));
  }
  return out;
}

struct XlsxCell {
  bool found = false;
  std::string type;   // "s" for a shared string, empty for a number
  int style = 0;      // index into the cell formats
  std::string value;  // the number as written, or the string itself
  bool formula = false;
};

class XlsxBook {
 public:
  explicit XlsxBook(std::string file) : file_(std::move(file)) {
    strings_ = xml_texts(part("xl/sharedStrings.xml"), "t");
  }
  // Each part is read once.
  const std::string& part(const std::string& name) const {
    auto it = parts_.find(name);
    if (it == parts_.end()) it = parts_.emplace(name, xlsx_part(file_, name)).first;
    return it->second;
  }
  // The sheet names in workbook order.
  std::vector<std::string> sheet_names() const {
    std::vector<std::string> names;
    const std::string xml = part("xl/workbook.xml");
    for (std::size_t at = xml.find("<sheet "); at != std::string::npos; at = xml.find("<sheet ", at + 1)) {
      names.push_back(xml_attribute(xml.substr(at, xml.find('>', at) - at), "name"));
    }
    return names;
  }
  // Cell `ref` ("B2") of the sheet XML.
  XlsxCell cell(const std::string& sheet_xml, const std::string& ref) const {
    XlsxCell c;
    const std::size_t at = sheet_xml.find("<c r=\"" + ref + "\"");
    if (at == std::string::npos) return c;
    c.found = true;
    const std::size_t open_end = sheet_xml.find('>', at);
    const std::string element = sheet_xml.substr(at, open_end - at);
    c.type = xml_attribute(element, "t");
    const std::string style = xml_attribute(element, "s");
    c.style = style.empty() ? 0 : std::stoi(style);
    if (element.back() == '/') return c;
    const std::string body = sheet_xml.substr(open_end + 1, sheet_xml.find("</c>", open_end) - open_end - 1);
    c.formula = body.find("<f") != std::string::npos;
    const std::vector<std::string> v = xml_texts(body, "v");
    if (!v.empty()) c.value = v.front();
    if (c.type == "s" && !c.value.empty()) c.value = strings_.at(static_cast<std::size_t>(std::stoi(c.value)));
    return c;
  }
  // The cell format (<xf .../> with its alignment) that style index `s` names.
  std::string cell_format(int s) const {
    const std::string& styles = part("xl/styles.xml");
    const std::size_t xfs = styles.find("<cellXfs");
    std::size_t at = styles.find("<xf ", xfs);
    for (int i = 0; i < s && at != std::string::npos; ++i) at = styles.find("<xf ", at + 1);
    if (at == std::string::npos) return {};
    const std::size_t next = styles.find("<xf ", at + 1);
    const std::size_t end = std::min(next, styles.find("</cellXfs>", at));
    return styles.substr(at, end - at);
  }
  // The format code of number format `id` ("0.0000"); empty for a built-in one.
  std::string number_format(const std::string& id) const {
    const std::string& styles = part("xl/styles.xml");
    const std::size_t at = styles.find("<numFmt numFmtId=\"" + id + "\"");
    if (at == std::string::npos) return {};
    return xml_attribute(styles.substr(at, styles.find('>', at) - at), "formatCode");
  }

 private:
  std::string file_;
  mutable std::map<std::string, std::string> parts_;
  std::vector<std::string> strings_;
};

}  // namespace dravenhol::test
