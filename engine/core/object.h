// Object: the base of everything in the scene tree: an instance id, a name and a destroyed flag.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    // A copy is a new object: new id, same name, not destroyed.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    int GetInstanceID() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool IsDestroyed() const { return destroyed_; }

    // Type name for messages, without namespaces.
    std::string TypeName() const;

    template <class T>
    Ref<T> SelfRef() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

protected:
    friend class Scene;
    bool destroyed_ = false;

private:
    int id_;
    std::string name_;
};

// Destroys the object (a scene object with its children, or one component) at the end of the frame.
void Destroy(const Ref<Object>& object);
// Destroys it at once.
void DestroyImmediate(const Ref<Object>& object);

}  // namespace engine
