// Which message Help › Contents gives for each result of ShellExecuteW.
#include "desktop/win32/help_outcome.h"

#include <gtest/gtest.h>

#include "desktop/win32/win32_api.h"

namespace {

struct OutcomeCase {
    std::intptr_t result;
    ui::HelpOutcome outcome;
};

class HelpOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(HelpOutcomeTest, TellsAMissingFileFromAMissingProgram) {
    EXPECT_EQ(desktop::win32::HelpOutcomeOf(GetParam().result), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Results, HelpOutcomeTest,
    ::testing::Values(OutcomeCase{42, ui::HelpOutcome::Shown},
                      OutcomeCase{33, ui::HelpOutcome::Shown},
                      OutcomeCase{ERROR_FILE_NOT_FOUND, ui::HelpOutcome::FileMissing},
                      OutcomeCase{ERROR_PATH_NOT_FOUND, ui::HelpOutcome::FileMissing},
                      OutcomeCase{SE_ERR_NOASSOC, ui::HelpOutcome::NoViewer},
                      OutcomeCase{SE_ERR_ASSOCINCOMPLETE, ui::HelpOutcome::NoViewer},
                      OutcomeCase{SE_ERR_ACCESSDENIED, ui::HelpOutcome::Failed},
                      OutcomeCase{0, ui::HelpOutcome::Failed},
                      OutcomeCase{32, ui::HelpOutcome::Failed}));

}  // namespace
