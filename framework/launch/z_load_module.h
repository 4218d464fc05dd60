// ZLoadModule: notes, while a content update runs, where the content catalog's hash file lies (under
// "LocalHashFilePath"), so that the content-update state can record the hash of the catalog in use.
#pragma once

#include <string>

#include "engine/assets/catalog.h"
#include "framework/core/z_module.h"

namespace Zanvo {

class ZLoadModule : public ZModule {
public:
    // Removes the hook, then destroys the module.
    void ZDestroy() override;

    // The hook every resource location of the content update passes; it answers the id unchanged.
    static std::string NoteHashFile(const engine::ResourceLocation& location);

protected:
    // Installs the hook.
    void Constructed() override;
};

}  // namespace Zanvo
