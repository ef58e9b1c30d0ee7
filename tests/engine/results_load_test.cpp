#include "engine/results_load.h"

#include <functional>

#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

// The results of a calculation of the starting load, then one change of the load.
class ResultsLoad : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(check_and_calculate(state, notifier, services, texts));
    ASSERT_TRUE(state.results_valid);
    notifier = RecordingNotifier{};
  }
};

// The run that shows its results keeps their load; a change of a value that a
// run reads or that is shown, printed or handed on in the transfer file beside
// its results makes them stale, once. What nothing of that uses leaves them valid.
TEST_F(ResultsLoad, AChangeOfWhatTheResultsStandForMakesThemStale) {
  EXPECT_TRUE(same_results_inputs(state.results_load, state.load));
  const struct {
    const char* change;
    std::function<void(CurrentLoad&)> apply;
    bool stale;
  } changes[] = {
      {"charge", [](CurrentLoad& l) { l.charge_mass_grains += 0.01; }, true},
      {"barrel length", [](CurrentLoad& l) { l.barrel_length_in = 26.0; }, true},
      {"tail type", [](CurrentLoad& l) { l.bullet_tail_type = TailType::HollowBase; }, true},
      {"pressure method", [](CurrentLoad& l) { l.pressure_method = "Piezo SAAMI"; }, true},
      {"cartridge name", [](CurrentLoad& l) { l.cartridge_name += " (neck turned)"; }, true},
      {"precision", [](CurrentLoad& l) { l.step_resolution = StepResolution::High; }, true},
      {"twist", [](CurrentLoad& l) { l.twist_length_in = 12.0; }, true},
      {"click", [](CurrentLoad& l) { l.sight_click_moa = 0.5; }, true},
      {"coefficients", [](CurrentLoad& l) { l.bullet_bc_table.push_back({0.5, 0.0}); }, true},
      {"nothing", [](CurrentLoad&) {}, false},
      {"weapon name and masses", [](CurrentLoad& l) { l.gun_name = "Another rifle", l.gun_mass_kg = 5.0; }, false},
      {"comment and lots", [](CurrentLoad& l) { l.load_comment = "cold", l.additional.powder_lot = "L42"; }, false},
      {"SI inputs", [](CurrentLoad& l) { l.run.charge_mass_kg *= 2.0; }, false},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    SetUp();
    c.apply(state.load);
    EXPECT_EQ(mark_stale_if_load_changed(state, notifier), !c.stale);
    EXPECT_EQ(state.results_valid, !c.stale);
    EXPECT_EQ(notifier.results_flags, c.stale ? std::vector<bool>{false} : std::vector<bool>{});
    // Stale results stay stale without being told again.
    mark_stale_if_load_changed(state, notifier);
    EXPECT_EQ(notifier.results_flags.size(), c.stale ? 1u : 0u);
  }
}

// The rows of a load table are batch runs with other charges and keep no
// load: the results on show are those of the closing run of the load itself.
TEST_F(ResultsLoad, TheClosingRunOfASeriesKeepsItsLoad) {
  set_view_mode(state.view, kViewLoadTable, state.results_valid);
  state.charge_step_percent = 2.0;
  ASSERT_TRUE(check_and_calculate(state, notifier, services, texts));
  EXPECT_TRUE(state.results_valid);
  EXPECT_TRUE(same_results_inputs(state.results_load, state.load));
  EXPECT_EQ(state.results_load.charge_mass_grains, state.load.charge_mass_grains);
}

}  // namespace
}  // namespace dravenhol::test
