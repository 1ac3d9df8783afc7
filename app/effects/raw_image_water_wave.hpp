#pragma once

#include <memory>
#include <vector>

#include "engine/render/texture2d.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"

// Paints a moving water line into a copy of a raw image's picture: above the wave, every
// pixel takes defaultColor. The image stays level while its grandparent tilts.
class RawImageWaterWave : public engine::ComponentBase<RawImageWaterWave> {
  public:
    // The wave's mean level, as a share of the picture's height.
    float heightPercent = 0.5f;
    // The wave's height (share of the picture's height) and its number of radians across.
    float waveHeightParame = 0.1f;
    float waveWidthParame = 7.0f;
    float speed = 1.0f;
    engine::Color32 defaultColor{0, 0, 0, 0};

    // The copy the image shows, once made on the first frame.
    const std::shared_ptr<engine::Texture2D>& Texture() const { return m_texture; }

    // The first row painted in column `column` of a picture `width` x `height` at `time`.
    static int LevelRow(float heightPercent, float waveHeightParame, float waveWidthParame,
                        float speed, int column, int width, int height, float time);

    void start() override;
    void update() override;

  private:
    engine::Ref<engine::ui::RawImage> m_image;
    std::shared_ptr<engine::Texture2D> m_texture;
    std::vector<engine::Color32> m_base;
    std::vector<engine::Color32> m_buffer;
};
