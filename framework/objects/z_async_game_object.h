// ZASyncGameObject: a ZGameObject whose object is instantiated asynchronously. When the instance arrives it
// is placed at the parent's origin and its collectors are taken; the wrapper attaches (ZStart) and raises
// onInstanced once the atlases it names have loaded, or at once when there are none; the sprites are put
// back after that. Whatever arrives after the wrapper was destroyed is given back to the loader.
#pragma once

#include <memory>
#include <string>

#include "framework/objects/z_event.h"
#include "framework/objects/z_game_object.h"

namespace Zanvo {

class ZASyncGameObject : public ZGameObject {
public:
    // Starts loading when address is not empty (at Make).
    explicit ZASyncGameObject(std::string address = {},
                              const engine::Ref<engine::Transform>& parent = nullptr);

    ZEvent<const std::shared_ptr<ZASyncGameObject>&> onInstanced;

    // Starts the instantiation under parent (local placement) and returns its handle. An empty address and a
    // second call are errors; the second call returns the handle already held.
    engine::InstanceHandle LoadInstanceAsync(const std::string& address,
                                             const engine::Ref<engine::Transform>& parent);
    const engine::InstanceHandle& asyncHandle() const { return _asyncHandle; }

    // Starts loading each atlas address once, when the object names atlases and holds none; the handles are
    // still running on return.
    std::vector<ZAtlasHandle> RecoverAtlas() override;
    void ZDestroy() override;

protected:
    void Constructed() override;
    // Whether the object attaches as soon as it is instantiated, loading its atlases afterwards (panels).
    virtual bool AttachesBeforeAtlases() const { return false; }

    void OnInstiateAsyncComplete(const engine::InstanceHandle& handle);
    void OnGetAtlasCompleted(const ZAtlasHandle& handle);

    engine::InstanceHandle _asyncHandle;

private:
    std::string startAddress_;
    engine::Ref<engine::Transform> startParent_;
};

}  // namespace Zanvo
