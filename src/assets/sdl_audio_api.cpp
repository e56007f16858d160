#include "assets/sdl_audio_api.h"

#include <dlfcn.h>

namespace zenthoria::assets::detail {
namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

bool SetHints(void* library) {
    decltype(&::SDL_SetHintWithPriority) setHint = nullptr;
    if (!Resolve(library, "SDL_SetHintWithPriority", setHint)) {
        return false;
    }
    // SDL would otherwise catch SIGINT and SIGTERM itself, and the game would no longer end on
    // them.
    setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    // Microsoft ADPCM fills whole blocks; the "fact" chunk says where the sound ends. Without
    // this SDL plays to the end of the last block, up to 46 ms longer than recorded.
    setHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate", SDL_HINT_OVERRIDE);
    return true;
}

const SdlAudioApi* Load() {
    // Kept loaded for the rest of the run: SDL's audio thread may outlive any one player.
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    static SdlAudioApi api{};
    const bool complete =
        SetHints(library) && Resolve(library, "SDL_InitSubSystem", api.InitSubSystem) &&
        Resolve(library, "SDL_QuitSubSystem", api.QuitSubSystem) &&
        Resolve(library, "SDL_GetCurrentAudioDriver", api.GetCurrentAudioDriver) &&
        Resolve(library, "SDL_OpenAudioDevice", api.OpenAudioDevice) &&
        Resolve(library, "SDL_CloseAudioDevice", api.CloseAudioDevice) &&
        Resolve(library, "SDL_PauseAudioDevice", api.PauseAudioDevice) &&
        Resolve(library, "SDL_GetAudioDeviceStatus", api.GetAudioDeviceStatus) &&
        Resolve(library, "SDL_LockAudioDevice", api.LockAudioDevice) &&
        Resolve(library, "SDL_UnlockAudioDevice", api.UnlockAudioDevice) &&
        Resolve(library, "SDL_RWFromConstMem", api.RWFromConstMem) &&
        Resolve(library, "SDL_LoadWAV_RW", api.LoadWAV_RW) &&
        Resolve(library, "SDL_FreeWAV", api.FreeWAV) &&
        Resolve(library, "SDL_BuildAudioCVT", api.BuildAudioCVT) &&
        Resolve(library, "SDL_ConvertAudio", api.ConvertAudio) &&
        Resolve(library, "SDL_TLSCleanup", api.TLSCleanup);
    return complete ? &api : nullptr;
}

}  // namespace

const SdlAudioApi* SdlAudio() noexcept {
    static const SdlAudioApi* const api = Load();
    return api;
}

}  // namespace zenthoria::assets::detail
