// ZArchiveModule: the root of the player's saved archive, a module whose saved fields open the archive's JSON
// text; the game derives it to add its records. It also gives the game clock (now), counts launches, keeps
// the version of the first launch, names the per-version launch counter, and uploads the archive text to a
// save server, one request at a time, answering each queued upload once and in order.
//
// The archive is written only by SaveAll: at pause, at quit, before a restart, and at each upload.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/json/kept_keys.h"
#include "engine/json/record.h"
#include "framework/core/z_archive_saver.h"
#include "framework/core/z_module.h"

namespace engine {
class HttpRequest;
}

namespace Zanvo {

class ZArchiveModule : public ZModule, public ZArchiveSaver {
public:
    static constexpr const char* kArchiveKey = "Wjydawa_Aoio_l9n93s3wuz6p80q2468mmf2102cc5";
    // Where an archive text that did not read is kept (the newest one only).
    static constexpr const char* kCorruptArchiveKey = "Wjydawa_Aoio_l9n93s3wuz6p80q2468mmf2102cc5.corrupt";
    static constexpr const char* kUploadPath = "/upload_data_file.php";
    static constexpr const char* server_file_suffix = ".data";

    // The game name is the application identifier; no save server.
    ZArchiveModule();
    // Empty texts take the application identifier and the configured save server.
    ZArchiveModule(std::string serverArchiveFolderName, std::string cloud_server_url);
    ~ZArchiveModule() override;

    // The archive from the settings store, or a new one when there is none or it does not read. Nothing of
    // the stored archive is lost without a trace: a value that does not read, or that has a field of the
    // wrong type (which keeps its default), is first kept as it was under kCorruptArchiveKey; keys the
    // archive does not know are kept and written back by every save.
    template <class T>
    static std::shared_ptr<T> LoadArchive();
    // The largest archive text read, and its nesting.
    static constexpr engine::json::ParseLimits kArchiveLimits{64u << 20};

    // The base pass, then the upload queue.
    void ZUpdate() override;
    // Abandons an upload in flight.
    void ZDestroy() override;

    // Writes the whole archive to the settings store and the store to disk; the text written.
    std::string SaveAll() override;
    // Queues an upload; the callback (may be empty) gets whether it succeeded.
    void UploadArchive2Cloud(std::function<void(bool)> callback) override;
    // Starts one upload; false when it cannot. The save server must be https (plain http only on this
    // machine); any other address is refused with an error.
    bool DoUpLoad();

    // The device's local date and time, read afresh.
    engine::DateTime now() const;

    int32_t launch_count() const { return _launch_count; }
    // Accepts only the current count plus one.
    void launch_count(int32_t value);
    // The version of the first launch; the current version is stored on the first read.
    const std::string& firstLaunchVersion();
    // The saved value as it stands, for reports that must not set it.
    const std::string& storedFirstLaunchVersion() const { return _firstLaunchVersion; }
    const std::string& bind_platform_name() const { return _bind_platform_name; }
    const std::string& bind_platform_id() const { return _bind_platform_id; }
    // Completed launches of this app version, from the settings store.
    int32_t currentVersionCompleteLaunchTimes() const;
    void currentVersionCompleteLaunchTimes(int32_t value);

    const std::string& archiveFolderName() const { return _archiveFolderName; }
    const std::string& cloud_url() const { return _cloud_url; }
    const std::string& upload_full_url() const { return _upload_full_url; }
    const std::string& currentVersionCompleteLaunchTimesKey() const {
        return _currentVersionCompleteLaunchTimesKey;
    }

    // The running app's version text.
    static std::string CurrentAppVersion();

    ENGINE_RECORD(_bind_platform_name, _bind_platform_id, _firstLaunchVersion, _purchase_times, _launch_count,
                  _userPropertiesKeyList, _userPropertiesValueList, _event_index, _msg_index, _sent_index)

protected:
    // The archive as JSON. A derived archive writes itself: return engine::json::ToJson(*this);
    virtual engine::json::Json ArchiveJson() const;

private:
    // The stored archive parsed; false (logged, the value kept aside) when there is none or it is no JSON
    // text within the limits.
    static bool StoredArchive(std::string& text, engine::json::Json& stored);
    // Logs what the read reported; false when the archive is unusable. The text is kept aside first when
    // it is unusable or some field of it was not read.
    static bool Accept(const engine::json::ReadReport& report, const std::string& text);
    static void Lost(const std::string& error, const std::string& text);
    void AnswerOldestUpload(bool success);

    std::string _bind_platform_name;
    std::string _bind_platform_id;
    std::string _firstLaunchVersion;
    int32_t _purchase_times = 0;
    int32_t _launch_count = 0;
    std::vector<std::string> _userPropertiesKeyList;
    std::vector<std::string> _userPropertiesValueList;
    int32_t _event_index = 0;
    int32_t _msg_index = 0;
    int32_t _sent_index = 0;

    std::string _archiveFolderName;
    std::string _cloud_url;
    std::string _upload_full_url;
    std::deque<std::function<void(bool)>> _archiveUploadCallBackList;
    std::shared_ptr<engine::HttpRequest> _uploadRequest;
    std::string _currentVersionCompleteLaunchTimesKey;
    // Keys of the stored archive that this archive does not know, written back at each save.
    engine::json::Json _keptKeys = engine::json::Json::object();
};

template <class T>
std::shared_ptr<T> ZArchiveModule::LoadArchive() {
    static_assert(std::is_base_of_v<ZArchiveModule, T>);
    std::string text;
    engine::json::Json stored;
    if (StoredArchive(text, stored)) {
        auto archive = Make<T>();
        engine::json::ReadReport report;
        try {
            report = engine::json::FromJson(stored, *archive);
        } catch (const std::exception& e) {
            report.ok = false;
            report.error = e.what();
        }
        if (Accept(report, text)) {
            archive->_keptKeys = engine::json::KeysNotIn(stored, engine::json::ToJson(*archive));
            return archive;
        }
    }
    return Make<T>();
}

}  // namespace Zanvo
