// The strategy engine against a scripted host: a configuration loaded from a text, the user statistics in
// memory, the network time set on the manual clocks (a Friday morning unless a test moves it), a seeded pick.
#pragma once

#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "sdk/base/kzu_time.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/operations/kzop_strategy.h"
#include "sdk/operations/kzops_node.h"
#include "tests/sdk/sdk_fixture.h"

class StrategyFixture : public SdkFixture {
protected:
    StrategyFixture() {
        Kuzo::KZOPSUserData::SetCurrent(user);
        Kuzo::KZUtil::Instance().Seed(7);
        LogSwitch(true);
        SetNetworkTime(engine::DateTime(2026, 3, 6, 10, 0, 0));
    }

    void Load(const std::string& json) { ASSERT_TRUE(Kuzo::KZOPStrategy::Instance().Load(json, "test")); }

    // The network time, and the device clock with it.
    void SetNetworkTime(engine::DateTime local) {
        app.Clock().Set(local);
        auto& time = Kuzo::KZUTime::Instance();
        time.m_LocalTime = time.GetTimestampToLong(local);
        time.m_UTCTime = time.m_LocalTime;
        time.m_ElapsedRealtime = monotonic->Milliseconds();
    }
    void ForgetNetworkTime() {
        auto& time = Kuzo::KZUTime::Instance();
        time.m_LocalTime = time.m_UTCTime = 0;
        time.m_IsLoadUTC = true;  // no fetch starts
    }
    // Real time passing: the network time and the device clock move on.
    void Advance(double seconds) {
        monotonic->Advance(static_cast<int64_t>(seconds * 1000));
        app.Clock().Advance(seconds);
    }
    int64_t Now() { return Kuzo::KZUTime::Instance().GetLocalTime(); }
    int64_t At(engine::DateTime local) { return Kuzo::KZUTime::Instance().GetTimestampToLong(local); }

    // The ID of the item the node gives now; "" for none.
    std::string Pick(const std::string& node, const std::string& params = {}) {
        auto item = Kuzo::KZOPSNode(params).GetOPSItem(node, -1);
        return item && item->m_KZOPSItemModel ? item->m_KZOPSItemModel->ID : "";
    }

    std::shared_ptr<Kuzo::KZOPSMemoryUserData> user = std::make_shared<Kuzo::KZOPSMemoryUserData>();
};
