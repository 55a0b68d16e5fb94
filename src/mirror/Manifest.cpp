/*
 * Reads and writes the manifest file: a 16-byte header of magic and little-endian count, then one
 * 8-byte hash per entry. readManifest answers with a manifest only when header, length, count
 * bound and order all check out, and treats a missing file as empty. writeManifest goes through
 * ReplacingFile, whose commit decides success. holds relies on the entries being sorted, which
 * sortAndDeduplicate gives and readManifest demands.
 */
#include "mirror/Manifest.h"

#include "platform/HostFile.h"
#include "platform/ReplacingFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

namespace lindquay {
namespace {

constexpr std::string_view kMagic = "LQMANIF1";
constexpr std::size_t kHeaderSize = 16;

// Byte i holds bits 8i to 8i+7, so 0x0102 gives 02 01 00 00 00 00 00 00; fromLittleEndian below is
// its inverse.
std::array<unsigned char, 8> littleEndian(std::uint64_t value) {
    std::array<unsigned char, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    return bytes;
}

std::uint64_t fromLittleEndian(const unsigned char* bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
}

// unique_ptr calls this only for a non-null stream.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

// Binary search is correct only on sorted entries.
bool Manifest::holds(std::uint64_t entry) const {
    return std::binary_search(entries.begin(), entries.end(), entry);
}

// Sorting puts duplicates side by side, so unique drops them all: {5, 3, 5} becomes {3, 5}.
void sortAndDeduplicate(std::vector<std::uint64_t>& hashes) {
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
}

std::optional<Manifest> readManifest(const std::string& hostPath) {
    const std::unique_ptr<std::FILE, FileCloser> file(openHostFileForReading(hostPath));
    if (!file) {
        // Only a missing file means an empty manifest; any other open failure gives nothing.
        if (errno == ENOENT) {
            return Manifest{};
        }
        return std::nullopt;
    }
    unsigned char header[kHeaderSize];
    if (std::fread(header, 1, kHeaderSize, file.get()) != kHeaderSize ||
        std::string_view(reinterpret_cast<const char*>(header), kMagic.size()) != kMagic) {
        return std::nullopt;
    }
    // The count sits right after the 8 magic bytes.
    const std::uint64_t count = fromLittleEndian(header + kMagic.size());
    // The file's length must be the count's: nothing is reserved on a count alone.
    if (std::fseek(file.get(), 0, SEEK_END) != 0 ||
        static_cast<std::uint64_t>(std::ftell(file.get())) != kHeaderSize + 8 * count ||
        count > (std::uint64_t{1} << 40) || std::fseek(file.get(), kHeaderSize, SEEK_SET) != 0) {
        return std::nullopt;
    }
    Manifest manifest;
    manifest.entries.reserve(static_cast<std::size_t>(count));
    // Entries are read 4096 at a time (32768 bytes); a count of 5000 reads 32768 bytes, then 904 ×
    // 8 = 7232, and any short read gives nothing.
    std::vector<unsigned char> block(8 * 4096);
    while (manifest.entries.size() < count) {
        const std::size_t wanted =
            std::min<std::uint64_t>(count - manifest.entries.size(), 4096) * 8;
        if (std::fread(block.data(), 1, wanted, file.get()) != wanted) {
            return std::nullopt;
        }
        for (std::size_t at = 0; at < wanted; at += 8) {
            manifest.entries.push_back(fromLittleEndian(block.data() + at));
        }
    }
    // A file longer than its count, or hashes out of order, is no manifest this program wrote.
    if (std::fgetc(file.get()) != EOF ||
        !std::is_sorted(manifest.entries.begin(), manifest.entries.end())) {
        return std::nullopt;
    }
    return manifest;
}

bool writeManifest(const std::string& hostPath, const Manifest& manifest) {
    ReplacingFile output(hostPath);
    if (!output.open()) {
        return false;
    }
    std::FILE* stream = output.stream();
    std::fwrite(kMagic.data(), 1, kMagic.size(), stream);
    // The header count is the vector's size, and the hashes go out in stored order, so an unsorted
    // manifest written here would be refused when read back.
    std::fwrite(littleEndian(manifest.entries.size()).data(), 1, 8, stream);
    for (const std::uint64_t entry : manifest.entries) {
        std::fwrite(littleEndian(entry).data(), 1, 8, stream);
    }
    return output.commit();
}

} // namespace lindquay
