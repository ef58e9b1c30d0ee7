// Scoped code fill: while code writes input boxes, EngineState::filling_controls
// is set, so that their change handlers store but start no follow-up work. An
// outer fill stays in force after an inner one ends.
#pragma once

namespace dravenhol {

class CodeFill {
 public:
  explicit CodeFill(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~CodeFill() { flag_ = was_; }
  CodeFill(const CodeFill&) = delete;
  CodeFill& operator=(const CodeFill&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace dravenhol
