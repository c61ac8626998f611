/*
 * Ties a temporary folder's life to an object; a failed removal does not throw from the
 * destructor.
 */
#include "tests/tray/scratch_folder.h"

#include "tests/support/unique_temp_folder.h"

namespace tray_testing {

ScratchFolder::ScratchFolder() : path_(test_support::MakeUniqueTempFolder("mavtray-test-")) {}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tray_testing
