#pragma once

#include "engine/scene/game_object.hpp"

class DirtyBox;
struct BoxTemplateData;

// Lays the dirt of a dirty drawer template inside the drawer whose root is `drawer`: a dirt
// film over the floor (the main counter) and over the back wall (the secondary counter), a few
// loose crumbs, the sponge and the clean look shown once it is wiped.
DirtyBox& BuildDirtyBox(engine::GameObject& drawer, const BoxTemplateData& shape);
