#pragma once

#include <cstdint>
#include <string_view>

namespace lindquay {

// One value of a cache_file row as SQLite stores it. Every value but NULL has a text: an
// integer's decimal form, a real's as SQLite writes it, a text's or a blob's bytes. The text
// belongs to whoever made the cell and lasts until its next row.
struct CacheCell {
    enum class Type { kNull, kInteger, kReal, kText, kBlob };

    Type type = Type::kNull;
    std::int64_t integer = 0; // for kInteger
    double real = 0;          // for kReal
    std::string_view text;
};

} // namespace lindquay
