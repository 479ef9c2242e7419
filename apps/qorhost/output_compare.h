#pragma once
// Compares the files a run wrote with the expected ones: every file under the expected folder must be
// in the output folder and match it. SVG files match when they draw the same picture (ids, kinds,
// styles, outlines within the tolerance), JSON files when they hold the same values (numbers within the
// tolerance), other files byte for byte. Files only in the output (pictures, logs) are not compared.

#include <filesystem>
#include <ostream>

namespace qorhost::app {

// Prints each difference; returns 0 when everything matches, 1 otherwise, 2 when a folder is missing.
int compareOutputs(const std::filesystem::path& expected, const std::filesystem::path& actual, double tolerance,
                   std::ostream& out);

}  // namespace qorhost::app
