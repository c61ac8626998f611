#pragma once

#include <memory>

struct ca_context;

namespace desktop::qt {

// The desktop's sound for a finished action, from its sound theme ("complete"
// of the freedesktop theme), played through libcanberra as GNOME, XFCE and
// MATE play their event sounds. It reaches the sound server in X11 and
// Wayland sessions alike, where an X bell is often silent.
//
// The library (with its codecs and sound-server clients) is loaded at the
// first sound, not at start-up: a session that plays none never holds it.
class EventSound {
public:
    EventSound();
    EventSound(const EventSound&) = delete;
    EventSound& operator=(const EventSound&) = delete;
    ~EventSound();

    // Starts the sound and returns at once; false when it cannot be played
    // (no libcanberra, no sound server, no theme with the sound), so that the
    // caller can fall back to the bell.
    bool PlayComplete();

private:
    struct Library;

    std::unique_ptr<Library> library_;
    bool tried_ = false;
    ca_context* context_ = nullptr;
};

}  // namespace desktop::qt
