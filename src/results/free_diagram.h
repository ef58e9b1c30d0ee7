// The free diagram of the results window: one quantity of the computed shot
// (16 to choose from) over another (6), for the current run and a kept run,
// as a DiagramModel that the standard layout and painter draw like any view.
#pragma once

#include "results/diagram_layout.h"

namespace dravenhol {

inline constexpr int kFreeDiagramXQuantities = 6;
inline constexpr int kFreeDiagramYQuantities = 16;

// X: 0 bullet travel (mm), 1 time (ms), 2 bullet travel (in.), 3 burnt
// fraction (%), 4 barrel length (mm), 5 barrel length (in.). The axis runs
// from 0 to its end, taken from the current run alone.
// Y: 0 bullet travel (mm), 1 time (ms), 2 bullet velocity (m/s), 3 chamber
// pressure (bar or MPa), 4 burnt fraction (%), 5 bullet energy (J), 6 bullet
// energy (ft.lbs.), 7 chamber pressure (psi), 8 bullet velocity (fps), 9 bullet
// acceleration (g), 10 weapon acceleration (g), 11 weapon velocity (m/s),
// 12 weapon travel (mm), 13 combustion space (cm³), 14 bullet-base pressure
// (bar or MPa), 15 bullet-base pressure (psi). The same scale stands on both
// sides; its maximum covers the kept run too. Indices outside these ranges
// are taken as 0.
DiagramModel build_free_diagram_model(const EngineState& engine, int x_quantity, int y_quantity,
                                      const LanguageTexts& texts, const DiagramExtras& extras);

}  // namespace dravenhol
