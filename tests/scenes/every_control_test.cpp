// Every control of every scene the program can show is tapped through the pointer, and each
// tap must reach a handler. Screens added later are covered without a change here: the test
// walks the scenes of the build, the states only play reaches (StatesReachedByPlay) and every
// state that taps open from them (a pop-up, a screen), so a control that is drawn and enabled
// but wired to nothing fails, naming its scene and path.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_host.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/memory_store.hpp"
#include "engine/ui/ui.hpp"
#include "puzzle/scene/game_play.hpp"
#include "ui/succ_screen.hpp"

namespace {

using SceneControl = std::pair<std::string, std::string>;  // scene name, control key

// Controls that do nothing when tapped, on purpose, and why.
const std::map<SceneControl, std::string> kSilentOnPurpose = {
    // The shop's cells are a toggle group: a tap on the skin in use (the first, on a new save)
    // leaves it on and changes nothing.
    {{"Vessira", "Canvas/SkinShop/Tubelay/Tube0"}, "the tube skin in use"},
    {{"Vessira", "Canvas/SkinShop/Theme0/Bg0"}, "the background in use"},
};
// Controls drawn before what they open is built. Each must still be dead: one that reaches a
// handler fails until it is taken off this list.
const std::map<SceneControl, std::string> kNotBuiltYet = {};

// How deep the walk goes: taps from a scene's opening to the state a control is found in.
constexpr std::size_t kMaxTaps = 3;

// Where a walk starts: a scene as the app opens it, or a state of it that no tap from there
// reaches, got to as a player gets there and walked the same way.
struct Opening {
    std::string scene;
    // Empty for the scene as it opens.
    std::string name;
    // The stored fridge level the app opens on; 0 keeps a fresh store's.
    int level = 0;
    // Run once the app has opened; the game settles after it.
    std::function<void(engine::TestHost&)> reach;
};

// A won level, its success screen open: it leads on to the grocery pop-up when the level has
// offers.
void WinTheLevel(engine::TestHost& host) {
    GamePlay::Instance()->GameSuccess();
    host.step_until([] { return SuccScreen::Instance() != nullptr; }, 60 * 20);
}

const std::vector<Opening>& StatesReachedByPlay() {
    static const std::vector<Opening> states = {
        {"Game", "level 2 won", 2, WinTheLevel},
        // The scene's skip button comes from level 3 on, while a skip video is ready.
        {"Game", "level 3 in play", 3, nullptr},
    };
    return states;
}

// A control's key: its path of names, with "#n" after a name that n earlier siblings share
// (the bottles of a water board all have one name).
std::string KeyOf(const engine::Transform& node) {
    std::string own = node.game_object().name();
    if (const engine::Transform* parent = node.parent()) {
        int same = 0;
        for (const engine::Transform* sibling : parent->children()) {
            if (sibling == &node) {
                break;
            }
            same += sibling->game_object().name() == own ? 1 : 0;
        }
        if (same > 0) {
            own += "#" + std::to_string(same);
        }
        return KeyOf(*parent) + "/" + own;
    }
    return own;
}

// A control a tap works (a button, a toggle; sliders and scroll views are dragged), drawn:
// active, not faded out by a canvas group, with its tap point on the screen.
bool IsDrawnAndEnabled(const engine::ui::Selectable& control) {
    const engine::GameObject& object = control.game_object();
    if (dynamic_cast<const engine::ui::IPointerClickHandler*>(&control) == nullptr ||
        !control.is_interactable() || engine::ui::group_state_of(object).alpha <= 0.0f) {
        return false;
    }
    const engine::Vec2 point = engine::ui::screen_center(object);
    return point.x >= 0.0f && point.y >= 0.0f &&
           point.x <= static_cast<float>(engine::Screen::width()) &&
           point.y <= static_cast<float>(engine::Screen::height());
}

// The control a tap at its point would land on, from the topmost graphic there upwards.
const engine::GameObject* TappedAt(engine::Vec2 point) {
    const auto hit = engine::ui::EventSystem::current().raycast(point);
    for (const engine::GameObject* o = hit.game_object.get(); o != nullptr;
         o = o->transform().parent() ? &o->transform().parent()->game_object() : nullptr) {
        if (o->get_component<engine::ui::Selectable>() != nullptr) {
            return o;
        }
    }
    return nullptr;
}

struct Control {
    std::string key;
    std::string covered_by;  // empty when a tap at its point reaches it
};

// One run of the game from its start to a state of one scene.
class Session {
  public:
    // Opens the app as the program does, then the scene unless the app opened in it or it is
    // the launch scene (build index 0), whose state is the app as it opens; then the opening's
    // own state.
    explicit Session(const Opening& opening) {
        if (opening.level > 0) {
            store.set_int("Kelvadon_LevelNum", opening.level);
        }
        app.Open();
        const std::string& scene = opening.scene;
        if (World().scenes().scene_name_at(0) != scene &&
            World().scenes().get_scene_by_name(scene) == nullptr) {
            World().scenes().load_scene(scene);
        }
        Settle();
        if (opening.reach) {
            opening.reach(*app.host);
            Settle();
        }
    }

    engine::World& World() { return app.host->world(); }
    void Settle() { app.host->step_seconds(3.0); }

    std::vector<Control> Controls() {
        std::vector<Control> found;
        for (engine::ui::Selectable* control :
             World().find_objects_of_type<engine::ui::Selectable>()) {
            if (!IsDrawnAndEnabled(*control)) {
                continue;
            }
            const engine::GameObject& object = control->game_object();
            const engine::GameObject* tapped = TappedAt(engine::ui::screen_center(object));
            found.push_back({KeyOf(object.transform()), tapped == &object ? ""
                                                        : tapped != nullptr
                                                            ? KeyOf(tapped->transform())
                                                            : "nothing"});
        }
        return found;
    }

    // Taps the control with this key; what the tap came to, and the control's path.
    engine::TestHost::ClickResult Tap(const std::string& key) {
        for (engine::ui::Selectable* control :
             World().find_objects_of_type<engine::ui::Selectable>()) {
            if (KeyOf(control->transform()) == key) {
                return app.host->click(control->game_object());
            }
        }
        return {};
    }
    // Replays taps from the scene's opening; false when one of them finds no control.
    bool Replay(const std::vector<std::string>& taps) {
        for (const std::string& key : taps) {
            if (!Tap(key).found) {
                return false;
            }
            Settle();
        }
        return true;
    }

    engine::MemoryStore store;
    AppHost app{&store};
};

std::string Describe(const std::string& scene, const std::vector<std::string>& taps,
                     const std::string& key) {
    std::string text = "scene \"" + scene + "\", control \"" + key + "\"";
    if (!taps.empty()) {
        text += " (after tapping";
        for (const std::string& tap : taps) {
            text += " \"" + tap + "\"";
        }
        text += ")";
    }
    return text;
}

TEST(EveryControl, EachTapOnADrawnControlReachesAHandler) {
    std::vector<Opening> openings;
    {
        AppHost probe;
        auto& manager = probe.host->world().scenes();
        for (int i = 0; i < manager.build_scene_count(); ++i) {
            openings.push_back({manager.scene_name_at(i), "", 0, nullptr});
        }
    }
    openings.insert(openings.end(), StatesReachedByPlay().begin(), StatesReachedByPlay().end());
    // By scene: two scenes may hold controls of the same path.
    std::set<SceneControl> tapped;
    std::map<SceneControl, std::string> unreachable;  // what covers it, until it is reached
    std::size_t taps = 0;
    for (const Opening& opening : openings) {
        const std::string& scene = opening.scene;
        const std::string label = opening.name.empty() ? scene : scene + " at " + opening.name;
        std::vector<std::vector<std::string>> states{{}};
        while (!states.empty()) {
            const std::vector<std::string> path = states.back();
            states.pop_back();
            std::vector<Control> controls;
            {
                Session session(opening);
                ASSERT_TRUE(session.Replay(path)) << Describe(label, path, "(replay)");
                controls = session.Controls();
            }
            for (const Control& control : controls) {
                const SceneControl id{scene, control.key};
                if (!control.covered_by.empty()) {
                    if (!tapped.contains(id)) {
                        unreachable.emplace(id, Describe(label, path, control.key) +
                                                    " is covered by \"" + control.covered_by +
                                                    "\"");
                    }
                    continue;
                }
                unreachable.erase(id);
                if (!tapped.insert(id).second) {
                    continue;
                }
                Session session(opening);
                ASSERT_TRUE(session.Replay(path));
                const auto result = session.Tap(control.key);
                ++taps;
                const bool handled = result.on_target && result.handlers > 0;
                const std::string what = Describe(label, path, control.key);
                if (kNotBuiltYet.contains(id)) {
                    EXPECT_FALSE(handled) << what << " now works: take it off the not-built list";
                } else if (!kSilentOnPurpose.contains(id)) {
                    EXPECT_TRUE(handled) << what << ": the tap reached \"" << result.reached
                                         << "\" and ran " << result.handlers << " handlers";
                }
                if (path.size() + 1 >= kMaxTaps) {
                    continue;
                }
                // What the tap opened is explored from here.
                session.Settle();
                for (const Control& after : session.Controls()) {
                    if (after.covered_by.empty() && !tapped.contains({scene, after.key})) {
                        auto next = path;
                        next.push_back(control.key);
                        states.push_back(next);
                        break;
                    }
                }
            }
        }
    }
    for (const auto& [id, text] : unreachable) {
        ADD_FAILURE() << text << " in every state the walk reached";
    }
    EXPECT_GT(taps, 0u);
}

}  // namespace
