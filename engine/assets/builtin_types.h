// The asset types and template components of the engine itself, registered once.
#pragma once

namespace engine {

// Asset types: "texture", "spriteatlas", "text", "sheet", "template", "scene". Components: Transform.
void RegisterBuiltinAssetTypes();

}  // namespace engine
