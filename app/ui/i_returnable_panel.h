// IReturnablePanel: what the back key asks of the panel on top.
#pragma once

namespace solitaire {

class IReturnablePanel {
public:
    virtual ~IReturnablePanel() = default;
    virtual bool interactable() const = 0;
    virtual void OnPressReturn() = 0;
};

}  // namespace solitaire
