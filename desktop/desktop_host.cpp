#include "desktop/desktop_host.h"

#include "engine/core/log.h"

namespace desktop {
namespace {

// Long messages (whole records) are cut for the log, never inside a UTF-8 sequence.
std::string Shorten(const std::string& text, size_t limit = 200) {
    if (text.size() <= limit) return text;
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

}  // namespace

std::string DesktopHost::Invoke(int32_t code, const std::string& message) {
    engine::Log::Info("Desktop host: request " + std::to_string(code) + " \"" + Shorten(message) +
                      "\" answered \"\"");
    return {};
}

}  // namespace desktop
