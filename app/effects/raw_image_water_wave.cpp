/*
 * Animates a water line by repainting a private copy of a picture on each frame. start finds the
 * picture, registers the copy under its own name and points the image at it; update then restores
 * the untouched pixels, overpaints each column from the row LevelRow gives, and uploads the
 * result. m_base stays as read from the source, so no frame builds on the one before.
 */
#include "app/effects/raw_image_water_wave.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

int RawImageWaterWave::LevelRow(float heightPercent, float waveHeightParame, float waveWidthParame,
                                float speed, int column, int width, int height, float time) {
    const float across = static_cast<float>(column) / static_cast<float>(width);
    // With the default fields, column 0 at time 0 gives sine 0, level 0.5 and, at height 200, row
    // 100. The clamp keeps the row within 0 to height; at height itself nothing is painted.
    const float level = std::clamp(
        heightPercent + waveHeightParame * std::sin(waveWidthParame * across + time * speed), 0.0f,
        1.0f);
    return static_cast<int>(std::floor(level * static_cast<float>(height)));
}

void RawImageWaterWave::start() {
    m_image = get_component<engine::ui::RawImage>();
    auto& textures = world().system<engine::Textures>();
    const std::shared_ptr<engine::Texture2D> source =
        m_image ? textures.find(m_image->texture()) : nullptr;
    if (source == nullptr) {
        engine::log::warning("RawImageWaterWave on \"" + game_object().name() +
                             "\": no readable texture to paint; the wave is off");
        set_enabled(false);
        return;
    }
    // The slot number in the name keeps two live waves over one picture from sharing a copy.
    m_texture = std::make_shared<engine::Texture2D>(
        source->name() + "#wave" + std::to_string(id().slot), source->width(), source->height());
    m_texture->set_pixels32(source->get_pixels32());
    m_texture->apply();
    textures.add(m_texture);
    m_image->set_texture(m_texture->name());
    m_base = source->get_pixels32();
    m_buffer = m_base;
}

void RawImageWaterWave::update() {
    if (m_texture == nullptr) {
        return;
    }
    const int width = m_texture->width();
    const int height = m_texture->height();
    const float time = world().time().seconds();
    m_buffer = m_base;
    for (int column = 0; column < width; ++column) {
        const int from = LevelRow(heightPercent, waveHeightParame, waveWidthParame, speed, column,
                                  width, height, time);
        for (int row = std::max(from, 0); row < height; ++row) {
            m_buffer[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(column)] = defaultColor;
        }
    }
    m_texture->set_pixels32(m_buffer);
    m_texture->apply();

    const engine::Transform* parent = transform().parent();
    // Negated angles cancel the grandparent's tilt: 20 degrees on one axis becomes -20 here.
    if (const engine::Transform* grandparent = parent ? parent->parent() : nullptr) {
        transform().set_local_euler_angles(-grandparent->local_euler_angles());
    }
}
