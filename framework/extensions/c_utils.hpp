#pragma once

#include <iterator>
#include <list>
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

// Small helpers over user-interface objects, the device and the scene hierarchy.
namespace CUtils {

// The image's colour with its alpha set to `opacity`.
void SetOpacity(engine::ui::Image& image, float opacity);
void SetOpacity(engine::SpriteRenderer& sprite, float opacity);
// When the object exists: the alpha of its own sprite, if it has one, and of the sprite of
// every direct child that has one.
void SetSpriteOpacityWithChildren(engine::GameObject* object, float opacity);

// Moves the group's alpha from where it stands to `alpha` over `duration` seconds of scaled
// game time, one step a frame at the end of the frame; a duration of 0 or less sets it at
// once. FadeIn and FadeOut are the same routine: the target gives the direction. Start it on
// a component of your own: engine::start_routine(*this, CUtils::FadeIn(group, 1, 0.3f)).
// It ends early, quietly, if the group is destroyed.
engine::Routine FadeIn(engine::Ref<engine::ui::CanvasGroup> group, float alpha, float duration);
engine::Routine FadeOut(engine::Ref<engine::ui::CanvasGroup> group, float alpha, float duration);

// Whether the device model, lower-cased and trimmed, begins with "ipad".
bool IsIpad();

// The objects of the root and all its descendants, in the order of
// TransformExtension::GetAllChildren.
std::vector<engine::GameObject*> GetAllSceneObjects(engine::Transform& root);

// The element after `it`, or the first one after the last; the element before `it`, or the
// last one before the first. `it` must point into `list`.
template <class T>
typename std::list<T>::iterator Next(std::list<T>& list, typename std::list<T>::iterator it) {
    auto next = std::next(it);
    return next == list.end() ? list.begin() : next;
}
template <class T>
typename std::list<T>::iterator Previous(std::list<T>& list, typename std::list<T>::iterator it) {
    return it == list.begin() ? std::prev(list.end()) : std::prev(it);
}

// Draws r between min and max, then u in 0..1, from the engine generator; -r when u is below
// 0.5, else r.
float RandomWithSign(float min, float max);

}  // namespace CUtils
