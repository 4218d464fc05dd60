// KZUAWS: the cloud-analytics start the facade makes with the game name of the strategy configuration; it
// does nothing.
#pragma once

#include <string>

namespace Kuzo {

class KZUAWS {
public:
    static KZUAWS& Instance();
    void Init(const std::string& gameName);
};

}  // namespace Kuzo
