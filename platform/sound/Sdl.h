#pragma once
// SDL, opened at the first sound instead of being linked: loading it and the thirty-odd libraries
// it depends on at process start cost the window a good part of its start-up, for audio that
// nobody hears before the first letter. Its headers still give the types and constants; its
// functions are called only through this table. For the SDL backends of platform/ only.

#include <SDL.h>

#include <string>

namespace platform {

// The SDL functions of the table, each by its name without "SDL_"; the table's field of that name
// holds it. One list, so a field can never be added without being looked up.
#define TINGARO_SDL_FUNCTIONS(X)                                                                   \
    X(SetHint)                                                                                     \
    X(InitSubSystem)                                                                               \
    X(QuitSubSystem)                                                                               \
    X(OpenAudioDevice)                                                                             \
    X(PauseAudioDevice)                                                                            \
    X(CloseAudioDevice)                                                                            \
    X(BuildAudioCVT)                                                                               \
    X(ConvertAudio)                                                                                \
    X(TLSCleanup)                                                                                  \
    X(GetError)                                                                                    \
    X(RWFromConstMem)                                                                              \
    X(LoadWAV_RW)                                                                                  \
    X(FreeWAV)                                                                                     \
    X(GetAudioDeviceStatus)                                                                        \
    X(GetCurrentAudioDriver)                                                                       \
    X(GetNumAudioDevices)

struct SdlApi {
#define TINGARO_SDL_FIELD(name) decltype(&SDL_##name) name;
    TINGARO_SDL_FUNCTIONS(TINGARO_SDL_FIELD)
#undef TINGARO_SDL_FIELD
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
