#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/util/DebugLog.h"

namespace platform {
namespace {
constexpr int WANTED_RATE = 48000;
constexpr int WANTED_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;

#if defined(__linux__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// While SDL looks for a sound card, ALSA writes its own errors straight to stderr (eight lines on
// a machine without one) before SDL can say anything. ALSA's error handler is one per process, so
// a silent one set on the library SDL loads (the same libasound.so.2) quiets it; what failed still
// reaches us through SDL_GetError. The library stays loaded for the process, so the handler holds.
void SilenceAlsaErrors() {
    static const bool once = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;  // no ALSA on this machine: nothing to quiet
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
        return true;
    }();
    (void)once;
}
#else
void SilenceAlsaErrors() {}
#endif

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* whyNot) {
    const auto fail = [whyNot](const std::string& why) {
        if (whyNot) *whyNot = why;
        return nullptr;
    };
    SilenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("SDL audio could not start: ") + SDL_GetError());
    auto shared = std::make_unique<Shared>();
    SDL_AudioSpec wanted{};
    wanted.freq = WANTED_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = WANTED_CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudioBackend::Callback;
    wanted.userdata = shared.get();
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    // The device starts paused, so the mixer can be made with the obtained format first.
    shared->mixer.emplace(obtained.freq, obtained.channels);
    DebugLog::Log("Audio: playing through SDL driver '" + std::string(SDL_GetCurrentAudioDriver()) + "' at " +
                  std::to_string(obtained.freq) + " Hz, " + std::to_string(obtained.channels) + " channels");
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(device, std::move(shared)));
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(unsigned device, std::unique_ptr<Shared> shared)
    : mDevice(device), mShared(std::move(shared)) {}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(mDevice);  // waits for a running callback; none runs after it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* user, unsigned char* stream, int bytes) {
    auto* shared = static_cast<Shared*>(user);
    std::lock_guard lock(shared->mutex);
    const int frameBytes = static_cast<int>(sizeof(float)) * shared->mixer->Channels();
    shared->mixer->Mix(reinterpret_cast<float*>(stream), bytes / frameBytes);
}

int SdlAudioBackend::OutputRate() const {
    return mShared->mixer->OutputRate();
}

int SdlAudioBackend::OutputChannels() const {
    return mShared->mixer->Channels();
}

VoiceId SdlAudioBackend::Play(const PlayRequest& request) {
    // A clip's first play synthesizes it: outside the lock, so the audio thread never waits for it.
    if (request.Clip) request.Clip->Samples();
    std::lock_guard lock(mShared->mutex);
    return mShared->mixer->Add(request.Clip, request.Volume, request.Loop);
}

void SdlAudioBackend::Stop(VoiceId voice, double) {
    std::lock_guard lock(mShared->mutex);
    mShared->mixer->Remove(voice);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice, double) const {
    std::lock_guard lock(mShared->mutex);
    return mShared->mixer->IsActive(voice);
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    std::lock_guard lock(mShared->mutex);
    mShared->mixer->SetMasterVolume(volume);
}

void SdlAudioBackend::SetPaused(bool paused) {
    SDL_PauseAudioDevice(mDevice, paused ? 1 : 0);
}

}  // namespace platform
