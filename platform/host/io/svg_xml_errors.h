#pragma once
// What is wrong with XML that pugixml refused, in plain words, and the line to look at: an element left open
// names the line it was opened on, an end tag that closes the wrong element names both.

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace qorhost::svg {

struct XmlProblem {
    std::size_t offset = 0;  // where to look, in bytes from the start of the text
    std::string what;
};

XmlProblem describeXmlError(std::string_view text, const pugi::xml_parse_result& result);

}  // namespace qorhost::svg
