// ComponentTypes: the components that object templates may name, by type name, with the JSON fields each
// accepts. Each subsystem registers its own; a type with a field list (engine/core/component_fields.h) has
// its listed fields registered under their names, and more may be added. Every field can be read back:
//
//   ComponentTypes::Register<CardView>("CardView")
//       .Field("front_spriterenderer", &CardView::front_spriterenderer)   // a reference, by child path
//       .Field("speed", &CardView::speed);                                // a value, read by CellReader
//   ComponentTypes::Register<Transform>("Transform")
//       .Property<Vector3>("localEulerAngles", &Transform::LocalEulerAngles,
//       &Transform::SetLocalEulerAngles);
//
// A field of type Ref<GameObject>, Ref<SomeComponent> or a list of them is a reference: in the template it is
// the path of an object ("" the component's own object, "a/b" below it, "/a/b" from the template's root, null
// for none), resolved when the template is instantiated. Behaviours also take "enabled".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/cell_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

class ComponentType {
public:
    using Apply = std::function<void(Component&)>;
    // Points a reference field at its targets (null where a path was null); false with the reason.
    using Link = std::function<bool(Component&, const std::vector<Ref<GameObject>>&, std::string&)>;

    struct Reference {
        std::vector<std::optional<std::string>> paths;
        Link link;
    };
    struct Field {
        std::string name;
        int order = 0;  // values are applied in the order their fields were registered
        // A value field turns its JSON into an applier; a reference field into paths and a link.
        std::function<bool(const json::Json&, Apply&, std::string&)> prepareValue;
        std::function<bool(const json::Json&, Reference&, std::string&)> prepareReference;
        // A value field's current value, in the form prepareValue reads (enumerations as their numbers).
        std::function<json::Json(const Component&)> read;
        // A reference field: the objects it points at now (null where it points at nothing).
        std::function<std::vector<Ref<GameObject>>(const Component&)> targets;
    };

    const std::string& Name() const { return name_; }
    const Field* FindField(std::string_view name) const;
    const std::vector<Field>& Fields() const { return fields_; }
    // Adds the component to an object (a Transform type configures or replaces the object's transform).
    Ref<Component> AddTo(GameObject& go) const { return add_(go); }

private:
    friend class ComponentTypes;
    std::string name_;
    std::function<Ref<Component>(GameObject&)> add_;
    std::vector<Field> fields_;
};

template <class T>
class ComponentTypeBuilder;

class ComponentTypes {
public:
    // A later registration of a name replaces the earlier one.
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name);
    static std::shared_ptr<const ComponentType> Find(std::string_view name);
    static std::vector<std::string> Names();

    // Holds the registry for reading while templates are prepared on a loader thread.
    class ReadLock {
    public:
        ReadLock();
        ~ReadLock();
        ReadLock(const ReadLock&) = delete;
        ReadLock& operator=(const ReadLock&) = delete;
    };
    // Find for a caller that holds a ReadLock.
    static std::shared_ptr<const ComponentType> FindLocked(std::string_view name);

private:
    template <class T>
    friend class ComponentTypeBuilder;
    static std::shared_ptr<ComponentType> Add(std::string name,
                                              std::function<Ref<Component>(GameObject&)> add);
    static void AddField(const std::shared_ptr<ComponentType>& type, ComponentType::Field field);
    // Gives type every field of the registered type named base; false when there is none.
    static bool CopyFields(std::string_view base, const std::shared_ptr<ComponentType>& type);
};

namespace detail {
template <class M>
struct RefTarget {
    static constexpr bool kIsRef = false;
    static constexpr bool kIsList = false;
};
template <class X>
struct RefTarget<Ref<X>> {
    static constexpr bool kIsRef = true;
    static constexpr bool kIsList = false;
    using Target = X;
};
template <class X>
struct RefTarget<std::vector<Ref<X>>> {
    static constexpr bool kIsRef = true;
    static constexpr bool kIsList = true;
    using Target = X;
};

template <class X>
bool ResolveRef(const Ref<GameObject>& go, Ref<X>& out, std::string& error) {
    if (!go) {
        out = nullptr;
        return true;
    }
    if constexpr (std::is_same_v<X, GameObject>) {
        out = go;
        return true;
    } else if constexpr (std::is_same_v<X, Transform>) {
        out = go->GetTransform();
        return true;
    } else {
        out = go->template GetComponent<X>();
        if (out) return true;
        error = go->Path() + " has no component of the field's type";
        return false;
    }
}
}  // namespace detail

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(std::shared_ptr<ComponentType> type) : type_(std::move(type)) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
            Property<bool>(
                "enabled", [](const T& c) { return c.Enabled(); },
                [](T& c, const bool& on) { c.SetEnabled(on); });
    }

    // A member field: a template value is assigned, or handed to set(T&, value) when a setter is given.
    template <class M, class Set = std::nullptr_t>
    ComponentTypeBuilder& Field(std::string name, M T::*member, Set set = nullptr) {
        constexpr bool kAssign = std::is_same_v<Set, std::nullptr_t>;
        auto store = [member, set](T& c, auto&& value) {
            if constexpr (kAssign)
                c.*member = std::forward<decltype(value)>(value);
            else
                std::invoke(set, c, std::forward<decltype(value)>(value));
        };
        if constexpr (detail::RefTarget<M>::kIsRef) {
            using X = typename detail::RefTarget<M>::Target;
            constexpr bool kList = detail::RefTarget<M>::kIsList;
            AddReference<X, kList>(
                name,
                [store](T& c, const std::vector<Ref<X>>& targets) {
                    if constexpr (kList)
                        store(c, targets);
                    else
                        store(c, targets.empty() ? Ref<X>() : targets[0]);
                },
                [member](const T& c) { return c.*member; });
        } else {
            ComponentType::Field f;
            f.name = name;
            f.prepareValue = [store, name](const json::Json& j, ComponentType::Apply& apply,
                                           std::string& error) {
                M value{};
                if (!CellReader::Decode(j, value, name, error)) return false;
                apply = [store, value = std::move(value)](Component& c) { store(static_cast<T&>(c), value); };
                return true;
            };
            f.read = [member](const Component& c) {
                return CellReader::Encode(static_cast<const T&>(c).*member);
            };
            ComponentTypes::AddField(type_, std::move(f));
        }
        return *this;
    }

    // The fields of a registered base class B (its template name), for a subclass that templates name in its
    // place. Register the base first; a missing base is an error of the registration, logged.
    template <class B>
    ComponentTypeBuilder& Inherit(std::string_view baseName) {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        if (!ComponentTypes::CopyFields(baseName, type_))
            Log::Error("component type " + type_->Name() + ": no base type " + std::string(baseName));
        return *this;
    }

    // A field read by its own function, which turns the JSON into a setter (on a loader thread); read gives
    // the value back in the same form.
    using Prepare = std::function<bool(const json::Json&, std::function<void(T&)>&, std::string&)>;
    ComponentTypeBuilder& Custom(std::string name, Prepare prepare,
                                 std::function<json::Json(const T&)> read) {
        ComponentType::Field f;
        f.name = name;
        f.prepareValue = [prepare, name](const json::Json& j, ComponentType::Apply& apply,
                                         std::string& error) {
            std::function<void(T&)> set;
            if (!prepare(j, set, error)) {
                error = name + ": " + error;
                return false;
            }
            apply = [set = std::move(set)](Component& c) { set(static_cast<T&>(c)); };
            return true;
        };
        f.read = [read](const Component& c) { return read(static_cast<const T&>(c)); };
        ComponentTypes::AddField(type_, std::move(f));
        return *this;
    }

    // A reference read and set through functions: get(const T&) gives the Ref (or the list of Refs for
    // LinkList), set(T&, it) takes one.
    template <class X, class G, class F>
    ComponentTypeBuilder& Link(std::string name, G get, F set) {
        AddReference<X, false>(
            std::move(name),
            [set](T& c, const std::vector<Ref<X>>& targets) {
                std::invoke(set, c, targets.empty() ? Ref<X>() : targets[0]);
            },
            [get](const T& c) { return Ref<X>(std::invoke(get, c)); });
        return *this;
    }
    template <class X, class G, class F>
    ComponentTypeBuilder& LinkList(std::string name, G get, F set) {
        AddReference<X, true>(
            std::move(name),
            [set](T& c, const std::vector<Ref<X>>& targets) { std::invoke(set, c, targets); },
            [get](const T& c) { return std::vector<Ref<X>>(std::invoke(get, c)); });
        return *this;
    }

    // An enumeration, written as the name of its member (or its number); names[i] is member first + i. It
    // reads back as its number.
    template <class E, class G, class F>
    ComponentTypeBuilder& Enum(std::string name, std::vector<std::string> names, G get, F set,
                               int first = 0) {
        return Custom(
            name,
            [names, set, first](const json::Json& j, std::function<void(T&)>& apply, std::string& error) {
                int value = -1;
                if (j.is_string()) {
                    for (size_t i = 0; i < names.size(); ++i)
                        if (names[i] == j.get<std::string>()) value = first + static_cast<int>(i);
                } else if (j.is_number_integer()) {
                    value = j.get<int>();
                }
                if (value < first || value >= first + static_cast<int>(names.size())) {
                    error = "expected one of";
                    for (auto& n : names)
                        error += " " + n;
                    error += ", found " + j.dump();
                    return false;
                }
                apply = [set, value](T& c) { std::invoke(set, c, static_cast<E>(value)); };
                return true;
            },
            [get](const T& c) { return json::Json(static_cast<int>(static_cast<E>(std::invoke(get, c)))); });
    }

    // A value read by get(const T&) and set by set(T&, value), in the form CellReader reads V.
    template <class V, class G, class F>
    ComponentTypeBuilder& Property(std::string name, G get, F set) {
        ComponentType::Field f;
        f.name = name;
        f.prepareValue = [set, name](const json::Json& j, ComponentType::Apply& apply, std::string& error) {
            V value{};
            if (!CellReader::Decode(j, value, name, error)) return false;
            apply = [set, value = std::move(value)](Component& c) {
                std::invoke(set, static_cast<T&>(c), value);
            };
            return true;
        };
        f.read = [get](const Component& c) {
            return CellReader::Encode(static_cast<V>(std::invoke(get, static_cast<const T&>(c))));
        };
        ComponentTypes::AddField(type_, std::move(f));
        return *this;
    }

private:
    template <class X, bool kList, class F, class G>
    void AddReference(std::string name, F set, G get) {
        ComponentType::Field f;
        f.name = name;
        f.targets = [get](const Component& c) {
            std::vector<Ref<GameObject>> objects;
            auto add = [&](const Ref<X>& ref) {
                if constexpr (std::is_same_v<X, GameObject>)
                    objects.push_back(ref);
                else
                    objects.push_back(ref ? ref->GetGameObject() : Ref<GameObject>());
            };
            if constexpr (kList)
                for (const auto& ref : get(static_cast<const T&>(c)))
                    add(ref);
            else
                add(get(static_cast<const T&>(c)));
            return objects;
        };
        f.prepareReference = [set, name](const json::Json& j, ComponentType::Reference& ref,
                                         std::string& error) {
            auto path = [&](const json::Json& p) -> bool {
                if (p.is_null()) {
                    ref.paths.emplace_back();
                    return true;
                }
                if (!p.is_string()) {
                    error = name + ": expected the path of an object or null, found " + p.dump();
                    return false;
                }
                ref.paths.emplace_back(p.get<std::string>());
                return true;
            };
            if constexpr (kList) {
                if (!j.is_array()) {
                    error = name + ": expected a list of paths, found " + j.dump();
                    return false;
                }
                for (auto& p : j)
                    if (!path(p)) return false;
            } else if (!path(j)) {
                return false;
            }
            ref.link = [set, name](Component& c, const std::vector<Ref<GameObject>>& targets,
                                   std::string& err) {
                std::vector<Ref<X>> resolved;
                bool ok = true;
                for (auto& t : targets) {
                    Ref<X> r;
                    if (!detail::ResolveRef(t, r, err)) ok = false;
                    resolved.push_back(r);
                }
                set(static_cast<T&>(c), resolved);
                if (!ok) err = name + ": " + err;
                return ok;
            };
            return true;
        };
        ComponentTypes::AddField(type_, std::move(f));
    }

    std::shared_ptr<ComponentType> type_;
};

template <class T>
ComponentTypeBuilder<T> ComponentTypes::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto type = Add(std::move(name), [](GameObject& go) -> Ref<Component> {
        if constexpr (std::is_same_v<T, Transform>)
            return go.GetTransform();
        else
            return go.AddComponent<T>();
    });
    ComponentTypeBuilder<T> builder(std::move(type));
    if constexpr (HasFieldList<T>)
        VisitFieldPointers<T>([&](auto field, auto member, auto set) {
            using M = typename FieldMemberType<decltype(member)>::Type;
            if constexpr (!std::is_same_v<decltype(field), CopyOnly>)
                builder.Field(field, static_cast<M T::*>(member), set);
        });
    return builder;
}

}  // namespace engine
