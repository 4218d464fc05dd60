/*
 * Simulates particles and decides when new ones appear. SetSettings repairs what it is given, so
 * that Step can divide by lifetimes and loop over cycles without checks of its own. Play, Stop and
 * Clear only change flags, counters and the particle list; Tick and Simulate drive Step, which
 * ages the living particles first and then emits new ones through Emit. Playing outlasts emitting:
 * after emission ends, stepping goes on until the last particle dies.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/fx/particle_renderer.h"

namespace engine {
namespace {

// NaN and infinities fail along with values below low; a bad value costs a warning and is
// replaced, and the other settings still apply.
bool Fix(float& v, float low, float fallback, const char* name) {
    if (std::isfinite(v) && v >= low) return true;
    Log::Warning(std::string("Particle setting ") + name + " out of range: " + std::to_string(v));
    v = fallback;
    return false;
}

void FixRange(ParticleRange& r, float low, const char* name) {
    // The minimum goes first because it is the fallback for the maximum. With low 0, -1 to NaN
    // becomes 0 to 0, and 5 to 2 is swapped to 2 to 5.
    Fix(r.min, low, low, name);
    Fix(r.max, low, r.min, name);
    if (r.max < r.min) std::swap(r.min, r.max);
}

}  // namespace

std::shared_ptr<const Sprite> TextureSheet::GetSprite(int index) const {
    return index >= 0 && index < SpriteCount() ? sprites[index] : nullptr;
}

void TextureSheet::SetSprite(int index, std::shared_ptr<const Sprite> sprite) {
    if (index < 0 || index > 255) {
        Log::Warning("Texture sheet slot out of range: " + std::to_string(index));
        return;
    }
    if (index >= SpriteCount()) sprites.resize(index + 1);
    sprites[index] = std::move(sprite);
}

void ParticleSystem::SetSettings(ParticleSettings s) {
    // A duration above zero is what lets the cycle loop in Step come to an end.
    Fix(s.duration, 0.001f, 1, "duration");
    if (s.maxParticles < 0) {
        Log::Warning("Particle setting maxParticles out of range: " + std::to_string(s.maxParticles));
        s.maxParticles = 0;
    }
    FixRange(s.startLifetime, 0.001f, "startLifetime");
    FixRange(s.startSpeed, 0, "startSpeed");
    FixRange(s.startSize, 0, "startSize");
    Fix(s.endSize, 0, 1, "endSize");
    // Gravity may be negative, so the lower bound of 0 comes in only once the value is known not
    // to be finite.
    if (!std::isfinite(s.gravity)) Fix(s.gravity, 0, 0, "gravity");
    Fix(s.rateOverTime, 0, 0, "rateOverTime");
    Fix(s.rateOverDistance, 0, 0, "rateOverDistance");
    Fix(s.spreadDegrees, 0, 360, "spreadDegrees");
    Fix(s.radius, 0, 0, "radius");
    if (!IsFinite(s.direction) || s.direction.Length() < 1e-6f) {
        Log::Warning("Particle setting direction refused");
        s.direction = {0, 1, 0};
    }
    for (auto& b : s.bursts) {
        Fix(b.time, 0, 0, "burst time");
        b.count = std::max(0, b.count);
    }
    auto good = [](Color c) { return IsFinite(c.r) && IsFinite(c.g) && IsFinite(c.b) && IsFinite(c.a); };
    if (!good(s.startColor)) {
        Log::Warning("Particle setting startColor refused");
        s.startColor = Color::White();
    }
    if (!good(s.endColor)) {
        Log::Warning("Particle setting endColor refused");
        s.endColor = Color::White();
    }
    // Only a new seed restarts the random sequence; changing the colour of a running effect leaves
    // it where it is.
    if (s.seed != settings_.seed) seeded_ = false;
    settings_ = std::move(s);
}

void ParticleSystem::SetStartColor(Color color) {
    auto s = settings_;
    s.startColor = color;
    SetSettings(std::move(s));
}

Random& ParticleSystem::Rng() {
    if (!seeded_) {
        // Seed 0 means no fixed seed: the instance ID is mixed in so that systems with different
        // IDs start from different seeds.
        random_.Seed(settings_.seed ? settings_.seed
                                    : 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(GetInstanceID()));
        seeded_ = true;
    }
    return random_;
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    auto go = GetGameObject();
    if (!go) {
        f(*this);
        return;
    }
    for (auto& p : go->GetComponentsInChildren<ParticleSystem>(true))
        f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Resuming keeps the clock, the carries and the particles. A system already emitting is
        // left alone; otherwise the clock starts again, and particles still alive from before
        // stay.
        if (p.paused_) {
            p.paused_ = false;
            p.playing_ = p.emitting_ = true;
            return;
        }
        if (p.emitting_) return;
        p.playing_ = p.emitting_ = true;
        p.time_ = 0;
        p.rateCarry_ = 0;
        p.distanceCarry_ = 0;
        p.originKnown_ = false;
        p.fresh_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) {
        p.emitting_ = false;
        p.paused_ = false;
        if (clear) p.particles_.clear();
        p.playing_ = !p.particles_.empty();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        p.particles_.clear();
        if (!p.emitting_) p.playing_ = false;
    });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("Particle simulate time refused: " + std::to_string(seconds));
        seconds = 0;
    }
    ForTree(withChildren, [seconds, restart](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            p.time_ = 0;
            p.rateCarry_ = 0;
            p.distanceCarry_ = 0;
            p.originKnown_ = false;
            p.fresh_ = true;
            p.emitting_ = true;
        }
        // Fixed steps so a long fast-forward behaves as the frames would.
        for (float left = seconds; left > 0; left -= 1.0f / 60)
            p.Step(std::min(left, 1.0f / 60));
        // Left paused so that Tick does not move the result on; a later Play resumes from here.
        p.paused_ = true;
        p.playing_ = false;
    });
}

void ParticleSystem::Awake() {
    // The base call joins the fx service, which is what calls Tick.
    FxPlayer::Awake();
    if (auto go = GetGameObject()) go->GetOrAddComponent<ParticleRenderer>();
}

void ParticleSystem::OnEnable() {
    if (settings_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
}

void ParticleSystem::Tick() {
    if (playing_ && !paused_) Step(engine::Time::DeltaTime());
}

void ParticleSystem::Emit(int count) {
    auto go = GetGameObject();
    if (!go || count <= 0) return;
    const Transform& t = go->TransformRef();
    Vector3 origin = t.Position();
    Vector3 lossy = t.LossyScale();
    float scale = std::fabs(lossy.x);
    float base = std::atan2(settings_.direction.y, settings_.direction.x);
    float spread = settings_.spreadDegrees * kDeg2Rad;
    // The draws below share one sequence, so adding or reordering them changes how an effect with
    // a fixed seed looks.
    Random& rng = Rng();
    count = std::min(count, settings_.maxParticles - ParticleCount());
    for (int i = 0; i < count; ++i) {
        Particle p;
        // With direction (0, 1) and a spread of 60, angles run from 60 to 120 degrees.
        float angle = base + (rng.Value() - 0.5f) * spread;
        Vector3 dir{std::cos(angle), std::sin(angle), 0};
        // The square root spreads points evenly over the disc, where a plain product would crowd
        // the centre. Radius 2 with a draw of 0.25 gives 1.
        float r = settings_.radius * std::sqrt(rng.Value());
        float around = rng.Range(0.0f, 2 * kPi);
        p.position = (settings_.localSpace ? Vector3{} : origin) +
                     Vector3{std::cos(around) * r, std::sin(around) * r, 0} * scale;
        p.velocity = dir * (rng.Range(settings_.startSpeed.min, settings_.startSpeed.max) * scale);
        p.lifetime = rng.Range(settings_.startLifetime.min, settings_.startLifetime.max);
        p.startSize = rng.Range(settings_.startSize.min, settings_.startSize.max) * scale;
        p.startColor = settings_.startColor;
        p.size = p.startSize;
        p.color = p.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitOverDistance() {
    auto go = GetGameObject();
    if (!go) return;
    const Vector3 origin = go->TransformRef().Position();
    // The first call after a start only records the origin, as there is no earlier one to measure
    // from.
    if (originKnown_) {
        distanceCarry_ += static_cast<double>((origin - lastOrigin_).Length()) * settings_.rateOverDistance;
        // A jump (a re-parenting, a teleport) leaves no trail.
        constexpr double kMaxPerStep = 64;
        if (distanceCarry_ > kMaxPerStep) distanceCarry_ = 0;
        // The fraction is carried: 0.7 units at rate 2 add 1.4, so one particle appears and 0.4
        // waits.
        int n = static_cast<int>(distanceCarry_);
        distanceCarry_ -= n;
        Emit(n);
    }
    lastOrigin_ = origin;
    originKnown_ = true;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (!settings_.localSpace) return p.position;
    auto go = GetGameObject();
    // A local particle holds an offset that was scaled at emission, so only the object's position
    // is added.
    return go ? go->TransformRef().Position() + p.position : p.position;
}

void ParticleSystem::Step(float delta) {
    // Age and move what is alive.
    int slots = sheet_.enabled ? sheet_.SpriteCount() : 0;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += delta;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. The index stays put because the moved one has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= settings_.gravity * delta;
        p.position += p.velocity * delta;
        float f = p.age / p.lifetime;
        p.size = p.startSize * Lerp(1, settings_.endSize, f);
        p.color = p.startColor * Color::Lerp(Color::White(), settings_.endColor, f);
        // Four slots at half life give slot 2; min guards against a product that rounds up to 4.
        p.spriteSlot = slots > 0 ? std::min(slots - 1, static_cast<int>(f * slots)) : 0;
        ++i;
    }
    // Emit for the time that passed: bursts as their times are crossed, the rest at the rate.
    if (emitting_) {
        double from = time_;
        // The first step after a start counts no elapsed time and includes bursts set at the start
        // itself. Later steps leave out bursts exactly at from, which have already fired.
        bool include = fresh_;
        float passed = fresh_ ? 0.0f : delta;
        fresh_ = false;
        time_ += passed;
        double to = time_;
        double cycle = settings_.duration;
        // Runs one pass per cycle touched. With looping, duration 1, time 0.95 and delta 0.1, the
        // first pass fires bursts after 0.95 up to 1, the second those from 0 to 0.05, and time_
        // ends at 0.05.
        for (;;) {
            double end = std::min(to, cycle);
            for (const auto& b : settings_.bursts)
                if ((include ? b.time >= from : b.time > from) && b.time <= end) Emit(b.count);
            if (to < cycle) break;
            if (!settings_.looping) {
                emitting_ = false;
                break;
            }
            to -= cycle;
            from = 0;
            include = true;
        }
        time_ = std::max(0.0, to);
        rateCarry_ += settings_.rateOverTime * static_cast<double>(passed);
        // Rate 20 at 1/60 s adds about 0.33 a step, so the carry lets one particle out about every
        // third step.
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= n;
        Emit(n);
        if (settings_.rateOverDistance > 0) EmitOverDistance();
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
