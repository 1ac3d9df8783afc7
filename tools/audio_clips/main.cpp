// Writes the game's sound effects: one short WAVE file per clip name the game plays, made by
// synthesis from a fixed seed, and the clip list that names them.
//
//     audio_clips [--out DIR]      (default: content/audio, run from the source tree)
//
// The same program writes the same bytes: every sound comes from its recipe and the seed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/pcm_sound.hpp"

namespace fs = std::filesystem;

namespace {

// Renders short sound effects in memory and saves them with a JSON list that describes them. A
// table of recipes pairs a clip's name, path and length with a function that draws on a Synth;
// main walks the table, gives a recipe a fresh Synth, lets it add tones, noise and bells to one
// buffer, and hands the finished samples to the WAVE writer. Layers are summed into that buffer,
// and the noise and random numbers of a clip come from one generator, so the order of those calls
// shapes the result. The list is written last, once the sounds have been saved.
constexpr int kRate = 22050;
// The first recipe's seed; main adds one for each recipe after it, so the second runs on 1111. The
// seed must not be zero, because the generator would then stay at zero.
constexpr std::uint32_t kSeed = 1110;

enum class Wave { Sine, Triangle, Square };

// A sound being made: tones and noise added over a buffer of the clip's length.
class Synth {
  public:
    // The buffer is sized once, in whole samples: 0.2 seconds gives 4410. Sounds that run past its
    // end are cut there and do not lengthen the clip.
    Synth(double seconds, std::uint32_t seed)
        : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f), noise_(seed) {}

    // A tone from `start` for `length` seconds, its pitch gliding from f0 to f1, rising over
    // `attack` seconds and then dying away exponentially (`decay`: seconds to fall to 1/e).
    void tone(double start, double length, double f0, double f1, double amplitude,
              Wave wave = Wave::Sine, double attack = 0.005, double decay = 1e9) {
        double phase = 0.0;
        each(start, length, [&](double t, double u) {
            // The phase is summed step by step, in cycles, because the pitch changes along the
            // way. Multiplying the current pitch by the elapsed time instead would make a glide
            // overshoot f1.
            phase += (f0 + (f1 - f0) * u) / kRate;
            // The fraction of the current cycle, 0 up to 1, which the wave shapes below are
            // defined on.
            const double p = phase - std::floor(phase);
            double v = 0.0;
            switch (wave) {
                case Wave::Sine:
                    v = std::sin(2.0 * std::numbers::pi * p);
                    break;
                case Wave::Triangle:
                    // Starts the cycle at 1, falls to -1 at p = 0.5 and climbs back, so p = 0.25
                    // gives 0.
                    v = 4.0 * std::abs(p - 0.5) - 1.0;
                    break;
                case Wave::Square:
                    // Held at 0.6 where the other waves reach 1.
                    v = p < 0.5 ? 0.6 : -0.6;
                    break;
            }
            return v * amplitude * envelope(t, length, attack, decay);
        });
    }

    // Noise, smoothed by a one-pole low-pass (`smooth` 0: raw, towards 1: darker).
    void noise(double start, double length, double amplitude, double smooth, double attack = 0.005,
               double decay = 1e9) {
        double low = 0.0;
        each(start, length, [&](double t, double) {
            // The two weights add up to 1, so the filtered value stays within the -1..1 of the raw
            // noise. The darker the noise, the quieter it gets, which the amplitude has to make up
            // for.
            low = low * smooth + next_noise() * (1.0 - smooth);
            return low * amplitude * envelope(t, length, attack, decay);
        });
    }

    // A bell: a tone with two softer overtones, dying away.
    void bell(double start, double frequency, double amplitude, double decay) {
        // After five decay times the tone is down to exp(-5), under 1 percent, so nothing audible
        // is lost by stopping. Near the clip's end the remaining time is used instead; `start`
        // must therefore lie before that end.
        const double length = std::min(decay * 5.0, seconds() - start);
        tone(start, length, frequency, frequency, amplitude, Wave::Sine, 0.002, decay);
        // The overtones sit slightly off exact multiples and die sooner than the main tone, so the
        // ring starts bright and ends nearly pure.
        tone(start, length, frequency * 2.01, frequency * 2.01, amplitude * 0.4, Wave::Sine, 0.002,
             decay * 0.6);
        tone(start, length, frequency * 3.02, frequency * 3.02, amplitude * 0.15, Wave::Sine, 0.002,
             decay * 0.4);
    }

    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    // Draws from the same generator as noise(), so adding a call here changes the noise and random
    // values that follow it in the recipe.
    double random() { return next_noise() * 0.5 + 0.5; }  // 0..1

    // The samples, scaled so that the loudest is at `peak`, with short fades at both ends.
    engine::PcmSound finish(float peak = 0.8f) {
        // Since the result is scaled to the peak, amplitudes in a recipe matter only relative to
        // one another: a lone tone at 0.5 ends as loud as one at 1.0.
        float loudest = 0.0f;
        for (float s : samples_) {
            loudest = std::max(loudest, std::abs(s));
        }
        // A silent buffer gets a gain of 0, which avoids dividing by zero.
        const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
        // At most 110 samples, about 5 ms, and no more than a quarter of the clip, so the two
        // fades cannot overlap.
        const std::size_t fade = std::min<std::size_t>(samples_.size() / 4, kRate / 200);
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            float f = 1.0f;
            if (i < fade) {
                f = static_cast<float>(i) / static_cast<float>(fade);
            } else if (samples_.size() - i <= fade) {
                f = static_cast<float>(samples_.size() - i - 1) / static_cast<float>(fade);
            }
            // Works on the buffer itself, so finish() belongs at the end and is called once; a
            // second call would apply the fades again.
            samples_[i] *= gain * f;
        }
        return {kRate, samples_};
    }

  private:
    static double envelope(double t, double length, double attack, double decay) {
        // An attack of 0 starts at full level and skips the division.
        const double rise = attack > 0.0 ? std::min(t / attack, 1.0) : 1.0;
        // Falls from 1 to 0 over the last 10 ms of the sound. Rounding can put the final sample at
        // or just past `length`, hence the clamp to 0 below.
        const double tail = std::min((length - t) / 0.01, 1.0);  // no click at the end
        // With the default decay of 1e9 seconds the exponential stays at practically 1, so the
        // sound holds its level until the tail.
        return rise * std::exp(-t / decay) * std::max(tail, 0.0);
    }

    // Calls f(t, u) for successive samples, t in seconds since the sound's start and u the
    // fraction of its length, and adds the result to what is there. The calls go in time order,
    // which tone() and noise() rely on, as they carry their phase and filter state from one sample
    // to the next.
    template <class F>
    void each(double start, double length, F&& f) {
        const auto first = static_cast<std::size_t>(std::lround(std::max(start, 0.0) * kRate));
        const auto count = static_cast<std::size_t>(std::lround(length * kRate));
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            samples_[first + i] += static_cast<float>(f(t, t / std::max(length, 1e-9)));
        }
    }

    // xorshift32: the same numbers on every machine, -1..1.
    double next_noise() {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        // Dividing by 2 to the 31st maps the 32-bit state onto 0..2, and the subtraction centres
        // it.
        return static_cast<double>(noise_) / 2147483648.0 - 1.0;
    }

    std::vector<float> samples_;
    std::uint32_t noise_;
};

struct Recipe {
    const char* name;  // as the game plays it
    const char* file;  // below the output folder
    // Sets the buffer's size and is also written to the clip list.
    double length;     // seconds
    std::function<void(Synth&)> make;
};

// Equal temperament: 12 steps double the frequency, so note(12) is 880 Hz and note(3) about 523
// Hz.
double note(int semitones_from_a4) {
    return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// A recipe's place in the table decides its seed. Inserting or moving an entry changes the noise
// and random values of those after it; adding at the end leaves the earlier clips as they were.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {
        {"button_click", "sfx/button_click.wav", 0.15,
         [](Synth& s) {
             s.tone(0.0, 0.06, 1400, 900, 1.0, Wave::Square, 0.001, 0.02);
             s.noise(0.0, 0.02, 0.3, 0.2, 0.001, 0.005);
         }},
        {"PopUp", "sfx/pop_up.wav", 0.3,
         [](Synth& s) { s.tone(0.0, 0.28, 380, 980, 1.0, Wave::Sine, 0.01, 0.12); }},
        {"fridge open", "sfx/fridge_open.wav", 0.6,
         [](Synth& s) {
             s.noise(0.0, 0.6, 0.7, 0.97, 0.25, 0.25);  // the seal letting air in
             s.tone(0.0, 0.12, 110, 70, 0.8, Wave::Sine, 0.002, 0.04);
         }},
        {"fridge close", "sfx/fridge_close.wav", 0.5,
         [](Synth& s) {
             s.noise(0.0, 0.15, 0.5, 0.9, 0.08, 0.06);
             s.tone(0.12, 0.35, 80, 55, 1.0, Wave::Sine, 0.002, 0.08);  // the thud
             s.noise(0.12, 0.05, 0.4, 0.5, 0.001, 0.01);
         }},
        {"box open", "sfx/box_open.wav", 0.4,
         [](Synth& s) {
             s.noise(0.0, 0.35, 0.6, 0.85, 0.1, 0.2);  // sliding out
             s.tone(0.3, 0.1, 240, 200, 0.5, Wave::Triangle, 0.001, 0.02);
         }},
        {"box close", "sfx/box_close.wav", 0.35,
         [](Synth& s) {
             s.noise(0.0, 0.25, 0.6, 0.85, 0.02, 0.12);
             s.tone(0.22, 0.13, 180, 140, 0.8, Wave::Triangle, 0.001, 0.03);  // the knock
         }},
        {"SpawnDespawn", "sfx/spawn_despawn.wav", 0.2,
         [](Synth& s) { s.tone(0.0, 0.18, 720, 240, 1.0, Wave::Sine, 0.002, 0.06); }},
        {"ice_clear", "sfx/ice_clear.wav", 0.8,
         [](Synth& s) {
             s.noise(0.0, 0.8, 0.8, 0.1, 0.001, 0.15);  // the crack
             for (int i = 0; i < 9; ++i) {
                 // The last bell starts at 0.62 seconds at the latest, inside the 0.8 second clip;
                 // pitches fall between 2000 and 4500 Hz.
                 s.bell(0.03 + 0.07 * i + 0.03 * s.random(), 2000 + 2500 * s.random(), 0.25, 0.05);
             }
         }},
        {"victory_2", "sfx/victory.wav", 2.0,
         [](Synth& s) {
             const int melody[] = {3, 7, 10, 15};  // C, E, G, C
             for (int i = 0; i < 4; ++i) {
                 const double f = note(melody[i]);
                 s.tone(0.12 * i, 0.3, f, f, 0.6, Wave::Triangle, 0.005, 0.15);
             }
             for (int n : {3, 7, 10, 15}) {
                 // The chord enters while the last melody note is still sounding, until 0.66, and
                 // fills the clip to its end at 2.0.
                 s.tone(0.5, 1.5, note(n), note(n), 0.35, Wave::Triangle, 0.02, 0.5);
             }
         }},
        {"cleaned", "sfx/cleaned.wav", 1.0,
         [](Synth& s) {
             for (int i = 0; i < 6; ++i) {
                 s.bell(0.1 * i, note(15 + 2 * i), 0.5, 0.12);
             }
         }},
        {"star", "sfx/star.wav", 0.5, [](Synth& s) { s.bell(0.0, note(19), 1.0, 0.12); }},
        {"TokenAppear", "sfx/token_appear.wav", 0.6,
         [](Synth& s) {
             s.tone(0.0, 0.5, 600, 1800, 0.4, Wave::Sine, 0.05, 0.25);
             s.bell(0.25, note(22), 0.6, 0.08);
         }},
        {"coin_click_2", "sfx/coin_click.wav", 0.2, [](Synth& s) { s.bell(0.0, 2100, 1.0, 0.04); }},
        {"coin_got_2", "sfx/coin_got.wav", 0.25,
         [](Synth& s) {
             s.tone(0.0, 0.07, note(14), note(14), 0.7, Wave::Square, 0.001, 0.05);
             s.tone(0.06, 0.19, note(19), note(19), 0.7, Wave::Square, 0.001, 0.07);
         }},
        {"CashCounter", "sfx/cash_counter.wav", 1.2,
         [](Synth& s) {
             for (int i = 0; i < 18; ++i) {
                 // The last tick starts at 1.105 and lasts five decays, 0.075 seconds, so it ends
                 // at 1.18, just inside the clip.
                 s.bell(0.065 * i, 2400 + 200 * (i % 2), 0.5, 0.015);
             }
         }},
        {"Cash_Appear", "sfx/cash_appear.wav", 0.7,
         [](Synth& s) {
             for (int i = 0; i < 4; ++i) {
                 s.bell(0.08 * i, note(12 + 4 * i), 0.6, 0.1);
             }
         }},
        {"get", "sfx/get.wav", 0.6,
         [](Synth& s) {
             s.tone(0.0, 0.15, note(7), note(7), 0.7, Wave::Triangle, 0.005, 0.1);
             s.tone(0.13, 0.45, note(14), note(14), 0.7, Wave::Triangle, 0.005, 0.18);
         }},
        {"Crank_Sound", "sfx/crank.wav", 0.9,
         [](Synth& s) {
             for (int i = 0; i < 8; ++i) {
                 s.noise(0.1 * i, 0.04, 0.8, 0.4, 0.001, 0.01);
                 s.tone(0.1 * i, 0.05, 320, 280, 0.4, Wave::Square, 0.001, 0.015);
             }
         }},
        {"扭蛋掉落", "sfx/capsule_drop.wav", 0.7,
         [](Synth& s) {
             s.tone(0.0, 0.2, 900, 300, 0.4, Wave::Sine, 0.005, 0.1);
             const double bounces[] = {0.2, 0.38, 0.5, 0.58};
             for (int i = 0; i < 4; ++i) {
                 // The gaps shrink from 0.18 to 0.08 seconds while the levels drop through 0.9,
                 // 0.45, 0.3 and 0.225, like something coming to rest.
                 s.tone(bounces[i], 0.1, 200, 160, 0.9 / (1 + i), Wave::Triangle, 0.001, 0.03);
             }
         }},
        {"扭蛋打开", "sfx/capsule_open.wav", 0.6,
         [](Synth& s) {
             s.noise(0.0, 0.05, 0.8, 0.3, 0.001, 0.01);
             s.tone(0.0, 0.12, 500, 900, 0.6, Wave::Sine, 0.002, 0.05);
             s.bell(0.1, note(17), 0.5, 0.1);
             s.bell(0.18, note(24), 0.4, 0.1);
         }},
        {"奖品出来", "sfx/prize_out.wav", 0.8,
         [](Synth& s) {
             const int melody[] = {10, 14, 17, 22};
             for (int i = 0; i < 4; ++i) {
                 s.tone(0.1 * i, 0.4, note(melody[i]), note(melody[i]), 0.5, Wave::Square, 0.003,
                        0.12);
             }
         }},
        {"TrophyCloseGlass", "sfx/trophy_close_glass.wav", 0.5,
         [](Synth& s) {
             s.bell(0.0, 3100, 0.6, 0.08);
             s.bell(0.0, 4370, 0.4, 0.06);
             s.noise(0.0, 0.03, 0.3, 0.0, 0.001, 0.005);
         }},
        {"TrophyShowStar", "sfx/trophy_show_star.wav", 0.9,
         [](Synth& s) {
             for (int i = 0; i < 10; ++i) {
                 s.bell(0.07 * i, 1500 + 3000 * s.random(), 0.35, 0.06);
             }
         }},
    };
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out = "content/audio";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An --out without a folder after it falls through to the usage message and exit code 2.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "usage: audio_clips [--out DIR]\n";
            return 2;
        }
    }
    nlohmann::json clips = nlohmann::json::array();
    std::uint32_t seed = kSeed;
    for (const Recipe& recipe : recipes()) {
        Synth synth(recipe.length, seed++);
        recipe.make(synth);
        const fs::path file = out / recipe.file;
        // Also creates the output folder itself, which the clip list needs at the end.
        fs::create_directories(file.parent_path());
        std::string error;
        if (!engine::write_wav(file, synth.finish(), &error)) {
            std::cerr << "audio_clips: " << error << "\n";
            // Stops before the clip list is written, so a list from an earlier run stays in place.
            return 1;
        }
        // The JSON library turns a list of pairs that begin with strings into an object, here one
        // with three keys.
        clips.push_back({{"name", recipe.name}, {"length", recipe.length}, {"file", recipe.file}});
    }
    std::ofstream list(out / "clips.json");
    list << clips.dump(1) << "\n";
    std::cout << "audio_clips: wrote " << recipes().size() << " sounds to " << out.string() << "\n";
    return list ? 0 : 1;
}
