/*
 * Loads and saves whole JSON objects for the stores of the data folder. Loading yields an object
 * even when the file is missing or broken; saving goes through a temporary file.
 */
#include "desktop/json_file.h"

#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace desktop {

engine::json::Json LoadJsonObject(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is the normal first start, so nothing is logged.
    if (!std::filesystem::exists(file, ec)) return engine::json::Json::object();
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::json::Json json;
    std::string error;
    engine::json::Parse(text, {}, json, error);  // on failure json is null, and error says why
    if (in.bad() || !json.is_object()) {
        auto broken = file;
        broken += ".broken";
        // "cloud_save.json" becomes "cloud_save.json.broken". Moved aside, its content is not
        // overwritten by the next save.
        std::filesystem::rename(file, broken, ec);
        engine::Log::Error("Desktop host: " + file.string() + " is not a JSON object" +
                           (error.empty() ? std::string() : " (" + error + ")") + "; kept as " +
                           broken.string() + ", starting empty");
        return engine::json::Json::object();
    }
    return json;
}

bool SaveJsonObject(const std::filesystem::path& file, const engine::json::Json& object) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    auto temporary = file;
    // The temporary file lies beside the target, so the rename stays within one folder and the old
    // file remains until the new one is complete.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << object.dump(1, '\t', false, engine::json::Json::error_handler_t::replace);
        // Pushes buffered data out first, so a full disk shows in the test below. The stream
        // closes at the end of the block, before the rename.
        out.flush();
        if (!out) {
            engine::Log::Error("Desktop host: could not write " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        engine::Log::Error("Desktop host: could not replace " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace desktop
