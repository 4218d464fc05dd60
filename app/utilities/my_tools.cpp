/*
 * Plays animator states, flies transforms along curves, and looks up the screen's orientation,
 * reward icons and canvas order, keeping no state between calls. Work that takes time is a
 * coroutine: PlayAnimarion starts its delay on the ZEntry instance, while IE_Move only hands its
 * routine back. On each step IE_Move asks GetBesierPoint for a position, weighted by the row from
 * CountPascalTriangle.
 */
#include "app/utilities/my_tools.h"

#include <algorithm>
#include <cmath>

#include "app/archive/archive.h"
#include "app/records/item_data.h"
#include "app/records/theme_module.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"

namespace solitaire {

// A null animator returns 0 and func is never called. Without a ZEntry instance the length still
// comes back, but nothing is scheduled: the animator stays enabled and func does not run.
float MyTools::PlayAnimarion(const engine::Ref<engine::Animator>& animator, const std::string& name,
                             std::function<void()> func) {
    if (!animator) return 0;
    animator->SetEnabled(true);
    animator->Play(name, 0, 0);
    float duration = GetLengthByName(animator, name);
    auto entry = Zanvo::ZEntry::instance();
    if (!entry) return duration;
    // The routine outlives this call, so it needs its own Ref; the parameter is only a reference
    // to the caller's.
    engine::Ref<engine::Animator> played = animator;
    entry->StartRoutine(IE_DelayTimeFunc(duration, [played, func = std::move(func)] {
        if (!played) return;
        auto object = played->GetGameObject();
        if (!object || !object->ActiveInHierarchy()) return;
        played->SetEnabled(false);
        if (func) func();
    }));
    return duration;
}

float MyTools::GetLengthByName(const engine::Ref<engine::Animator>& animator, const std::string& name) {
    return animator ? animator->GetClipLength(name) : 0.0f;
}

engine::Routine MyTools::IE_DelayTimeFunc(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds{delay};
    if (action) action();
}

// Parameters are taken by value because the coroutine frame must keep them after the caller
// returns. If startTrans goes away in flight, the routine ends without calling completeFunc.
engine::Routine MyTools::IE_Move(float duration, engine::Ref<engine::Transform> startTrans,
                                 engine::Ref<engine::Transform> targetTrans,
                                 std::function<void()> completeFunc, float endScale) {
    if (!startTrans || !targetTrans) co_return;
    engine::tween::Scale(startTrans, endScale, duration)->SetEase(engine::Ease::InCubic);
    engine::Vector3 from = startTrans->Position();
    engine::Vector3 to = targetTrans->Position();
    // The middle control point lies two thirds of the height difference above the higher end: ends
    // at 0 and 3 put it at 5. Level ends give a straight line.
    float high = std::max(from.y, to.y);
    float low = std::min(from.y, to.y);
    const std::vector<engine::Vector2> points = {
        {from.x, from.y}, {(from.x + to.x) / 2, 5.0f / 3.0f * high - 2.0f / 3.0f * low}, {to.x, to.y}};
    // In double: sixty float frames of 1/60 s add up to less than one second.
    double elapsed = 0;
    bool first = true;
    while (true) {
        // No time is added on the first pass, so the flight begins exactly at from.
        if (!first) elapsed += engine::Time::DeltaTime();
        first = false;
        if (!startTrans) co_return;
        // A duration of 0 or less gives rate 1 at once, so the object lands without waiting a
        // frame.
        float rate = duration > 0 ? static_cast<float>(std::min(elapsed / duration, 1.0)) : 1.0f;
        engine::Vector2 point = GetBesierPoint(nullptr, points, rate);
        startTrans->SetPosition({point.x, point.y, startTrans->Position().z});
        if (rate >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    if (completeFunc) completeFunc();
}

engine::Vector2 MyTools::GetBesierPoint(const std::vector<int>* pascalTriangle,
                                        const std::vector<engine::Vector2>& pathPoints, float rate) {
    int n = static_cast<int>(pathPoints.size());
    std::vector<int> own;
    if (!pascalTriangle) {
        own = CountPascalTriangle(n);
        pascalTriangle = &own;
    }
    engine::Vector2 point;
    // Three points at rate 0.5 weigh 0.25, 0.5 and 0.25. At rates 0 and 1 std::pow(0, 0) is 1, so
    // the curve meets its end points exactly. The second bound keeps a shorter given row from
    // being read past its end.
    for (int i = 0; i < n && i < static_cast<int>(pascalTriangle->size()); ++i) {
        float weight = static_cast<float>((*pascalTriangle)[static_cast<size_t>(i)]) * std::pow(rate, i) *
                       std::pow(1.0f - rate, n - 1 - i);
        point = point + pathPoints[static_cast<size_t>(i)] * weight;
    }
    return point;
}

std::vector<int> MyTools::CountPascalTriangle(int length) {
    std::vector<int> row;
    if (length <= 0) return row;
    row.push_back(1);
    // Each row from the one before: C(k, i) = C(k-1, i-1) + C(k-1, i).
    for (int k = 1; k < length; ++k) {
        row.push_back(1);
        // Right to left, so row[i - 1] still holds the previous row's value: 1 2 1 grows to 1 2 1
        // 1, then becomes 1 3 3 1.
        for (int i = k - 1; i > 0; --i)
            row[static_cast<size_t>(i)] += row[static_cast<size_t>(i - 1)];
    }
    return row;
}

engine::ScreenOrientation MyTools::GetNowScreenType() {
    const auto& device = engine::Device::Current();
    // A square screen counts as Portrait.
    return device.ScreenWidth() > device.ScreenHeight() ? engine::ScreenOrientation::LandscapeLeft
                                                        : engine::ScreenOrientation::Portrait;
}

std::string MyTools::getIconPath(int type, int id, int num) {
    if (type == static_cast<int>(ERewardType::Theme)) {
        auto themes = ThemeModule::ThemeDataDict(static_cast<EThemeType>(id));
        auto theme = themes ? themes->GetThemeData(num) : nullptr;
        return theme ? theme->icon() : std::string();
    }
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (type == static_cast<int>(ERewardType::Item) && archive && archive->ItemDict()->HasData(id))
        if (auto row = archive->ItemDict()->GetData(id)->row()) return row->icon;
    return {};
}

void MyTools::addCanvasOrder(const engine::Ref<engine::GameObject>& object, int orderID) {
    if (!object) return;
    object->GetOrAddComponent<engine::Canvas>()->SetSortingOrder(orderID);
}

}  // namespace solitaire
