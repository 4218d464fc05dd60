#include "app/archive/base64_helper.h"

#include "engine/crypto/base64.h"
#include "framework/entry/z.h"

namespace solitaire {

std::string Base64Helper::Decode(Encoding encoding, const std::string& data) {
    auto bytes = engine::Base64Decode(data);
    if (!bytes) {
        Zanvo::Z::LogError("Base64Helper.Decode: not a Base64 text: " + data);
        return data;
    }
    if (encoding == Encoding::ASCII) {
        // Bytes outside ASCII have no character there.
        for (auto& c : *bytes)
            if (static_cast<unsigned char>(c) > 0x7f) c = '?';
    }
    return *bytes;
}

}  // namespace solitaire
