#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

class BoxController;
struct BoxTemplateData;

// The looks of the fridge scene's objects, made of simple solids as content/fridge/looks.json
// describes them. The scene builder makes each object with a plain box and hands it here.

// An item's model: the parts of its model name in place of the plain box (which keeps its
// collider). A name without parts keeps the box.
void DressItemModel(engine::GameObject& model, const std::string& model_name,
                    const engine::Vec3& size, const engine::Vec4& color);
// The fridge's cabinet around its back wall, `model` being the back wall's model.
void DressFridgeBody(engine::GameObject& model);
// A drawer's walls, and the lines between its cells, shown while the drawer is open.
void DressDrawer(engine::GameObject& drawer, const BoxTemplateData& shape,
                 BoxController& controller);
// A basket's rim and handles around its floor `model`.
void DressBasket(engine::GameObject& model);

// Shows its object while the drawer is open.
class ShowWhileDrawerOpen : public engine::ComponentBase<ShowWhileDrawerOpen> {
  public:
    ShowWhileDrawerOpen(engine::GameObject& shown, BoxController& controller);

    void late_update() override;
    void visit_refs(engine::RefVisitor& visitor) override;

  private:
    engine::Ref<engine::GameObject> shown_;
    engine::Ref<BoxController> controller_;
};
