/*
 * Keeps the player's archive as one JSON text in the settings store and sends copies of it to a
 * save server. Reading is defensive: whatever cannot be read in full is first copied under a
 * second key, because the next save overwrites the main one. Uploads are requests in a queue that
 * ZUpdate works through one at a time, oldest first, so the module must be updated for any
 * callback to be answered. An upload always saves first, and the text sent is the text just
 * written. The bound platform name and id must both be set before an upload can start.
 */
#include "framework/archive/z_archive_module.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cctype>

#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/net/http_client.h"
#include "framework/archive/e_player_prefs.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"

namespace Zanvo {
namespace {

// Null while no app is running; callers check for it and then skip the read or write.
engine::SettingsStore* Store() {
    auto* app = engine::App::Current();
    return app ? &app->Store() : nullptr;
}

// The archive leaves this machine only over https; plain http reaches only a server on the machine itself.
bool SafeUploadAddress(const std::string& url) {
    std::string origin, target;
    if (!engine::HttpClient::SplitUrl(url, origin, target)) return false;
    if (origin.rfind("https://", 0) == 0) return true;
    std::string host = origin.substr(origin.find("://") + 3);
    if (!host.empty() && host[0] == '[')
        host = host.substr(1, host.find(']') - 1);
    else
        host = host.substr(0, host.find(':'));
    for (auto& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return host == "localhost";
}

std::string ConfiguredSaveServer() {
    auto* app = engine::App::Current();
    return app ? app->Config().saveServer : std::string();
}

}  // namespace

// The launch counter's key starts with the app version, so version 1.2.0 counts under
// "1.2.0CurrentVersionCompleteLaunchTime" and another version starts from its own zero.
ZArchiveModule::ZArchiveModule()
    : _archiveFolderName(engine::Device::kAppIdentifier),
      _currentVersionCompleteLaunchTimesKey(CurrentAppVersion() +
                                            PlayerPrefsKey(EPlayerPrefs::CurrentVersionCompleteLaunchTime)) {}

// An empty argument means the default: the app identifier for the folder, the configured server
// for the address. If that is empty too, no upload address is put together.
ZArchiveModule::ZArchiveModule(std::string serverArchiveFolderName, std::string cloud_server_url)
    : _archiveFolderName(serverArchiveFolderName.empty() ? std::string(engine::Device::kAppIdentifier)
                                                         : std::move(serverArchiveFolderName)),
      _cloud_url(cloud_server_url.empty() ? ConfiguredSaveServer() : std::move(cloud_server_url)),
      _currentVersionCompleteLaunchTimesKey(CurrentAppVersion() +
                                            PlayerPrefsKey(EPlayerPrefs::CurrentVersionCompleteLaunchTime)) {
    if (!_cloud_url.empty()) _upload_full_url = _cloud_url + kUploadPath;
}

ZArchiveModule::~ZArchiveModule() {
    if (_uploadRequest) _uploadRequest->Release();
}

std::string ZArchiveModule::CurrentAppVersion() {
    return engine::Device::kAppVersion;
}

// True only when stored holds a parsed document. False covers both an absent archive, which leaves
// no copy, and an unreadable one, which is copied first; the main key is not changed here.
bool ZArchiveModule::StoredArchive(std::string& text, engine::json::Json& stored) {
    auto* store = Store();
    if (!store) return false;
    using Kind = engine::SettingsStore::Kind;
    switch (store->KindOf(kArchiveKey)) {
        case Kind::None:
            return false;
        case Kind::Text:
            break;
        case Kind::Int:
        case Kind::Float: {
            // Kept as it was, of its own kind, before the fresh archive's first save replaces it.
            bool isInt = store->KindOf(kArchiveKey) == Kind::Int;
            store->CopyKey(kArchiveKey, kCorruptArchiveKey);
            Z::LogError(std::string("整个存档丢失 error:") + "the stored archive is a number, not a text" +
                        ",json:" +
                        (isInt ? std::to_string(store->GetInt(kArchiveKey))
                               : std::to_string(store->GetFloat(kArchiveKey))));
            return false;
        }
    }
    // The text is handed out even when parsing fails below, while stored is meaningful only on
    // true.
    text = store->GetString(kArchiveKey);
    if (store->StoredAsAnotherKind(kArchiveKey)) {
        // The file marked it as a number: the text is read, and kept as it was in case it is not the archive.
        store->CopyKey(kArchiveKey, kCorruptArchiveKey);
        Z::LogWarning(
            std::string("The archive is stored marked as another kind than a text; it is kept under ") +
            kCorruptArchiveKey);
    }
    std::string error;
    if (engine::json::Parse(text, kArchiveLimits, stored, error)) return true;
    Lost(std::string(kArchiveKey) + ": " + error, text);
    return false;
}

void ZArchiveModule::Lost(const std::string& error, const std::string& text) {
    Z::LogError("整个存档丢失 error:" + error + ",json:" + text);
    // Kept apart, so the fresh archive's first save does not take the player's progress with it.
    if (auto* store = Store()) store->SetString(kCorruptArchiveKey, text);
}

// Judges how well the fields were read: a failed read is lost as a whole, while single unreadable
// fields cost only themselves and the archive is still accepted.
bool ZArchiveModule::Accept(const engine::json::ReadReport& report, const std::string& text) {
    if (!report.ok) {
        Lost(report.error, text);
        return false;
    }
    if (report.warnings.empty()) return true;
    for (const auto& warning : report.warnings)
        Z::LogWarning("存档字段无法读取: " + warning);
    // Those fields keep their defaults, which the next save writes: the text as it was is kept first.
    if (auto* store = Store()) store->SetString(kCorruptArchiveKey, text);
    Z::LogWarning(std::string("The archive as it was stored is kept under ") + kCorruptArchiveKey);
    return true;
}

engine::json::Json ZArchiveModule::ArchiveJson() const {
    return engine::json::ToJson(*this);
}

// The kept keys are added after the module's own fields, so they are written back with every save.
// The text is returned even without a store, which lets the caller use it regardless.
std::string ZArchiveModule::SaveAll() {
    engine::json::Json json = ArchiveJson();
    engine::json::AddKeptKeys(json, _keptKeys);
    std::string text = engine::json::Dump(json);
    auto* store = Store();
    if (!store) {
        Z::LogError("SaveAll: no settings store, the archive is not written");
        return text;
    }
    store->SetString(kArchiveKey, text);
    store->Save();
    return text;
}

// Only queues; the sending starts in a later ZUpdate. An empty callback is allowed and still takes
// its turn.
void ZArchiveModule::UploadArchive2Cloud(std::function<void(bool)> callback) {
    _archiveUploadCallBackList.push_back(std::move(callback));
}

void ZArchiveModule::AnswerOldestUpload(bool success) {
    if (_archiveUploadCallBackList.empty()) return;
    // The callback is moved out and removed from the queue before it runs, so it may queue another
    // upload itself without disturbing the entry being answered.
    auto callback = std::move(_archiveUploadCallBackList.front());
    _archiveUploadCallBackList.pop_front();
    if (callback) engine::Guard("archive upload callback", [&] { callback(success); });
}

// With A and B queued, one update starts A's request, a later one finds it done and answers A, and
// the update after that starts B. The front callback therefore belongs to the request in flight.
void ZArchiveModule::ZUpdate() {
    ZModule::ZUpdate();
    if (_uploadRequest) {
        if (!_uploadRequest->IsDone()) return;
        bool success = _uploadRequest->IsSuccess();
        if (!success) Z::LogError("存档上传错误 error " + _uploadRequest->Error());
        _uploadRequest.reset();
        AnswerOldestUpload(success);
    } else if (!_archiveUploadCallBackList.empty()) {
        // An upload that cannot start is answered with false in the same update, so it does not
        // block those behind it.
        if (!DoUpLoad()) AnswerOldestUpload(false);
    }
}

void ZArchiveModule::ZDestroy() {
    if (_uploadRequest) {
        _uploadRequest->Release();
        // Clearing the pointer keeps the destructor from releasing the same request again.
        _uploadRequest.reset();
    }
    ZModule::ZDestroy();
}

bool ZArchiveModule::DoUpLoad() {
    // All conditions are tested before SaveAll, so a refused upload does not write the store
    // either. False means no request was started.
    if (_bind_platform_name.empty() || _bind_platform_id.empty() || _uploadRequest) return false;
    // No save server is configured: nothing to send to.
    if (_upload_full_url.empty() || !engine::App::Current()) return false;
    if (!SafeUploadAddress(_upload_full_url)) {
        Z::LogError("Archive upload refused: the save server address is not https: " + _upload_full_url);
        return false;
    }
    std::string text = SaveAll();
    if (text.empty()) {
        Z::LogWarning("当前存档文件内容为空");
        return false;
    }
    // The name depends only on the bound platform and id, so the same account produces the same
    // file name on each upload.
    std::string fileName =
        ZTools::CalculateMD5Hash(_bind_platform_name + _bind_platform_id) + server_file_suffix;
    std::vector<engine::HttpFormField> form{
        engine::HttpFormField::Text("gameName", _archiveFolderName),
        engine::HttpFormField::Text("accountPlatform", _bind_platform_name),
        engine::HttpFormField::File("archive", std::move(text), std::move(fileName),
                                    "application/octet-stream"),
    };
    _uploadRequest = engine::HttpClient::Current().PostForm(_upload_full_url, std::move(form));
    return true;
}

engine::DateTime ZArchiveModule::now() const {
    return engine::Clock::Current().Now();
}

void ZArchiveModule::launch_count(int32_t value) {
    // Accepts only the next number: from 5 only 6 is taken, while 5 or 7 is logged and ignored.
    // The sum is made in 64 bits, so at 2147483647 it does not overflow and every further value is
    // refused.
    if (static_cast<int64_t>(value) != static_cast<int64_t>(_launch_count) + 1) {
        Z::LogWarning("错误的操作?????");
        return;
    }
    _launch_count = value;
}

// Filled on the first call that finds it empty and unchanged by later calls, which is why this
// getter is not const.
const std::string& ZArchiveModule::firstLaunchVersion() {
    if (_firstLaunchVersion.empty()) _firstLaunchVersion = CurrentAppVersion();
    return _firstLaunchVersion;
}

// This counter has its own key in the settings store, outside the archive text, and reads 0 when
// the key or the store is absent.
int32_t ZArchiveModule::currentVersionCompleteLaunchTimes() const {
    auto* store = Store();
    return store ? store->GetInt(_currentVersionCompleteLaunchTimesKey, 0) : 0;
}

// Takes any value, unlike launch_count, which insists on steps of one.
void ZArchiveModule::currentVersionCompleteLaunchTimes(int32_t value) {
    if (auto* store = Store()) store->SetInt(_currentVersionCompleteLaunchTimesKey, value);
}

}  // namespace Zanvo
