// Operations items against the scripted host: the strategy fixture with the SDK object started, the callback
// registry listening, and the analytics reports and user-record saves of the SDK recorded in order.
#pragma once

#include <string>
#include <vector>

#include "sdk/facade/kzu_callback.h"
#include "sdk/facade/kzu_iap.h"
#include "tests/sdk/strategy_fixture.h"

class OpsFixture : public StrategyFixture {
protected:
    OpsFixture() {
        auto& hooks = Kuzo::KZHooks::Get();
        auto record = [this](const char* kind) {
            return [this, kind](const std::string& id, const std::string& style, const std::string& node,
                                const std::string& params) {
                reports.push_back(std::string(kind) + " " + id + " " + style + " " + node +
                                  (params.empty() ? "" : " " + params));
            };
        };
        hooks.opsShow = record("show");
        hooks.opsClick = record("click");
        hooks.opsSuccess = record("success");
        hooks.userDataSave = [this] { ++saves; };
        facade = StartFacade();
        Kuzo::KuzoSDK::Init("", "");  // the registry listens from here on
        Kuzo::KZUIAP::Instance().Init();
        host->ClearRequests();
        app.Logs().Clear();
    }

    std::vector<std::string> TakeReports() { return std::exchange(reports, {}); }
    bool Masked() { return facade->SdkIsLoading(); }
    // Steps the seconds of frames.
    void Wait(double seconds) { app.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

    engine::Ref<Kuzo::KuzoSDK> facade;
    std::vector<std::string> reports;
    int saves = 0;
};
