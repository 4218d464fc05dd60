/*
 * Parses a JSON tree of objects into template nodes and builds live objects from them. Parse turns
 * component fields into stored appliers and references, then checks that each reference path
 * exists in its own tree. Build makes the objects under a temporary holder, applying values as it
 * goes and queuing references, which it links once the whole tree stands. A build only reads the
 * nodes, so one template can be instantiated repeatedly.
 */
#include "engine/assets/object_template.h"

#include <algorithm>

#include "engine/assets/asset_types.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool ParseNode(const json::Json& j, const std::string& where, TemplateNode& node, std::string& error);

bool ParseComponent(const json::Json& j, const std::string& where, TemplateNode::ComponentSetup& setup,
                    std::string& error) {
    if (!j.is_object()) {
        error = where + ": a component is not an object";
        return false;
    }
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        error = where + ": a component has no \"type\"";
        return false;
    }
    std::string typeName = type->get<std::string>();
    // Parse holds a ReadLock for the whole tree, so Find, which would lock again on this thread,
    // must not be used here. The setup shares ownership of the type, which outlives a later
    // registration of the same name.
    setup.type = ComponentTypes::FindLocked(typeName);
    if (!setup.type) {
        error = where + ": unknown component type " + typeName;
        return false;
    }
    std::vector<std::pair<int, ComponentType::Apply>> values;
    for (auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const ComponentType::Field* field = setup.type->FindField(key);
        if (!field) {
            error = where + ": component " + typeName + " has no field " + key;
            return false;
        }
        std::string why;
        // A field counts as a reference when prepareReference is set; otherwise it is taken as a
        // value. Either way the JSON is only decoded here, as no component exists until a build.
        if (field->prepareReference) {
            ComponentType::Reference ref;
            if (!field->prepareReference(value, ref, why)) {
                error = where + ": " + typeName + "." + why;
                return false;
            }
            setup.references.push_back(std::move(ref));
        } else {
            ComponentType::Apply apply;
            if (!field->prepareValue(value, apply, why)) {
                error = where + ": " + typeName + "." + why;
                return false;
            }
            values.emplace_back(field->order, std::move(apply));
        }
    }
    // Values are applied in registration order, not in the order of the JSON: with a at order 0
    // and b at order 1, a list of (1, b), (0, a) becomes a, b. A setter can thus count on the
    // given fields registered before it having been applied first.
    std::stable_sort(values.begin(), values.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, apply] : values)
        setup.values.push_back(std::move(apply));
    return true;
}

bool ParseNode(const json::Json& j, const std::string& where, TemplateNode& node, std::string& error) {
    if (!j.is_object()) {
        error = where + ": an object node is not a JSON object";
        return false;
    }
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) {
        error = where + ": an object has no \"name\"";
        return false;
    }
    node.name = name->get<std::string>();
    std::string here = where.empty() ? node.name : where + "/" + node.name;
    for (auto& [key, value] : j.items()) {
        std::string why;
        if (key == "name") continue;
        if (key == "active") {
            if (!CellReader::Decode(value, node.active, "active", why))
                return error = here + ": " + why, false;
        } else if (key == "layer") {
            if (!CellReader::Decode(value, node.layer, "layer", why) || node.layer < 0 || node.layer > 31)
                return error = here + ": the layer must be 0 to 31", false;
        } else if (key == "tag") {
            if (!CellReader::Decode(value, node.tag, "tag", why)) return error = here + ": " + why, false;
        } else if (key == "components") {
            if (!value.is_array()) return error = here + ": \"components\" is not a list", false;
            for (auto& c : value) {
                TemplateNode::ComponentSetup setup;
                if (!ParseComponent(c, here, setup, error)) return false;
                node.components.push_back(std::move(setup));
            }
        } else if (key == "children") {
            if (!value.is_array()) return error = here + ": \"children\" is not a list", false;
            for (auto& c : value) {
                TemplateNode child;
                if (!ParseNode(c, here, child, error)) return false;
                node.children.push_back(std::move(child));
            }
        } else {
            error = here + ": unknown key " + key;
            return false;
        }
    }
    return true;
}

// The first child of each name along a "/"-separated path.
const TemplateNode* FindBelow(const TemplateNode* from, std::string_view path) {
    // For "a/b" the first pass takes "a" and leaves "b"; the second finds no slash, takes the rest
    // and empties the path, which ends the loop. An empty path returns the starting node. There is
    // no backtracking: of two children named a, only the first is searched for b.
    while (from && !path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const TemplateNode* next = nullptr;
        for (auto& c : from->children)
            if (c.name == part) {
                next = &c;
                break;
            }
        from = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return from;
}

const TemplateNode* FindInTemplate(const TemplateNode& owner, const TemplateNode& root,
                                   std::string_view path) {
    if (!path.empty() && path.front() == '/') return FindBelow(&root, path.substr(1));
    return FindBelow(&owner, path);
}

// The live counterpart of FindInTemplate. Both must read a path the same way, since
// CheckReferences accepts paths by the other one. Empty paths are answered here and not passed to
// Find.
Ref<GameObject> FindInInstance(const Ref<GameObject>& owner, const Ref<GameObject>& root,
                               std::string_view path) {
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        return path.empty() ? root : root->Find(path);
    }
    return path.empty() ? owner : owner->Find(path);
}

// Runs after parsing because a path may name an object that comes later in the JSON. A null path
// means no target and passes; a path that leads nowhere fails the whole template.
bool CheckReferences(const TemplateNode& node, const TemplateNode& root, const std::string& where,
                     std::string& error) {
    std::string here = where.empty() ? node.name : where + "/" + node.name;
    for (auto& setup : node.components)
        for (auto& ref : setup.references)
            for (auto& path : ref.paths)
                if (path && !FindInTemplate(node, root, *path)) {
                    error = here + ": " + setup.type->Name() + " names the path \"" + *path +
                            "\", which the template does not hold";
                    return false;
                }
    for (auto& child : node.children)
        if (!CheckReferences(child, root, here, error)) return false;
    return true;
}

// A reference waiting for the full tree. The raw pointer leads into the template's nodes, so these
// must stay in place until Build has run the links.
struct PendingLink {
    Ref<Component> component;
    Ref<GameObject> owner;
    const ComponentType::Reference* reference;
    std::string typeName;
};

// Works depth first: the object, its components, then its children. Values are applied at once,
// but references are only queued in links, since a target may be a sibling that is not built yet.
Ref<GameObject> BuildNode(const TemplateNode& node, const Ref<GameObject>& parent, const std::string& address,
                          std::vector<PendingLink>& links) {
    auto go = GameObject::Create(node.name, parent);
    if (!go) return go;
    if (!node.active) go->SetActive(false);
    go->SetLayer(node.layer);
    go->SetTag(node.tag);
    for (auto& setup : node.components) {
        Ref<Component> c;
        Guard([&] { return "template " + address + ": adding " + setup.type->Name() + " to " + go->Path(); },
              [&] { c = setup.type->AddTo(*go); });
        // A component that was not added loses its values and references; the rest of the object
        // is still built.
        if (!c) continue;
        for (auto& apply : setup.values)
            Guard(
                [&] {
                    return "template " + address + ": a field of " + setup.type->Name() + " on " + go->Path();
                },
                [&] { apply(*c); });
        for (auto& ref : setup.references)
            links.push_back({c, go, &ref, setup.type->Name()});
    }
    for (auto& child : node.children)
        BuildNode(child, go, address, links);
    return go;
}

}  // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(const json::Json& root, bool scene,
                                                      std::string& error) {
    auto t = std::make_shared<ObjectTemplate>();
    t->scene_ = scene;
    // Held across all parsing, since FindField returns pointers into a field list that AddField on
    // another thread could move or overwrite.
    ComponentTypes::ReadLock lock;
    if (scene) {
        auto roots = root.is_object() ? root.find("roots") : root.end();
        // Once "roots" is known to be present, a size of 1 means there is no other key; an object
        // with "roots" and "name" has size 2 and is refused.
        if (!root.is_object() || roots == root.end() || !roots->is_array() || root.size() != 1) {
            error = "a scene is an object with only a \"roots\" list";
            return nullptr;
        }
        for (auto& r : *roots) {
            TemplateNode node;
            if (!ParseNode(r, "", node, error)) return nullptr;
            t->roots_.push_back(std::move(node));
        }
    } else {
        TemplateNode node;
        if (!ParseNode(root, "", node, error)) return nullptr;
        t->roots_.push_back(std::move(node));
    }
    // Each root is checked against itself, so a reference in a scene cannot reach into another
    // root. Build resolves paths within one instance in the same way.
    for (auto& r : t->roots_)
        if (!CheckReferences(r, r, "", error)) return nullptr;
    return t;
}

namespace {
// Well above the largest panel or scene of the game.
constexpr json::ParseLimits kTemplateLimits{8u << 20};

std::shared_ptr<Asset> ReadTree(const AssetSource& source, bool scene, std::string& error) {
    json::Json root;
    if (!source.ReadMainJson(root, "the template", kTemplateLimits, error)) return nullptr;
    return ObjectTemplate::Parse(root, scene, error);
}
}  // namespace

std::shared_ptr<Asset> ObjectTemplate::ReadTemplate(const AssetSource& source, std::string& error) {
    return ReadTree(source, false, error);
}

std::shared_ptr<Asset> ObjectTemplate::ReadScene(const AssetSource& source, std::string& error) {
    return ReadTree(source, true, error);
}

Ref<GameObject> ObjectTemplate::Build(const TemplateNode& root, const Ref<GameObject>& parent) const {
    // The tree is built under an inactive holder, so no hook runs before every field and reference is set.
    auto holder = GameObject::Create("(instantiating " + root.name + ")");
    if (!holder) return {};
    holder->SetActive(false);
    std::vector<PendingLink> links;
    auto instance = BuildNode(root, holder, Address(), links);
    for (auto& link : links) {
        if (!link.component) continue;
        std::vector<Ref<GameObject>> targets;
        for (auto& path : link.reference->paths)
            targets.push_back(path ? FindInInstance(link.owner, instance, *path) : Ref<GameObject>());
        std::string why;
        bool ok = false;
        Guard([&] { return "template " + Address() + ": a reference of " + link.typeName; },
              [&] { ok = link.reference->link(*link.component, targets, why); });
        // A link that reports a missing component has still set its field, with null for that
        // target, so the instance is kept and the reason logged.
        if (!ok && !why.empty())
            Log::Error("Template " + Address() + ": " + link.typeName + " on " + link.owner->Path() + ": " +
                       why);
    }
    // The parent's layer overrides the template's: nodes on layers 0 and 5 under a parent on layer
    // 8 all end on 8. Without a parent they keep their own.
    if (parent) instance->SetLayerRecursively(parent->Layer());
    // Takes the instance out from under the inactive holder, so it must come after the links are
    // set and before the holder is destroyed.
    instance->SetParent(parent, false);
    DestroyImmediate(holder);
    return instance;
}

Ref<GameObject> ObjectTemplate::Instantiate(const Ref<GameObject>& parent) const {
    if (roots_.empty()) {
        Log::Error("Template " + Address() + " is unloaded or empty");
        return {};
    }
    // An empty parent is allowed and means none. A destroyed one also tests false, but its weak
    // pointer can still be locked while the object's memory is held, which tells the two apart.
    if (parent.Weak().lock() && !parent) {
        Log::Error("Template " + Address() + ": the parent to instantiate under is destroyed");
        return {};
    }
    // Builds the first root only; InstantiateAll is the way to get every root of a scene.
    return Build(roots_.front(), parent);
}

std::vector<Ref<GameObject>> ObjectTemplate::InstantiateAll() const {
    std::vector<Ref<GameObject>> out;
    // A root that could not be built is left out, so the result may be shorter than roots_.
    for (auto& r : roots_)
        if (auto go = Build(r, nullptr)) out.push_back(go);
    return out;
}

}  // namespace engine
