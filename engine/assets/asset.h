// Asset: something the loader reads from the asset folder (a texture, an atlas, a sheet, a template...).
// The loader owns it while handles count it; once the last one is released it is unloaded: its contents
// are freed even where code still holds the object, so sprites and textures drawn from it read as gone.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

class Asset : public std::enable_shared_from_this<Asset> {
public:
    virtual ~Asset() = default;

    // The file name of the address without its extension ("card" for ".../card.spriteatlas"), unless the
    // catalog names it.
    const std::string& Name() const { return name_; }
    const std::string& Address() const { return address_; }
    // The catalog's type name ("texture", "spriteatlas", ...).
    const std::string& TypeName() const { return type_; }
    bool IsLoaded() const { return loaded_; }

    // The asset itself when it is a T, else what it offers as a T (a texture offers its whole sprite).
    template <class T>
    std::shared_ptr<T> As() {
        if (auto self = std::dynamic_pointer_cast<T>(shared_from_this())) return self;
        return std::static_pointer_cast<T>(Offer(typeid(T)));
    }

protected:
    // Work that must happen on the main thread, after the file was read and before anyone sees the asset
    // (for libraries that are not for two threads); false with the reason fails the load.
    virtual bool CompleteOnMainThread(std::string&) { return true; }
    // Frees what the asset holds. Called once, on the main thread, when the loader unloads it.
    virtual void OnUnload() {}
    virtual std::shared_ptr<void> Offer(const std::type_info&) { return nullptr; }

private:
    friend class AssetLoader;
    friend class AssetTypes;
    void Unload();

    std::string name_, address_, type_;
    bool loaded_ = true;
};

}  // namespace engine
