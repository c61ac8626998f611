#include "desktop/win32/help_outcome.h"

#include "desktop/win32/win32_api.h"

namespace desktop::win32 {

ui::HelpOutcome HelpOutcomeOf(std::intptr_t shellExecuteResult) {
    if (shellExecuteResult > 32) {
        return ui::HelpOutcome::Shown;
    }
    switch (shellExecuteResult) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ui::HelpOutcome::FileMissing;
        case SE_ERR_NOASSOC:
        case SE_ERR_ASSOCINCOMPLETE:
            return ui::HelpOutcome::NoViewer;
        default:
            return ui::HelpOutcome::Failed;
    }
}

}  // namespace desktop::win32
