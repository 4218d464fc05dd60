// ParticleSystem: a simple emitter, enough to look alive. Particles are born at the object's world position
// (within a radius), fly in a spread of directions at a start speed, fall with gravity, and change size and
// colour over their life; a texture sheet gives them a sprite per slot through their life. They live in world
// space, or in local space, where they follow the object as it moves. Steps run in scaled time at the
// particles step of the frame.
//
// A ParticleRenderer on the same object draws them; the system adds one when it wakes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/fx/fx_service.h"
#include "engine/render/sprite.h"

namespace engine {

struct ParticleRange {
    float min = 1, max = 1;
};

struct ParticleBurst {
    float time = 0;  // within a cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 1;  // one emission cycle, seconds
    bool looping = true;
    bool playOnAwake = true;  // plays each time the object becomes active
    int maxParticles = 1000;
    ParticleRange startLifetime{1, 1};
    ParticleRange startSpeed{1, 2};
    ParticleRange startSize{0.1f, 0.1f};
    Color startColor = Color::White();
    // Multipliers reached at the end of a particle's life.
    float endSize = 1;
    Color endColor{1, 1, 1, 0};
    float gravity = 0;  // world units per second squared, downward
    float rateOverTime = 10;
    // Particles per world unit the object moves while emitting (trails).
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;
    Vector3 direction{0, 1, 0};
    float spreadDegrees = 360;  // directions within this angle around direction, in the x-y plane
    float radius = 0;
    // Positions kept as offsets from the object's world position, so the particles move with it.
    bool localSpace = false;
    uint64_t seed = 0;  // 0 derives one from the object's id
};

// The sprites particles show: with n slots, a particle shows slot floor(life fraction x n).
struct TextureSheet {
    enum class Mode { Grid, Sprites };
    bool enabled = false;
    Mode mode = Mode::Sprites;

    int SpriteCount() const { return static_cast<int>(sprites.size()); }
    std::shared_ptr<const Sprite> GetSprite(int index) const;
    // Slots beyond the count are added.
    void SetSprite(int index, std::shared_ptr<const Sprite> sprite);
    void AddSprite(std::shared_ptr<const Sprite> sprite) { sprites.push_back(std::move(sprite)); }

    std::vector<std::shared_ptr<const Sprite>> sprites;
};

struct Particle {
    Vector3 position;  // world, or the offset from the object in local space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 0.1f;
    Color startColor;
    // Now, from the settings' end multipliers.
    float size = 0.1f;
    Color color;
    int spriteSlot = 0;
};

class ParticleSystem final : public FxPlayer {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) : FxPlayer(other) { CopyListedFields(*this, other); }

    const ParticleSettings& Settings() const { return settings_; }
    // Values out of range are corrected, with a warning.
    void SetSettings(ParticleSettings settings);
    void SetStartColor(Color color);
    TextureSheet& GetTextureSheet() { return sheet_; }
    const TextureSheet& GetTextureSheet() const { return sheet_; }

    // Starts emitting (a stopped system from the start of its cycle); the systems below too when asked.
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive live out their life unless cleared.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Fast-forwards by seconds and leaves the system paused; restart clears it and starts from time 0 first.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Where a particle is in the world now.
    Vector3 WorldPosition(const Particle& p) const;
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(time_); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit(kCopyOnly, &ParticleSystem::settings_);  // templates set it setting by setting
        visit(kCopyOnly, &ParticleSystem::sheet_);
    }

protected:
    void Tick() override;
    bool Animating() const override { return playing_ && !paused_; }

private:
    template <class F>
    void ForTree(bool withChildren, F&& f);
    void Step(float delta);
    void Emit(int count);
    void EmitOverDistance();
    Random& Rng();

    ParticleSettings settings_;
    TextureSheet sheet_;
    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;
    double time_ = 0;
    double rateCarry_ = 0;
    double distanceCarry_ = 0;
    Vector3 lastOrigin_{};
    bool originKnown_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool fresh_ = false;  // the next step starts the cycle
};

}  // namespace engine
