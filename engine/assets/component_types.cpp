/*
 * Keeps one process-wide table from type name to component type, which Add and AddField fill and
 * Find, FindLocked and Names read. Writers take the table's mutex exclusively, which also covers
 * changes to a type's field list; readers share it, either inside Find and Names or through a
 * ReadLock held by the caller.
 */
#include "engine/assets/component_types.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace engine {
namespace {

struct Registry {
    std::shared_mutex mutex;
    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> types;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

const ComponentType::Field* ComponentType::FindField(std::string_view name) const {
    for (auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

std::shared_ptr<ComponentType> ComponentTypes::Add(std::string name,
                                                   std::function<Ref<Component>(GameObject&)> add) {
    auto type = std::make_shared<ComponentType>();
    type->name_ = name;
    type->add_ = std::move(add);
    auto& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    // Replaces only the map entry: whoever holds the earlier type's pointer keeps that type and
    // its fields.
    r.types[std::move(name)] = type;
    return type;
}

void ComponentTypes::AddField(const std::shared_ptr<ComponentType>& type, ComponentType::Field field) {
    auto& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    for (auto& f : type->fields_)
        if (f.name == field.name) {
            // A field registered again keeps its place: replacing the second of three leaves the
            // orders 0, 1, 2.
            field.order = f.order;
            f = std::move(field);
            return;
        }
    field.order = static_cast<int>(type->fields_.size());
    type->fields_.push_back(std::move(field));
}

bool ComponentTypes::CopyFields(std::string_view base, const std::shared_ptr<ComponentType>& type) {
    // Find gives up its shared lock on return, before AddField takes the exclusive one; holding
    // both on one thread would deadlock.
    auto from = Find(base);
    if (!from) return false;
    for (const auto& f : from->fields_)
        AddField(type, f);
    return true;
}

std::shared_ptr<const ComponentType> ComponentTypes::Find(std::string_view name) {
    ReadLock lock;
    return FindLocked(name);
}

std::shared_ptr<const ComponentType> ComponentTypes::FindLocked(std::string_view name) {
    // Takes no lock, because locking a std::shared_mutex again on a thread that already holds it
    // is undefined.
    auto& r = TheRegistry();
    auto it = r.types.find(name);
    return it == r.types.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentTypes::Names() {
    ReadLock lock;
    std::vector<std::string> out;
    for (auto& [name, type] : TheRegistry().types)
        out.push_back(name);
    return out;
}

ComponentTypes::ReadLock::ReadLock() {
    TheRegistry().mutex.lock_shared();
}

ComponentTypes::ReadLock::~ReadLock() {
    TheRegistry().mutex.unlock_shared();
}

}  // namespace engine
