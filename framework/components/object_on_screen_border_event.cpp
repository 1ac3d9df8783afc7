#include "framework/components/object_on_screen_border_event.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"

void ObjectOnScreenBorderEvent::start() {
    m_isInBorder = false;
    m_inited = false;
}

void ObjectOnScreenBorderEvent::update() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const engine::Vec3 p = camera->world_to_viewport_point(transform().position());
    const float m = BorderMargin;
    const bool inside = p.x >= m && p.y <= 1.0f - m && p.y >= m && p.x <= 1.0f - m;

    if (!inside && m_isInBorder) {
        m_isInBorder = false;
        onOutBorder.invoke();
    } else if (inside && !m_isInBorder) {
        m_isInBorder = true;
        onInBorder.invoke();
    }
    // The first frame also announces the side the object starts on, so one that starts
    // inside hears "in" twice then (once for the crossing from the initial outside state).
    if (!m_inited) {
        m_inited = true;
        (m_isInBorder ? onInBorder : onOutBorder).invoke();
    }
}
