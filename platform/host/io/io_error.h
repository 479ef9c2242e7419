#pragma once
// The failure of reading or writing a document file. The message names the file and what is wrong,
// ready to show to the user: "bracket.svg:12: bad path data in <path id="hole">".

#include <stdexcept>
#include <string>

namespace qorhost {

class IoError : public std::runtime_error {
public:
    IoError(const std::string& file, const std::string& what)
        : std::runtime_error(file.empty() ? what : file + ": " + what) {}
};

}  // namespace qorhost
