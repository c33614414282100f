#include "platform/SoundPlayer.h"

namespace platform {
namespace {
class SdlSoundPlayer : public SoundPlayer {
public:
    void play(const std::filesystem::path &) override {}
};
} // namespace

SoundPlayer &systemSoundPlayer()
{
    static SdlSoundPlayer player;
    return player;
}
} // namespace platform
