/*
 * Turns clip names into sounds played on copies of one template source. start builds the template
 * and the name table; until then Play returns null. Each request to play ends in Play, which takes
 * a source from the pool, sets it up and starts a Release routine to watch it. The enabled flag
 * marks a pooled source as taken; a disabled one is free for TakeSource to reuse or ShrinkPool to
 * destroy.
 */
#include "app/audio/audio_manager.hpp"

#include <algorithm>

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

void AudioManager::awake() {
    engine::log::debug("AudioManager created");
    s_instance = engine::Ref<AudioManager>(this);
}

void AudioManager::start() {
    // Relies on awake having filled the slot. The template hangs under the manager that holds the
    // slot, which need not be this one, and on_destroy removes it explicitly.
    AudioManager& manager = *Instance();
    engine::GameObject& holder = world().create_object("BaseAudioSource", &manager.transform());
    engine::AudioSource& source = holder.add_component<engine::AudioSource>();
    source.set_play_on_awake(true);
    source.set_loop(false);
    // The template stays out of audioSourceList, so TakeSource never hands it out and ShrinkPool
    // never destroys it.
    baseSource = &source;
    // The first clip of a name wins: of two clips called "click", the second is skipped. An entry
    // of audioClips must not be null, since its name is read here.
    for (const auto& clip : audioClips) {
        const bool known =
            std::any_of(audioClipDic.begin(), audioClipDic.end(),
                        [&](const auto& entry) { return entry.first == clip->name; });
        if (!known) {
            audioClipDic.emplace_back(clip->name, clip);
        }
    }
}

void AudioManager::on_destroy() {
    if (baseSource) {
        world().destroy(baseSource->game_object());
    }
    // A newer manager may have taken the slot; only this one's own entry is cleared.
    if (Instance() == this) {
        s_instance = engine::Ref<AudioManager>();
    }
}

std::shared_ptr<const engine::AudioClip> AudioManager::GetClipByName(std::string_view clipName) {
    for (const auto& [name, clip] : audioClipDic) {
        if (name == clipName && clip != nullptr) {
            return clip;
        }
    }
    const std::string name(clipName);
    engine::log::info("<color=blue> 未序列化该音效 </color>" + name);
    if (clipResourcePath.empty()) {
        engine::log::info("<color=blue> Resources路径为空 </color>" + name);
        return nullptr;
    }
    engine::Resources* resources = engine::Resources::current();
    const std::string path = clipResourcePath + "/" + name + ".json";
    if (resources != nullptr && resources->exists(path)) {
        try {
            const auto json = resources->read_json(path);
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = name;
            clip->length = json.at("length").get<double>();
            clip->file = json.value("file", std::string());
            // Stored only after the whole description has been read, so a name that failed to load
            // is tried again at the next request.
            audioClipDic.emplace_back(name, clip);
            return clip;
        } catch (const std::exception& error) {
            engine::log::warning(error.what());
        }
    }
    engine::log::info("<color=red> Resources加载失败 </color>" + name);
    return nullptr;
}

void AudioManager::PlaySound(std::string_view clipName, float volume) {
    PlaySound(clipName, engine::Vec3(0.0f), volume);
}

void AudioManager::PlaySound(std::string_view clipName, const engine::Vec3& position,
                             float volume) {
    Play(GetClipByName(clipName), position, volume, false);
}

void AudioManager::PlaySound(std::shared_ptr<const engine::AudioClip> clip,
                             const engine::Vec3& position, float volume) {
    Play(std::move(clip), position, volume, false);
}

engine::AudioSource* AudioManager::PlaySoundLoop(std::string_view clipName, float volume) {
    return PlaySoundLoop(clipName, engine::Vec3(0.0f), volume);
}

engine::AudioSource* AudioManager::PlaySoundLoop(std::string_view clipName,
                                                 const engine::Vec3& position, float volume) {
    return Play(GetClipByName(clipName), position, volume, true);
}

engine::AudioSource& AudioManager::TakeSource() {
    for (auto& ref : audioSourceList) {
        if (ref && !ref->enabled()) {
            ref->set_enabled(true);
            return *ref;
        }
    }
    engine::AudioSource& copy = world().instantiate(*baseSource, &transform());
    audioSourceList.emplace_back(&copy);
    return copy;
}

// The returned source still belongs to the pool: once it stops playing it can be reused or
// destroyed, so a kept pointer is good only while the sound plays.
engine::AudioSource* AudioManager::Play(std::shared_ptr<const engine::AudioClip> clip,
                                        const engine::Vec3& position, float volume, bool loop) {
    if (clip == nullptr || !baseSource) {
        return nullptr;
    }
    engine::AudioSource& source = TakeSource();
    source.transform().set_position(position);
    source.set_loop(loop);
    source.set_clip(std::move(clip));
    source.set_volume(volume);
    source.play();
    engine::start_routine(*this, Release(engine::Ref<engine::AudioSource>(&source)));
    return &source;
}

engine::Routine AudioManager::Release(engine::Ref<engine::AudioSource> source) {
    // Polls once a frame, so a looping source stays taken until something stops it.
    while (true) {
        co_await engine::end_of_frame();
        if (!source) {
            co_return;
        }
        if (!source->is_playing()) {
            // Disabled before the pool is shrunk, so the source that has just finished can itself
            // be destroyed.
            source->set_enabled(false);
            ShrinkPool();
            co_return;
        }
    }
}

void AudioManager::ShrinkPool() {
    // The limit is compared with the whole list, busy sources included. With a limit of 3, four
    // sources of which one is idle shrink to three; past the limit every idle source goes.
    if (static_cast<int>(audioSourceList.size()) <= emptySourceCount) {
        return;
    }
    std::erase_if(audioSourceList, [&](engine::Ref<engine::AudioSource>& ref) {
        if (!ref) {
            return true;
        }
        if (!ref->enabled()) {
            world().destroy(ref->game_object());
            return true;
        }
        return false;
    });
}
