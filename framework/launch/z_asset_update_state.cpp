/*
 * Runs the update as a chain of asynchronous operations. Each step passes an operation and a
 * member function to Start, which makes the operation current and calls that member on completion,
 * and the member then begins the next step. The chain ends when _phase becomes Complete or Break;
 * from then on late completions are ignored. ZUpdate only serves the retry timer of a failed
 * download, and progress() works from _cachePhase and the current operation. The started
 * operations stay in _cacheHandles until DoLeave releases them.
 */
#include "framework/launch/z_asset_update_state.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/app.h"
#include "engine/assets/update_manager.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "framework/archive/e_player_prefs.h"
#include "framework/entry/z.h"

namespace Zanvo {

ZAssetUpdateState::ZAssetUpdateState(Callback onComplete, float progressStart, float progressEnd)
    : ZProgressState(std::move(onComplete), progressStart, progressEnd) {}

// Null when no app is running. DoEnter turns that into a failure before the first step is started.
engine::UpdateManager* ZAssetUpdateState::Manager() const {
    auto* app = engine::App::Current();
    return app ? &app->Service<engine::UpdateManager>() : nullptr;
}

// The gate for completions and for DoDownload: a state that has completed, broken or been
// destroyed must not be moved on by an operation that ends late.
bool ZAssetUpdateState::Running() const {
    return !_isDestroyed && _phase == EStatePhase::Doing;
}

void ZAssetUpdateState::Start(ECachePhase phase, Operation operation,
                              void (ZAssetUpdateState::*then)(engine::UpdateOperation&)) {
    // Phase and operation are set before the callback is attached, so even a completion that
    // arrives at once finds its own operation current.
    _cachePhase = phase;
    _currentOperate = operation;
    if (!operation) return;
    _cacheHandles.push_back(operation);
    // A weak pointer, so that a pending operation does not keep the state alive and a completion
    // after its end does nothing.
    std::weak_ptr<ZLogic> weak = weak_from_this();
    operation->OnComplete([weak, then](engine::UpdateOperation& op) {
        auto self = std::static_pointer_cast<ZAssetUpdateState>(weak.lock());
        // Comparing addresses drops the completion of an operation that has since been replaced by
        // a newer one.
        if (self && self->Running() && self->_currentOperate.get() == &op) ((*self).*then)(op);
    });
}

// Setting Break also makes Running() false, which stops the chain, so callers return right after
// it.
void ZAssetUpdateState::Fail(const std::string& message) {
    engine::Log::Error(message);
    _failure = message;
    _phase = EStatePhase::Break;
}

bool ZAssetUpdateState::DoEnter(const std::shared_ptr<ZStateMachine>& machine_, const Ptr& preState,
                                const Ptr& nextState) {
    if (!ZProgressState::DoEnter(machine_, preState, nextState)) return false;
    auto* manager = Manager();
    if (!manager) {
        // The entry itself still counts as done and returns true; the failure is carried by
        // _phase.
        Fail("资源系统初始化失败,error=no running app");
        return true;
    }
    Start(ECachePhase::Initialize, manager->Initialize(), &ZAssetUpdateState::OnInitialized);
    return true;
}

void ZAssetUpdateState::OnInitialized(engine::UpdateOperation& op) {
    if (op.Status() != engine::UpdateStatus::Succeeded) return Fail("资源系统初始化失败,error=" + op.Error());
    Start(ECachePhase::CheckForCatalogUpdates, Manager()->CheckForCatalogUpdates(),
          &ZAssetUpdateState::OnChecked);
}

void ZAssetUpdateState::OnChecked(engine::UpdateOperation& op) {
    if (op.Status() != engine::UpdateStatus::Succeeded)
        return Fail("检测资源配置更新失败,error=" + op.Error());
    // Set here as well, so that cachePhase() passes through this step even when no catalog needs
    // an update.
    _cachePhase = ECachePhase::UpdateCatalogs;
    if (op.Catalogs().empty()) {
        RecordCatalogHash();
        ChooseDownloads();
        return;
    }
    Start(ECachePhase::UpdateCatalogs, Manager()->UpdateCatalogs(op.Catalogs()),
          &ZAssetUpdateState::OnCatalogsUpdated);
}

void ZAssetUpdateState::OnCatalogsUpdated(engine::UpdateOperation& op) {
    if (op.Status() != engine::UpdateStatus::Succeeded)
        return Fail("执行资源配置更新失败,error=" + op.Error());
    RecordCatalogHash();
    ChooseDownloads();
}

// Picks what to fetch in the order labels, addresses, catalog keys. Labels need one more step to
// be turned into locations, so that path continues in OnLocations. An address list that is present
// but empty falls back to the catalog keys, just like no list.
void ZAssetUpdateState::ChooseDownloads() {
    _requestDownloads.clear();
    if (auto labels = GetRequestLabels()) {
        Start(ECachePhase::GetResourceLocationsAsync, Manager()->GetResourceLocations(*labels),
              &ZAssetUpdateState::OnLocations);
        return;
    }
    if (auto addresses = GetRequestAddress())
        for (auto& address : *addresses)
            _requestDownloads.emplace_back(std::move(address));
    if (_requestDownloads.empty())
        for (auto& key : Manager()->CatalogKeys())
            _requestDownloads.emplace_back(std::move(key));
    AskDownloadSize();
}

void ZAssetUpdateState::OnLocations(engine::UpdateOperation& op) {
    if (op.Status() != engine::UpdateStatus::Succeeded)
        return Fail("根据标签获取资源地址失败……error=" + op.Error());
    for (const auto& location : op.Locations())
        _requestDownloads.emplace_back(location);
    // Labels that match no location fall back to the whole catalog instead of ending the state
    // without a download.
    if (_requestDownloads.empty())
        for (auto& key : Manager()->CatalogKeys())
            _requestDownloads.emplace_back(std::move(key));
    AskDownloadSize();
}

namespace {

// The wanted downloads as locations when the first one is a location, else as keys.
template <class Call>
auto WithDownloads(const std::vector<ZAssetUpdateState::Download>& downloads, Call&& call) {
    // The first entry can decide for the whole list because ChooseDownloads and OnLocations fill
    // it with one kind only. An empty list is passed on as an empty list of keys. Both calls must
    // return the same type, since the return type is deduced.
    if (!downloads.empty() && std::holds_alternative<engine::ResourceLocation>(downloads.front())) {
        std::vector<engine::ResourceLocation> locations;
        for (const auto& d : downloads)
            if (const auto* l = std::get_if<engine::ResourceLocation>(&d)) locations.push_back(*l);
        return call(locations);
    }
    std::vector<std::string> keys;
    for (const auto& d : downloads)
        if (const auto* k = std::get_if<std::string>(&d)) keys.push_back(*k);
    return call(keys);
}

}  // namespace

void ZAssetUpdateState::AskDownloadSize() {
    auto* manager = Manager();
    Start(ECachePhase::GetDownloadSizeAsync,
          WithDownloads(_requestDownloads, [&](const auto& list) { return manager->GetDownloadSize(list); }),
          &ZAssetUpdateState::OnDownloadSize);
}

void ZAssetUpdateState::OnDownloadSize(engine::UpdateOperation& op) {
    if (op.Status() != engine::UpdateStatus::Succeeded)
        return Fail("获取资源更新大小失败,error=" + op.Error());
    // Nothing to fetch: the state completes here, and onUpdateComplete is not called.
    if (op.DownloadSize() == 0) {
        _phase = EStatePhase::Complete;
        return;
    }
    // The state now stays in this step until DoDownload is called from outside. The function is
    // copied first, so a handler may replace or clear the member while it runs.
    if (onUpdateRequest) {
        auto call = onUpdateRequest;
        int64_t size = op.DownloadSize();
        engine::Guard("onUpdateRequest", [&] { call(size); });
        return;
    }
    DoDownload();
}

void ZAssetUpdateState::DoDownload() {
    // Two situations pass these checks: the size query has succeeded, or the last download has
    // failed. A call during a running download, or after a failed size query, has no effect, so a
    // repeated call cannot start a second download beside the first.
    if (!Running() || !_currentOperate || !_currentOperate->IsDone()) return;
    bool ok = _currentOperate->Status() == engine::UpdateStatus::Succeeded;
    bool afterSize = _cachePhase == ECachePhase::GetDownloadSizeAsync && ok;
    bool retry = _cachePhase == ECachePhase::DownloadDependenciesAsync && !ok;
    if (!afterSize && !retry) return;
    // Each attempt measures its progress from its own first reading, so the baseline of the
    // previous attempt is dropped.
    _firstDownloadDependenciesAsyncPercentComplete = -1;
    auto* manager = Manager();
    Start(ECachePhase::DownloadDependenciesAsync,
          WithDownloads(_requestDownloads,
                        [&](const auto& list) { return manager->DownloadDependencies(list); }),
          &ZAssetUpdateState::OnDownloaded);
}

void ZAssetUpdateState::OnDownloaded(engine::UpdateOperation& op) {
    if (op.Status() == engine::UpdateStatus::Succeeded) {
        // Set before the listener is told, so that it already sees the state as complete.
        _phase = EStatePhase::Complete;
        if (onUpdateComplete) {
            auto call = onUpdateComplete;
            engine::Guard("onUpdateComplete", [&] { call(true); });
        }
        return;
    }
    // With a listener the state neither breaks nor arms the timer. It stays in progress, and a
    // call to DoDownload starts the next attempt.
    if (onUpdateComplete) {
        auto call = onUpdateComplete;
        engine::Guard("onUpdateComplete", [&] { call(false); });
        return;
    }
    // A server that keeps failing is given up on: the launch then goes on with the content it has.
    if (_downloadRetries >= kDownloadRetries)
        return Fail("更新资源失败,重试" + std::to_string(kDownloadRetries) + "次后放弃,error=" + op.Error());
    // The old counter value gives the wait: 0 gives 1 second and 3 gives 8. The fifth failure
    // finds the counter at 4 and gives up above, after 15 seconds of waiting in all.
    int delay = 1 << _downloadRetries++;
    _nextDownLoadTime = engine::Time::TimeSinceStart() + delay;
    engine::Log::Error("更新资源失败," + std::to_string(delay) + "秒后重试,error=" + op.Error());
}

void ZAssetUpdateState::ZUpdate() {
    ZProgressState::ZUpdate();
    if (engine::Time::TimeSinceStart() > _nextDownLoadTime) {
        // The largest double disarms the timer. Otherwise the retry would be asked for again at
        // each following update.
        _nextDownLoadTime = std::numeric_limits<double>::max();
        DoDownload();
    }
}

bool ZAssetUpdateState::DoLeave(const Ptr& nextState) {
    // This includes the operations of failed attempts. The list is cleared afterwards, so leaving
    // a second time releases nothing twice.
    for (auto& operation : _cacheHandles)
        if (operation && operation->IsValid()) operation->Release();
    _cacheHandles.clear();
    return ZProgressState::DoLeave(nextState);
}

float ZAssetUpdateState::progress() const {
    const float step = static_cast<float>(_cachePhase);
    // Each of the six phases is worth a sixth of the first fifth. With the catalog check (phase 1)
    // half done, f is (1/6 + 0.5/6) * 0.2 = 0.05, and a state running from 0.2 to 0.6 then reports
    // 0.2 + 0.05 * 0.4 = 0.22.
    float f = step / 6 * 0.2f;
    if (_currentOperate && _currentOperate->IsValid()) {
        if (_cachePhase != ECachePhase::DownloadDependenciesAsync) {
            f = (step / 6 + _currentOperate->PercentComplete() / 6) * 0.2f;
        } else {
            // A failed download shows no progress while it waits for its retry.
            bool failed = _currentOperate->Status() == engine::UpdateStatus::Failed;
            float p = _currentOperate->PercentComplete();
            float& first = _firstDownloadDependenciesAsyncPercentComplete;
            // The first reading above zero becomes the baseline, so a download that begins partly
            // done still fills its share from the start. With a baseline of 0.4, a reading of 0.7
            // is half of the remaining way and gives f = 0.2 + 0.8 * 0.5 = 0.6.
            if (first < 0 && !failed && !engine::Approximately(p, 0)) first = p;
            // A baseline of 1 leaves no way to go and would make the division below one by zero,
            // so the end of the bar is returned directly.
            if (first >= 0 && engine::Approximately(first, 1)) return _progressEnd;
            f = 0.2f;
            if (first >= 0 && !failed) f += 0.8f * std::clamp((p - first) / (1 - first), 0.0f, 1.0f);
        }
    }
    return _progressStart + f * (_progressEnd - _progressStart);
}

void ZAssetUpdateState::RecordCatalogHash() {
    auto* app = engine::App::Current();
    auto* manager = Manager();
    if (!app || !manager) return;
    std::string path = app->Store().GetString(PlayerPrefsKey(EPlayerPrefs::LocalHashFilePath));
    if (path.empty()) return;
    std::error_code ec;
    // The error_code form reports a path that cannot be examined as not existing, where the plain
    // form would throw.
    if (!std::filesystem::exists(path, ec)) return;
    // The stored path is read only inside the content cache.
    auto text = manager->ReadHashFile(path);
    // An unreadable file keeps the recorded hash, and an equal one avoids a needless write.
    if (!text || *text == Z::currentCatalogHash()) return;
    // The stored value and the one held in Z are changed together so that they agree.
    app->Store().SetString(PlayerPrefsKey(EPlayerPrefs::CurrentHashValue), *text);
    Z::currentCatalogHash(*text);
}

}  // namespace Zanvo
