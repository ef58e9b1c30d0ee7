// Text tables in tests: the lines of a text with CR LF line ends, and the load
// the header block of the result tables describes.
#pragma once

#include <string>
#include <vector>

#include "engine/current_load.h"
#include "results/course_table.h"

namespace dravenhol::test {

// The pieces between the CR LF line ends; a text ending in CR LF gives an
// empty last piece.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    out.push_back(text.substr(start, end - start));
  }
  out.push_back(text.substr(start));
  return out;
}

// A .308 load with a 24-inch barrel, and the cartridge window showing 3.397 cm³.
inline void set_header_load(CurrentLoad& l, CartridgeWindowReadout& cartridge) {
  l.cartridge_name = ".308 Winchester";
  l.bullet_name = "Sierra 168 HPBT";
  l.powder_name = "N140";
  l.effective_case_capacity_grains = 52.345;
  l.cartridge_length_in = 2.8;
  l.barrel_length_in = 24.0;
  cartridge.capacity_label = "Effective capacity";
  cartridge.capacity_cm3_text = "3.397";
}

}  // namespace dravenhol::test
