/*
 * Turns the program's arguments into an AppConfig and picks the default data folder. Parse walks
 * the arguments once, checking values as they are read, and then checks the options that depend on
 * one another, so their order on the command line does not matter. The first problem ends it with
 * ok false and a message in error; the config returned then may be half filled, so callers must
 * look at ok first. An option given twice keeps the later value.
 */
#include "engine/app/app_config.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// Takes the whole text or nothing: "12x", " 12", "+12", empty text and numbers too big for T are
// refused. from_chars ignores the locale, so the user's settings do not change the result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

}  // namespace

// The defaults named here are plain text; when one changes in AppConfig or an option is added to
// Parse, this has to be changed by hand.
std::string CommandLine::Usage() {
    return "usage: solitaire [options]\n"
           "  --headless            run without a window\n"
           "  --frames N            quit after N frames (as closing the window does)\n"
           "  --data-dir DIR        keep settings and saves in DIR\n"
           "  --content DIR         read the game's assets from DIR (default: assets beside the program)\n"
           "  --window WxH          window size in pixels (default 720x1280)\n"
           "  --seed N              seed of the random generator\n"
           "  --log-level LEVEL     info, warning or error (default warning)\n"
           "  --content-server URL  where content updates come from (http or https; default none)\n"
           "  --content-update WHEN update content at launch: off, auto, wifi or request (default off)\n"
           "  --screenshot FILE     write a PNG of the frame given by --at-frame\n"
           "  --at-frame N          the frame of the screenshot (default: the last of --frames, else 1)\n"
           "  --safe-area X,Y,W,H   simulate a safe area (pixels, origin bottom-left)\n"
           "  --save-server URL     where archive uploads go (http or https; default none)\n"
           "  --time-server URL     the network time service (http or https; default: the device clock)\n"
           "  --frame-times         log each frame's processing time (shown at --log-level info)\n"
           "  --help                show this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    auto fail = [&](std::string message) {
        cl.ok = false;
        cl.error = std::move(message);
        return cl;
    };
    int64_t atFrame = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // Taking a value moves i on, so the loop does not read it as an option. The next
            // argument is taken as it stands, even one that begins with dashes.
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--frame-times") {
            cl.config.frameTimes = true;
        } else if (a == "--headless") {
            cl.config.headless = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, cl.config.frames) || cl.config.frames < 0)
                return fail("--frames needs a whole number of frames, 0 or more");
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            cl.config.dataDir = v;
        } else if (a == "--content") {
            if (!value(v) || v.empty()) return fail("--content needs a folder");
            cl.config.contentDir = v;
        } else if (a == "--window") {
            // For "720x1280" x is 3 and the parts are "720" and "1280". A second x ends up in the
            // height, which ParseNumber refuses. The range test comes last because it reads what
            // the parsing has just written.
            auto x = v.npos;
            if (!value(v) || (x = v.find('x')) == v.npos || !ParseNumber(v.substr(0, x), cl.config.width) ||
                !ParseNumber(v.substr(x + 1), cl.config.height) || cl.config.width < 64 ||
                cl.config.height < 64 || cl.config.width > 16384 || cl.config.height > 16384)
                return fail("--window needs a size such as 720x1280 (64 to 16384 pixels a side)");
        } else if (a == "--seed") {
            // Parsed into a local first, since config.seed is optional: left unset, App seeds from
            // random_device.
            uint64_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed))
                return fail("--seed needs a whole number from 0 to " +
                            std::to_string(std::numeric_limits<uint64_t>::max()));
            cl.config.seed = seed;
        } else if (a == "--log-level") {
            if (!value(v) || !Log::ParseLevel(v, cl.config.logLevel))
                return fail("--log-level needs info, warning or error");
        } else if (a == "--content-server") {
            // rfind from position 0 can match at the start alone, so this is a prefix test; the
            // rest of the URL is not looked at here.
            if (!value(v) || (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0))
                return fail("--content-server needs an http or https URL");
            cl.config.contentServer = v;
        } else if (a == "--content-update") {
            if (!value(v) || (v != "off" && v != "auto" && v != "wifi" && v != "request"))
                return fail("--content-update needs off, auto, wifi or request");
            cl.config.contentUpdate = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            cl.config.screenshot = v;
        } else if (a == "--at-frame") {
            if (!value(v) || !ParseNumber(v, atFrame) || atFrame < 1)
                return fail("--at-frame needs a frame number, 1 or more");
        } else if (a == "--safe-area") {
            std::array<int, 4> r{};
            size_t at = 0;
            bool ok = value(v);
            // For "0,40,720,1200" the pieces end at 1, 4, 8 and the end of the text. A missing
            // comma gives npos and stops the loop; a fifth number stays in the last piece and
            // fails to parse. X and Y may be 0, width and height may not.
            for (int k = 0; ok && k < 4; ++k) {
                size_t end = k < 3 ? v.find(',', at) : v.size();
                ok = end != v.npos && ParseNumber(v.substr(at, end - at), r[k]) && r[k] >= 0;
                at = end + 1;
            }
            if (!ok || r[2] <= 0 || r[3] <= 0) return fail("--safe-area needs X,Y,W,H in pixels");
            cl.config.safeArea = r;
        } else if (a == "--save-server") {
            if (!value(v) || (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0))
                return fail("--save-server needs an http or https URL");
            cl.config.saveServer = v;
        } else if (a == "--time-server") {
            if (!value(v) || (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0))
                return fail("--time-server needs an http or https URL");
            cl.config.timeServer = v;
        } else {
            return fail("unknown option " + a);
        }
    }
    const int64_t frames = cl.config.frames;
    if (atFrame > 0 && cl.config.screenshot.empty()) return fail("--at-frame needs --screenshot FILE");
    // A negative count means no limit, so there is then no last frame to compare with.
    if (atFrame > 0 && frames >= 0 && atFrame > frames)
        return fail("--at-frame " + std::to_string(atFrame) + " is past the last frame of --frames " +
                    std::to_string(frames));
    if (!cl.config.screenshot.empty() && frames == 0) return fail("--screenshot needs at least one frame");
    // Without --at-frame the last counted frame is taken: --frames 10 gives 10. With neither, the
    // value AppConfig starts with stays.
    if (atFrame > 0)
        cl.config.screenshotAtFrame = atFrame;
    else if (cl.config.frames > 0)
        cl.config.screenshotAtFrame = cl.config.frames;
    return cl;
}

std::string DefaultDataDir(const std::string& appName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask. When HOME is unset or empty
    // too, the folder is ./.local/share/ plus the name, under the current directory.
    if (xdg && *xdg == '/') return std::string(xdg) + "/" + appName;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/" + appName;
}

}  // namespace engine
