// ZAssetUpdateState: the launch state that brings the content catalog up to date from the content server and
// downloads what the local cache lacks, step by step through the engine's UpdateManager, each step begun by
// the completion of the one before. A failed step before the download breaks the state; a failed download
// is retried after 1, 2, 4 and 8 seconds, and then breaks the state too. The steps fill the first fifth of
// the state's bar, the download the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/catalog.h"
#include "framework/launch/z_progress_state.h"

namespace engine {
class UpdateOperation;
class UpdateManager;
}  // namespace engine

namespace Zanvo {

class ZAssetUpdateState : public ZProgressState {
public:
    // Retries of a failed download, each after twice the wait of the one before, from one second.
    static constexpr int kDownloadRetries = 4;

    enum class ECachePhase : int32_t {
        Initialize = 0,
        CheckForCatalogUpdates = 1,
        UpdateCatalogs = 2,
        GetResourceLocationsAsync = 3,
        GetDownloadSizeAsync = 4,
        DownloadDependenciesAsync = 5,
    };
    using Download = std::variant<std::string, engine::ResourceLocation>;

    ZAssetUpdateState(Callback onComplete, float progressStart, float progressEnd);

    // When set, a download size above 0 goes here instead of starting the download.
    std::function<void(int64_t)> onUpdateRequest;
    // When set, the end of the download is told here, and a failed one is not retried.
    std::function<void(bool)> onUpdateComplete;

    bool DoEnter(const std::shared_ptr<ZStateMachine>& machine_, const Ptr& preState,
                 const Ptr& nextState) override;
    bool DoLeave(const Ptr& nextState) override;
    void ZUpdate() override;
    float progress() const override;

    // The asset labels, or else the addresses, whose content is wanted; nothing means every key of the
    // catalog.
    virtual std::optional<std::vector<std::string>> GetRequestLabels() { return std::nullopt; }
    virtual std::optional<std::vector<std::string>> GetRequestAddress() { return std::nullopt; }

    // Starts the download: after a size was known, or again after a failed download.
    void DoDownload();

    ECachePhase cachePhase() const { return _cachePhase; }

private:
    using Operation = std::shared_ptr<engine::UpdateOperation>;
    void Start(ECachePhase phase, Operation operation,
               void (ZAssetUpdateState::*then)(engine::UpdateOperation&));
    void Fail(const std::string& message);
    bool Running() const;
    engine::UpdateManager* Manager() const;
    void OnInitialized(engine::UpdateOperation& op);
    void OnChecked(engine::UpdateOperation& op);
    void OnCatalogsUpdated(engine::UpdateOperation& op);
    void ChooseDownloads();
    void OnLocations(engine::UpdateOperation& op);
    void AskDownloadSize();
    void OnDownloadSize(engine::UpdateOperation& op);
    void OnDownloaded(engine::UpdateOperation& op);
    // Keeps the hash of the catalog in use when the noted hash file says it changed.
    void RecordCatalogHash();

    mutable float _firstDownloadDependenciesAsyncPercentComplete = -1;
    double _nextDownLoadTime = std::numeric_limits<double>::max();
    int _downloadRetries = 0;
    ECachePhase _cachePhase = ECachePhase::Initialize;
    std::vector<Operation> _cacheHandles;
    Operation _currentOperate;
    std::vector<Download> _requestDownloads;
};

}  // namespace Zanvo
