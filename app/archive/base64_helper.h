// Base64Helper: standard Base64 decoding of texts from outside.
#pragma once

#include <string>

namespace solitaire {

class Base64Helper {
public:
    enum class Encoding { ASCII, UTF8 };

    // The decoded bytes as text of that encoding; data itself, after an error log, when it is not Base64.
    static std::string Decode(Encoding encoding, const std::string& data);
};

}  // namespace solitaire
