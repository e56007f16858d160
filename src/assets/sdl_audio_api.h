// The SDL functions the cue player uses, reached through a table so that SDL can be loaded when
// the first cue player opens rather than when the game starts.
#pragma once

#include <SDL.h>

namespace zenthoria::assets::detail {

struct SdlAudioApi {
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_GetCurrentAudioDriver) GetCurrentAudioDriver;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&::SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&::SDL_LockAudioDevice) LockAudioDevice;
    decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&::SDL_RWFromConstMem) RWFromConstMem;
    decltype(&::SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&::SDL_FreeWAV) FreeWAV;
    decltype(&::SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&::SDL_ConvertAudio) ConvertAudio;
    decltype(&::SDL_TLSCleanup) TLSCleanup;
};

// SDL's audio functions, loading the library on the first call. Null when it cannot be loaded:
// the game then plays no sound, as without a sound device.
//
// Loading also sets every hint the game gives SDL, once, before any of SDL starts: SDL reads its
// hints unlocked from its own threads, so none may change once its audio runs.
//
// Linking SDL would put some thirty more shared libraries into the process from its start, and
// every library lookup Qt makes while starting up would pay for them.
const SdlAudioApi* SdlAudio() noexcept;

}  // namespace zenthoria::assets::detail
