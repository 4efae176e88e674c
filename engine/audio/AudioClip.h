#pragma once
// A sound decoded from a WAV or OGG file of the resource store, ready for the mixer. Clips are
// shared, unchanging assets: sources hold them by shared pointer while they play them.
#include <memory>
#include <string>

#include "engine/assets/ResourceFile.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file's name without folder and extension ("UIButton" for "Audio/UIButton.wav").
    const std::string& name() const { return name_; }
    /// Seconds the clip lasts when played once.
    float length() const { return length_; }

    /// The resource loader for .wav and .ogg files: decodes the whole file, opening the mixer of
    /// the running Application if needed. Null, with an error line naming the file, for a file
    /// that is not usable audio or when no mixer can be opened.
    static std::shared_ptr<AudioClip> Load(const ResourceFile& file);

private:
    friend class AudioSource;
    AudioClip(std::string name, Mix_Chunk* chunk);

    std::string name_;
    Mix_Chunk* chunk_;
    float length_;
};

}  // namespace engine
