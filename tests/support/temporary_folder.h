#pragma once

#include <string>

namespace zenthoria::test_support {

// A fresh, empty folder for one test, removed with everything in it afterwards (also where the
// test took permissions away).
class TemporaryFolder {
  public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace zenthoria::test_support
