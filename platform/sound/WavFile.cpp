#include "platform/sound/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::uint32_t readU32(const std::uint8_t *p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t readU16(const std::uint8_t *p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

bool hasId(const std::uint8_t *p, const char *id) {
    return std::memcmp(p, id, 4) == 0;
}

constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;

std::optional<WavFile> refuse(std::string *problem, const char *why) {
    if (problem)
        *problem = why;
    return std::nullopt;
}

// The most frames one ADPCM block of `blockAlign` bytes can hold: a header per channel (7
// bytes with one sample in MS ADPCM, 4 bytes with one sample in IMA ADPCM), then 4 bits a
// sample.
std::uint64_t maxFramesPerBlock(std::uint16_t tag, int channels, int blockAlign) {
    const int header = (tag == WavFile::kFormatMsAdpcm ? 7 : 4) * channels;
    if (blockAlign < header)
        return 0;
    const std::uint64_t nibbles = std::uint64_t(blockAlign - header) * 2 / std::uint64_t(channels);
    return (tag == WavFile::kFormatMsAdpcm ? 2 : 1) + nibbles;
}

// Whether the fmt chunk describes an encoding SDL decodes, with fields that agree with one
// another; on success also the decoded size's bound is within reason for `dataSize`.
const char *checkEncoding(std::uint16_t tag, int channels, int bits, int blockAlign,
                          std::uint16_t framesPerBlock, std::uint64_t dataSize) {
    switch (tag) {
    case WavFile::kFormatPcm:
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return "unsupported PCM sample size";
        if (blockAlign != channels * bits / 8)
            return "block size does not match the format";
        return nullptr;
    case WavFile::kFormatFloat:
        if (bits != 32)
            return "unsupported float sample size";
        if (blockAlign != channels * 4)
            return "block size does not match the format";
        return nullptr;
    case WavFile::kFormatALaw:
    case WavFile::kFormatMuLaw:
        if (bits != 8 || blockAlign != channels)
            return "block size does not match the format";
        return nullptr;
    case WavFile::kFormatMsAdpcm:
    case WavFile::kFormatImaAdpcm: {
        if (bits != 4)
            return "unsupported ADPCM sample size";
        const std::uint64_t most = maxFramesPerBlock(tag, channels, blockAlign);
        if (most == 0 || framesPerBlock > most)
            return "ADPCM block size does not match the format";
        const std::uint64_t frames = framesPerBlock ? framesPerBlock : most;
        const std::uint64_t blocks = (dataSize + std::uint64_t(blockAlign) - 1) / blockAlign;
        if (blocks * frames * std::uint64_t(channels) * 2 > WavFile::kMaxDecodedBytes)
            return "ADPCM sound too long";
        return nullptr;
    }
    default:
        return "unsupported encoding";
    }
}

} // namespace

double WavFile::seconds() const {
    if (isPcm())
        return double(frameCount()) / m_sampleRate;
    return m_byteRate ? double(m_samples.size()) / m_byteRate : 0.0;
}

std::optional<WavFile> WavFile::parse(std::span<const std::uint8_t> bytes, std::string *problem) {
    if (bytes.size() < 12 || !hasId(bytes.data(), "RIFF") || !hasId(bytes.data() + 8, "WAVE"))
        return refuse(problem, "no RIFF WAVE header");
    const std::uint64_t riffSize = readU32(bytes.data() + 4);
    if (riffSize < 4 || riffSize > bytes.size() - 8)
        return refuse(problem, "RIFF size larger than the file");
    const std::uint64_t end = 8 + riffSize;

    std::optional<WavFile> wav;
    const std::uint8_t *data = nullptr;
    std::uint64_t dataSize = 0;
    std::uint16_t framesPerBlock = 0;
    std::uint64_t pos = 12;
    while (pos + 8 <= end) {
        const std::uint8_t *chunk = bytes.data() + pos;
        const std::uint64_t size = readU32(chunk + 4);
        if (size > end - pos - 8)
            return refuse(problem, "chunk size larger than the file");
        const std::uint8_t *body = chunk + 8;
        if (hasId(chunk, "fmt ")) {
            if (wav || size < 16)
                return refuse(problem, "broken fmt chunk");
            std::uint16_t tag = readU16(body);
            // The extensible form names its real format in the first two bytes of a GUID.
            if (tag == kFormatExtensible) {
                if (size < 40)
                    return refuse(problem, "broken fmt chunk");
                tag = readU16(body + 24);
            }
            const int channels = readU16(body + 2);
            const std::uint32_t rate = readU32(body + 4);
            if (channels < 1 || channels > kMaxChannels)
                return refuse(problem, "unsupported channel count");
            if (rate < std::uint32_t(kMinSampleRate) || rate > std::uint32_t(kMaxSampleRate))
                return refuse(problem, "unsupported sample rate");
            wav.emplace();
            wav->m_formatTag = tag;
            wav->m_channels = channels;
            wav->m_sampleRate = int(rate);
            wav->m_byteRate = readU32(body + 8);
            wav->m_blockAlign = readU16(body + 12);
            wav->m_bitsPerSample = readU16(body + 14);
            // ADPCM keeps its frames per block after the extension's size.
            if (size >= 20 && readU16(body + 16) >= 2)
                framesPerBlock = readU16(body + 18);
        } else if (hasId(chunk, "data")) {
            if (data)
                return refuse(problem, "two data chunks");
            data = body;
            dataSize = size;
        }
        // Chunks are padded to an even size; the pad byte of the last one may be missing.
        pos += 8 + size + (size & 1);
    }
    if (!wav)
        return refuse(problem, "no fmt chunk");
    if (!data)
        return refuse(problem, "no data chunk");
    if (const char *why = checkEncoding(wav->m_formatTag, wav->m_channels, wav->m_bitsPerSample,
                                        wav->m_blockAlign, framesPerBlock, dataSize))
        return refuse(problem, why);
    // PCM keeps whole frames only; the decoder takes the rest as it comes.
    const std::uint64_t kept = wav->isPcm() ? dataSize - dataSize % wav->m_blockAlign : dataSize;
    wav->m_samples.assign(data, data + kept);
    return wav;
}

WavFile::Status WavFile::load(const std::filesystem::path &file, WavFile &into,
                              std::string *problem) {
    auto invalid = [&](std::string why) {
        if (problem)
            *problem = std::move(why);
        return Status::Invalid;
    };
    // Opened without waiting, then examined through the descriptor itself: a FIFO opens at once
    // and is refused, and nothing swapped in between a check by name and the open gets read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return Status::Missing;
        return invalid(std::string("cannot be opened: ") + std::strerror(error));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return invalid(std::string("cannot be examined: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return invalid("is a folder");
    if (!S_ISREG(st.st_mode))
        return invalid("is not a regular file");
    if (st.st_size == 0)
        return invalid("is empty");
    if (std::uintmax_t(st.st_size) > kMaxFileBytes)
        return invalid("is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");

    // The buffer is as large as the file, never as large as a header claims; a file that grows
    // while it is read is cut at the limit and refused.
    std::vector<std::uint8_t> bytes(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return invalid(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0)
            break;
        got += std::size_t(n);
        if (got == bytes.size() && got <= kMaxFileBytes)
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxFileBytes + 1));
    }
    if (got > kMaxFileBytes)
        return invalid("is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    bytes.resize(got);
    std::string why;
    auto wav = fromBytes(std::move(bytes), &why);
    if (!wav)
        return invalid(why);
    into = std::move(*wav);
    return Status::Loaded;
}

std::optional<WavFile> WavFile::fromBytes(std::vector<std::uint8_t> bytes, std::string *problem) {
    auto wav = parse(bytes, problem);
    if (wav)
        wav->m_bytes = std::move(bytes);
    return wav;
}

} // namespace platform
