// ZStatisticsSetting: a scene component that only holds the settings of a cloud log service; nothing reads
// them. A second one destroys itself.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace Zanvo {

class ZStatisticsSetting : public engine::Behaviour {
public:
    ZStatisticsSetting() = default;
    ZStatisticsSetting(const ZStatisticsSetting& other) : engine::Behaviour(other) {
        engine::CopyListedFields(*this, other);
    }

    static engine::Ref<ZStatisticsSetting> instance();

    const std::string& projectName() const { return _projectName; }
    const std::string& logStore() const { return _logStore; }
    const std::string& serverAddress() const { return _serverAddress; }
    bool isValid() const { return !_projectName.empty() && !_logStore.empty() && !_serverAddress.empty(); }

    void Awake() override;
    void OnDestroy() override;

    ENGINE_FIELDS(_projectName, _logStore, _serverAddress)

protected:
    std::string _projectName;
    std::string _logStore = "database";
    // No log service is built in: the scene names one or none.
    std::string _serverAddress;
};

}  // namespace Zanvo
