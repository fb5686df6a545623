#pragma once
// Names from the file system in the texts the tool writes: file names are bytes, the SVG and
// JSON texts UTF-8. A byte that is no part of a well-formed UTF-8 character, and a control
// character, shows as "?".

#include <cstddef>
#include <string>
#include <string_view>

// The text with every byte that is no part of a well-formed character, and every control
// character, as "?".
std::string CleanUtf8(std::string_view text);

// The text cleaned, and escaped for XML character data and attribute values.
std::string XmlText(std::string_view text);

// The number of characters of a well-formed UTF-8 text (bytes that begin no character do not
// count).
std::size_t Utf8Length(std::string_view text);
