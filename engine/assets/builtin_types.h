// The asset types and template components of the engine itself, registered once.
#pragma once

namespace engine {

// Asset types: "texture", "spriteatlas", "text", "sheet", "template", "scene", "audioclip", "animationclip",
// "animatorcontroller", "curve". Components: Transform, Animation, Animator, AudioSource, AudioListener,
// ParticleSystem, VideoPlayer.
void RegisterBuiltinAssetTypes();
// Part of the above: drawing, particle drawing, UI, text and 2D physics components, and the "font" and
// "fontmaterial" types.
void RegisterPresentationTypes();

}  // namespace engine
