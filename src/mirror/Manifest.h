#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lindquay {

// What the runs of the mirror command made or found for the cache's rows: the entry hashes
// (entryHash), sorted and each once. Kept beside the program, never inside the mirror, in 8
// bytes an entry after a header of 16: "LQMANIF1", the count, then the hashes, all little-endian.
// A manifest is replaced whole, and only by a run that completed.
struct Manifest {
    std::vector<std::uint64_t> entries;

    bool holds(std::uint64_t entry) const;
};

// The manifest at the host path; an empty one when there is none; nothing when the file is
// there but is no manifest (cut, or something else), so that nothing is removed on its word.
std::optional<Manifest> readManifest(const std::string& hostPath);

// Writes the manifest to a new file that takes the path's place only when complete.
bool writeManifest(const std::string& hostPath, const Manifest& manifest);

// Sorts the hashes and keeps each once.
void sortAndDeduplicate(std::vector<std::uint64_t>& hashes);

} // namespace lindquay
