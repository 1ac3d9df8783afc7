/*
 * Runs audio sources through the software mixer and checks the actual output samples. A source
 * sends its plays, volume changes and stops to the global audio device, which the fixture sets to
 * an AudioMixer; mix() then pulls frames from the active voices. The mixer gets its sounds from a
 * callback that returns a ramp, so an output value tells which frame it came from. Two further
 * tests cover WAV files and the shipped clips.
 */
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/pcm_sound.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace {

using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioSource;
using engine::PcmSound;

// At this rate the 800-frame ramp lasts 0.1 s, the length given to the "blip" clip.
constexpr int kRate = 8000;

// A sound whose samples tell where they came from: frame i holds (i + 1) / 1000.
std::shared_ptr<const PcmSound> ramp(std::size_t frames) {
    auto sound = std::make_shared<PcmSound>();
    sound->sample_rate = kRate;
    for (std::size_t i = 0; i < frames; ++i) {
        sound->samples.push_back(static_cast<float>(i + 1) / 1000.0f);
    }
    return sound;
}

class MixerTest : public ::testing::Test {
  protected:
    MixerTest() {
        engine::set_audio_device(mixer);
        clip = library.add("blip", 0.1, "blip.wav");
    }
    // The device and the listener volume are global, so both are put back for the next test.
    ~MixerTest() override {
        engine::set_audio_device(nullptr);
        AudioListener::reset();
    }

    AudioSource& make_source() {
        return world.create_object("Speaker").add_component<AudioSource>(clip);
    }
    std::vector<float> mix(std::size_t frames) {
        // Filled with a value no test expects, so a sample the mixer failed to write would show.
        std::vector<float> out(frames, 99.0f);
        mixer->mix(out.data(), out.size(), AudioListener::volume());
        return out;
    }

    engine::World world;
    engine::AudioClipLibrary library;
    std::shared_ptr<const engine::AudioClip> clip;
    // The callback ignores the clip it is given, so "blip.wav" need not exist.
    std::shared_ptr<AudioMixer> mixer =
        std::make_shared<AudioMixer>(kRate, [](const engine::AudioClip&) { return ramp(800); });
};

TEST_F(MixerTest, APlayedClipReachesTheOutputAtTheSourcesVolumeAndEnds) {
    AudioSource& source = make_source();
    source.set_play_on_awake(false);
    source.set_volume(0.5f);
    source.play();
    const std::vector<float> first = mix(600);
    for (std::size_t i : {0u, 1u, 299u, 599u}) {
        EXPECT_FLOAT_EQ(first[i], static_cast<float>(i + 1) / 1000.0f * 0.5f) << i;
    }
    // The rest of the clip, then silence, and the voice is gone.
    const std::vector<float> rest = mix(400);
    // 600 frames are already gone, so index 199 is frame 799, the last of 800, which holds 0.8.
    EXPECT_FLOAT_EQ(rest[199], 0.8f * 0.5f);
    EXPECT_EQ(rest[200], 0.0f);
    EXPECT_EQ(mixer->voice_count(), 0u);
}

TEST_F(MixerTest, SoundOffIsSilenceAndTurningItOnReachesSoundsAlreadyPlaying) {
    AudioSource& source = make_source();
    source.set_play_on_awake(false);
    AudioListener::set_volume(0.0f);
    source.play();
    for (float v : mix(100)) {
        ASSERT_EQ(v, 0.0f);
    }
    AudioListener::set_volume(1.0f);
    // The voice moves on while silent: 100 frames were used up, so the next is frame 100, which
    // holds 0.101. The listener volume is passed in at mixing time and so takes effect at once.
    EXPECT_FLOAT_EQ(mix(1)[0], 0.101f);
}

TEST_F(MixerTest, PitchLoopOneShotsVolumeChangesAndStop) {
    AudioSource& source = make_source();
    source.set_play_on_awake(false);
    source.set_pitch(2.0f);
    source.set_loop(true);
    source.play();
    // At pitch 2 each output sample advances two frames, so the 800 frames last 400 samples. Index
    // 1 is frame 2, and index 400 is frame 0 of the second pass.
    std::vector<float> out = mix(401);
    EXPECT_FLOAT_EQ(out[1], 0.003f) << "twice the pitch skips every other frame";
    EXPECT_FLOAT_EQ(out[400], 0.001f) << "a looping clip starts again";

    source.play_one_shot(clip, 0.5f);  // alongside, at half the volume and the same pitch
    out = mix(1);
    // After 401 samples the loop stands at frame 2, which holds 0.003, while the one-shot begins
    // at frame 0 with 0.001.
    EXPECT_FLOAT_EQ(out[0], 0.003f + 0.001f * 0.5f);

    source.set_volume(0.5f);  // reaches both, the one-shot keeping its share
    out = mix(1);
    // Both have moved on two frames, to 0.005 and 0.003. The source volume scales the sum, and the
    // one-shot keeps its own factor of 0.5 inside it.
    EXPECT_FLOAT_EQ(out[0], (0.005f + 0.003f * 0.5f) * 0.5f);

    // Ends the one-shot as well as the loop, hence no voices are left.
    source.stop();
    EXPECT_EQ(mix(1)[0], 0.0f);
    EXPECT_EQ(mixer->voice_count(), 0u);
}

TEST_F(MixerTest, ASoundFasterOrSlowerThanTheOutputIsResampled) {
    // The output runs at twice the rate of the sound, so each output sample advances half a frame:
    // index 1 lies between 0.001 and 0.002.
    auto slow =
        std::make_shared<AudioMixer>(kRate * 2, [](const engine::AudioClip&) { return ramp(10); });
    // Takes the place of the fixture's mixer before the source plays, so the voice is created in
    // this one.
    engine::set_audio_device(slow);
    AudioSource& source = make_source();
    source.set_play_on_awake(false);
    source.play();
    std::vector<float> out(4);
    slow->mix(out.data(), out.size(), 1.0f);
    EXPECT_FLOAT_EQ(out[0], 0.001f);
    EXPECT_FLOAT_EQ(out[1], 0.0015f) << "halfway between two frames";
    EXPECT_FLOAT_EQ(out[2], 0.002f);
}

TEST(PcmSound, WaveFilesKeepTheirSamples) {
    const auto path = std::filesystem::temp_directory_path() / "kelvadon_pcm_test.wav";
    PcmSound sound;
    sound.sample_rate = 22050;
    sound.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
    ASSERT_TRUE(engine::write_wav(path, sound));
    PcmSound read;
    ASSERT_TRUE(engine::read_wav(path, read));
    EXPECT_EQ(read.sample_rate, 22050);
    ASSERT_EQ(read.samples.size(), sound.samples.size());
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        // The tolerance is one step of a signed 16-bit sample.
        EXPECT_NEAR(read.samples[i], sound.samples[i], 1.0 / 32768) << i;
    }
    std::string error;
    EXPECT_FALSE(engine::read_wav(path.string() + ".missing", read, &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
    std::filesystem::remove(path);
}

// Every clip the game knows has a sound file of its length.
TEST(ShippedClips, EachHasASoundOfItsLength) {
    engine::Resources resources;
    resources.set_root(KELVADON_CONTENT_DIR);
    const auto library =
        engine::AudioClipLibrary::from_json(resources.read_json("audio/clips.json"));
    // Without this, an empty list would pass the loop below with nothing checked.
    ASSERT_GT(library.size(), 20u);
    for (const auto& clip : library.clips()) {
        PcmSound sound;
        std::string error;
        ASSERT_TRUE(engine::read_wav(std::string(KELVADON_CONTENT_DIR) + "/audio/" + clip->file,
                                     sound, &error))
            << clip->name << ": " << error;
        // The length may be off by one frame at the sound's own rate.
        EXPECT_NEAR(sound.seconds(), clip->length, 1.0 / sound.sample_rate) << clip->name;
        float peak = 0.0f;
        for (float s : sound.samples) {
            peak = std::max(peak, std::abs(s));
        }
        // Full scale is 1, so the loudest sample must exceed half of it, in either direction.
        EXPECT_GT(peak, 0.5f) << clip->name << " is (nearly) silent";
    }
}

}  // namespace
