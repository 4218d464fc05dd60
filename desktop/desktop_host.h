// DesktopHost: the host layer of the desktop program, the PC's side of the host bridge. It answers every
// request code honestly for a PC: no advertisement is ever available, nothing can be bought (nothing is
// granted for free), ratings, mail and links open nothing and are logged, cloud save is a file in the data
// folder, there is no remote config, device queries are answered from this machine, notifications are
// recorded and analytics are appended to a log file in the data folder. Every request that expects a callback
// gets exactly one final answer, in a later frame. Requests are logged with personal data left out; the SDK's
// own logger is never used.
//
// Attached to the app, it also tells the SDK when the app goes to the background (minimised, focus lost, or
// closing) and comes back, as callbacks 256 and 257.
#pragma once

#include <memory>
#include <string>

#include "desktop/desktop_analytics_log.h"
#include "desktop/desktop_cloud_save.h"
#include "desktop/desktop_notifications.h"
#include "engine/host/host_bridge.h"

namespace engine {
class App;
}

namespace desktop {

class DesktopHost : public engine::HostBridge {
public:
    DesktopHost() = default;

    void Attach(engine::App& app);
    std::string Invoke(int32_t code, const std::string& message) override;

    // Called by the watcher the attached app carries.
    void OnBackground(bool background);

private:
    std::string Answer(int32_t code, const std::string& message);
    DesktopCloudSave& Cloud();
    DesktopNotifications& Notifications();
    DesktopAnalyticsLog& Analytics();

    std::unique_ptr<DesktopCloudSave> cloud_;
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<DesktopAnalyticsLog> analytics_;
    bool background_ = false;
    std::shared_ptr<DesktopHost*> self_ = std::make_shared<DesktopHost*>(this);
};

}  // namespace desktop
