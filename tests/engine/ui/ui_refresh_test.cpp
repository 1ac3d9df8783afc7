/*
 * Checks that the draw list is right after any of a table of changes to a UI that has already been
 * refreshed. The same screen is built in two worlds: one is refreshed until settled, then changed
 * and refreshed once, the other is changed before its first refresh. Both lists are written out as
 * text and must match, so state kept from earlier refreshes may not show through. Screen is shared
 * by the worlds and has to be reset between runs. A last test does the same kind of check for a
 * button press, frame by frame.
 */
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

// A mesh drawn from a public field, as game meshes are: its own check asks for the rebuild.
class Bar : public ComponentBase<Bar, MeshGraphic> {
  public:
    // Written directly by its users, with no setter to report the change, so rebuild_if_dirty()
    // has to find it by comparing.
    float length = 40.0f;

    // Notes the length it was built with, which is what the next check compares against. The quad
    // takes its corner and height from the rect but its width from length, so the rect's own width
    // has no effect.
    void populate_mesh(UiMesh& mesh) override {
        built_ = length;
        const Rect r = rect_transform()->rect();
        mesh.add_quad({r.x, r.y, length, r.height}, color());
    }
    // The vertices must be marked before the base call; the other way round, the base would decide
    // before it knew of the new length.
    void rebuild_if_dirty() override {
        if (length != built_) {
            set_vertices_dirty();
        }
        MeshGraphic::rebuild_if_dirty();
    }

  private:
    // No length used here is -1, so the first check finds a difference and marks the mesh.
    float built_ = -1.0f;
};

// Something of each kind that the UI lays out and draws.
struct Widgets {
    // All of these are plain pointers into the World passed to build(), which owns the objects.
    // They must not outlive that world, and a change that destroys an object leaves its pointers
    // dangling.
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    VerticalLayoutGroup* column = nullptr;
    Image* icon = nullptr;
    Text* label = nullptr;
    LayoutElement* label_size = nullptr;
    RawImage* photo = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    Image* row = nullptr;
    Bar* bar = nullptr;
    Canvas* popup = nullptr;
    Image* popup_back = nullptr;
    Camera* camera = nullptr;
    Canvas* world_canvas = nullptr;
    Transform* holder = nullptr;
    Image* badge = nullptr;
};

// Places a node as UiFixture::make_rect does, but in a world passed in, since the parameterised
// tests make their own worlds without that fixture.
RectTransform& add_rect(World& world, const std::string& name, Transform& parent, Rect at) {
    auto& node = static_cast<RectTransform&>(
        world.create_object_with<RectTransform>(name, &parent).transform());
    node.set_anchors(Vec2(0.0f), Vec2(0.0f));
    node.set_pivot(Vec2(0.0f));
    node.set_size_delta(at.size());
    node.set_anchored_position(at.min());
    return node;
}

// G must be a component type that is drawn in the node's rect. The result is the component, and
// its node is reached through it.
template <class G>
G& add_graphic(World& world, const std::string& name, Transform& parent, Rect at) {
    return add_rect(world, name, parent, at).game_object().add_component<G>();
}

// Both runs of a comparison start from this, so it must build the same tree with the same values
// each time. The changes in kChanges are chosen against the values set here, for example a spacing
// of 10 that becomes 40: altering one to match its change would make that case fail for showing
// nothing.
Widgets build(World& world) {
    Widgets s;
    GameObject& root = world.create_object_with<RectTransform>("Canvas");
    s.canvas = &root.add_component<Canvas>();
    s.scaler = &root.add_component<CanvasScaler>();
    s.scaler->set_ui_scale_mode(ScaleMode::ScaleWithScreenSize);
    // Equal to the default screen, so the scale is 1 until the screen or this reference changes.
    s.scaler->set_reference_resolution({1080, 1920});
    Transform& top = root.transform();

    s.panel = &add_rect(world, "Panel", top, {100, 200, 600, 900});
    s.group = &s.panel->game_object().add_component<CanvasGroup>();
    // The panel's three children are all given rects at (0, 0); it is the column that spreads them
    // out.
    s.column = &s.panel->game_object().add_component<VerticalLayoutGroup>();
    s.column->set_spacing(10);
    s.icon = &add_graphic<Image>(world, "Icon", *s.panel, {0, 0, 80, 80});
    s.icon->set_sprite(Sprite{"coin", 64, 64});
    s.icon->set_type(ImageType::Filled);
    s.icon->set_fill_amount(0.5f);
    s.label = &add_graphic<Text>(world, "Label", *s.panel, {0, 0, 300, 60});
    s.label->set_text("Level 100 of the water puzzles");
    s.label->set_font_size(30);
    s.label_size = &s.label->game_object().add_component<LayoutElement>();
    s.label_size->set_preferred_size(Axis::Vertical, 120);
    s.photo = &add_graphic<RawImage>(world, "Photo", *s.panel, {0, 0, 200, 100});
    s.photo->set_texture("photo");

    s.viewport = &add_rect(world, "Viewport", top, {700, 100, 300, 300});
    s.viewport->game_object().add_component<RectMask>();
    // Content is twice as high as the viewport and starts 200 below it. The row at 250 is
    // therefore seen at 50..150 and the bar at 450 at 250..290, both inside the 300 px mask.
    s.content = &add_rect(world, "Content", *s.viewport, {0, -200, 300, 600});
    s.row = &add_graphic<Image>(world, "Row", *s.content, {0, 250, 300, 100});
    s.bar = &add_graphic<Bar>(world, "Bar", *s.content, {0, 450, 300, 40});

    RectTransform& popup = add_rect(world, "Popup", top, {200, 1200, 500, 400});
    s.popup = &popup.game_object().add_component<Canvas>();
    // The popup is a canvas inside a canvas, and its own sort order counts while this is on.
    s.popup->set_override_sorting(true);
    s.popup->set_sort_order(5);
    s.popup_back = &add_graphic<Image>(world, "PopupBack", popup, {0, 0, 500, 400});
    s.popup_back->set_color({0.2f, 0.3f, 0.4f, 0.9f});

    GameObject& eye = world.create_object("Camera");
    s.camera = &eye.add_component<Camera>();
    // The world canvas below is given no camera, so the main one is left to project its clip.
    s.camera->set_main(true);
    eye.transform().set_local_position({0, 0, -10});
    // A world canvas held by a plain node, as a 3D object holds a label.
    s.holder = &world.create_object("Holder").transform();
    GameObject& board = world.create_object_with<RectTransform>("Board", s.holder);
    s.world_canvas = &board.add_component<Canvas>();
    s.world_canvas->set_render_mode(RenderMode::WorldSpace);
    // World units here, not pixels: the board is 4 x 3 units, ten units from the camera.
    static_cast<RectTransform&>(board.transform()).set_size_delta({4, 3});
    // Clipped in screen pixels: through the camera.
    board.add_component<RectMask>();
    s.badge = &add_graphic<Image>(world, "Badge", board.transform(), {0, 0, 2, 1});
    return s;
}

// Hexadecimal floats lose nothing, so values that differ in the last bit, or 0 and -0, give
// different text. A float needs at most about two dozen characters this way, which fits the
// buffer. The trailing space keeps neighbours apart.
std::string format_float(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%a ", static_cast<double>(f));
    return text;
}

// Every field of every item, floats exactly, with names for the handles.
std::string describe(const std::vector<DrawItem>& items) {
    std::string out;
    // Writes its arguments from left to right, as a fold over the comma operator guarantees.
    auto add = [&out](auto... floats) { ((out += format_float(static_cast<float>(floats))), ...); };
    // Items are written in list order, so a change that only reorders the drawing, such as a new
    // sibling order, also changes the text.
    for (const DrawItem& item : items) {
        out += item.graphic->game_object().name() + " kind " +
               std::to_string(static_cast<int>(item.kind)) + " mode " +
               std::to_string(static_cast<int>(item.render_mode)) + " sort " +
               std::to_string(item.sort_order) + " camera " +
               (item.camera ? item.camera->game_object().name() : "-") + "\n corners ";
        for (const Vec3& c : item.corners) {
            add(c.x, c.y, c.z);
        }
        out += "\n matrix ";
        for (int col = 0; col < 4; ++col) {
            add(item.local_to_world[col].x, item.local_to_world[col].y, item.local_to_world[col].z,
                item.local_to_world[col].w);
        }
        out += "\n color ";
        add(item.color.r, item.color.g, item.color.b, item.color.a);
        out += "material " + item.material + " clip ";
        // An item without a clip writes nothing here, which sets it apart from one clipped to an
        // empty rect.
        if (item.clip) {
            add(item.clip->x, item.clip->y, item.clip->width, item.clip->height);
        }
        out += "\n sprite " + item.sprite.name + " type " +
               std::to_string(static_cast<int>(item.image_type)) + " fill ";
        add(item.fill_amount);
        out += "texture " + item.texture + " uv ";
        add(item.uv_rect.x, item.uv_rect.y, item.uv_rect.width, item.uv_rect.height);
        out += "\n text " + item.text + " size " + std::to_string(item.font_size) + " align " +
               std::to_string(static_cast<int>(item.alignment)) + " rtl " +
               std::to_string(item.right_to_left) + " lines";
        for (const std::string& line : item.lines) {
            out += " [" + line + "]";
        }
        out += "\n vertices ";
        // Of each vertex the position, alpha and uv are written, and of the indices just their
        // number.
        for (const DrawVertex& v : item.vertices) {
            add(v.position.x, v.position.y, v.position.z, v.color.a, v.uv.x, v.uv.y);
        }
        out += "indices " + std::to_string(item.indices.size()) + "\n";
    }
    return out;
}

// A named edit of the built screen. It must work both on a settled screen and on one that has
// never been refreshed, and may use only what Widgets reaches or the global Screen. The name also
// becomes part of the test's name, so two names may not become equal once their punctuation is
// replaced.
struct Change {
    const char* name;
    std::function<void(Widgets&)> make;
};

// "nothing" must stay first: the test takes front() as the unchanged screen to compare the others
// with.
const std::vector<Change> kChanges = {
    {"nothing", [](Widgets&) {}},
    {"anchors",
     [](Widgets& s) {
         // The size delta of 300 x 300 stays and now adds to the span between the anchors, 540 x
         // 960, so the mask grows to 840 x 1260.
         s.viewport->set_anchors({0.5f, 0.5f}, {1, 1});
     }},
    {"size",
     [](Widgets& s) {
         s.row->rect_transform()->set_size_delta({200, 60});
     }},
    {"size of a laid-out parent",
     [](Widgets& s) {
         // The children are not touched themselves; the column has to lay them out again because
         // its own rect changed.
         s.panel->set_size_delta({500, 800});
     }},
    {"pivot",
     [](Widgets& s) {
         s.row->rect_transform()->set_pivot({0.5f, 0.5f});
     }},
    {"anchored position",
     [](Widgets& s) {
         s.viewport->set_anchored_position({650, 80});
     }},
    {"position moved from outside",
     [](Widgets& s) {
         // Writes the plain Transform position, bypassing the anchored position, as a tween would.
         s.content->set_local_position({5, 7, 0});
     }},
    {"ancestor rotation",
     [](Widgets& s) {
         s.viewport->set_local_euler_angles({0, 0, 30});
     }},
    {"ancestor scale",
     [](Widgets& s) {
         s.panel->set_local_scale({0.5f, 0.5f, 1});
     }},
    {"new parent", [](Widgets& s) { s.row->transform().set_parent(s.panel, false); }},
    {"sibling order", [](Widgets& s) { s.icon->transform().set_as_last_sibling(); }},
    {"object inactive", [](Widgets& s) { s.icon->game_object().set_active(false); }},
    {"graphic disabled", [](Widgets& s) { s.photo->set_enabled(false); }},
    {"canvas disabled", [](Widgets& s) { s.popup->set_enabled(false); }},
    {"object destroyed",
     [](Widgets& s) { s.icon->world().destroy_immediate(s.icon->game_object()); }},
    {"object added",
     [](Widgets& s) {
         // Content starts 200 below the viewport, so this square lies wholly outside the mask. It
         // still has to be in the list, since the test demands a visible difference.
         add_graphic<Image>(s.icon->world(), "Extra", *s.content, {0, 0, 50, 50});
     }},
    {"colour",
     [](Widgets& s) {
         s.row->set_color({1, 0, 0, 1});
     }},
    {"tint",
     [](Widgets& s) {
         s.row->set_tint({0.5f, 0.5f, 0.5f, 1});
     }},
    {"material", [](Widgets& s) { s.photo->set_material("glow"); }},
    {"sprite",
     [](Widgets& s) {
         s.icon->set_sprite(Sprite{"gem", 32, 48});
     }},
    {"fill", [](Widgets& s) { s.icon->set_fill_amount(0.25f); }},
    {"texture", [](Widgets& s) { s.photo->set_texture("other"); }},
    {"text", [](Widgets& s) { s.label->set_text("Solved"); }},
    {"font size", [](Widgets& s) { s.label->set_font_size(44); }},
    {"alignment", [](Widgets& s) { s.label->set_alignment(Alignment::MiddleCenter); }},
    {"right to left",
     [](Widgets& s) {
         s.label->set_right_to_left(true);
         // Asks for the panel's layout explicitly, which the other changes to the label do not do.
         mark_layout_for_rebuild(*s.panel);
     }},
    {"group alpha", [](Widgets& s) { s.group->set_alpha(0.5f); }},
    {"group alpha zero", [](Widgets& s) { s.group->set_alpha(0.0f); }},
    {"layout spacing", [](Widgets& s) { s.column->set_spacing(40); }},
    {"layout padding",
     [](Widgets& s) {
         s.column->set_padding({5, 6, 7, 8});
     }},
    {"layout element", [](Widgets& s) { s.label_size->set_preferred_size(Axis::Vertical, 200); }},
    {"sort order", [](Widgets& s) { s.popup->set_sort_order(-3); }},
    {"override sorting", [](Widgets& s) { s.popup->set_override_sorting(false); }},
    {"render mode",
     [](Widgets& s) {
         // With the override off, the popup follows the root canvas when that one goes over to the
         // camera.
         s.popup->set_override_sorting(false);
         s.canvas->set_render_mode(RenderMode::ScreenSpaceCamera);
         s.canvas->set_world_camera(s.camera);
     }},
    {"camera field of view", [](Widgets& s) { s.camera->set_field_of_view(40); }},
    {"camera moved",
     [](Widgets& s) {
         // The nodes stay where they are; what moves is the board's clip, which is projected
         // through this camera.
         s.camera->transform().set_local_position({1, 2, -12});
     }},
    {"plain holder moved",
     [](Widgets& s) {
         // The holder has a plain Transform and no rect, so its move has to reach the canvas below
         // it from outside the UI nodes.
         s.holder->set_local_position({3, 0, 1});
     }},
    {"plain holder inactive", [](Widgets& s) { s.holder->game_object().set_active(false); }},
    {"plain holder destroyed",
     [](Widgets& s) { s.holder->world().destroy_immediate(s.holder->game_object()); }},
    {"scaler reference",
     [](Widgets& s) {
         // The scale becomes 1080 / 720 = 1.5, the same on both axes.
         s.scaler->set_reference_resolution({720, 1280});
     }},
    {"screen size", [](Widgets&) { Screen::set_size(1440, 2560); }},
    {"scroll content moved",
     [](Widgets& s) {
         // Raises the content by 150: the row is then at 200..300 and the bar at 400..440, above
         // the top of the mask.
         s.content->set_anchored_position({0, -50});
     }},
    {"mask removed",
     [](Widgets& s) { s.viewport->world().destroy_immediate(s.viewport->game_object()); }},
    {"mask added", [](Widgets& s) { s.panel->game_object().add_component<RectMask>(); }},
    {"mesh field", [](Widgets& s) { s.bar->length = 120; }},
    {"mesh texture", [](Widgets& s) { s.bar->set_texture("stripes"); }},
};

// The list after `change` made to a settled screen, against the list of a screen built with
// the change before its first refresh.
class UiRefreshAfterChange : public ::testing::TestWithParam<Change> {
  protected:
    // Screen is global, and one of the changes resizes it. Resetting before and after keeps that
    // size from reaching other tests.
    UiRefreshAfterChange() { Screen::reset(); }
    ~UiRefreshAfterChange() override { Screen::reset(); }

    // The refreshes before the change work off all that building the screen left pending. After
    // the change there is just one, so everything it affects has to be up to date in a single
    // pass. The text is returned rather than the list, because the items point into a world that
    // ends here.
    static std::string settled_then_changed(const Change& change) {
        World world;
        Widgets widgets = build(world);
        UiSystem& ui = world.system<UiSystem>();
        ui.refresh();
        ui.refresh();
        ui.refresh();
        change.make(widgets);
        ui.refresh();
        return describe(ui.draw_list());
    }
    // The reference: the first refresh already sees the changed screen, so there is no earlier
    // result that could be reused by mistake.
    static std::string built_changed(const Change& change) {
        World world;
        Widgets widgets = build(world);
        change.make(widgets);
        UiSystem& ui = world.system<UiSystem>();
        ui.refresh();
        return describe(ui.draw_list());
    }
};

TEST_P(UiRefreshAfterChange, ShowsAsInAFreshWorld) {
    const std::string changed = settled_then_changed(GetParam());
    // The first run may have left another screen size behind, and the second must start from the
    // default as the first did.
    Screen::reset();
    EXPECT_EQ(changed, built_changed(GetParam()));
    // Each change is one that shows.
    if (GetParam().name != std::string("nothing")) {
        // Without this reset the "screen size" case would build its baseline at 1440 x 2560 as
        // well, and find no difference.
        Screen::reset();
        EXPECT_NE(changed, built_changed(kChanges.front()));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, UiRefreshAfterChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& change) {
                             std::string name;
                             for (const char* c = change.param.name; *c != '\0'; ++c) {
                                 // GoogleTest takes only letters, digits and underscores in these
                                 // names, so "size of a laid-out parent" becomes
                                 // "size_of_a_laid_out_parent". The cast is needed because isalnum
                                 // is undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

using UiRefreshSettled = UiFixture;

// A press shows in the list of the frame it lands in, though nothing else moves.
TEST_F(UiRefreshSettled, PressedButtonShowsItsTint) {
    Canvas& canvas = make_canvas();
    Button& button = make_button("Play", *canvas.rect_transform(), {100, 100, 200, 100});
    ColorBlock colors;
    colors.pressed = {0.5f, 0.6f, 0.7f, 1.0f};
    // With no fade the pressed colour is there in full in the frame of the press; a fade would
    // leave a blend of the two.
    colors.fade_duration = 0.0f;
    button.set_colors(colors);
    step(3);
    // The button's image is the only graphic on the canvas, so item 0 is the button.
    const Color before = ui().draw_list().at(0).color;
    input().press({200, 150}, 0);
    step();
    EXPECT_NE(ui().draw_list().at(0).color, before);
    // The image itself is white, so the tint comes through unaltered.
    EXPECT_EQ(ui().draw_list().at(0).color, colors.pressed);
    input().release({200, 150}, 0);
    step();
    EXPECT_EQ(ui().draw_list().at(0).color, before);
}

}  // namespace
}  // namespace engine::ui::testing
