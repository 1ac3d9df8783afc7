/*
 * Sets and fades alpha, tests the device model, lists scene objects and draws signed random
 * numbers. The fades are one coroutine that must be started as a routine to advance; the other
 * helpers finish within the call.
 */
#include "framework/extensions/c_utils.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/random.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/world.hpp"
#include "framework/extensions/transform_extension.hpp"
#include "framework/save/stored_text.hpp"

namespace CUtils {

void SetOpacity(engine::ui::Image& image, float opacity) {
    image.set_alpha(opacity);
}

void SetOpacity(engine::SpriteRenderer& sprite, float opacity) {
    glm::vec4 color = sprite.color();
    color.a = opacity;
    sprite.set_color(color);
}

void SetSpriteOpacityWithChildren(engine::GameObject* object, float opacity) {
    if (object == nullptr) {
        return;
    }
    if (auto* own = object->get_component<engine::SpriteRenderer>()) {
        SetOpacity(*own, opacity);
    }
    // Direct children only: sprites deeper in the hierarchy keep their alpha.
    for (engine::Transform* child : object->transform().children()) {
        if (auto* sprite = child->game_object().get_component<engine::SpriteRenderer>()) {
            SetOpacity(*sprite, opacity);
        }
    }
}

engine::Routine FadeIn(engine::Ref<engine::ui::CanvasGroup> target, float alpha, float duration) {
    if (!target) {
        co_return;
    }
    const engine::Micros length = engine::seconds_to_micros(duration);
    const float start = target->alpha();
    engine::Micros elapsed = 0;
    // Tested again after every wait, since the group may be destroyed between frames.
    while (target) {
        // Comes before the division below, so a length of zero never divides. It also writes the
        // exact target one pass after the time is used up.
        if (elapsed >= length) {
            target->set_alpha(alpha);
            co_return;
        }
        elapsed += engine::World::current().time().delta;
        // Fading from 0.2 to 1 over 0.5 seconds, 0.25 seconds gives t = 0.5 and alpha 0.6. The
        // clamp stops a long frame from overshooting.
        const float t =
            std::clamp(static_cast<float>(elapsed) / static_cast<float>(length), 0.0f, 1.0f);
        target->set_alpha(start + (alpha - start) * t);
        co_await engine::end_of_frame();
    }
}

engine::Routine FadeOut(engine::Ref<engine::ui::CanvasGroup> group, float alpha, float duration) {
    return FadeIn(std::move(group), alpha, duration);
}

bool IsIpad() {
    std::string model(stored_text::Trim(engine::platform::device_info().model));
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(model.begin(), model.end(), model.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return model.starts_with("ipad");
}

std::vector<engine::GameObject*> GetAllSceneObjects(engine::Transform& root) {
    std::vector<engine::GameObject*> objects;
    for (engine::Transform* node : TransformExtension::GetAllChildren(root)) {
        objects.push_back(&node->game_object());
    }
    return objects;
}

float RandomWithSign(float min, float max) {
    const float r = engine::Random::range(min, max);
    const float u = engine::Random::value();
    // The sign is flipped, not forced: a draw of -2 with u = 0.3 returns 2.
    return u < 0.5f ? -r : r;
}

}  // namespace CUtils
