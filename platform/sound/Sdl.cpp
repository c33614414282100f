#include "platform/sound/Sdl.h"

#include <dlfcn.h>

#include <atomic>

namespace platform {
namespace {

template <typename Function> bool resolve(void *library, const char *name, Function &into) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    return into != nullptr;
}

// Set once SDL is loaded, for those that must not load it themselves.
std::atomic<const SdlApi *> g_loadedSdl{nullptr};

// Why SDL could not be loaded, for the one message that says so.
std::string g_sdlLoadError;

const SdlApi *openSdl() {
    static SdlApi api;
    void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char *why = dlerror();
        g_sdlLoadError = why ? why : "libSDL2-2.0.so.0 cannot be loaded";
        return nullptr;
    }
    bool resolved = true;
#define TINGARO_SDL_RESOLVE(name) resolved = resolved && resolve(library, "SDL_" #name, api.name);
    TINGARO_SDL_FUNCTIONS(TINGARO_SDL_RESOLVE)
#undef TINGARO_SDL_RESOLVE
    if (!resolved) {
        dlclose(library); // an SDL without what we need; nothing of it has run
        g_sdlLoadError = "libSDL2-2.0.so.0 is too old";
        return nullptr;
    }
    g_loadedSdl.store(&api, std::memory_order_release);
    return &api;
}

void silentAlsaError(const char *, int, const char *, int, const char *, ...) {}

} // namespace

const SdlApi *loadSdl() {
    static const SdlApi *const api = openSdl();
    return api;
}

const SdlApi *loadedSdl() {
    return g_loadedSdl.load(std::memory_order_acquire);
}

void silenceAlsa() {
    static const bool silenced = [] {
        void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa)
            return false;
        using Handler = void (*)(const char *, int, const char *, int, const char *, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&silentAlsaError) == 0; // kept loaded: the handler stays in use
    }();
    (void)silenced;
}

std::string sdlLoadError() {
    loadSdl();
    return g_sdlLoadError;
}

} // namespace platform
