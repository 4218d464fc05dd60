/*
 * Holds the process-wide HostClasses, created on first use as NoHostClasses and replaced by it
 * again on null, so Current always has an object to return.
 */
#include "engine/host/host_classes.h"

namespace engine {
namespace {

std::shared_ptr<HostClasses>& CurrentClasses() {
    static std::shared_ptr<HostClasses> classes = std::make_shared<NoHostClasses>();
    return classes;
}

}  // namespace

HostClasses& HostClasses::Current() {
    return *CurrentClasses();
}

void HostClasses::SetCurrent(std::shared_ptr<HostClasses> classes) {
    CurrentClasses() = classes ? std::move(classes) : std::make_shared<NoHostClasses>();
}

}  // namespace engine
