#pragma once
// SDL, opened at the first sound instead of being linked: loading it and the thirty-odd libraries
// it depends on at process start cost the window a good part of its start-up, for audio that
// nobody hears before the first letter. Its headers still give the types and constants; its
// functions are called only through this table. For the SDL backends of platform/ only.

#include <SDL.h>

#include <string>

namespace platform {

struct SdlApi {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
    decltype(&SDL_TLSCleanup) TLSCleanup;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&SDL_GetNumAudioDevices) GetNumAudioDevices;
};

// The table, loading SDL on the first call from any thread; nothing when SDL cannot be loaded.
// Loaded once for the whole process and never unloaded: a player shut down at exit may still have
// a thread inside play().
const SdlApi *loadSdl();

// The table if SDL has been loaded already, without loading it.
const SdlApi *loadedSdl();

// Why SDL could not be loaded, for the one message that says so.
std::string sdlLoadError();

// ALSA prints a paragraph to stderr each time SDL fails to open its default device: on a machine
// without sound that would be every second while a reading goes on. Why sound fails is told once,
// with SDL's own error text; ALSA's library, the one SDL loads too, is kept quiet.
void silenceAlsa();

} // namespace platform
