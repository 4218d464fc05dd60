/*
 * Gives each object, copies included, an id from one atomic counter, and demangles type names for
 * messages.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {
std::atomic<int> gNextInstanceId{1};
}

[[noreturn]] void ThrowMissingReference(const char* typeName) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeName;
    // The demangler allocates with malloc, so its result needs free, which accepts null after a
    // failure.
    std::free(demangled);
    throw MissingReference("The object of type " + name + " has been destroyed but is still being accessed");
}

Object::Object() : id_(gNextInstanceId++) {}

// The shared_from_this base starts fresh, so the copy does not share the original's ownership.
Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(), id_(gNextInstanceId++), name_(other.name_) {}

std::string Object::TypeName() const {
    int status = 0;
    // typeid on a polymorphic object yields its most derived type.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    // Drop the namespaces of the outer name only: "a::B<c::D>" gives "B<c::D>".
    auto angle = name.find('<');
    auto colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
