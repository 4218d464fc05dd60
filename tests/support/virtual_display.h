// VirtualDisplay: an X server of its own (Xvfb, on a free display number) for tests that run a window.
#pragma once

#include <memory>
#include <string>

#include "tests/support/child_process.h"

namespace testing_support {

class VirtualDisplay {
public:
    // Whether Xvfb can be run.
    static bool Available();

    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N"; empty when the server did not start (its output then says why).
    const std::string& Name() const { return name_; }
    std::string Output() const { return server_ ? server_->Output() : ""; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

}  // namespace testing_support
