#include "assets/sdl_audio_api.h"

#if defined(_WIN32)

namespace zenthoria::assets::detail {

// Windows loads its DLLs lazily enough: there the table points at the linked functions.
const SdlAudioApi* SdlAudio() noexcept {
    static const SdlAudioApi api{&::SDL_SetHintWithPriority,
                                 &::SDL_InitSubSystem,
                                 &::SDL_QuitSubSystem,
                                 &::SDL_WasInit,
                                 &::SDL_Quit,
                                 &::SDL_GetCurrentAudioDriver,
                                 &::SDL_OpenAudioDevice,
                                 &::SDL_CloseAudioDevice,
                                 &::SDL_PauseAudioDevice,
                                 &::SDL_GetAudioDeviceStatus,
                                 &::SDL_LockAudioDevice,
                                 &::SDL_UnlockAudioDevice,
                                 &::SDL_RWFromConstMem,
                                 &::SDL_LoadWAV_RW,
                                 &::SDL_FreeWAV,
                                 &::SDL_BuildAudioCVT,
                                 &::SDL_ConvertAudio,
                                 &::SDL_TLSCleanup};
    return &api;
}

}  // namespace zenthoria::assets::detail

#else

#include <dlfcn.h>

namespace zenthoria::assets::detail {
namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

const SdlAudioApi* Load() {
    // Kept loaded for the rest of the run: SDL's audio thread may outlive any one player.
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    static SdlAudioApi api{};
    const bool complete =
        Resolve(library, "SDL_SetHintWithPriority", api.SetHintWithPriority) &&
        Resolve(library, "SDL_InitSubSystem", api.InitSubSystem) &&
        Resolve(library, "SDL_QuitSubSystem", api.QuitSubSystem) &&
        Resolve(library, "SDL_WasInit", api.WasInit) && Resolve(library, "SDL_Quit", api.Quit) &&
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

#endif
