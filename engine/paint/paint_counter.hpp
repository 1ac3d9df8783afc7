#pragma once

#include <span>
#include <vector>

#include "engine/paint/paintable_surface.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// Measures how much of its paint surfaces is still unpainted: 1 while untouched, falling to 0
// as the player wipes them clean.
class PaintCounter final : public ComponentBase<PaintCounter> {
  public:
    std::vector<Ref<PaintableSurface>> surfaces;

    // Dirty texels over all texels of the surfaces that still exist; 0 without any.
    float ratio() const;

    void visit_refs(RefVisitor& visitor) override { visitor.each(surfaces); }
};

// The ratio of several counters taken together, each texel counting once per counter that
// measures it; 0 without any texel.
float unpainted_ratio(std::span<const Ref<PaintCounter>> counters);

}  // namespace engine
