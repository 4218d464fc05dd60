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
//
// The engine's own components, whose state is private, write the list out as a function: each entry is
// visit(templateName, &Class::member) or visit(templateName, &Class::member, &Class::Setter), where a
// template value goes through the setter; kCopyOnly in place of the name is state that a copy takes over
// but templates do not set through the list (the registration names it in another form: an enumeration by
// name, a record). A class's list starts with its base's, its copy constructor copies the list, and what
// the list leaves out (caches, running state) starts afresh on a copy:
//
//   Image(const Image& other) : Graphic(other) { CopyListedFields(*this, other); }
//   template <class Self_, class Visit_>
//   static void EngineVisitFieldPointers(Visit_&& visit) {
//       Graphic::EngineVisitFieldPointers<Graphic>(visit);
//       visit("fillAmount", &Image::fillAmount_, &Image::SetFillAmount);
//       visit(kCopyOnly, &Image::sprite_);
//   }
//
// A class whose list holds references also remaps them in OnCloned, so that a subclass with a list of its
// own (which hides the inherited one) keeps them remapped.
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

// The name of a listed field that is copied and remapped but not registered for templates by the list.
struct CopyOnly {};
inline constexpr CopyOnly kCopyOnly{};

// T names its fields with ENGINE_FIELDS.
template <class T>
concept HasFieldList = requires {
    T::template EngineVisitFieldPointers<T>([](auto, auto, auto...) {});
};

template <class P>
struct FieldMemberType;
template <class M, class C>
struct FieldMemberType<M C::*> {
    using Type = M;
};

// Calls visit(name, memberPointer, setter) for every listed field of T, in order: name is a const char* or
// kCopyOnly, and the setter is nullptr where the list gives none.
template <class T, class Visit>
void VisitFieldPointers(Visit&& visit) {
    T::template EngineVisitFieldPointers<T>([&](auto name, auto member, auto... setter) {
        if constexpr (sizeof...(setter) == 0)
            visit(name, member, nullptr);
        else
            visit(name, member, setter...);
    });
}

// Copies the listed fields of a T: what an instantiated copy takes over; the rest keeps its defaults.
template <class T>
void CopyListedFields(T& to, const T& from) {
    VisitFieldPointers<T>([&](auto, auto member, auto) { to.*member = from.*member; });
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
