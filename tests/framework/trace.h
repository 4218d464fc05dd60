// A list of the calls a test records, joined with spaces for one comparison.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct Trace {
    std::vector<std::string> lines;
    std::string Joined() const {
        std::string out;
        for (const auto& l : lines)
            out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

}  // namespace testing_support
