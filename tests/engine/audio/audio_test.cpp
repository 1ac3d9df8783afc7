/*
 * Tests when audio sources start, stop and count as playing, using a recorder as the device so
 * that no sound is made. The world is stepped at a fixed 60 frames a second, which turns clip
 * lengths into exact frame counts. Plays, stops and volume changes land in the recorder's lists,
 * and refused plays land in the log recorder. The clip library, with its lookup and its format
 * errors, is tested on its own at the end.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace {

using engine::AudioListener;
using engine::AudioSource;
using nlohmann::json;

// Plays the object's source from its update in one frame.
class PlayAtFrame : public engine::ComponentBase<PlayAtFrame> {
  public:
    explicit PlayAtFrame(std::int64_t frame) : frame_(frame) {}
    void update() override {
        if (world().time().frame == frame_) {
            // The object must also have an AudioSource, as the result is used without a check.
            get_component<AudioSource>()->play();
        }
    }

  private:
    std::int64_t frame_;
};

class AudioTest : public ::testing::Test {
  protected:
    // The lengths come to 30 frames for "click", 120 for "music" and 12 for "pop", which the frame
    // counts in the tests rely on.
    AudioTest() {
        engine::set_audio_device(recorder);
        engine::log::add_sink(logs);
        library.load_json(json::parse(R"([{"name": "click", "length": 0.5},
                                          {"name": "music", "length": 2.0},
                                          {"name": "pop", "length": 0.2}])"));
    }
    // Undoes each global change made in setup, and resets the listener volume that tests may have
    // changed.
    ~AudioTest() override {
        engine::log::remove_sink(logs);
        engine::set_audio_device(nullptr);
        AudioListener::reset();
    }

    // Without a clip name the source is created with a null clip, which is how the tests get a
    // source that has nothing to play.
    AudioSource& make(const char* name, const char* clip = nullptr) {
        auto& source = world.create_object(name).add_component<AudioSource>(
            clip != nullptr ? library.find(clip) : nullptr);
        return source;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.step(clock.next_delta());
        }
    }

    engine::World world;
    // Gives each step a length of 1/60 s, so frame n begins n/60 s after the first.
    engine::FixedStep clock{60};
    engine::AudioClipLibrary library;
    std::shared_ptr<engine::AudioRecorder> recorder = std::make_shared<engine::AudioRecorder>();
    std::shared_ptr<engine::log::Recorder> logs = std::make_shared<engine::log::Recorder>();
};

// A clip of 30 frames started in frame 10 is playing in frames 10 to 39 and has ended in frame 40.
// Both edges are checked so that an error of one frame is caught.
TEST_F(AudioTest, PlaysForTheClipLengthToTheFrame) {
    AudioSource& source = make("Button", "click");
    source.set_play_on_awake(false);
    source.game_object().add_component<PlayAtFrame>(10);
    step(10);  // frames 0..9
    EXPECT_FALSE(source.is_playing());
    step();  // frame 10 plays it in its update: 0.5 s is 30 frames
    EXPECT_TRUE(source.is_playing());
    step(29);  // frame 39
    EXPECT_TRUE(source.is_playing());
    // The starting frame counts as time 0, so 29 steps later the position is 29/60 s.
    EXPECT_NEAR(source.time(), 29.0 / 60.0, 1e-6);
    step();  // frame 40
    EXPECT_FALSE(source.is_playing());
    ASSERT_EQ(recorder->plays.size(), 1u);
    EXPECT_EQ(recorder->plays[0].clip, "click");
    EXPECT_EQ(recorder->plays[0].source, "Button");
    EXPECT_EQ(recorder->plays[0].frame, 10);
    EXPECT_TRUE(recorder->stops.empty());  // ending on its own is no stop
}

TEST_F(AudioTest, LoopPlaysUntilStop) {
    AudioSource& source = make("Music", "music");
    source.set_loop(true);
    step(301);
    EXPECT_TRUE(source.is_playing());
    // The first step is frame 0, where the source starts by itself, so 301 steps leave it 300
    // frames on. That is 5 s, and two full passes of 2 s leave 1 s.
    EXPECT_NEAR(source.time(), 1.0f, 1e-6);  // 5 s into a 2 s loop
    EXPECT_TRUE(recorder->plays.at(0).loop);

    source.stop();
    EXPECT_FALSE(source.is_playing());
    ASSERT_EQ(recorder->stops.size(), 1u);
    EXPECT_EQ(recorder->stops[0].source, "Music");
    source.stop();  // nothing plays: no second stop
    EXPECT_EQ(recorder->stops.size(), 1u);
}

// The recorder keeps the source volume and the listener volume apart: the first play is stored as
// 0.8 and 0.5, not as their product.
TEST_F(AudioTest, RecordsSourceAndListenerVolumes) {
    AudioSource& source = make("Sfx", "click");
    source.set_play_on_awake(false);
    source.set_volume(0.8f);
    AudioListener::set_volume(0.5f);
    source.play();
    source.play_one_shot(library.find("pop"), 0.5f);
    source.set_mute(true);
    source.play();

    ASSERT_EQ(recorder->plays.size(), 3u);
    EXPECT_FLOAT_EQ(recorder->plays[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(recorder->plays[0].listener_volume, 0.5f);
    EXPECT_FALSE(recorder->plays[0].one_shot);
    EXPECT_EQ(recorder->plays[1].clip, "pop");
    EXPECT_TRUE(recorder->plays[1].one_shot);
    // The one-shot's factor is multiplied by the source volume: 0.5 times 0.8 is 0.4.
    EXPECT_FLOAT_EQ(recorder->plays[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(recorder->plays[2].volume, 0.0f);  // muted sources play silently
    EXPECT_TRUE(source.is_playing());
    // The one entry comes from muting while sounds were playing. Setting the volume before the
    // first play added none, and neither did the listener.
    ASSERT_EQ(recorder->volume_changes.size(), 1u);
    EXPECT_FLOAT_EQ(recorder->volume_changes[0].volume, 0.0f);

    // Values above 1 are held at 1.
    AudioListener::set_volume(3.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // Moves the volume away from its default first, so that the reset below has something to undo.
    AudioListener::set_volume(0.25f);
    engine::StaticRegistry::reset_all();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, OneShotKeepsTheSourcePlayingForItsLength) {
    AudioSource& source = make("Sfx");
    // Runs frame 0 before the one-shot, so the 12 frames are counted from there: still playing
    // after 11 steps, ended after the twelfth.
    step();
    source.play_one_shot(library.find("pop"));  // 0.2 s: 12 frames
    step(11);
    EXPECT_TRUE(source.is_playing());
    step();
    EXPECT_FALSE(source.is_playing());

    // A one-shot that is cut off is recorded as a stop, although the one above that ran out was
    // not.
    source.play_one_shot(library.find("pop"));
    source.stop();
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(recorder->stops.size(), 1u);
}

TEST_F(AudioTest, PlayOnAwake) {
    AudioSource& with_clip = make("WithClip", "click");
    AudioSource& clip_set_after = make("ClipAfter");
    // Setting the clip after the component was added is still in time, because play on awake
    // happens in the first step and not when the source is created.
    clip_set_after.set_clip(library.find("pop"));
    AudioSource& off = make("Off", "click");
    off.set_play_on_awake(false);
    // Has play on awake but nothing to play, so it must add no entry to the list below.
    make("NoClip");
    step();  // frame 0

    std::vector<std::string> played;
    for (const auto& p : recorder->plays) {
        played.push_back(p.source + ":" + p.clip + "@" + std::to_string(p.frame));
    }
    // The order of the plays follows the order in which the objects were created.
    EXPECT_THAT(played, ::testing::ElementsAre("WithClip:click@0", "ClipAfter:pop@0"));
    EXPECT_TRUE(with_clip.is_playing());
    EXPECT_FALSE(off.is_playing());

    // Going inactive stops it; coming back plays it again.
    with_clip.game_object().set_active(false);
    EXPECT_FALSE(with_clip.is_playing());
    EXPECT_EQ(recorder->stops.size(), 1u);
    with_clip.game_object().set_active(true);
    // The second play comes with the next step, which is why it is recorded in frame 1.
    step();
    EXPECT_EQ(recorder->play_count("click"), 2u);
    EXPECT_EQ(recorder->plays.back().frame, 1);
}

// The clip needs 30 frames of real time. The 21 steps at time scale 0 count, the 99 paused steps
// do not, and 8 more make 29, so the source is still playing until one further step.
TEST_F(AudioTest, RealTimeGoesOnWithTimeScaleButHoldsWhilePaused) {
    AudioSource& source = make("Sfx", "click");
    step();  // frame 0: it plays
    world.set_time_scale(0.0);
    step(21);  // frames 1..21: 0.35 s
    world.set_paused(true);
    step(99);
    EXPECT_TRUE(source.is_playing());
    world.set_paused(false);
    step(8);
    EXPECT_TRUE(source.is_playing());
    step();  // frame 129: 0.15 s more
    EXPECT_FALSE(source.is_playing());
}

// A play that cannot happen is not an error for the caller: it leaves a log message naming the
// object and the reason, and the device hears nothing of it.
TEST_F(AudioTest, PlayWithoutClipOrWhileInactiveIsLogged) {
    AudioSource& source = make("Empty");
    source.play();
    EXPECT_TRUE(logs->contains("audio source on \"Empty\" has no clip"));
    source.set_clip(library.find("click"));
    source.set_enabled(false);
    source.play();
    EXPECT_TRUE(logs->contains("audio source on \"Empty\" is not active and enabled"));
    EXPECT_TRUE(recorder->plays.empty());
    EXPECT_FALSE(source.is_playing());
}

TEST(AudioClipLibraryTest, LoadsAndFinds) {
    auto library = engine::AudioClipLibrary::from_json(
        json::parse(R"([{"name": "click", "length": 0.2, "file": "sfx/click.ogg"},
                        {"name": "win", "length": 1.5}])"));
    ASSERT_EQ(library.size(), 2u);
    // The length is also available in whole microseconds: 0.2 s is 200,000.
    EXPECT_EQ(library.find("click")->length_micros(), 200'000);
    EXPECT_EQ(library.find("click")->file, "sfx/click.ogg");
    EXPECT_EQ(library.find("win")->length, 1.5);
    // An unknown name gives a null pointer instead of an exception.
    EXPECT_EQ(library.find("lose"), nullptr);

    // Adding a name that is already there replaces the clip, so the size stays at 2. In a JSON
    // list the same repetition is an error.
    library.add("win", 2.0);
    EXPECT_EQ(library.size(), 2u);
    EXPECT_EQ(library.find("win")->length, 2.0);
}

TEST(AudioClipLibraryTest, ErrorsNameTheEntryAndField) {
    struct Case {
        const char* document;
        const char* message;
    };
    // Messages give the index of the entry counted from 0, then the field. Some rows put a good
    // entry before the bad one, to show that the good one is not kept either.
    const std::vector<Case> cases = {
        {R"({"name": "click"})", "audio clips: the document must be an array"},
        {R"([{"name": "a", "length": 1}, {"length": 1}])",
         "audio clips: [1].name: must be a non-empty string"},
        {R"([{"name": "a", "length": -1}])",
         "audio clips: [0].length: must be a number of seconds >= 0"},
        {R"([{"name": "a"}])", "audio clips: [0].length"},
        {R"([{"name": "a", "length": 1}, {"name": "a", "length": 2}])",
         "[1].name: duplicate clip \"a\""},
        {R"([{"name": "a", "length": 1, "volume": 1}])", "[0].volume: unknown field"},
        {R"([3])", "[0]: must be an object"},
    };
    for (const Case& c : cases) {
        // Each case gets a new library, so the size checked after the failure depends on this
        // document alone.
        engine::AudioClipLibrary library;
        try {
            library.load_json(json::parse(c.document));
            ADD_FAILURE() << "no error for " << c.document;
        } catch (const engine::AudioClipFormatError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.document;
        }
        EXPECT_EQ(library.size(), 0u) << c.document;  // nothing of a bad list is kept
    }
}

}  // namespace
