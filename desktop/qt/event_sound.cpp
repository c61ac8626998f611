#include "desktop/qt/event_sound.h"

#include <canberra.h>

namespace desktop::qt {

EventSound::~EventSound() {
    if (context_ != nullptr) {
        ca_context_destroy(context_);
    }
}

bool EventSound::PlayComplete() {
    // The context connects to the sound server at its first sound, not at
    // start-up, and stays for the program's life: the sound plays on after
    // this call has returned.
    if (context_ == nullptr) {
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return false;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Clipmaven",
                                CA_PROP_APPLICATION_ID, "org.clipmaven.clipmaven",
                                CA_PROP_APPLICATION_ICON_NAME, "clipmaven", nullptr);
    }
    return ca_context_play(context_, 0, CA_PROP_EVENT_ID, "complete", CA_PROP_EVENT_DESCRIPTION,
                           "Text copied to the clipboard", nullptr) == CA_SUCCESS;
}

}  // namespace desktop::qt
