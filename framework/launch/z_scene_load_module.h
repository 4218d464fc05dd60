// ZSceneLoadModule: drives the loader of the current load. The launch's loader is kept once seen: when it
// has finished it leaves the drive list but stays, with what it loaded, until this module is destroyed.
#pragma once

#include <memory>

#include "framework/core/z_module.h"
#include "framework/launch/z_mult_batch_loader.h"

namespace Zanvo {

class ZSceneLoadModule : public ZModule {
public:
    // False for null or a loader that cannot be entered; true (changing nothing) for the loader still
    // loading.
    bool EnterLoading(const std::shared_ptr<ZMultBatchLoader>& loader);

    void ZUpdate() override;
    // Destroys the kept launch loader, releasing what the launch loaded, then the module.
    void ZDestroy() override;

    const std::shared_ptr<ZLaunchLoader>& launchLoader() const { return _launchLoader; }
    const std::shared_ptr<ZMultBatchLoader>& currentLoader() const { return _currentLoader; }

private:
    std::shared_ptr<ZLaunchLoader> _launchLoader;
    std::shared_ptr<ZMultBatchLoader> _currentLoader;
};

}  // namespace Zanvo
