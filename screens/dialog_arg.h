// DialogArg: one request for the modal dialog: the text ids of its title, message and buttons (0 or less:
// no text, and a button without text is hidden), its three callbacks and whether the close button shows.
// The presets: three shared requests made once (callers may set their callbacks before queuing them), and
// factories that make a new request per call.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace solitaire {

class DialogArg {
public:
    using Callback = std::function<void()>;

    int titleId = 0;
    int msgId = 0;
    int okId = 0;
    int cancleId = 0;
    Callback okCallback;
    Callback cancleCallback;
    Callback closeCallback;
    bool showClose = true;

    DialogArg() = default;
    DialogArg(int titleId, int msgId, int okId, int cancleId);

    // The texts in the current language; empty for an id of 0 or less.
    std::string title() const { return Text(titleId); }
    std::string dialogMsg() const { return Text(msgId); }
    std::string okText() const { return Text(okId); }
    std::string cancleText() const { return Text(cancleId); }

    // Shared presets.
    static const std::shared_ptr<DialogArg>& ErrorDialog();
    // OK quits the application.
    static const std::shared_ptr<DialogArg>& QuitAppDialog();
    static const std::shared_ptr<DialogArg>& LevelUnlockTheme();
    // New requests.
    static std::shared_ptr<DialogArg> ScoreModeChanged();
    static std::shared_ptr<DialogArg> ClearDataDialog();
    static std::shared_ptr<DialogArg> VegasDeskTip(Callback onclose);

private:
    static std::string Text(int id);
};

}  // namespace solitaire
