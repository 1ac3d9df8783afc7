#pragma once

#include <vector>

#include "engine/core/signal.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "meta/shop/shop_item.hpp"

// Shows the selected skin of one item kind on a model of the game scene or of the shop's
// preview: when enabled, and whenever the shop model announces a change of that kind.
class SkinApplicator : public engine::Component {
  public:
    ShopItemType Type = ShopItemType::FridgeSkin;

    void on_enable() override { OnSkinChanged(Type); }
    void start() override;
    void on_destroy() override;

    // Does nothing unless `type` is this applicator's kind.
    virtual void OnSkinChanged(ShopItemType type) { (void)type; }

  protected:
    SkinApplicator() = default;
    SkinApplicator(const SkinApplicator& other) : engine::Component(other), Type(other.Type) {}

    // The kind's selected item; none without a model or for an id that names no item.
    const ShopItem* Selected() const;
    // Takes away every attachment of this kind under `parent`, at any depth and inactive ones
    // too. They are hidden at once, so that no frame shows them beside their replacement.
    void RemoveAttachments(engine::Transform& parent) const;

  private:
    engine::Signal<ShopItemType>::Id m_subscription = 0;
    bool m_subscribed = false;
};

// A surface of the model, drawn by one or more renderers.
using SkinSurface = std::vector<engine::Ref<engine::MeshRenderer>>;

// A drawer's frame, inner and outer glass in the selected drawer skin's materials.
class FridgeBoxSkinApplicator
    : public engine::ComponentBase<FridgeBoxSkinApplicator, SkinApplicator> {
  public:
    SkinSurface BorderRenderer;
    SkinSurface GlassInRenderer;
    SkinSurface GlassOutRenderer;

    void OnSkinChanged(ShopItemType type) override;
    void visit_refs(engine::RefVisitor& visitor) override;
};

// The nine surfaces of a dirty drawer in the selected drawer skin's materials.
class FridgeBoxDirtySkinApplicator
    : public engine::ComponentBase<FridgeBoxDirtySkinApplicator, SkinApplicator> {
  public:
    static constexpr int kRendererCount = 9;
    std::vector<SkinSurface> RendererList;

    void OnSkinChanged(ShopItemType type) override;
    void visit_refs(engine::RefVisitor& visitor) override;
};

// The fridge's three parts, each replaced by a copy of the selected fridge skin's part.
class FridgeSkinApplicator : public engine::ComponentBase<FridgeSkinApplicator, SkinApplicator> {
  public:
    engine::Ref<engine::Transform> Part1Parent;
    engine::Ref<engine::Transform> Part2Parent;
    engine::Ref<engine::Transform> Part3Parent;

    void OnSkinChanged(ShopItemType type) override;
    void visit_refs(engine::RefVisitor& visitor) override;
};

// Every sticker on the fridge, rebuilt in the order they were added.
class FridgeStickerSkinApplicator
    : public engine::ComponentBase<FridgeStickerSkinApplicator, SkinApplicator> {
  public:
    engine::Ref<engine::Transform> Parent;

    void OnSkinChanged(ShopItemType type) override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(Parent); }
};

// One object (a basket's look, say) replaced by a copy of the selected item's template.
class TemplateSkinApplicator
    : public engine::ComponentBase<TemplateSkinApplicator, SkinApplicator> {
  public:
    engine::Ref<engine::Transform> Parent;

    void OnSkinChanged(ShopItemType type) override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(Parent); }
};
