// Field lists of components: a component type names the fields that templates set, once, in its class:
//
//   class DialogPanelView : public ZView {
//   public:
//       engine::Ref<engine::Text> title_text;
//       engine::Ref<engine::Button> ok_button;
//       ENGINE_FIELDS(title_text, ok_button)
//   };
//
// The list serves the two ends of a template: ComponentTypes::Register<T> registers every listed field under
// its member name (a reference by child path, a value read by CellReader), and an instantiated copy points
// every listed reference (a Ref or a list of Refs) that led into the original tree at its copy. The list
// names the fields of the class itself. The types its references point at are complete in the class's header
// (their headers included), since adding the component instantiates the remapping.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/for_each.h"
#include "engine/core/ref.h"

#define ENGINE_FIELDS_POINTER_(field) visitor_(#field, &Self_::field);

// Declares the template fields of a component type.
#define ENGINE_FIELDS(...)                                      \
    template <class Self_, class Visitor_>                      \
    static void EngineVisitFieldPointers(Visitor_&& visitor_) { \
        ENGINE_FOR_EACH(ENGINE_FIELDS_POINTER_, __VA_ARGS__)    \
    }

namespace engine {

class CloneMap;
class Component;

// T names its fields with ENGINE_FIELDS.
template <class T>
concept HasFieldList = requires {
    T::template EngineVisitFieldPointers<T>([](const char*, auto) {});
};

template <class P>
struct FieldMemberType;
template <class M, class C>
struct FieldMemberType<M C::*> {
    using Type = M;
};

// Calls visit(name, memberPointer) for every listed field of T, in order.
template <class T, class Visit>
void VisitFieldPointers(Visit&& visit) {
    T::template EngineVisitFieldPointers<T>(visit);
}

// Copies the listed fields of a T: what an instantiated copy takes over; the rest keeps its defaults.
template <class T>
void CopyListedFields(T& to, const T& from) {
    VisitFieldPointers<T>([&](const char*, auto member) { to.*member = from.*member; });
}

namespace detail {
template <class M>
struct IsRefField : std::false_type {};
template <class X>
struct IsRefField<Ref<X>> : std::true_type {};
template <class M>
struct IsRefListField : std::false_type {};
template <class X>
struct IsRefListField<std::vector<Ref<X>>> : std::true_type {};
}  // namespace detail

}  // namespace engine
