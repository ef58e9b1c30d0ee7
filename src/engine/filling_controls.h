// While the program itself writes the input boxes, EngineState::filling_controls
// is set, so that the boxes' change handlers do not take the program's writes
// for the user's typing. The guard sets it and clears it on every way out.
#pragma once

namespace dravenhol {

class FillingControls {
 public:
  explicit FillingControls(bool& flag) : flag_(flag) { flag_ = true; }
  ~FillingControls() { flag_ = false; }
  FillingControls(const FillingControls&) = delete;
  FillingControls& operator=(const FillingControls&) = delete;

 private:
  bool& flag_;
};

}  // namespace dravenhol
