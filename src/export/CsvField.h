#pragma once

#include <string>
#include <string_view>

namespace lindquay {

// Appends one field as RFC 4180 writes it: a field holding a comma, a double quote, a carriage
// return or a line feed goes in double quotes with each of its double quotes doubled; any other
// field as it stands.
void appendCsvField(std::string& out, std::string_view field);

} // namespace lindquay
