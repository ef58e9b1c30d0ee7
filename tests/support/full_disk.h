// A disk that takes no more bytes, for the tests of what a failed save says:
// while a FullDisk lives, writing past the first `bytes` bytes of any file
// fails (the process's file-size limit; the system names it "File too
// large"). Opening and creating files still works, as on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace dravenhol::test {

class FullDisk {
 public:
  explicit FullDisk(std::size_t bytes = 0) {
    getrlimit(RLIMIT_FSIZE, &before_);
    // Going past the limit raises a signal that would end the test program.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit before_{};
  void (*old_handler_)(int) = nullptr;
};

}  // namespace dravenhol::test
