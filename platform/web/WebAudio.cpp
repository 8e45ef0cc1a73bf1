/*
 * Clips are uploaded once into OpenAL buffers, and each play request gets a rising voice number
 * that callers use to stop or query it. While the browser's audio context is not running, loops
 * are queued under their number and one-shots are dropped. The once-a-frame call refreshes that
 * running state and starts the queued loops. A source keeps its voice number after the sound ends,
 * so whether a voice still plays is read from the source's state.
 */
#include "platform/web/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>

namespace web {

namespace {

// The browser's audio context under OpenAL: suspended until the page's first touch and while hidden.
EM_JS(int, audioRunning, (), {
    return typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "running" ? 1 : 0;
});

}  // namespace

std::unique_ptr<WebAudio> WebAudio::open(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no audio device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context has to go before its device can be closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        why = "no audio context";
        return nullptr;
    }
    auto out = std::unique_ptr<WebAudio>(new WebAudio());
    out->device_ = device;
    out->context_ = context;
    alGenSources(kSources, out->sources_.data());
    return out;
}

WebAudio::~WebAudio() {
    // Only sources that were given a clip: the browser's OpenAL trips over stopping one that never was.
    for (int i = 0; i < kSources; ++i)
        if (voiceOf_[size_t(i)]) alSourceStop(sources_[size_t(i)]);
    // Sources go first: OpenAL refuses to delete a buffer still attached to a source.
    alDeleteSources(kSources, sources_.data());
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void WebAudio::addClip(engine::AudioClipPtr clip) {
    // The first clip under an id wins; an empty one gets no buffer, so playing it returns -1.
    if (!clip || clip->samples.empty() || buffers_.count(clip->id)) return;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes: 1000 samples make 2000. OpenAL copies them.
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
                 ALsizei(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    buffers_[clip->id] = buffer;
    clips_[clip->id] = clip->music;
}

void WebAudio::frame() {
    running_ = audioRunning() != 0;
    if (!running_ || heldLoops_.empty()) return;
    // Each loop starts under the number play() already returned, so the caller's handle stays
    // valid.
    for (const HeldLoop& held : heldLoops_) start(held.buffer, true, held.volume, held.voice);
    heldLoops_.clear();
}

int WebAudio::play(const std::string& clipId, bool loop, float volume) {
    auto it = buffers_.find(clipId);
    if (it == buffers_.end()) return -1;
    const int voice = nextVoice_++;
    const auto music = clips_.find(clipId);
    volume *= groupVolume(music != clips_.end() && music->second);
    // A sound started before the browser lets the page play earns only a console warning.
    if (!running_) {
        // The volume kept here already includes the group volume at the time of asking.
        if (loop) heldLoops_.push_back({voice, it->second, volume});
        // A dropped one-shot still gets a number, which isPlaying() reports as not playing.
        return voice;
    }
    start(it->second, loop, volume, voice);
    return voice;
}

void WebAudio::start(unsigned buffer, bool loop, float volume, int voice) {
    // A free source, else the one that started longest ago.
    int pick = 0;
    for (int i = 0; i < kSources; ++i) {
        if (!isPlaying(voiceOf_[size_t(i)])) {
            pick = i;
            break;
        }
        // Numbers only rise, so the lowest is the oldest: with voices 1 to 24 all playing, voice
        // 25 replaces 1 and 26 replaces 2.
        if (voiceOf_[size_t(i)] < voiceOf_[size_t(pick)]) pick = i;
    }
    const ALuint s = sources_[size_t(pick)];
    // A playing or paused source rejects a new buffer.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, ALint(buffer));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, volume);
    alSourcePlay(s);
    voiceOf_[size_t(pick)] = voice;
}

void WebAudio::stop(int voice) {
    // A loop stopped while still queued must not start later.
    std::erase_if(heldLoops_, [voice](const HeldLoop& held) { return held.voice == voice; });
    for (int i = 0; i < kSources; ++i)
        if (voice > 0 && voiceOf_[size_t(i)] == voice) {
            alSourceStop(sources_[size_t(i)]);
            voiceOf_[size_t(i)] = 0;
        }
}

bool WebAudio::isPlaying(int voice) const {
    if (voice <= 0) return false;
    // A loop waiting for the first touch counts as playing: nothing asks for it again.
    if (std::any_of(heldLoops_.begin(), heldLoops_.end(), [voice](const HeldLoop& h) { return h.voice == voice; }))
        return true;
    for (int i = 0; i < kSources; ++i)
        if (voiceOf_[size_t(i)] == voice) {
            ALint state = 0;
            alGetSourcei(sources_[size_t(i)], AL_SOURCE_STATE, &state);
            return state == AL_PLAYING || state == AL_PAUSED;
        }
    return false;
}

void WebAudio::setPaused(bool paused) {
    for (int i = 0; i < kSources; ++i) {
        if (!voiceOf_[size_t(i)]) continue;
        const ALuint source = sources_[size_t(i)];
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Only paused sources are resumed; playing a stopped one would repeat a finished sound.
        if (paused && state == AL_PLAYING) alSourcePause(source);
        else if (!paused && state == AL_PAUSED) alSourcePlay(source);   // goes on where it was
    }
}

}  // namespace web
