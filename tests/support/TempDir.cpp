/*
 * Makes a folder with a random number in its name and deletes it with the object.
 */
#include "support/TempDir.h"

#include <random>
#include <string>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("plumora-test-" + std::to_string(rd()));
        std::error_code ec;
        // A name already taken gives false, and the loop draws another number.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
