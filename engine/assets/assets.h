// The assets folder's face: the catalog, the loader and its handles, and the asset types.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_handle.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/asset_types.h"
#include "engine/assets/catalog.h"
#include "engine/assets/component_types.h"
#include "engine/assets/object_template.h"
#include "engine/assets/sheet_asset.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/texture_asset.h"
