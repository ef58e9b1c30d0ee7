// The values of the results-and-estimates window after a shot: maximum
// pressure with its rating against the permitted pressure, muzzle values,
// burn-out values, further values and the remarks text.
#pragma once

#include <string>

#include "base/notifier.h"

namespace dravenhol {

struct EngineState;
class LanguageTexts;

enum class PressureRating { NotGiven, Normal, Above75, Above85, AbovePermitted };

// Box texts under the window's own control names. A value that cannot be
// computed leaves the text of the previous evaluation.
struct EstimatesView {
  // Head.
  std::string Mgas, Mgaspsi, Xpm, Xpmzoll, ladich, endich;
  // Values at the muzzle.
  std::string Maxpe, Maxpepsi, Sdau, Vbrannt, Vnull, Vnullfps, Ener, Enerfp, wgrad;
  // Further values.
  std::string cmratio, exprat, ptime, tbrs, xbrsmm, xbrsin, Labelaburn;
  // Remarks box and the colours of the rating.
  std::string merker;
  PressureRating rating = PressureRating::Normal;
  Color pressure_text_color = kBlack;
  Color pressure_back_color = kWhite;
  Color remarks_text_color = kBlack;
  Color background = kGrey;
  bool muzzle_frame_in_front = true;
};

// Fills state.estimates (the densities too, from the run's own charge and
// capacity) and completes state.summary.run_remarks. False when a value could
// not be computed (not finite): its box keeps the text it had.
bool evaluate_shot(EngineState& state, const LanguageTexts& texts);

// The shot on show evaluated again in other texts (a language switch): its
// remarks and every text of the results-and-estimates window in those texts,
// from what the run left; the values are the run's. The page in front stays.
// Nothing while the results are stale: they are not on show.
void retext_shot_evaluation(EngineState& state, const LanguageTexts& texts);

// A number in the user's locale, as the few values inside message texts are shown.
std::string format_number_locale(double value, const char* mask);

}  // namespace dravenhol
