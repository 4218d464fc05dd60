// ZLogic: the base of every framework object that takes part in the frame passes. Each one drives a list of
// child logic objects; a pass walks a snapshot of that list that is rebuilt only after the list changed, so
// children may add or remove siblings while their parent's pass runs.
//
// Logic objects are held by std::shared_ptr and made with Make<T>(...), which runs the construction steps
// that call virtual hooks (Constructed) once the most derived constructor has finished.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/z_type.h"

namespace Zanvo {

class ZLogic;
using ZLogicPtr = std::shared_ptr<ZLogic>;

template <class T, class... Args>
std::shared_ptr<T> Make(Args&&... args);

class ZLogic : public std::enable_shared_from_this<ZLogic> {
public:
    ZLogic();
    ZLogic(const ZLogic&) = delete;
    ZLogic& operator=(const ZLogic&) = delete;
    virtual ~ZLogic();

    bool isDestroyed() const { return _isDestroyed; }
    ZType GetZType() const { return ZType::Of(*this); }

    // The base sets started; children are not started.
    virtual void ZStart();
    // The passes: each forwards the same call to the drive list.
    virtual void ZUpdate();
    virtual void ZFixedUpdate();
    virtual void ZLateUpdate();
    virtual void ZApplicationPause(bool isPause);
    virtual void ZApplicationQuit();
    virtual void ZOnGUI();
    // Destroys the drive list and marks the object destroyed. Overrides release their own things first,
    // then call the base.
    virtual void ZDestroy();

    // False when logic is null, this object, destroyed, or already on the list. A pass in progress does not
    // see the new child.
    bool AddToDirveList(const ZLogicPtr& logic);
    // Takes the listed children off the drive list (with except: every child but the listed ones), each
    // destroyed first when destroy is set. True when there was at least one entry to take off.
    bool RemoveFromDirveList(const std::vector<ZLogicPtr>& logicList, bool except = false,
                             bool destroy = false);

    const std::vector<ZLogicPtr>& dirveList() const { return _dirveList; }

    bool started = false;

protected:
    // Construction steps that call virtual hooks; Make runs them once after construction. Overrides call the
    // base first.
    virtual void Constructed() {}

    template <class Self = ZLogic>
    std::shared_ptr<Self> SharedSelf() {
        return std::static_pointer_cast<Self>(shared_from_this());
    }

    bool _isDestroyed = false;
    int32_t tempIndex = 0;
    int32_t tempCount = 0;
    ZLogicPtr tempLogic;
    std::vector<ZLogicPtr> _dirveList;
    bool _updateListDirty = true;
    std::vector<ZLogicPtr> _updateDirveList;
    std::vector<ZLogicPtr> _removedList;

private:
    template <class T, class... Args>
    friend std::shared_ptr<T> Make(Args&&... args);

    enum class Pass { Update, FixedUpdate, LateUpdate, Pause, Quit, OnGUI };
    template <class Call>
    void Forward(Pass pass, Call&& call);

    bool inPass_ = false;
    bool destroying_ = false;
};

template <class T, class... Args>
std::shared_ptr<T> Make(Args&&... args) {
    static_assert(std::is_base_of_v<ZLogic, T>);
    auto made = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<ZLogic&>(*made).Constructed();
    return made;
}

}  // namespace Zanvo
