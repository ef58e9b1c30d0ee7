// An engine state holding the starting load, with a recording notifier and
// tagged language texts.
#pragma once

#include <gtest/gtest.h>

#include "components/default_state.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol::test {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    set_starting_load(state, notifier);
    notifier = RecordingNotifier{};
  }

  // The road of a calculation without the dispatcher: checks, then one shot.
  ShotOutcome checked_shot() {
    EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
    convert_load_to_si_units(state.load, state.constants);
    EXPECT_TRUE(check_charge_input(state, notifier, texts).valid);
    ShotOptions options;
    return compute_shot(state.load, state.constants, state.run, state.course, state.summary, texts, options);
  }

  EngineState state;
  RecordingNotifier notifier;
  TaggedTexts texts;
  RunServices services;
};

}  // namespace dravenhol::test
