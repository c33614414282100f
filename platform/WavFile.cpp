/*
 * Turns the bytes of a WAV file into format fields and an own copy of its sample data. load reads
 * the file into memory and hands the bytes to parse, which walks the chunks once and notes the
 * format and where the data lies. Samples are copied only after that walk, so the two chunks may
 * come in either order. A failed check drops the partly filled object.
 */
#include "platform/WavFile.h"

#include <cstring>
#include <fstream>

namespace platform {
namespace {

std::uint32_t readU32(const std::uint8_t *p) {
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more stays out
    // of an int's sign bit. Bytes 24 08 00 00 give 0x0824, or 2084.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t readU16(const std::uint8_t *p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

bool hasId(const std::uint8_t *p, const char *id) {
    return std::memcmp(p, id, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

} // namespace

std::optional<WavFile> WavFile::parse(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !hasId(bytes.data(), "RIFF") || !hasId(bytes.data() + 8, "WAVE"))
        return std::nullopt;
    const std::uint64_t riffSize = readU32(bytes.data() + 4);
    if (riffSize < 4 || riffSize > bytes.size() - 8)
        return std::nullopt;
    // The RIFF size leaves out its own 8-byte header; bytes past this end are ignored.
    const std::uint64_t end = 8 + riffSize;

    std::optional<WavFile> wav;
    const std::uint8_t *data = nullptr;
    std::uint64_t dataSize = 0;
    bool haveFormat = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= end) {
        const std::uint8_t *chunk = bytes.data() + pos;
        const std::uint64_t size = readU32(chunk + 4);
        // The loop condition keeps end - pos - 8 from wrapping below zero.
        if (size > end - pos - 8)
            return std::nullopt;
        const std::uint8_t *body = chunk + 8;
        if (hasId(chunk, "fmt ")) {
            if (haveFormat || size < 16)
                return std::nullopt;
            std::uint16_t tag = readU16(body);
            // The extensible form names its real format in the first two bytes of a GUID.
            if (tag == kFormatExtensible && size >= 40)
                tag = readU16(body + 24);
            const int channels = readU16(body + 2);
            const std::uint32_t rate = readU32(body + 4);
            const int blockAlign = readU16(body + 12);
            const int bits = readU16(body + 14);
            if (tag != kFormatPcm || (channels != 1 && channels != 2) ||
                (bits != 8 && bits != 16) || rate < std::uint32_t(kMinSampleRate) ||
                rate > std::uint32_t(kMaxSampleRate) || blockAlign != channels * bits / 8)
                return std::nullopt;
            wav.emplace();
            wav->m_channels = channels;
            wav->m_bitsPerSample = bits;
            wav->m_sampleRate = int(rate);
            haveFormat = true;
        } else if (hasId(chunk, "data")) {
            // The pointer doubles as the seen flag, so even an empty data chunk counts and a
            // second one is refused.
            if (data)
                return std::nullopt;
            data = body;
            dataSize = size;
        }
        // Chunks are padded to an even size; the pad byte of the last one may be missing.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat || !data)
        return std::nullopt;
    // A trailing partial frame is cut off: 10 bytes of 16-bit stereo, at 4 bytes a frame, leave 8.
    const std::uint64_t whole = dataSize - dataSize % wav->bytesPerFrame();
    wav->m_samples.assign(data, data + whole);
    return wav;
}

WavFile::Status WavFile::load(const std::filesystem::path &file, WavFile &into) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return Status::Missing;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Status::Missing;
    // The buffer is as large as what is really read, never as large as a header claims.
    std::vector<std::uint8_t> bytes;
    char block[64 * 1024];
    // The last short block sets the stream's fail state but still has a count, so gcount keeps its
    // bytes.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.insert(bytes.end(), block, block + in.gcount());
    auto wav = parse(bytes);
    if (!wav)
        return Status::Invalid;
    // Reached only after a full parse, so on Missing or Invalid the caller's object is unchanged.
    into = std::move(*wav);
    return Status::Loaded;
}

} // namespace platform
