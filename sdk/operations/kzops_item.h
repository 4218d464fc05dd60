// KZOPSItem: one operations item chosen for a node, holding the configuration's own row of the item. The
// caller shows it once (ActionShow: counted and reported) and runs it once (ActionClick): by the row's style
// the item shows an ad, starts a purchase, asks for a rating or for push permission, opens a promotion link
// or only counts. Every run is reported, counts against the node's limits and the group's window, and
// answers through the callback; handlers waiting for the host keep the item alive until their last answer.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "sdk/base/kz_dic.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzop_strategy_model.h"

namespace Kuzo {

class KZOPSItem : public std::enable_shared_from_this<KZOPSItem> {
public:
    // Writes node into the row's NODE.
    KZOPSItem(std::string node, std::shared_ptr<KZOPSItemModel> row, std::string opsNodeParams = {});

    void ActionShow();
    // The callback hears true exactly for success.
    void ActionClick(DelegateActionClick callback);
    // args: the banner's bottom flag (bool), or the native ad's width, height, x and y (int32_t).
    void ActionClick(DelegateActionAd callback = nullptr, std::vector<std::any> args = {});

    // The config-text table of ITEM; none without a row.
    std::optional<KZDic> GetItems() const;
    // The group record exists and has no show yet.
    bool IsFirstShow() const;
    // For a "proList" item, the first listed item whose row exists and whose condition holds; else null.
    std::shared_ptr<KZOPSItem> GetKZOPSItem() const;
    // Counts a click of the node.
    void ShowTimes();
    // Interstitial and splash answers.
    void NgsCallback(const std::string& msg, const std::string& tag, const DelegateActionAd& callback);
    // Asks whether a rewarded video is loaded, at once and then once a second, at most kVideoChecks times.
    engine::Routine GetVideo(std::function<void(bool ready)> report);

    std::string m_Node;           // the node the item was chosen for
    std::string m_OpsNodeParams;  // the query's node parameters; empty for none
    std::shared_ptr<KZOPSItemModel> m_KZOPSItemModel;

    static constexpr int kVideoChecks = 9;

private:
    // Runs the row's style; the row is this item's or the one its list settled on.
    void Act(const std::shared_ptr<KZOPSItemModel>& row, const DelegateActionAd& callback,
             const std::vector<std::any>& args);
    void Complete(const KZOPSItemModel& row);
    void Banner(const KZOPSItemModel& row, const DelegateActionAd& callback,
                const std::vector<std::any>& args);
    void Native(const DelegateActionAd& callback, const std::vector<std::any>& args);
    void Ngs(const DelegateActionAd& callback);
    void Video(const std::shared_ptr<KZOPSItemModel>& row, const DelegateActionAd& callback);
    void Purchase(const std::shared_ptr<KZOPSItemModel>& row, const DelegateActionAd& callback);
};

}  // namespace Kuzo
