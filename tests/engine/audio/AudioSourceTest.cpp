/*
 * Drives AudioSource components through a headless application one frame at a time and checks both
 * what the source reports and which mixer channels really sound. In the usual path a generated WAV
 * is loaded through the resource store as a clip, NewSource attaches a source, Play or PlayOneShot
 * starts it, and StepBy moves the clock that ends it. SoundingVolumes reads the mixer directly, so
 * a source that reports silence while its channel still sounds fails the test. Sources in one test
 * share the mixer, so those made in a loop must be ended before the next round counts channels.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// Frames of an eighth of a second keep every clock value exact in binary.
constexpr double step = 0.125;

class AudioSourceTest : public AudioFixture {
protected:
    // Play on awake is switched off so that only explicit calls start sound, and a clip can be set
    // without side effects. The pointer must not be used once its object has been destroyed.
    AudioSource* NewSource(const std::string& name = "Speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        return source;
    }

    /// isPlaying() after each of `frames` frames of one step.
    std::vector<bool> PlayingPerFrame(const AudioSource& source, int frames) {
        // Each reading is taken after its step, so entry i shows the state (i + 1) * 0.125 s after
        // the call. Some tests ignore the result and call this only to move time forward.
        std::vector<bool> playing;
        for (int i = 0; i < frames; ++i) {
            app.StepBy(step);
            playing.push_back(source.isPlaying());
        }
        return playing;
    }
};

TEST_F(AudioSourceTest, TheClipPlaysForItsLengthOnTheRealTimeClockWhateverTheTimeScale) {
    auto clip = Clip("half", 0.5);
    // A scale of 0 would freeze a clip timed by game time and 3 would end it early, so equal
    // results in all three rounds show that the scale has no part in it.
    for (float timeScale : {1.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        AudioSource* source = NewSource();
        source->SetClip(clip);
        // A frame passes with the clip set but not played: setting a clip must not start it.
        app.StepBy(step);
        EXPECT_FALSE(source->isPlaying());
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        // The readings at 0.125, 0.25 and 0.375 s fall inside the half second. The one at exactly
        // 0.5 s already counts as over, which gives three true values and not four.
        EXPECT_EQ(PlayingPerFrame(*source, 5), (std::vector<bool>{true, true, true, false, false}));
        EXPECT_EQ(SoundingVolumes(), std::vector<int>{}) << "the mixer channel is let go when the time is over";
        engine::Object::Destroy(&source->gameObject());
    }
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsBeginning) {
    AudioSource* source = NewSource();
    source->SetClip(Clip("half", 0.5));
    source->Play();
    // This leaves only 0.125 s of the clip. If the second Play merely carried on, the first
    // reading below would already be false.
    PlayingPerFrame(*source, 3);
    source->Play();
    EXPECT_EQ(PlayingPerFrame(*source, 5), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    AudioSource* source = NewSource();
    source->SetClip(Clip("long", 5.0));
    source->SetLoop(true);
    source->Play();
    // One step crosses several round ends at once: 23 s is four rounds of 5 s and 3 s of the
    // fifth. Looping must cope with that, not just with one end per frame.
    app.StepBy(23.0);  // several rounds
    app.StepBy(step);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(SoundingVolumes().size(), 1u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(SoundingVolumes(), std::vector<int>{});
}

TEST_F(AudioSourceTest, SwitchingLoopOffEndsTheClipAfterItsCurrentRound) {
    AudioSource* source = NewSource();
    source->SetClip(Clip("half", 0.5));
    source->SetLoop(true);
    source->Play();
    PlayingPerFrame(*source, 9);  // 1.125 s: a quarter into the third round
    source->SetLoop(false);
    // The third round ends at 1.5 s, 0.375 s from here, so the readings at 1.25 and 1.375 s are
    // true and the one at 1.5 s is false.
    EXPECT_EQ(PlayingPerFrame(*source, 5), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(AudioSourceTest, SwitchingLoopOnDuringASingleRoundKeepsTheClipGoing) {
    AudioSource* source = NewSource();
    source->SetClip(Clip("half", 0.5));
    source->Play();
    PlayingPerFrame(*source, 2);
    source->SetLoop(true);
    // Loop was switched on at 0.25 s, halfway through the only round. Twelve more frames reach
    // 1.75 s, past the ends at 0.5, 1.0 and 1.5 s.
    EXPECT_EQ(PlayingPerFrame(*source, 12), std::vector<bool>(12, true));
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndCountAsPlaying) {
    auto own = Clip("own", 0.5);
    auto shot = Clip("shot", 1.0);
    AudioSource* source = NewSource();
    source->SetClip(own);
    source->Play();
    source->PlayOneShot(shot);
    EXPECT_EQ(source->clip(), own) << "a one-shot is not the source's clip";
    // The own clip ends at 0.5 s; the one-shot goes on to 1 s and keeps the source playing.
    EXPECT_EQ(PlayingPerFrame(*source, 9), (std::vector<bool>{true, true, true, true, true, true, true, false, false}));

    // A source without a clip of its own can still play one-shots, and they alone make it count as
    // playing.
    AudioSource* bare = NewSource("Bare");
    bare->PlayOneShot(shot);
    EXPECT_TRUE(bare->isPlaying());
    EXPECT_EQ(bare->clip(), nullptr);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShotAtOnce) {
    auto clip = Clip("long", 5.0);
    AudioSource* source = NewSource();
    source->SetClip(clip);
    source->Play();
    for (int i = 0; i < 12; ++i) source->PlayOneShot(clip);  // more than the mixer's first channels
    // The source's own clip and twelve one-shots make 13. SDL_mixer starts with 8 channels, so the
    // pool has to grow or sounds would be lost.
    EXPECT_EQ(SoundingVolumes().size(), 13u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(SoundingVolumes(), std::vector<int>{});
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEverythingThatPlays) {
    auto clip = Clip("long", 5.0);
    AudioSource* source = NewSource();
    source->SetClip(clip);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(clip, 0.5f);
    // The mixer's full volume is 128. The clip gets 0.5 * 128 = 64, and the one-shot 0.5 * 0.5 *
    // 128 = 32, as its own scale multiplies the source's volume.
    EXPECT_EQ(SoundingVolumes(), (std::vector<int>{32, 64}));
    source->SetVolume(1.0f);
    // A volume change reaches sounds already playing, and the one-shot keeps its scale of 0.5: 64
    // beside the clip's 128.
    EXPECT_EQ(SoundingVolumes(), (std::vector<int>{64, 128}));
    source->SetMute(true);
    EXPECT_EQ(SoundingVolumes(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(source->isPlaying()) << "muted sounds go on";
    source->PlayOneShot(clip);
    EXPECT_EQ(SoundingVolumes(), (std::vector<int>{0, 0, 0})) << "a muted source stays silent";
    source->SetMute(false);
    // Unmuting restores each sound's own level: 64 for the first one-shot, 128 for the clip and
    // for the one-shot started while muted.
    EXPECT_EQ(SoundingVolumes(), (std::vector<int>{64, 128, 128}));
}

TEST_F(AudioSourceTest, VolumesOutsideTheUnitIntervalAreClamped) {
    struct Case {
        float given;
        float kept;
    };
    // NaN has to end up as silence. It fails every ordered comparison, so a plain clamp could let
    // it through.
    const Case cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    AudioSource* source = NewSource();
    for (const Case& c : cases) {
        source->SetVolume(c.given);
        EXPECT_EQ(source->volume(), c.kept) << c.given;
    }
    auto clip = Clip("long", 5.0);
    source->SetVolume(1.0f);
    // The scale of a one-shot has the same lower bound. Mix_Volume takes a negative number as a
    // query and leaves the channel's volume alone, so an unclamped -1 would not silence it.
    for (float scale : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) source->PlayOneShot(clip, scale);
    EXPECT_EQ(SoundingVolumes(), (std::vector<int>{0, 0}));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsOnlyTheSourcesOwnPlayback) {
    auto first = Clip("first", 5.0);
    auto second = Clip("second", 5.0);
    AudioSource* source = NewSource();
    source->SetClip(first);
    source->Play();
    source->SetClip(first);
    EXPECT_EQ(SoundingVolumes().size(), 1u) << "the same clip again changes nothing";
    source->PlayOneShot(second);
    // Two channels sound before this call. The first clip's playback stops, while the one-shot
    // survives even though it plays the very clip now being set. The new clip does not start by
    // itself.
    source->SetClip(second);
    EXPECT_EQ(SoundingVolumes().size(), 1u) << "the one-shot plays on";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADisabledOrInactiveSourceRefusesToPlay) {
    auto clip = Clip("half", 0.5);
    AudioSource* disabled = NewSource("Disabled");
    disabled->SetClip(clip);
    disabled->SetEnabled(false);
    AudioSource* inactive = NewSource("Inactive");
    inactive->SetClip(clip);
    inactive->gameObject().SetActive(false);
    for (AudioSource* source : {disabled, inactive}) {
        SCOPED_TRACE(source->name());
        // A fresh capture in each round keeps one source's warnings out of the other's counts.
        LogCapture capture;
        source->Play();
        source->PlayOneShot(clip);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(capture.Count(LogLevel::Warning, "AudioSource on '" + source->name() + "': cannot play while"), 1);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "AudioSource on '" + source->name() + "': cannot play a one-shot"), 1);
    }
    LogCapture capture;
    AudioSource* source = NewSource("NoClip");
    source->PlayOneShot(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "AudioSource on 'NoClip': PlayOneShot was called without a clip"), 1);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingASourceSilencesIt) {
    auto clip = Clip("long", 5.0);
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*end)(AudioSource&);
    };
    const Case cases[] = {
        {"disable", [](AudioSource& source) { source.SetEnabled(false); }},
        {"deactivate", [](AudioSource& source) { source.gameObject().SetActive(false); }},
        {"destroy", [](AudioSource& source) { engine::Object::Destroy(&source.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AudioSource* source = NewSource();
        source->SetClip(clip);
        source->Play();
        source->PlayOneShot(clip);
        c.end(*source);
        // A frame runs before the mixer is read, so an ending that takes effect during the frame
        // counts too.
        app.StepBy(step);
        EXPECT_EQ(SoundingVolumes(), std::vector<int>{});
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
    auto clip = Clip("long", 5.0);
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        GameObject* object = GameObject::Create("Music");
        // The object is inactive while the component is added and set up, so the clip and the flag
        // are in place before the source is first enabled.
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetPlayOnAwake(playOnAwake);
        object->SetActive(true);
        EXPECT_EQ(source->isPlaying(), playOnAwake);
        // Disabling silences the source, so whatever plays after the next line was started by
        // enabling it again.
        source->SetEnabled(false);
        source->SetEnabled(true);
        EXPECT_EQ(source->isPlaying(), playOnAwake);
        engine::Object::Destroy(object);
        app.StepBy(step);
    }
}

TEST_F(AudioSourceTest, SceneDataSetsTheSourceAndInstantiateCopiesIt) {
    // The returned path is not needed, as the prefab names "Audio/theme" itself, but the file must
    // exist before the prefab is instantiated.
    AddAudioFile("theme.wav", WavSeconds(0.5));
    const engine::Prefab prefab("Prefabs/Jukebox.json", nlohmann::json::parse(R"({
        "name": "Jukebox",
        "components": [ { "type": "AudioSource", "clip": { "asset": "Audio/theme" }, "volume": 3,
                          "loop": true, "mute": true, "playOnAwake": true } ] })"));
    GameObject* jukebox = engine::Instantiate(prefab);
    ASSERT_NE(jukebox, nullptr);
    auto* source = jukebox->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "theme");
    EXPECT_EQ(source->volume(), 1.0f) << "out-of-range data is clamped";
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->mute());
    EXPECT_TRUE(source->isPlaying()) << "played on awake";

    AudioSource* copy = engine::Instantiate(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), source->clip());
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->isPlaying());
    // Eight frames are 1 s, twice the clip's length, so the copy would have stopped had the loop
    // setting not come along.
    PlayingPerFrame(*copy, 8);
    EXPECT_TRUE(copy->isPlaying()) << "looping";
}

// Does without the fixture, which holds one application for the whole test; here one must end
// before the next begins.
TEST(AudioSourceAcrossApplicationsTest, AClipDecodedUnderOneApplicationPlaysUnderTheNext) {
    std::shared_ptr<AudioClip> clip;
    {
        engine::Application first;
        // The clip is decoded straight from bytes, with no resource store involved, and the shared
        // pointer outside the block keeps it alive after the first application is gone.
        clip = AudioClip::Load({.path = "Audio/kept.wav", .fullPath = "", .bytes = WavSeconds(5.0)});
        ASSERT_NE(clip, nullptr);
    }
    engine::Application second;
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Channel -1 asks SDL_mixer for the number of channels playing, so exactly one sound is
    // running.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
