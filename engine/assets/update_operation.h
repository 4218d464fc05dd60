// UpdateOperation: the handle of one content-update step (see UpdateManager). It ends on the main thread in a
// later frame than the one that started it, succeeded or failed with a message, and then runs its completion
// callbacks in the order they were added. Release is idempotent; a released operation calls nothing back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/catalog.h"

namespace engine {

enum class UpdateStatus { None, Succeeded, Failed };

class UpdateOperation : public std::enable_shared_from_this<UpdateOperation> {
public:
    using Callback = std::function<void(UpdateOperation&)>;

    explicit UpdateOperation(std::string name) : name_(std::move(name)) {}
    UpdateOperation(const UpdateOperation&) = delete;
    UpdateOperation& operator=(const UpdateOperation&) = delete;

    const std::string& Name() const { return name_; }
    bool IsValid() const { return !released_; }
    bool IsDone() const { return status_ != UpdateStatus::None; }
    UpdateStatus Status() const { return status_; }
    const std::string& Error() const { return error_; }
    // 1 once ended, successfully or not; the fraction done while running.
    float PercentComplete() const;

    // Results, by operation: the catalogs with updates (or updated), the locations found, the bytes to load.
    const std::vector<std::string>& Catalogs() const { return catalogs_; }
    const std::vector<ResourceLocation>& Locations() const { return locations_; }
    int64_t DownloadSize() const { return downloadSize_; }

    // On an operation already ended, the callback runs in a later frame.
    void OnComplete(Callback callback);
    void Release();

    // The manager's side.
    void SetProgress(std::function<float()> progress) { progress_ = std::move(progress); }
    void SetOnRelease(std::function<void()> onRelease) { onRelease_ = std::move(onRelease); }
    void SetCatalogs(std::vector<std::string> catalogs) { catalogs_ = std::move(catalogs); }
    void SetLocations(std::vector<ResourceLocation> locations) { locations_ = std::move(locations); }
    void SetDownloadSize(int64_t size) { downloadSize_ = size; }
    // Ends the operation now (call on the main thread, in a later frame than the start).
    void Finish(bool success, std::string error = {});
    // Ends it at the next completions step.
    void FinishLater(bool success, std::string error = {});

private:
    std::string name_;
    UpdateStatus status_ = UpdateStatus::None;
    std::string error_;
    bool released_ = false;
    std::vector<Callback> callbacks_;
    std::function<float()> progress_;
    std::function<void()> onRelease_;
    std::vector<std::string> catalogs_;
    std::vector<ResourceLocation> locations_;
    int64_t downloadSize_ = 0;
};

}  // namespace engine
