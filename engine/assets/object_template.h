// ObjectTemplate: a JSON tree of named objects that is instantiated into the scene (prefabs, panels), and
// scenes, which are lists of such trees. A node:
//
//   {"name": "Card", "active": true, "layer": 0, "tag": "Untagged",
//    "components": [{"type": "Transform", "localPosition": [0, 0, 0]},
//                   {"type": "CardView", "front_spriterenderer": "front"}],
//    "children": [{"name": "front", ...}]}
//
// Only "name" is required; in a component, "type" names it, so no field of a component is called so.
// Component types and their fields come from ComponentTypes (a component's values are set in the order its
// fields were registered, whatever their order in the file); an unknown type or field, a value of the wrong
// type or a reference to a path the tree does not hold fails the load.
// A scene file is {"roots": [node, ...]}.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/component_types.h"

namespace engine {

struct AssetSource;

struct TemplateNode {
    struct ComponentSetup {
        std::shared_ptr<const ComponentType> type;
        std::vector<ComponentType::Apply> values;
        std::vector<ComponentType::Reference> references;
    };
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    std::vector<ComponentSetup> components;
    std::vector<TemplateNode> children;
};

class ObjectTemplate : public Asset {
public:
    const std::vector<TemplateNode>& Roots() const { return roots_; }
    bool IsScene() const { return scene_; }

    // Builds the first tree under parent (local placement; the instance and its descendants take the
    // parent's layer), or as a root. Hooks run once the whole tree is built and its references are set.
    Ref<GameObject> Instantiate(const Ref<GameObject>& parent = nullptr) const;
    // Builds every tree as a root of the active scene.
    std::vector<Ref<GameObject>> InstantiateAll() const;

    // Prepares a template (one tree) or a scene (a "roots" list) from JSON; null with the reason.
    static std::shared_ptr<ObjectTemplate> Parse(const json::Json& root, bool scene, std::string& error);
    // The readers of the "template" and "scene" asset types.
    static std::shared_ptr<Asset> ReadTemplate(const AssetSource& source, std::string& error);
    static std::shared_ptr<Asset> ReadScene(const AssetSource& source, std::string& error);

protected:
    void OnUnload() override { roots_.clear(); }

private:
    Ref<GameObject> Build(const TemplateNode& root, const Ref<GameObject>& parent) const;

    std::vector<TemplateNode> roots_;
    bool scene_ = false;
};

}  // namespace engine
