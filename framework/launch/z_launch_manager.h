// ZLaunchManager: the component of the first scene that lives for the whole run. It holds the launch settings
// the scene gives it (the entry object's passes, the content-update mode, the language, the time servers, the
// entry template), applies the saved language and quality, clears the downloaded content on the first run of
// a new app version, creates the entry object once the splash video is gone and re-creates it after a
// restart (a language change), and asks the time servers for the date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/device/system_language.h"
#include "framework/entry/z_entry.h"

namespace engine {
class ObjectTemplate;
}

namespace Zanvo {

class ZLaunchVideo;

enum class EAssetUpdateType : int32_t { OFF = 0, AUTO = 1, WIFI = 2, REQUEST = 3 };

class ZLaunchManager : public engine::Behaviour {
public:
    // The settings-store value that marks an app version as run.
    static constexpr const char* kVersionRunMark = "标记这个版本是否运行过";
    // Seconds before a batch of time queries is tried again after every server failed.
    static constexpr float kTimeRetrySeconds = 5;
    // Seconds a time query may take, on the app's clock (which headless runs step with their frames).
    static constexpr int kTimeQuerySeconds = 10;

    ZLaunchManager() = default;
    ZLaunchManager(const ZLaunchManager& other);

    static engine::Ref<ZLaunchManager> instance();

    bool useUpdate() const { return _useUpdate; }
    bool useFixedUpdate() const { return _useFixedUpdate; }
    bool useLateUpdate() const { return _useLateUpdate; }
    bool useOnGUI() const { return _useOnGUI; }
    void useOnGUI(bool on) { _useOnGUI = on; }
    ZPassSwitches passSwitches() const { return {_useUpdate, _useFixedUpdate, _useLateUpdate, _useOnGUI}; }
    EAssetUpdateType assetUpdateType() const { return _assetUpdateType; }

    // Whether the launch runs the content update: by the mode and the network's reachability.
    bool requestUpdateAssets() const;
    static bool RequestUpdateAssets(EAssetUpdateType mode, int reachability);

    engine::SystemLanguage currentLanguage() const { return _currentLanguage; }
    // Stores the language and restarts the game.
    void currentLanguage(engine::SystemLanguage language);
    // The language of this run only, when the stored one cannot be shown: nothing is stored, nothing
    // restarts.
    void FallBackLanguage(engine::SystemLanguage language) { _currentLanguage = language; }

    // Destroys the entry object at the end of the frame (saving the archive first when asked), or creates
    // it when there is none.
    void ReStart(bool saveArchive);
    const engine::Ref<engine::GameObject>& currentInstance() const { return _currentInstance; }

    bool hasServerTime() const { return _getServerTimeLocalRealTime != 0; }
    // The server's clock moved on by the real time since it answered; the largest date while unknown.
    engine::DateTime serverLocalNow() const;
    engine::DateTime serverUTCNow() const;
    // An HTTP date as local time; the smallest date (with an error) when it does not parse.
    static engine::DateTime GMT2Local(std::string_view text);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    ENGINE_FIELDS(_useUpdate, _useFixedUpdate, _useLateUpdate, _useOnGUI, _assetUpdateType, _currentLanguage,
                  _timeServers, _entryTemplate)

protected:
    friend void RegisterLaunchComponentTypes();

    // Set by the scene.
    bool _useUpdate = true;
    bool _useFixedUpdate = false;
    bool _useLateUpdate = false;
    bool _useOnGUI = false;
    EAssetUpdateType _assetUpdateType = EAssetUpdateType::OFF;
    engine::SystemLanguage _currentLanguage = engine::SystemLanguage::Unknown;
    std::vector<std::string> _timeServers;
    // The address of the entry object's template.
    std::string _entryTemplate;

private:
    void ApplyLanguage();
    void ApplyQuality();
    void ClearCacheOnNewVersion();
    void StartTimeQueries();
    engine::Routine QueryServerTime(std::string url);
    void OnServerDate(const std::string& url, const std::string& date);

    engine::Ref<engine::GameObject> _currentInstance;
    engine::Ref<ZLaunchVideo> _launchVideoPlayer;
    engine::AssetHandle<engine::ObjectTemplate> entryTemplate_;
    float _timeToGetServerTime = 0;
    float _getServerTimeLocalRealTime = 0;
    engine::DateTime _getServerLocalDateTime;
    int32_t queriesInFlight_ = 0;
    bool loggedNoTemplate_ = false;
};

}  // namespace Zanvo
