// The engine's own asset types and template components.
#include "engine/assets/builtin_types.h"

#include <mutex>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_types.h"
#include "engine/assets/component_types.h"
#include "engine/assets/held_asset.h"
#include "engine/assets/object_template.h"
#include "engine/assets/sheet_asset.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/texture_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/video_player.h"
#include "engine/tween/animation_curve.h"

namespace engine {
namespace {

// Clips, controllers and curves are small texts.
constexpr uint64_t kMaxTextBytes = 4u << 20;

// A reader of a text file parsed by a type's own parser (which logs what it finds wrong).
template <class T, class Parse>
AssetReader TextReader(const char* what, Parse parse) {
    // The file's text and its catalog name go to parse, whose result becomes a shared_ptr<T>
    // wrapped in a HeldAsset. A failed read keeps ReadMainFile's error, while a null parse result
    // gives "the file is not " plus what. The lambda stores what as a bare pointer for as long as
    // the reader is registered, so pass a string literal.
    return [what, parse](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
        std::string text;
        if (!source.ReadMainFile(text, error, kMaxTextBytes)) return nullptr;
        std::shared_ptr<T> value = parse(text, source.location.name);
        if (!value) {
            error = std::string("the file is not ") + what;
            return nullptr;
        }
        return std::make_shared<HeldAsset<T>>(std::move(value));
    };
}

// Reads with ReadMainFile's default size limit, not kMaxTextBytes. The string just carries raw
// bytes here, which is why FromWav gets the size beside the pointer: WAV data may contain zero
// bytes.
std::shared_ptr<Asset> ReadAudioClip(const AssetSource& source, std::string& error) {
    std::string bytes;
    if (!source.ReadMainFile(bytes, error)) return nullptr;
    auto clip = AudioClip::FromWav(bytes.data(), bytes.size(), source.location.name);
    if (!clip) {
        error = "the file is not a WAV clip that can be read";
        return nullptr;
    }
    return std::make_shared<HeldAsset<AudioClip>>(std::move(clip));
}

// Clips written inside a template: a list of clips in the form AnimationClip reads.
bool PrepareClips(const json::Json& j, std::vector<std::shared_ptr<const AnimationClip>>& clips,
                  std::string& error) {
    if (!j.is_array()) {
        error = "expected a list of clips";
        return false;
    }
    for (auto& c : j) {
        // A missing or non-text name, or an item that is no object, becomes the empty name refused
        // below. Clips are added and looked up by name, so one without a name could not be
        // referred to.
        std::string name =
            c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>() : "";
        auto clip = AnimationClip::Parse(c.dump(), name);
        // One bad clip fails the whole list; clips may then hold the earlier ones, and the caller
        // drops them.
        if (!clip || name.empty()) {
            error = "a clip does not parse or has no name";
            return false;
        }
        clips.push_back(std::move(clip));
    }
    return true;
}

// The names of an animation's clips, in order: how its "clips" field reads back.
json::Json ClipNames(const Animation& a) {
    // The field is written as clip objects but read back as names, so this output is not valid
    // input for PrepareClips: a bare "walk" is no object and has no name.
    json::Json names = json::Json::array();
    for (int i = 0; i < a.ClipCount(); ++i)
        names.push_back(a.ClipNameAt(i));
    return names;
}

// Describes the fields through which components are set and read back. A Property pairs a getter
// with a setter for a plain value. A Custom field works in two steps: its first function checks
// the JSON and may fail with an error, and on success leaves in set a function that applies the
// prepared data to a component.
void RegisterComponents() {
    ComponentTypes::Register<Transform>("Transform")
        .Property<Vector3>("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);

    // defaultClip goes through GetClip by name, so the clips have to be added before it is set;
    // with no default clip it reads back as an empty text.
    ComponentTypes::Register<Animation>("Animation")
        .Custom(
            "clips",
            [](const json::Json& j, std::function<void(Animation&)>& set, std::string& error) {
                std::vector<std::shared_ptr<const AnimationClip>> clips;
                if (!PrepareClips(j, clips, error)) return false;
                // The capture holds shared pointers, so each Animation this is applied to is given
                // the same parsed clips, with no second parse.
                set = [clips](Animation& a) {
                    for (auto& c : clips)
                        a.AddClip(c, c->name);
                };
                return true;
            },
            ClipNames)
        .Property<std::string>(
            "defaultClip",
            [](const Animation& a) { return a.DefaultClip() ? a.DefaultClip()->name : std::string(); },
            [](Animation& a, const std::string& name) { a.SetDefaultClip(a.GetClip(name)); });

    ComponentTypes::Register<Animator>("Animator")
        .Custom(
            "controller",
            [](const json::Json& j, std::function<void(Animator&)>& set, std::string& error) {
                auto controller =
                    AnimatorController::Parse(j.dump(), j.is_object() ? j.value("name", "") : "");
                if (!controller) {
                    error = "the controller does not parse";
                    return false;
                }
                set = [controller](Animator& a) { a.SetController(controller); };
                return true;
            },
            [](const Animator& a) {
                // Just the name comes back, or a null value when no controller is set.
                return a.Controller() ? json::Json(a.Controller()->name) : json::Json();
            });

    ComponentTypes::Register<AudioSource>("AudioSource");
    ComponentTypes::Register<AudioListener>("AudioListener");

    auto particles = ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    // Registers one member of ParticleSettings as a field, with its type V deduced from the member
    // pointer. The inner lambdas capture member by value because they outlive this function;
    // particles can be captured by reference because setting is called only from here.
    auto setting = [&particles](const char* name, auto member) {
        using V = std::remove_cvref_t<decltype(std::declval<ParticleSettings&>().*member)>;
        particles.template Property<V>(
            name, [member](const ParticleSystem& p) { return p.Settings().*member; },
            [member](ParticleSystem& p, const V& v) {
                // The settings are copied, changed and handed back whole, so the other members
                // keep their values and the change goes through SetSettings.
                auto s = p.Settings();
                s.*member = v;
                p.SetSettings(s);
            });
    };
    // The same pattern for a ParticleRange, shown as a pair with x as min and y as max:
    // startLifetime [1, 3] stands for min 1 and max 3.
    auto range = [&particles](const char* name, ParticleRange ParticleSettings::*member) {
        particles.Property<Vector2>(
            name,
            [member](const ParticleSystem& p) {
                auto r = p.Settings().*member;
                return Vector2{r.min, r.max};
            },
            [member](ParticleSystem& p, const Vector2& v) {
                auto s = p.Settings();
                s.*member = {v.x, v.y};
                p.SetSettings(s);
            });
    };
    setting("duration", &ParticleSettings::duration);
    setting("looping", &ParticleSettings::looping);
    setting("playOnAwake", &ParticleSettings::playOnAwake);
    setting("maxParticles", &ParticleSettings::maxParticles);
    range("startLifetime", &ParticleSettings::startLifetime);
    range("startSpeed", &ParticleSettings::startSpeed);
    range("startSize", &ParticleSettings::startSize);
    setting("startColor", &ParticleSettings::startColor);
    setting("endSize", &ParticleSettings::endSize);
    setting("endColor", &ParticleSettings::endColor);
    setting("gravity", &ParticleSettings::gravity);
    setting("rateOverTime", &ParticleSettings::rateOverTime);
    setting("rateOverDistance", &ParticleSettings::rateOverDistance);
    // Bursts travel as [time, count] pairs, and a given list replaces the old one. The count is
    // cast to int, which drops a fraction: [0.5, 20] and [0.5, 20.9] both mean a count of 20 at
    // time 0.5.
    particles.Property<std::vector<Vector2>>(
        "bursts",
        [](const ParticleSystem& p) {
            std::vector<Vector2> bursts;
            for (auto& b : p.Settings().bursts)
                bursts.push_back({b.time, static_cast<float>(b.count)});
            return bursts;
        },
        [](ParticleSystem& p, const std::vector<Vector2>& bursts) {
            auto s = p.Settings();
            s.bursts.clear();
            for (auto& b : bursts)
                s.bursts.push_back({b.x, static_cast<int>(b.y)});
            p.SetSettings(s);
        });
    setting("direction", &ParticleSettings::direction);
    setting("spreadDegrees", &ParticleSettings::spreadDegrees);
    setting("radius", &ParticleSettings::radius);
    setting("localSpace", &ParticleSettings::localSpace);
    // The texture sheet's slots are filled with sprites by name when the object is made.
    particles.Property<bool>(
        "textureSheetEnabled", [](const ParticleSystem& p) { return p.GetTextureSheet().enabled; },
        [](ParticleSystem& p, const bool& on) { p.GetTextureSheet().enabled = on; });
    // Sets the length of the sprite list, so that there are slots to fill by name. Negative counts
    // become 0; a smaller count drops the slots past the end, and a larger one keeps the present
    // sprites and adds empty slots.
    particles.Property<int>(
        "textureSheetSlots", [](const ParticleSystem& p) { return p.GetTextureSheet().SpriteCount(); },
        [](ParticleSystem& p, const int& n) {
            p.GetTextureSheet().sprites.resize(static_cast<size_t>(std::max(0, n)));
        });

    ComponentTypes::Register<VideoPlayer>("VideoPlayer");
}

}  // namespace

void RegisterBuiltinAssetTypes() {
    // Register replaces an earlier reader of the same name, so a second run would undo a
    // replacement another subsystem has made since. call_once prevents that, and a thread that
    // calls during the first run waits until the types are there.
    static std::once_flag once;
    std::call_once(once, [] {
        AssetTypes::Register("texture", &TextureAsset::Read);
        AssetTypes::Register("spriteatlas", &SpriteAtlas::Read);
        AssetTypes::Register("text", &TextAsset::Read);
        AssetTypes::Register("sheet", &SheetTypes::ReadSheet);
        AssetTypes::Register("template", &ObjectTemplate::ReadTemplate);
        AssetTypes::Register("scene", &ObjectTemplate::ReadScene);
        AssetTypes::Register("audioclip", &ReadAudioClip);
        AssetTypes::Register(
            "animationclip",
            TextReader<AnimationClip>("an animation clip", [](const std::string& t, const std::string& n) {
                return AnimationClip::Parse(t, n);
            }));
        AssetTypes::Register("animatorcontroller",
                             TextReader<AnimatorController>("an animator controller",
                                                            [](const std::string& t, const std::string& n) {
                                                                return AnimatorController::Parse(t, n);
                                                            }));
        AssetTypes::Register(
            "curve", TextReader<AnimationCurve>("a curve", [](const std::string& t, const std::string& n) {
                return AnimationCurve::Parse(t, n);
            }));
        RegisterComponents();
        RegisterPresentationTypes();
    });
}

}  // namespace engine
